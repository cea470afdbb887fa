// The revive offer (its screen, buttons and countdown) and the health read-outs around it.
#include <optional>
#include <string>

#include "contacts_fixture.hpp"
#include "engine/audio.hpp"
#include "game/car/HealthPercDisp.hpp"
#include "game/car/HealthPickUpAndRiviveAnim.hpp"
#include "game/car/LowHealthBeepManager.hpp"
#include "game/car/ReviveCancelManager.hpp"
#include "game/car/ReviveObjectsAimController.hpp"

namespace qv::test {
namespace {

// A plain C string, so it has to be turned into a std::string, or added to one, before a widget's
// name can be appended.
constexpr const char* kScreen = "Canvas/ReviveScreen";

struct ReviveRun : ContactsRun {
    using ContactsRun::ContactsRun;

    // Looks the ring up by path on each call. This also works while the screen is hidden, which
    // the restart test relies on.
    Image& ring() { return *rt.find(kScreen + std::string("/ReviveCountdown"))->get<Image>(); }
    bool screenUp() { return active(kScreen); }
    // A tap on a widget of the revive screen, the way a finger presses it.
    void tap(const std::string& widget) {
        // The rectangle is read at the moment of the tap, so the screen must already be open and
        // laid out. Press and release fall in separate frames, and a tap therefore costs the
        // countdown two frames.
        const Vec2 at = uiScreenRect(*rt.find(kScreen + ("/" + widget))).centre();
        rt.input.touchDown(0, at);
        frames(1);
        rt.input.touchUp(0, at);
        frames(1);
    }
    // Lets the level run for a few frames before the screen opens. The frame after it is the
    // countdown's first, so on return the ring is already one step below full.
    void offer() {
        frames(5);
        cd().ShowReviveScreen();
        frames(1);
    }
};

TEST(ReviveCountdown, DeclinesForThePlayerAfterAboutFiveHundredFrames) {
    ReviveRun run;
    run.offer();
    ASSERT_TRUE(run.screenUp());
    EXPECT_NEAR(run.ring().fillAmount, 1 - ReviveCancelManager::kStep, 1e-4f)
        << "the ring starts full and runs in frames while play is frozen";
    // One frame has passed in offer(), so the screen must still be up after 491 frames and gone
    // after 506. The margin leaves room for rounding in the summed steps.
    run.frames(490);
    EXPECT_TRUE(run.screenUp());
    EXPECT_EQ(run.key("CAR_CRASHED"), 0);
    // Running out has to leave the same state as a refusal: the crash is recorded with its reason,
    // the pause and screen keys are cleared and time runs again, since the failed screen needs
    // moving time to follow.
    run.frames(15);
    EXPECT_FALSE(run.screenUp());
    EXPECT_EQ(run.key("CAR_CRASHED"), 1);
    EXPECT_EQ(run.rt.store.getString("LEVEL_FAILED_REASON", ""), "Destroyed");
    EXPECT_EQ(run.key("ShowingReviveScreen"), 0);
    EXPECT_EQ(run.key("IS_PAUSED"), 0);
    EXPECT_EQ(run.rt.time.timeScale(), 1);
    run.seconds(1);
    EXPECT_TRUE(run.active("Canvas/LevelFailedScreen"));
}

TEST(ReviveCountdown, StartsFullAgainEachTimeTheScreenOpens) {
    // Two revives in stock, because the first is spent to close the screen before it is opened
    // again.
    ReviveRun run({{"REVIVE_PICKUP_NUMBERS", 2}});
    run.offer();
    run.frames(200);
    run.tap("ReviveButton");
    ASSERT_FALSE(run.screenUp());
    const float left = run.ring().fillAmount;
    run.frames(30);
    EXPECT_EQ(run.ring().fillAmount, left) << "a hidden ring does not run down";
    // Opened directly this time, without the lead-in frames of offer(). A ring that kept its old
    // fill would show about 200 steps less here.
    run.cd().ShowReviveScreen();
    run.frames(1);
    EXPECT_NEAR(run.ring().fillAmount, 1 - ReviveCancelManager::kStep, 1e-4f);
}

TEST(ReviveScreen, DeclineButtonIsOfferedOnlyWithAStoredRevive) {
    for (const int stock : {0, 1}) {
        ReviveRun run({{"REVIVE_PICKUP_NUMBERS", stock}});
        run.offer();
        EXPECT_EQ(run.active(kScreen + std::string("/ReviveCancelBtn")), stock > 0) << stock;
        EXPECT_EQ(run.key("ShowingReviveScreen"), 1);
        EXPECT_EQ(run.key("IS_PAUSED"), 1);
    }
}

TEST(ReviveScreen, DeclineButtonCrashesTheCar) {
    ReviveRun run({{"REVIVE_PICKUP_NUMBERS", 1}});
    run.offer();
    // Set after the offer has frozen time, so the 0.5 expected below shows that declining picks
    // the time scale from the keys instead of always going back to 1.
    run.setKey("SLOW_EFFECT", 1);
    run.tap("ReviveCancelBtn");
    EXPECT_FALSE(run.screenUp());
    EXPECT_EQ(run.key("CAR_CRASHED"), 1);
    EXPECT_EQ(run.key("REVIVE_PICKUP_NUMBERS"), 1) << "declining spends nothing";
    EXPECT_EQ(run.rt.time.timeScale(), 0.5f);
}

struct TimeScaleCase {
    const char* key;
    float scale;
};

class ReviveButton : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(ReviveButton, SpendsARevivePutsPlayBackAtTheChosenSpeedAndBlinksForTwoSeconds) {
    ReviveRun run({{"REVIVE_PICKUP_NUMBERS", 2}});
    run.frames(5);
    // Two hits lower the health first; otherwise the full bar expected after the revive would
    // prove nothing.
    run.opponentHit();
    run.opponentHit();
    run.offer();
    // Looks at the key's first character, so a case whose key has none sets nothing and expects
    // normal speed.
    if (*GetParam().key) run.setKey(GetParam().key, 1);  // the speed chosen before the offer
    run.tap("ReviveButton");
    EXPECT_FALSE(run.screenUp());
    EXPECT_EQ(run.key("REVIVE_PICKUP_NUMBERS"), 1);
    EXPECT_EQ(run.rt.time.timeScale(), GetParam().scale);
    EXPECT_EQ(run.key("IS_PAUSED"), 0);
    EXPECT_EQ(run.key("ShowingReviveScreen"), 0);
    EXPECT_EQ(run.healthBar().fillAmount, 1);
    EXPECT_EQ(run.key("CAR_CRASHED"), 0);
    EXPECT_EQ(run.key("REVIVED"), 1);
    // The wait is 2.2 s of game time, converted to frames: at scale 2 that is 1.1 s worth of
    // frames, at scale 0.5 it is 4.4 s. The blink's two seconds therefore run with the time scale,
    // unlike the countdown, which runs on while time is frozen.
    run.frames(static_cast<int>(2.2f / GetParam().scale / kDt));
    EXPECT_EQ(run.key("REVIVED"), 0);
    auto& blink = *run.healthBar().object().get<HealthPickUpAndRiviveAnim>();
    EXPECT_EQ(run.healthBar().color, blink.NormalColor) << "full health: the bar stops blinking";
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReviveButton,
                         ::testing::Values(TimeScaleCase{"", 1}, TimeScaleCase{"MOTION_BLUR", 2},
                                           TimeScaleCase{"SLOW_EFFECT", 0.5f}));

TEST(ReviveScreen, ReviveButtonWithAnEmptyStockLeavesTheOfferRunning) {
    ReviveRun run;
    run.offer();
    run.tap("ReviveButton");
    EXPECT_TRUE(run.screenUp());
    EXPECT_EQ(run.rt.time.timeScale(), 0);
    EXPECT_EQ(run.key("REVIVE_PICKUP_NUMBERS"), 0);
    // Together with the frame in offer() and the two of the tap this makes 513, past the end of
    // the countdown. The failed tap must neither stop nor restart it.
    run.frames(510);
    EXPECT_EQ(run.key("CAR_CRASHED"), 1) << "the countdown still declines";
}

TEST(ReviveScreen, ShowsTheStockAndMovesTheIconOnlyWhenThereIsOne) {
    for (const int stock : {0, 3}) {
        ReviveRun run({{"REVIVE_PICKUP_NUMBERS", stock}});
        run.offer();
        EXPECT_EQ(run.rt.find(kScreen + std::string("/ReviveCount"))->get<Text>()->text,
                  std::to_string(stock));
        auto* aim = run.rt.find(kScreen)->get<ReviveObjectsAimController>();
        EXPECT_EQ(aim->DiamondAnimation->enabled(), stock > 0) << stock;
    }
}

// Health percentage: each scene family rounds its own way; halves go to the even neighbour.
struct PercentCase {
    const char* scene;
    float fill;
    // Empty for a scene that shows no percentage, which is different from showing 0.
    std::optional<int> shown;
};

class HealthPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(HealthPercent, RoundsByScene) {
    EXPECT_EQ(HealthPercDisp::percent(GetParam().scene, GetParam().fill), GetParam().shown);
}

// Scene1 works in whole percents, so 12.5 goes to the even 12. Scene2 turns 66.67 into 66. Scene3
// and Scene4 work in tens: 66.67 becomes 70, and the halves 25 and 75 become 20 and 80.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthPercent,
    ::testing::Values(PercentCase{"Scene1", 1, 100}, PercentCase{"Scene1", 2.0f / 3, 67},
                      PercentCase{"Scene1", 0.125f, 12}, PercentCase{"Scene2", 2.0f / 3, 66},
                      PercentCase{"Scene3", 2.0f / 3, 70}, PercentCase{"Scene4", 0.25f, 20},
                      PercentCase{"Scene4", 0.75f, 80}, PercentCase{"Scene3", 0, 0},
                      PercentCase{"level2", 0.5f, std::nullopt}));

// A scene of its own name with one bar and the components under test on it.
struct BareRun {
    Runtime rt;
    Image* bar = nullptr;
    Text* label = nullptr;

