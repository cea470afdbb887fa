// The level camera's opening show, its voice lines and input lock, the waypoint moves, and the
// follow camera.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "car_fixture.hpp"
#include "engine/audio.hpp"
#include "game/fx/SmoothFollow.hpp"
#include "game/fx/StartUpAnimationPlayer.hpp"
#include "game/fx/TitleImage.hpp"

namespace qv::test {
namespace {

// Drives a loaded level through scaled time and reads what the camera's components did from stored
// keys, active objects, started sounds and the playing clip. StartUpRun is the base of the StartUp
// tests: it looks components up on the camera at kCam, and its until() only steps forward, so the
// times within a run must ascend. The follow camera and the title pictures need no level; they run
// in a bare Runtime, where positions and angles can be predicted by arithmetic. Timed changes are
// checked a little before and after their moment, to leave room for the length of a frame.
constexpr const char* kCam = "PlayerCar/CameraRig/Main Camera";

struct StartUpRun : CarRun {
    explicit StartUpRun(const std::string& scene = "level2",
                        std::vector<std::pair<std::string, int>> keys = {})
        : CarRun(scene, std::move(keys), true) {}
    GameObject& cam() { return *rt.find(kCam); }
    StartUpAnimationPlayer& show() { return *cam().get<StartUpAnimationPlayer>(); }
    Animation& clips() { return *cam().get<Animation>(); }
    SmoothFollow& follow() { return *cam().get<SmoothFollow>(); }
    // Frames until `seconds` of scaled time have passed since the level's first frame.
    void until(double seconds) {
        while (rt.time.time() + 1e-6 < seconds) frames(1);
    }
};

TEST(StartUp, TheInputLockHoldsForFourScaledSecondsAndRefusesABoostUntilThen) {
    StartUpRun run("level2", {{"BOOST_PICKUP_NUMBERS", 1}});
    EXPECT_EQ(run.key("Playing_Start_Up_Animation"), 1);

    run.until(1.0);
    run.swipeUp();
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 1);
    EXPECT_EQ(run.key("MOTION_BLUR"), 0);

    // A pause holds the timeline: no scaled time, no release.
    run.rt.time.setTimeScale(0);
    // Counted in frames because until() would never return here: at time scale 0 the scaled clock
    // it waits for stands still.
    run.frames(600);
    EXPECT_EQ(run.key("Playing_Start_Up_Animation"), 1);
    run.rt.time.setTimeScale(1);

    run.until(3.95);
    EXPECT_EQ(run.key("Playing_Start_Up_Animation"), 1);
    run.until(4.05);
    EXPECT_EQ(run.key("Playing_Start_Up_Animation"), 0);
    run.swipeUp();
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 0);
    EXPECT_EQ(run.key("MOTION_BLUR"), 1);
}

TEST(StartUp, TheVoiceLinesFollowTheirScheduleOnlyWithTheSoundOn) {
    struct Step {
        double at;
        bool getReady, letsStart;
    };
    // The lines overlap between 2.3 s and 2.5 s.
    const std::vector<Step> steps = {{0.25, false, false}, {0.35, true, false}, {2.25, true, false},
                                     {2.4, true, true},    {2.55, false, true}, {4.95, false, true},
                                     {5.05, false, false}, {8.0, false, false}};
    for (const int sound : {1, 0}) {
        // SOUND goes in through the constructor because setting it once the level is running does
        // not bring the lines back, as the next test shows.
        StartUpRun run("level2", {{"SOUND", sound}});
        for (const Step& s : steps) {
            run.until(s.at);
            EXPECT_EQ(run.active(std::string(kCam) + "/GetReadyAudio"), sound && s.getReady)
                << "sound " << sound << " at " << s.at;
            EXPECT_EQ(run.active(std::string(kCam) + "/LetsStartAudio"), sound && s.letsStart)
                << "sound " << sound << " at " << s.at;
        }
        // The checks above sample eight moments only. The list of started clips also catches a
        // line that plays twice, in the wrong order or between two samples.
        std::vector<std::string> voices;
        for (const auto& r : audio(run.rt).started())
            if (r.clip == "voice_get_ready" || r.clip == "voice_lets_start")
                voices.push_back(r.clip);
        const std::vector<std::string> heard =
            sound ? std::vector<std::string>{"voice_get_ready", "voice_lets_start"}
                  : std::vector<std::string>{};
        EXPECT_EQ(voices, heard) << "sound " << sound;
        EXPECT_EQ(run.key("Playing_Start_Up_Animation"), 0) << "sound " << sound;
    }
}

TEST(StartUp, SwitchingTheSoundOnMidLevelDoesNotBringTheLinesBack) {
    StartUpRun run("level2", {{"SOUND", 0}});
    run.setKey("SOUND", 1);
    // 5.5 s lies beyond the last change of the schedule, the end of the second line near 5 s, so a
    // late start would have shown by now.
    run.until(5.5);
    EXPECT_EQ(run.soundsStarted("voice_get_ready") + run.soundsStarted("voice_lets_start"), 0);
}

