/*
 * Plays clips on a small Car, Body, Wheel hierarchy and checks the poses and fields they write,
 * along with wrapping, speed, cross-fades, enabling, the default clip and copying. Apart from the
 * pure sampling test, each test starts clips through Animation, steps the runtime by a fixed delta
 * and reads back transforms or Gauge fields. The first frame after a start shows clip time 0, so n
 * frames show 0.125 × (n - 1) seconds at speed 1. Fade weights count the same way: a 0.5 s fade
 * has weight 0 in its first frame and 1 in its fifth.
 */
#include "engine/animation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using qv::Animation;
using qv::AnimationClip;
using qv::GameObject;
using qv::Vec3;
using qv::WrapMode;

constexpr double kDt = 0.125;  // eight frames to a one-second clip, every time exact

// Target for field tracks, with one schema field of each kind the tests need. Tracks find it by
// kTypeName and the names given in describe(), so renaming either breaks their paths.
class Gauge : public qv::ComponentOf<Gauge> {
public:
    static constexpr std::string_view kTypeName = "Gauge";
    static void describe(qv::SchemaBuilder<Gauge>& b) {
        b.field("level", &Gauge::level)
            .field("gear", &Gauge::gear)
            .field("lit", &Gauge::lit)
            .field("label", &Gauge::label);
    }
    float level = 0;
    int gear = 0;
    bool lit = false;
    // In the schema like the others, but a string, which a field track cannot drive; one test
    // relies on that refusal.
    std::string label;
};

// x runs from 0 to 8 over one second (y and z stay 0): frame k after play shows x = k - 1.
AnimationClip slide(const char* name = "Slide", WrapMode wrap = WrapMode::Once) {
    AnimationClip c;
    c.name = name;
    c.wrap = wrap;
    c.position("", {{0, {0, 0, 0}}, {1, {8, 0, 0}}});
    return c;
}

// x stays at -8 while z runs from 0 to 16 over two seconds.
AnimationClip hold() {
    AnimationClip c;
    c.name = "Hold";
    c.wrap = WrapMode::Loop;
    // z climbs 8 units a second, so frame k after play shows z = k - 1, as Slide does for x.
    c.position("", {{0, {-8, 0, 0}}, {2, {-8, 0, 16}}});
    return c;
}

// Fixture with three clips ready on the Car and none of them playing.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        car = &rt.createObject("Car");
        body = &rt.createObject("Body", car);
        wheel = &rt.createObject("Wheel", body);
        gauge = &body->add<Gauge>();
        anim = &car->add<Animation>();
        // Must come before awaken(), which would otherwise start the first clip added and disturb
        // each test's frame count.
        anim->playAutomatically = false;
        anim->addClip(slide());
        anim->addClip(slide("SlideLoop", WrapMode::Loop));
        anim->addClip(hold());
        rt.awaken(*car);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    Vec3 pos() const { return car->transform().localPosition(); }

    qv::Runtime rt;
    GameObject* car = nullptr;
    GameObject* body = nullptr;
    GameObject* wheel = nullptr;
    Gauge* gauge = nullptr;
    Animation* anim = nullptr;
};

// Calls the samplers directly, without a runtime. Vectors and angles interpolate between the keys
// around the time, while steps keep the value of the last key reached.
TEST(AnimationSampling, KeysInterpolateHoldAtTheEndsAndTurnTheShorterWay) {
    const std::vector<qv::Vec3Key> moves = {{0, {0, 0, 0}}, {1, {4, 0, 0}}, {3, {4, 0, 8}}};
    const std::vector<qv::Vec3Key> turns = {{0, {0, 350, 0}}, {1, {0, 10, 0}}, {2, {90, 10, 0}}};
    const std::vector<qv::FloatKey> steps = {{0, 1}, {0.5f, 2}, {1, 3}};
    struct Case {
        float time;
        Vec3 position;
        float yaw;
        float pitch;
        float step;
    };
    // Times -1 and 9 lie outside the keys and give the first and last values. At 0.25 the yaw is
    // 355, a quarter of the 20° from 350 up through 360 to 10, not of the 340° back down.
    const Case cases[] = {
        {-1, {0, 0, 0}, 350, 0, 1},  {0.25f, {1, 0, 0}, 355, 0, 1}, {0.5f, {2, 0, 0}, 360, 0, 2},
        {0.75f, {3, 0, 0}, 5, 0, 2}, {2, {4, 0, 4}, 10, 90, 3},     {1.5f, {4, 0, 2}, 10, 45, 3},
        {9, {4, 0, 8}, 10, 90, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const Vec3 p = qv::sampleLinear(moves, c.time);
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.z, c.position.z);
        const Vec3 a = qv::sampleAngles(turns, c.time);
        // Compared as an angle difference, so that 360 and 0 count as the same yaw.
        EXPECT_NEAR(qv::deltaAngle(a.y, c.yaw), 0, 1e-3f);
        EXPECT_NEAR(a.x, c.pitch, 1e-3f);
        EXPECT_FLOAT_EQ(qv::sampleStep(steps, c.time), c.step);
    }
}