    // The catalogue is made while rt is being initialised, before bar and label get their null
    // defaults. The scene must be built only in the body, by start(), or those defaults would wipe
    // the pointers the builder stores.
    explicit BareRun(const std::string& name) : rt(catalogue(name, *this)) {
        EXPECT_TRUE(rt.start(name));
    }
    static SceneCatalogue catalogue(const std::string& name, BareRun& self) {
        SceneCatalogue c;
        // The builder keeps a reference to this BareRun, so the object must stay in place for as
        // long as the scene can be built.
        c.add(name, [&self](SceneBuild& b) {
            GameObject& obj = b.scene.create("HealthBar");
            self.bar = &obj.add<Image>();
            self.label = &obj.add<Text>();
            self.label->text = "start";
            obj.add<HealthPercDisp>().HealBar = self.bar;
            obj.get<HealthPercDisp>()->HealtText = self.label;
            auto& blink = obj.add<HealthPickUpAndRiviveAnim>();
            blink.MyImage = self.bar;
            // Pure green and pure red, so the red channel alone tells which of the two colours is
            // in use.
            blink.NormalColor = {0, 1, 0, 1};
            blink.FaintColor = {1, 0, 0, 1};
        });
        return c;
    }
    HealthPickUpAndRiviveAnim& blink() { return *bar->object().get<HealthPickUpAndRiviveAnim>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
};

TEST(HealthPercentText, FollowsTheBarOnlyInScenesThatShowIt) {
    BareRun shown("Scene3");
    shown.bar->fillAmount = 2.0f / 3;
    shown.frames(1);
    EXPECT_EQ(shown.label->text, "70%");
    // This scene yields no percentage, so the label must keep the text it was built with, even
    // though the bar has changed.
    BareRun other("level2");
    other.bar->fillAmount = 0.5f;
    other.frames(2);
    EXPECT_EQ(other.label->text, "start");
}

// The blink's alpha, frame by frame, from the rest value the first frame leaves (201).
struct BlinkCase {
    const char* key;
    std::vector<float> temps;
};

class HealthBlink : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(HealthBlink, StepsAndTurnsAtTheLimits) {
    BareRun run("Scene1");
    run.frames(1);
    ASSERT_EQ(run.blink().temp, 201);
    run.rt.store.setInt(GetParam().key, 1);
    // One frame per value. REVIVED rises by 60 and falls by 30: 201 goes up to 261, down to 21,
    // then up through 81 and 141 to 201, and turns again. LOW_HEALTH moves by 10 both ways.
    for (float want : GetParam().temps) {
        run.frames(1);
        ASSERT_EQ(run.blink().temp, want);
        EXPECT_EQ(run.bar->color.r, 1) << "blinking in the faint colour";
        // Alpha is temp / 255 capped at 1, so 261 shows as fully opaque and 21 as about 0.08.
        EXPECT_NEAR(run.bar->color.a, std::min(want / 255, 1.0f), 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HealthBlink,
                         ::testing::Values(BlinkCase{"REVIVED",
                                                     {261, 231, 201, 171, 141, 111, 81, 51, 21, 81,
                                                      141, 201, 171}},
                                           BlinkCase{"LOW_HEALTH", {211, 201, 191, 181}}));

TEST(HealthBlinkFlags, OnlyZeroAndOneChangeThem) {
    BareRun run("Scene1");
    run.frames(1);
    // The default of -1 tells a key that was written as 0 from one that was not written at all.
    EXPECT_EQ(run.rt.store.getInt("REVIVED", -1), 0) << "the first frame clears both keys";
    EXPECT_EQ(run.rt.store.getInt("LOW_HEALTH", -1), 0);
    run.rt.store.setInt("LOW_HEALTH", 1);
    run.frames(1);
    // The flag is already set when the odd value arrives, so a rule that treated everything but 1
    // as off would fail here.
    run.rt.store.setInt("LOW_HEALTH", 7);
    run.frames(1);
    EXPECT_TRUE(run.blink().LowHealth) << "an odd value leaves the flag";
    run.rt.store.setInt("LOW_HEALTH", 0);
    run.frames(1);
    EXPECT_FALSE(run.blink().LowHealth);
    EXPECT_EQ(run.bar->color, run.blink().NormalColor);
}

TEST(LowHealthBeep, IsSilentWhilePlayIsFrozen) {
    ReviveRun run;
    run.frames(5);
    run.opponentHit();
    run.opponentHit();
    GameObject& beepObj = *run.cd().LowHealthBeepAudio.get();
    auto& beep = *beepObj.get<AudioSource>();
    // The object has to be active first, or the zero volumes below could not be put down to the
    // pause or to frozen time.
    ASSERT_TRUE(beepObj.activeInHierarchy()) << "one hit from a crash: the beep sounds";
    EXPECT_EQ(run.key("LOW_HEALTH"), 1);
    EXPECT_EQ(beep.volume, 1);
    run.setKey("IS_PAUSED", 1);
    run.frames(1);
    EXPECT_EQ(beep.volume, 0) << "paused, even with low health";
    // The pause is lifted before time is stopped, so each cause is seen to silence the beep by
    // itself, and the last step shows that the sound comes back.
    run.setKey("IS_PAUSED", 0);
    run.rt.time.setTimeScale(0);
    run.frames(1);
    EXPECT_EQ(beep.volume, 0) << "frozen time";
    run.rt.time.setTimeScale(1);
    run.frames(1);
    EXPECT_EQ(beep.volume, 1);
}

}  // namespace
}  // namespace qv::test
