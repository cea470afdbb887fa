// The effect components: overlays by the effect flags, camera flashes, effect and button beats,
// the hint clips and the frame-rate counter.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/render.hpp"
#include "engine/ui_gui.hpp"
#include "game/fx/AnimationPlayer.hpp"
#include "game/fx/ButonEffectPlayer.hpp"
#include "game/fx/CamFlashBlinker.hpp"
#include "game/fx/EffectActivator.hpp"
#include "game/fx/FPS.hpp"
#include "game/fx/ImageEffectsHandler.hpp"
#include "utility_fixture.hpp"

namespace qv::test {
namespace {

// The last row, 2 and -1, shows that the flags are compared with 1 and not merely tested for being
// non-zero.
TEST(ImageEffects, EachOverlayShowsExactlyWhileItsFlagIsOne) {
    struct Case {
        int slow, blur;
        bool slowShown, blurShown;
    };
    for (const Case c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{0, 1, false, true},
                         Case{1, 1, true, true}, Case{2, -1, false, false}}) {
        // A new bench for each row keeps the active states left by one row out of the next.
        Bench b;
        GameObject& slow = b.make("SlowMotionEffect");
        GameObject& blur = b.make("MotionBlurEffect");
        auto& handler = b.make("ImageEffects").add<ImageEffectsHandler>();
        handler.SlowEffect = &slow;
        handler.BlurrEffect = &blur;
        b.rt.store.setInt("SLOW_EFFECT", c.slow);
        b.rt.store.setInt("MOTION_BLUR", c.blur);
        b.frames(1);
        EXPECT_EQ(slow.activeSelf(), c.slowShown) << c.slow << " " << c.blur;
        EXPECT_EQ(blur.activeSelf(), c.blurShown) << c.slow << " " << c.blur;
    }
}

// Lit spans and dark gaps of a flash, in seconds, as frames saw them.
struct Spans {
    std::vector<double> lit, dark;
};

// Counts the frames since the sprite last changed and, at each change, files that run under the
// state that just ended. With frames of 0.01 s, ten lit frames become a span of 0.1 s. The span
// still open at the end is dropped, as its full length isn't known.
Spans watchFlash(Bench& b, const SpriteRenderer& sprite, double seconds) {
    Spans s;
    bool on = sprite.enabled();
    int run = 0;
    const int frames = static_cast<int>(seconds / b.dt);
    for (int i = 0; i < frames; ++i) {
        b.frames(1);
        ++run;
        if (sprite.enabled() == on) continue;
        // A change in the very first frame ends a span that began before the watch, so it isn't
        // recorded. `on` still holds the old state here and may only be updated afterwards,
        // otherwise lit and dark would be swapped.
        if (i > 0) (on ? s.lit : s.dark).push_back(run * b.dt);
        on = sprite.enabled();
        run = 0;
    }
    return s;
}

TEST(CamFlash, FlashesLastATenthAndGapsRunFromHalfASecondToTwoAndThreeQuarters) {
    Bench b;
    b.dt = 0.01;
    GameObject& flash = b.make("Stands/Flash1");
    auto& sprite = flash.add<SpriteRenderer>();
    // Starting dark makes the first recorded span the delay before the first flash.
    sprite.setEnabled(false);
    flash.add<CamFlashBlinker>();
    Spans s = watchFlash(b, sprite, 300);
    // The gaps average 1.625 s if all ten lengths are equally likely. With the 0.1 s flash that is
    // about 174 flashes in 300 s, well above this floor.
    ASSERT_GT(s.lit.size(), 100u);
    EXPECT_NEAR(s.dark.front(), CamFlashBlinker::kFirstDelay, b.dt + 1e-6);  // the first flash
    // The first dark span is the fixed delay and not a drawn gap, and would fail the lower limit
    // below.
    s.dark.erase(s.dark.begin());
    for (const double lit : s.lit) EXPECT_NEAR(lit, 0.1, b.dt + 1e-6);
    std::set<int> gaps;
    for (const double dark : s.dark) {
        EXPECT_GE(dark, 0.5 - b.dt - 1e-6);
        EXPECT_LE(dark, 2.75 + b.dt + 1e-6);
        // Turns a gap into its step number: 1.25 s gives (1.25 - 0.5) / 0.25 = 3. Rounding absorbs
        // the error of up to a frame in the measured time.
        gaps.insert(static_cast<int>(std::lround((dark - 0.5) / 0.25)));
    }
    // Every one of the ten gap lengths turns up over five minutes.
    EXPECT_EQ(gaps, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(CamFlash, AFlashFreezesWithTheGame) {
    Bench b;
    GameObject& flash = b.make("Flash");
    auto& sprite = flash.add<SpriteRenderer>();
    flash.add<CamFlashBlinker>();
    b.frames(1);
    b.seconds(0.15);  // lit at 0.1 s
    ASSERT_TRUE(sprite.enabled());
    b.rt.time.setTimeScale(0);
    // Five seconds is many times the length of a flash, so a timer running on real time would have
    // put it out. Once time runs again, 0.1 s takes it past its end.
    b.seconds(5);
    EXPECT_TRUE(sprite.enabled());
    b.rt.time.setTimeScale(1);
    b.seconds(0.1);
    EXPECT_FALSE(sprite.enabled());
}

TEST(EffectActivator, TheEffectWaitsItsStartDelayThenTakesTurnsOnAndOff) {
    struct Case {
        float repetition;
        std::vector<std::pair<double, bool>> samples;  // seconds in, shown
    };
    // The first change comes at 0.5 s and the others follow one repetition time apart: 0.5, 3.0
    // and 5.5 s for 2.5, and 0.5, 1.5 and 2.5 s for 1.0. The samples sit 0.1 s on either side of
    // each change.
    const Case cases[] = {
        {2.5f, {{0.4, false}, {0.6, true}, {2.9, true}, {3.1, false}, {5.4, false}, {5.6, true}}},
        {1.0f, {{0.4, false}, {0.6, true}, {1.4, true}, {1.6, false}, {2.4, false}, {2.6, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repetition);
        Bench b;
        GameObject& effect = b.make("Sparks");
        auto& activator = b.make("Gantry").add<EffectActivator>();
        activator.Effect = &effect;
        activator.RepetitionTime = c.repetition;
        double at = 0;
        for (const auto& [when, shown] : c.samples) {
            // The sample times count from the start, so only the difference is run. They must
            // therefore stand in rising order.
            b.seconds(when - at);
            at = when;
            EXPECT_EQ(effect.activeSelf(), shown) << when;
        }
    }
}

// Builds a clip whose last key sits at `length` and so sets how long it plays. It drives
// Image.fillAmount, which is why the buttons that play it carry an Image.
AnimationClip clip(const std::string& name, float length) {
    AnimationClip c;
    c.name = name;
    c.field("Image.fillAmount", {{0, 0}, {length, 1}});
    return c;
}

TEST(ButtonEffects, TheClipRestartsOnEveryBeatAndAPlaceholderNamePlaysNothing) {
    Bench b;
    GameObject& button = b.make("PlayButton");
    button.add<Image>();
    auto& anim = button.add<Animation>();
    // With automatic play off, only the component under test can start the clip.
    anim.playAutomatically = false;
    anim.addClip(clip("Shine", 1));
    auto& player = button.add<ButonEffectPlayer>();
    player.animName = "Shine";
    b.frames(1);
    // The samples fall at about 2.4, 2.6, 3.8 and 5.0 s: before the first beat, just after it,
    // once the one-second clip has run out, and on the second beat.
    b.seconds(2.4);
    EXPECT_FALSE(anim.isPlaying());
    b.seconds(0.2);
    EXPECT_TRUE(anim.isPlaying("Shine"));
    b.seconds(1.2);  // ran its second
    EXPECT_FALSE(anim.isPlaying());
    b.seconds(1.2);
    EXPECT_TRUE(anim.isPlaying("Shine"));

    Bench untouched;
    GameObject& plain = untouched.make("Plain");
    auto& idle = plain.add<Animation>();
    idle.playAutomatically = false;
    idle.addClip(clip("Shine", 1));
    // `animName` keeps its default here, which names no clip of this Animation. Six seconds cover
    // two beats, so a missed first one wouldn't hide a later start.
    plain.add<ButonEffectPlayer>();
    untouched.seconds(6);
    EXPECT_FALSE(idle.isPlaying());
}

TEST(ButtonEffects, HintClipsPlayRightThenLeft) {
    Bench b;
    GameObject& button = b.make("Hint");
    button.add<Image>();
    auto& anim = button.add<Animation>();
    anim.playAutomatically = false;
    anim.addClip(clip("RightButton", 0.5f));
    anim.addClip(clip("LeftButton", 0.5f));
    auto& player = button.add<AnimationPlayer>();
    b.frames(1);
    player.buttonAnim();
    // Each clip lasts half a second, so the samples at 0.25, 0.75 and 1.25 s fall in the middle of
    // the right clip, in the middle of the left one, and after both.
    b.seconds(0.25);
    EXPECT_TRUE(anim.isPlaying("RightButton"));
    b.seconds(0.5);
    EXPECT_TRUE(anim.isPlaying("LeftButton"));
    b.seconds(0.5);
    EXPECT_FALSE(anim.isPlaying());
}

// ---------------------------------------------------------------- the frame-rate counter

struct Counter : Bench {
    FPS& fps;
    // The Bench base is built before `fps`, so make() can already be used in the initialiser.
    Counter() : fps(make("FPS").add<FPS>()) {}
    // Finds the first drawing command of a kind, or null if there is none. The pointer leads into
    // the gui's own list, so read it before running more frames.
    const GuiCommand* command(GuiCommand::Kind kind) {
        for (const GuiCommand& c : gui(rt).commands())
            if (c.kind == kind) return &c;
        return nullptr;
    }
};

TEST(FrameRateCounter, ReadsTheMeanRateInItsColour) {
    struct Case {
        double framesPerSecond;
        int decimals;
        const char* text;
        Color color;
    };
    // The rows pin the colour limits from both sides: 30 and above is green, 29.5 and 10.5 are
    // red, and 10 and below is yellow. A negative number of decimals reads like 0.
    for (const Case c : {Case{60, 1, "60.0", FPS::kGreen}, Case{30, 1, "30.0", FPS::kGreen},
                         Case{29.5, 1, "29.5", FPS::kRed}, Case{10.5, 1, "10.5", FPS::kRed},
                         Case{10, 1, "10.0", FPS::kYellow}, Case{8, 1, "8.0", FPS::kYellow},
                         Case{30, 0, "30", FPS::kGreen}, Case{30, -3, "30", FPS::kGreen}}) {
        SCOPED_TRACE(c.text);
        Counter b;
        b.dt = 1.0 / c.framesPerSecond;
        b.fps.nbDecimal = c.decimals;
        b.seconds(2);
        EXPECT_EQ(b.fps.sFPS(), c.text);
        EXPECT_EQ(b.fps.color, c.color);
        const GuiCommand* label = b.command(GuiCommand::Kind::Label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, std::string(c.text) + " FPS");
        EXPECT_EQ(label->tint, c.color);
        ASSERT_TRUE(label->style);
        EXPECT_EQ(label->style->alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(label->style->textColor, (Color{1, 1, 1, 1}));
    }
}

TEST(FrameRateCounter, DecimalsStopAtTen) {
    Counter b;
    b.fps.nbDecimal = 14;
    b.seconds(1);
    const std::string& text = b.fps.sFPS();
    ASSERT_NE(text.find('.'), std::string::npos);
    // Counts the digits after the point: 14 are asked for and 10 appear.
    EXPECT_EQ(text.size() - text.find('.') - 1, 10u) << text;
}

// The reading averages the rates and not the frame times. Averaging the times would give 1/30 s
// and so read 30 instead of 40. A short and a long frame together last 1/15 s, so one second holds
// 15 such pairs and both rates weigh the same.
TEST(FrameRateCounter, AMixOfFrameTimesReadsTheirMeanRate) {
    Counter b;
    b.fps.frequency = 1;
    b.frames(1);
    for (int i = 0; i < 200; ++i) {
        b.dt = i % 2 ? 1.0 / 20 : 1.0 / 60;  // the mean of 20 and 60 a second is 40
        b.frames(1);
    }
    EXPECT_EQ(b.fps.sFPS(), "40.0");
}

TEST(FrameRateCounter, APauseHoldsTheReadingAndLeavesItANumber) {
    Counter b;
    b.seconds(1);
    b.rt.time.setTimeScale(0);
    // With time stopped, a rate worked out from scaled time could become 0 / 0, and one such value
    // would spoil any mean it entered. The second reading, after time resumes, shows that none was
    // kept.
    b.seconds(3);
    EXPECT_EQ(b.fps.sFPS(), "60.0");
    b.rt.time.setTimeScale(1);
    b.seconds(1);
    EXPECT_EQ(b.fps.sFPS(), "60.0");
}

TEST(FrameRateCounter, WhiteUnlessColouredAndDraggedFromAnywhereInsideOnlyWhenAllowed) {
    for (const bool allow : {true, false}) {
        Counter b;
        b.fps.allowDrag = allow;
        b.fps.updateColor = false;
        b.seconds(1);
        EXPECT_EQ(b.command(GuiCommand::Kind::Window)->tint, (Color{1, 1, 1, 1}));
        EXPECT_EQ(b.command(GuiCommand::Kind::Window)->rect, (Rect{10, 10, 75, 50}));

        b.rt.input.touchDown(3, {20, 15});  // low in the window, well off any title bar
        b.frames(1);
        b.rt.input.touchMove(3, {220, 315});
        b.frames(1);
        b.rt.input.touchUp(3, {220, 315});
        b.frames(1);
        // The window moves by the finger's travel and doesn't jump to the finger: (220 - 20, 315 -
        // 15) is (200, 300), which takes the corner from (10, 10) to (210, 310).
        const Rect expected = allow ? Rect{210, 310, 75, 50} : Rect{10, 10, 75, 50};
        EXPECT_EQ(b.fps.startRect, expected) << allow;
        EXPECT_EQ(b.command(GuiCommand::Kind::Window)->rect, expected);
    }
}

}  // namespace
}  // namespace qv::test