TEST_F(AnimationTest, TracksDriveTheObjectAndObjectsFoundByPath) {
    AnimationClip c;
    c.name = "Spin";
    c.position("Body", {{0, {0, 0, 0}}, {1, {0, 2, 0}}});
    c.rotation("Body/Wheel", {{0, {0, 350, 0}}, {1, {0, 10, 0}}});
    // Has the same keys as the first track, so y is 1 at t = 0.5 whichever of the two writes last.
    c.position("Body/Wheel/..", {{0, {0, 0, 0}}, {1, {0, 2, 0}}});  // "Body" again
    anim->addClip(c);
    anim->play("Spin");
    frames(5);  // t = 0.5
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 1);
    // Halfway from 350° to 10° by the shorter way is 0°, the identity rotation.
    EXPECT_LT(qv::angleBetween(wheel->transform().localRotation(), qv::Quat{}), 0.01f);
    EXPECT_EQ(pos(), Vec3{}) << "the object itself has no track here";
}

TEST_F(AnimationTest, AClipShowsItsFirstFrameInTheFrameItStarts) {
    // Somewhere the clip never goes, so reading zero after one frame proves that the first key was
    // written.
    car->transform().setLocalPosition({5, 5, 5});
    anim->play("Slide");
    frames(1);
    EXPECT_EQ(pos(), Vec3{});
    frames(1);
    EXPECT_FLOAT_EQ(pos().x, 1);
}

TEST_F(AnimationTest, FieldTracksSetSchemaFieldsFloatsBlendIntsAndBoolsStep) {
    AnimationClip c;
    c.name = "Dial";
    // A path names the object, then the component type after the colon, then the field. The last
    // three tracks cannot be bound (no such field, a string field, no such component), and the
    // first three must work regardless.
    c.field("Body:Gauge.level", {{0, 0}, {1, 10}})
        .field("Body:Gauge.gear", {{0, 1}, {0.5f, 2}, {1, 3}})
        .field("Body:Gauge.lit", {{0, 0}, {0.5f, 1}})
        .field("Body:Gauge.nope", {{0, 1}})
        .field("Body:Gauge.label", {{0, 1}})
        .field("Body:Missing.level", {{0, 1}});
    anim->addClip(c);
    struct Expect {
        int frames;  // t = 0.125 × (frames - 1)
        float level;
        int gear;
        bool lit;
    };
    const Expect expects[] = {
        {3, 2.5f, 1, false}, {5, 5, 2, true}, {7, 7.5f, 2, true}, {9, 10, 3, true}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.frames);
        // Each play starts the clip from time 0 again, so the frame counts of the cases do not add
        // up.
        anim->play("Dial");
        frames(e.frames);
        EXPECT_FLOAT_EQ(gauge->level, e.level);
        EXPECT_EQ(gauge->gear, e.gear);
        EXPECT_EQ(gauge->lit, e.lit);
    }
    EXPECT_TRUE(gauge->label.empty());
    EXPECT_EQ(rt.log.count("Animation clip \"Dial\" on \"Car\": no float, int or bool field "
                           "\"Body:Gauge.nope\""),
              1)
        << "named once, not at every play";
    EXPECT_TRUE(rt.log.contains("\"Body:Gauge.label\""));
    EXPECT_TRUE(rt.log.contains("\"Body:Missing.level\""));
}