TEST(StartUp, AnOpeningClipPlaysAtOnceAndEachIsDrawnAboutEquallyOften) {
    StartUpRun run("level2");
    const std::string first = run.clips().playingClip();
    const auto& all = StartUpAnimationPlayer::kOpeningClips;
    EXPECT_NE(std::find(std::begin(all), std::end(all), first), std::end(all)) << first;

    std::map<std::string, int> drawn;
    // 7000 draws over seven clips give about 1000 each. The standard deviation of such a count is
    // about 29, the root of 7000 * 1/7 * 6/7, so a margin of 150 is some five deviations and a
    // fair draw hardly ever leaves it. Another number of clips would need new bounds.
    constexpr int kDraws = 7000;
    for (int i = 0; i < kDraws; ++i) {
        run.show().PlayRandomAnimation();
        ++drawn[run.clips().playingClip()];
    }
    // Checked before the lookups below, because operator[] adds a missing clip with a count of 0
    // and would change the size.
    ASSERT_EQ(drawn.size(), std::size(all));
    for (const char* clip : all) {
        EXPECT_GT(drawn[clip], kDraws / 7 - 150) << clip;
        EXPECT_LT(drawn[clip], kDraws / 7 + 150) << clip;
    }
}

TEST(StartUp, EachWaypointTriggerFadesToItsMoveAndDefaultsNeverFire) {
    struct Case {
        const char* field;
        const char* clip;
    };
    const Case cases[] = {{"RightTurnPoint1", "ZoomOut"},
                          {"RightTurnPoint2", "ZoomIn"},
                          {"UnderPass", "UnderPass"},
                          {"UnderPass_4a", "UnderPass_Level_4"},
                          {"UnderPass_4b", "UnderPass_Level_4"}};
    for (const Case& c : cases) {
        StartUpRun run("level2");
        run.until(1.0);
        // Two waypoints on from where the car is after a second, so the trigger is set before its
        // waypoint is reached.
        const int ahead = run.mover().currentWaypoint() + 2;
        run.show().set(c.field, Value(ahead));
        bool reached = false;
        // Stops in the very frame the mover reports the waypoint, so the move must have begun by
        // then. The cap of 1200 frames turns a car that never gets there into a failure instead of
        // an endless loop.
        for (int i = 0; i < 1200 && !reached; ++i) {
            run.frames(1);
            reached = run.mover().currentWaypoint() == ahead;
        }
        ASSERT_TRUE(reached) << c.field;
        EXPECT_EQ(run.clips().playingClip(), c.clip) << c.field;
    }

    StartUpRun idle("level2");
    for (int i = 0; i < 1800; ++i) {
        idle.frames(1);
        const std::string now = idle.clips().playingClip();
        // rfind from position 0 can match only at the start of the name, so this asks whether it
        // begins with StartCamAnim. An empty name is accepted for the time after the opening.
        ASSERT_TRUE(now.empty() || now.rfind("StartCamAnim", 0) == 0) << now << " frame " << i;
    }
}

TEST(StartUp, OnlySurvivalLevelsPullTheFollowBackAndOnlyOnceTheOpeningHasPlayed) {
    struct Case {
        const char* scene;
        bool pulls;
    };
    for (const Case c :
         {Case{"level6Survival", true}, Case{"level10Survival", true}, Case{"level1", false}}) {
        StartUpRun run(c.scene);
        run.clearMines();
        // 4 differs from the 10 expected later, so a height that was pulled can be told from one
        // left alone.
        run.follow().height = 4;
        // The opening clip is drawn at random, so the loop asks the animation itself when it has
        // ended.
        while (run.clips().isPlaying()) {
            ASSERT_FLOAT_EQ(run.follow().distance, 10) << c.scene;
            run.frames(1);
        }
        run.until(run.rt.time.time() + 8);
        if (c.pulls) {
            EXPECT_NEAR(run.follow().distance, 50, 1) << c.scene;
            EXPECT_NEAR(run.follow().height, 10, 0.2) << c.scene;
        } else {
            EXPECT_FLOAT_EQ(run.follow().distance, 10) << c.scene;
            EXPECT_FLOAT_EQ(run.follow().height, 4) << c.scene;
        }
    }
}

// A target and a camera on their own, one frame of 1/60 s at a time.
struct FollowRig {
    // Must stay the first member: the initialisers below run in order of declaration and create
    // their objects in it.
    Runtime rt;
    GameObject& target = rt.createObject("Target");
    GameObject& cam = rt.createObject("Camera");
    SmoothFollow& follow = cam.add<SmoothFollow>();

    FollowRig() { follow.target = &target; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    float heading() const { return cam.transform().eulerAngles().y; }
};

// Gives 0 to 180 degrees however the two angles are wrapped: 359 and 1 differ by 358, which
// becomes 2, and 365 and 5 differ by 360, which fmod brings to 0.
float angleBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

TEST(SmoothFollow, AtRestItSitsBehindAndAboveTheTargetLookingAtIt) {
    struct Case {
        float yaw;
        bool offset;
    };
    for (const Case c :
         {Case{0, false}, Case{90, false}, Case{200, false}, Case{0, true}, Case{300, true}}) {
        FollowRig rig;
        rig.target.transform().setLocalPosition({5, 2, -3});
        rig.target.transform().setEulerAngles({0, c.yaw, 0});
        rig.follow.AddRotationOffset = c.offset;
        // 900 frames are 15 s. Each closes 3/60 of the remaining turn and 2/60 of the remaining
        // climb, so what is left is far below the tolerance of 0.01.
        rig.frames(900);
        const float heading = c.yaw + (c.offset ? 5.0f : 0.0f);
        const float rad = heading * kDegToRad;
        // Ten units back along the heading and ten above the target's height of 2. For yaw 90
        // without the offset the sine is 1, so the camera belongs at (-5, 12, -3).
        const Vec3 want{5 - 10 * std::sin(rad), 12, -3 - 10 * std::cos(rad)};
        const Vec3 at = rig.cam.transform().position();
        EXPECT_NEAR(at.x, want.x, 0.01) << c.yaw << " " << c.offset;
        EXPECT_NEAR(at.y, want.y, 0.01) << c.yaw << " " << c.offset;
        EXPECT_NEAR(at.z, want.z, 0.01) << c.yaw << " " << c.offset;
        EXPECT_LT(angleBetween(rig.heading(), heading), 0.01) << c.yaw << " " << c.offset;
        const Vec3 look = rig.cam.transform().forward();
        const Vec3 toTarget = (Vec3{5, 2, -3} - at).normalized();
        EXPECT_NEAR(look.x, toTarget.x, 1e-3);
        EXPECT_NEAR(look.y, toTarget.y, 1e-3);
        EXPECT_NEAR(look.z, toTarget.z, 1e-3);
    }
}

TEST(SmoothFollow, HeightAndHeadingChaseByDampingTimesFrameTimeTheShortWayRound) {
    FollowRig rig;
    // 10 and 350 lie on either side of zero. Blending the plain numbers by 3/60 would turn the
    // camera to 27 degrees; the short way gives 9.
    rig.cam.transform().setEulerAngles({0, 10, 0});
    rig.target.transform().setEulerAngles({0, 350, 0});
    rig.frames(1);
    // 20 degrees the short way, closed by 3/60 of it; 10 up, closed by 2/60 of it.
    EXPECT_NEAR(rig.heading(), 10 - 20 * 3.0f / 60, 0.01);
    EXPECT_NEAR(rig.cam.transform().position().y, 10 * 2.0f / 60, 0.01);
    const Vec3 at = rig.cam.transform().position();
    // The horizontal distance is not damped: the full 10 units are there after one frame, measured
    // from the target at the origin.
    EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), 10, 0.01);
}

TEST(SmoothFollow, WithoutATargetTheCameraStaysPut) {
    FollowRig rig;
    rig.follow.target = nullptr;
    rig.cam.transform().setLocalPosition({1, 2, 3});
    rig.frames(30);
    const Vec3 at = rig.cam.transform().position();
    EXPECT_EQ(at.x, 1);
    EXPECT_EQ(at.y, 2);
    EXPECT_EQ(at.z, 3);
}

TEST(TitleImage, HoldsTheFirstPictureTwoSecondsThenBlinksEveryHalfSecond) {
    Runtime rt;
    GameObject& one = rt.createObject("Img1");
    GameObject& two = rt.createObject("Img2");
    TitleImage& title = rt.createObject("Title").add<TitleImage>();
    title.img1 = &one;
    title.img2 = &two;
    struct Step {
        double at;
        bool first, second;
    };
    // Both start shown; the first frame hides the second picture.
    for (const Step s :
         {Step{0.1, true, false}, Step{1.95, true, false}, Step{2.05, true, false},
          Step{2.55, false, true}, Step{3.05, true, false}, Step{3.55, false, true}}) {
        while (rt.time.time() + 1e-6 < s.at) rt.frame(kDt);
        EXPECT_EQ(one.activeSelf(), s.first) << s.at;
        EXPECT_EQ(two.activeSelf(), s.second) << s.at;
    }
    // The table shows Img1 coming back only once, between 2.55 s and 3.05 s, so its other entry
    // belongs to a moment when it was already shown. Img2 comes on twice, before 2.55 s and before
    // 3.55 s.
    EXPECT_EQ(rt.log.count("Img1 active"), 2);
    EXPECT_EQ(rt.log.count("Img2 Active"), 2);
}

}  // namespace
}  // namespace qv::test