TEST_F(AnimationTest, OnceHoldsTheLastFrameAndStopsLoopWrapsAndGoesOn) {
    struct Case {
        const char* clip;
        float x;
        bool playing;
        float time;
    };
    // After 1.25 s the loop has wrapped to 0.25 s, where x = 2, while the Once clip rests at its
    // length of 1 s, where x = 8.
    const Case cases[] = {{"SlideLoop", 2, true, 0.25f}, {"Slide", 8, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        anim->play(c.clip);
        frames(11);  // 1.25 s of clip time
        EXPECT_FLOAT_EQ(pos().x, c.x);
        EXPECT_EQ(anim->isPlaying(c.clip), c.playing);
        EXPECT_EQ(anim->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(anim->state(c.clip)->time, c.time);
        EXPECT_EQ(anim->get("playingClip"), qv::Value(c.playing ? c.clip : ""));
    }
    // Needs Slide to be the last case: SlideLoop would still be playing and would overwrite this
    // position.
    car->transform().setLocalPosition({});
    frames(2);
    EXPECT_EQ(pos(), Vec3{}) << "a stopped clip no longer writes its pose";
}

TEST_F(AnimationTest, ClipSpeedScalesItsTimeAndIsKeptAcrossPlays) {
    anim->setSpeed("Slide", 2);
    for (int round = 0; round < 2; ++round) {
        anim->play("Slide");
        // Three frames show 0.25 s, which speed 2 turns into clip time 0.5, so x = 4. The second
        // round gets the same numbers without setting the speed again.
        frames(3);
        EXPECT_FLOAT_EQ(pos().x, 4);
        frames(2);
        EXPECT_FLOAT_EQ(pos().x, 8);
        EXPECT_FALSE(anim->isPlaying("Slide")) << "a one-second clip at speed 2 ends in 0.5 s";
    }
    EXPECT_FLOAT_EQ(anim->state("Slide")->speed, 2);
    EXPECT_EQ(anim->state("Nothing"), nullptr);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClipsAndFades) {
    anim->play("Hold");
    frames(3);
    anim->crossFade("Slide", 0.5f);
    frames(2);  // w = 0.25, Slide at x = 1
    const Vec3 before = pos();
    rt.time.setTimeScale(0);
    frames(10);
    EXPECT_EQ(pos(), before);
    EXPECT_TRUE(anim->isPlaying("Hold"));
    rt.time.setTimeScale(1);
    // Completes the five frames of the fade: weight 1 with Slide at t = 0.5. Had the ten frozen
    // frames counted, Slide would be past x = 4.
    frames(3);
    EXPECT_FLOAT_EQ(pos().x, 4) << "the fade ends on time, counted in scaled seconds";
}

// Hold keeps x at -8 while z climbs; Slide runs x up from 0 and keeps z at 0. Whether Hold still
// plays under the blend or was stopped where it stood, x blends the same way and the fade ends
// exactly on Slide's own pose; only z shows whether Hold kept moving.
TEST_F(AnimationTest, CrossFadeBlendsIntoTheNewClipAndEndsOnItsPose) {
    struct Case {
        const char* what;
        bool stopFirst;
        float zHalfway;  // Hold's z (5 if it moved on, 2 if it stood) blended halfway to 0
    };
    const Case cases[] = {{"from a playing clip", false, 2.5f}, {"from a held pose", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts Hold from 0 again, so the second case does not inherit the time the first one
        // reached.
        anim->play("Hold");
        frames(3);
        // Stopping leaves the object where it stands (x = -8, z = 2), and the fade then blends
        // from that pose.
        if (c.stopFirst) anim->stop();

        anim->crossFade("Slide", 0.5f);
        frames(1);
        EXPECT_FLOAT_EQ(pos().x, -8) << "the fade starts from the pose held";
        // x is halfway between -8 and 2, which is -3.
        frames(2);  // w = 0.5, Slide at x = 2
        EXPECT_FLOAT_EQ(pos().x, -3);
        // During the fade both clips count as playing, but playingClip() already names the
        // incoming one.
        EXPECT_EQ(anim->isPlaying("Hold"), !c.stopFirst);
        EXPECT_FLOAT_EQ(pos().z, c.zHalfway);
        EXPECT_TRUE(anim->isPlaying("Slide"));
        EXPECT_EQ(anim->playingClip(), "Slide");

        // At full weight the outgoing clip is dropped, and Slide alone sets the pose from here on.
        frames(2);  // w = 1
        EXPECT_FLOAT_EQ(pos().x, 4);
        EXPECT_FALSE(anim->isPlaying("Hold"));
        frames(1);
        EXPECT_FLOAT_EQ(pos().x, 5);
    }
}

// Rotations take the shorter arc (350° to 30° passes through 0°), floats blend, and ints and
// bools switch over halfway through.
TEST_F(AnimationTest, EveryKindOfTrackBlendsInAFade) {
    AnimationClip left;
    left.name = "Left";
    left.rotation("Body", {{0, {0, 350, 0}}, {1, {0, 350, 0}}})
        .field("Body:Gauge.level", {{0, 0}})
        .field("Body:Gauge.gear", {{0, 1}});
    AnimationClip right;
    right.name = "Right";
    right.wrap = WrapMode::Loop;
    right.rotation("Body", {{0, {0, 30, 0}}, {1, {0, 30, 0}}})
        .field("Body:Gauge.level", {{0, 10}, {1, 10}})
        .field("Body:Gauge.gear", {{0, 3}});
    anim->addClip(left);
    anim->addClip(right);
    anim->play("Left");
    frames(1);
    anim->crossFade("Right", 0.5f);
    struct Expect {
        float yaw;
        float level;
        int gear;
    };
    // Weights 0, 0.25, 0.5, 0.75 and 1. The 40° arc advances 10° a frame and level 2.5 a frame,
    // while gear jumps from 1 to 3 at weight 0.5.
    const Expect expects[] = {{350, 0, 1}, {0, 2.5f, 1}, {10, 5, 3}, {20, 7.5f, 3}, {30, 10, 3}};
    for (const Expect& e : expects) {
        frames(1);
        SCOPED_TRACE(e.yaw);
        EXPECT_LT(
            qv::angleBetween(body->transform().localRotation(), qv::Quat::euler({0, e.yaw, 0})),
            0.1f);  // float acos cannot resolve finer near 0
        EXPECT_FLOAT_EQ(gauge->level, e.level);
        EXPECT_EQ(gauge->gear, e.gear);
    }
}

TEST_F(AnimationTest, AFadeInterruptedByAnotherStartsFromTheBlendShown) {
    anim->play("Hold");
    frames(3);
    anim->crossFade("Slide", 0.5f);
    frames(2);  // x = -8 + (1 + 8) × 0.25
    ASSERT_FLOAT_EQ(pos().x, -5.75f);
    // The blend on show becomes the fixed start of the new fade, and both earlier clips stop. Two
    // frames after the first, the weight is 1 and SlideLoop is at t = 0.25, so x = 2.
    anim->crossFade("SlideLoop", 0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(pos().x, -5.75f);
    EXPECT_FALSE(anim->isPlaying("Hold"));
    EXPECT_FALSE(anim->isPlaying("Slide"));
    frames(2);
    EXPECT_FLOAT_EQ(pos().x, 2);
}

TEST_F(AnimationTest, CrossFadeOfAClipShorterThanTheFadeStillEndsOnItsPose) {
    anim->play("Hold");
    frames(2);
    anim->setSpeed("Slide", 4);  // ends after 0.25 s
    anim->crossFade("Slide", 1);
    // Slide reaches its end in the third frame, when the fade weight is only 0.25. A plain blend
    // would give x = -4; instead the clip's end also ends the fade, on the clip's last pose.
    frames(3);
    EXPECT_FLOAT_EQ(pos().x, 8);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, TheEnabledFlagSwitchesSamplingOffAndOn) {
    anim->play("Slide");
    frames(3);
    anim->setEnabled(false);
    car->transform().setLocalPosition({0, 0, 0});
    frames(4);
    EXPECT_EQ(pos(), Vec3{});
    // Disabling keeps the clip's time, so the next enabled frame shows t = 0.375, x = 3, with no
    // repeated first frame.
    EXPECT_FLOAT_EQ(anim->state("Slide")->time, 0.25f);
    anim->setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(pos().x, 3) << "carries on where it was switched off";
}

TEST_F(AnimationTest, PlaysTheDefaultClipOnEnableWhenNothingPlays) {
    GameObject& star = rt.createObject("Star");
    Animation& a = star.add<Animation>();
    a.addClip(slide("Collect"));
    a.addClip(hold());
    // The first clip added becomes the default.
    EXPECT_EQ(a.defaultClip, "Collect");
    rt.awaken(star);
    EXPECT_TRUE(a.isPlaying("Collect"));
    frames(10);
    ASSERT_FALSE(a.isPlaying());
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_TRUE(a.isPlaying("Collect")) << "a finished default clip starts again";

    // Nothing may be playing here, or the check after enabling would say nothing about
    // playAutomatically.
    a.call("Stop");
    a.playAutomatically = false;
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_FALSE(a.isPlaying());
    a.call("PlayClip", qv::Value("Hold"));
    EXPECT_TRUE(a.isPlaying("Hold"));
    // Without a clip name it plays the default clip, even while another one is playing.
    a.call("Play");
    EXPECT_TRUE(a.isPlaying("Collect"));
    a.play("Missing");
    EXPECT_TRUE(rt.log.contains("no clip \"Missing\""));
}

TEST_F(AnimationTest, ACopyAnimatesItsOwnObjects) {
    AnimationClip c;
    c.name = "Bounce";
    c.position("Body", {{0, {0, 1, 0}}, {1, {0, 9, 0}}});
    anim->addClip(c);
    anim->play("Bounce");
    frames(2);
    // Copied in mid-play at t = 0.125. The copy goes on from there, so two frames later it is at t
    // = 0.375 and y = 1 + 8 × 0.375 = 4; a restarted clip would show 2.
    GameObject& copy = rt.instantiate(*car);
    anim->stop();
    // Bounce never goes below y = 1, so a write by the copy to the original's Body would show.
    body->transform().setLocalPosition({});
    frames(2);
    EXPECT_EQ(body->transform().localPosition(), Vec3{}) << "the original stood still";
    EXPECT_FLOAT_EQ(copy.find("Body")->transform().localPosition().y, 4);
    EXPECT_TRUE(copy.get<Animation>()->isPlaying("Bounce"));
}

}  // namespace
