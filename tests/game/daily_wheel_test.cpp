// The wheel panel: spins by button and by swipe, the slow-down, the prize under the pointer,
// the typed message, the ticks and the way back.
#include <cmath>
#include <map>

#include "daily_fixture.hpp"
#include "engine/audio.hpp"
#include "game/daily/animated_text.hpp"
#include "game/daily/daily_deal_handler.hpp"
#include "game/daily/daily_deals_wins.hpp"
#include "game/daily/play_tik_tik.hpp"
#include "game/daily/swape_wheel.hpp"

namespace qv::test {
namespace {

// Plays the wheel panel through its buttons, touches and the back key, and reads the results from
// the store, the texts and the wheel's own fields. openWith() fixes the number of spins and opens
// the panel; a spin then takes one from the store, turns the wheel by a speed that shrinks frame
// by frame, and pays the marker under the pointer once it stops. The button draws its speed at
// random, so those checks use ranges or values read back from the wheel, while a swipe's speed can
// be worked out from its length.
constexpr const char* kSpin = "Canvas/DailyDeal/Side/SpinButton";
constexpr const char* kShine = "Canvas/DailyDeal/Side/Shine";
constexpr const char* kNotice = "Canvas/DailyDeal/NoMoreSpins";
constexpr const char* kOverlay = "Canvas/DailyDeal/WheelStand/Highlight";
constexpr const char* kPointer = "Canvas/DailyDeal/WheelStand/Pointer";
constexpr const char* kPrizeText = "Canvas/DailyDeal/PrizeText";

// A menu whose grant already ran today, with `spins` waiting, and the panel open.
DailyRun& openWith(DailyRun& run, int spins) {
    // "5" is the day of DailyRun's default date, 5 March, so loading the menu grants nothing and
    // the count stays at `spins`. Both keys have to be in place before start().
    run.rt.store.setString("Daily_Deals", "5");
    run.rt.store.setInt("daily_deals_chances", spins);
    run.start();
    run.openPanel();
    run.frames(1);
    return run;
}

constexpr const char* kPrizeKeys[] = {"boost_motion", "slow_motion", "Score", "Revive_chance",
                                      "daily_deals_chances"};
// A snapshot of the counters the wheel pays into, for comparing before and after. The spin count
// is one of them, so take it after a spin has been spent, or the cost shows up as a change.
std::map<std::string, int> prizeKeys(const SettingsStore& s) {
    std::map<std::string, int> values;
    for (const char* key : kPrizeKeys) values[key] = s.getInt(key);
    return values;
}

// Gives each stage of the touch a frame of its own, so the game sees the press, a halfway point,
// the end and the release one after another. Screen y grows upwards: a swipe down ends at a
// smaller y.
void swipe(DailyRun& run, Vec2 from, Vec2 to) {
    run.rt.input.touchDown(0, from);
    run.frames(1);
    run.rt.input.touchMove(0, (from + to) * 0.5f);
    run.frames(1);
    run.rt.input.touchMove(0, to);
    run.frames(1);
    run.rt.input.touchUp(0, to);
    run.frames(1);
}

TEST(DailyWheel, OpeningThePanelShowsTheSpinsAndTheNoticeOnlyWhenNoneAreLeft) {
    for (const int spins : {0, 3}) {
        SCOPED_TRACE(spins);
        DailyRun run;
        openWith(run, spins);
        EXPECT_EQ(run.get<Text>("Canvas/DailyDeal/Side/SpinsLeft").text, std::to_string(spins));
        EXPECT_EQ(run.active(kNotice), spins == 0);
        EXPECT_EQ(run.active(kShine), spins != 0);
        EXPECT_FALSE(run.active("Canvas/MainPanel/DailyDealButton"));
    }
}

TEST(DailyWheel, AButtonSpinSlowsDownByItselfAndPaysThePrizeUnderThePointerWhenItStops) {
    DailyRun run;
    openWith(run, 2);
    // click() also runs a frame, so the wheel has already taken its first slow-down step below: a
    // drawn -300 with a step of 0.8 reads -299.2.
    run.click(kSpin);
    rotate_wheel& w = run.wheel();
    const float start = w.Low_end;  // the drawn speed; one frame of slow-down has passed
    EXPECT_LE(start, -200.0f);
    EXPECT_GE(start, -499.0f);
    EXPECT_EQ(start, std::round(start));
    EXPECT_NEAR(w.rotation, start + w.decrease, 1e-3f);
    EXPECT_TRUE(run.active(kOverlay));
    EXPECT_EQ(run.chances(), 1);
    EXPECT_EQ(run.get<Text>("Canvas/DailyDeal/Side/SpinsLeft").text, "1");
    EXPECT_FALSE(run.active(kShine)) << "one spin left hides the shine";
    EXPECT_TRUE(run.get<play_tik_tik>(DailyRun::kWheel).play_tik_tik_sound);
    EXPECT_GE(w.decrease, 0.75f);
    EXPECT_LE(w.decrease, 1.0f);

    // The overlay is clear at full speed and fully shown once the wheel is nearly still.
    run.frames(1);
    EXPECT_LT(run.get<Image>(kOverlay).color.a, 0.05f);
    int frames = 1;
    while (w.rotation < -10) run.frames(1), ++frames;
    // From -300 with a step of 0.8 this is 290 / 0.8, about 362 frames. The margin of 2 covers the
    // rounding to whole frames and the step taken inside click().
    EXPECT_NEAR(frames, (-10 - start) / w.decrease, 2) << "a fixed step per frame";
    EXPECT_EQ(run.get<Image>(kOverlay).color.a, 1.0f);

    // Taken while the wheel still turns: the spin is already paid for and the prize is not yet
    // given, so the prize is the one difference left. An extra spin as the prize counts too.
    const auto before = prizeKeys(run.rt.store);
    run.untilStopped();
    const int won = run.get<daily_deals_wins>(kPointer).nearestMarker();
    EXPECT_FALSE(run.get<play_tik_tik>(DailyRun::kWheel).play_tik_tik_sound);
    int changed = 0;
    for (const auto& [key, value] : prizeKeys(run.rt.store)) changed += value != before.at(key);
    EXPECT_EQ(changed, 1) << "marker " << won << " paid one prize";

    // The message types letter by letter, stays two seconds, then goes with the overlay.
    const std::string message = run.get<animated_text>(kPrizeText).allMessages.at(won);
    Text& shown = run.get<Text>(kPrizeText);
    // The typing has barely begun when the wheel stops; six frames later a part of the message
    // shows, more than one letter but not the whole.
    EXPECT_LT(shown.text.size(), 3u);
    run.frames(6);
    EXPECT_TRUE(message.starts_with(shown.text));
    EXPECT_GT(shown.text.size(), 1u);
    EXPECT_LT(shown.text.size(), message.size());
    // Allows three frames a letter and one second more. For 20 letters that is 120 frames, which
    // ends inside the two seconds the full message stays; the next 60 frames carry it past them.
    run.frames(static_cast<int>(message.size()) * 3 + 60);
    EXPECT_EQ(shown.text, message);
    EXPECT_TRUE(run.active(kOverlay));
    run.frames(60);
    EXPECT_EQ(shown.text, "");
    EXPECT_FALSE(run.active(kOverlay));
    EXPECT_EQ(run.wheel().Low_end, 0.0f);
}

// Sets the wheel's angle by hand and asks for the prize directly, so the table is checked without
// a random spin.
TEST(DailyWheel, EverySegmentPaysItsPrizeAndMarkersBeyondTheTableOnlyTypeTheirMessage) {
    struct Case {
        int segment;
        const char* key;
        int amount;
    };
    const Case cases[] = {
        {0, "boost_motion", 1}, {1, "daily_deals_chances", 1}, {2, "slow_motion", 2},
        {3, "Score", 500},      {4, "Revive_chance", 1},       {5, "boost_motion", 2},
        {6, "Score", 750},      {7, "slow_motion", 1},
    };
    DailyRun run;
    openWith(run, 1);
    auto& wins = run.get<daily_deals_wins>(kPointer);
    auto& typer = run.get<animated_text>(kPrizeText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        // Turning the wheel anticlockwise by the marker's angle brings it under the pointer.
        run.at(DailyRun::kWheel)
            .transform()
            .setLocalEulerAngles({0, 0, (static_cast<float>(c.segment) + 0.5f) * 45});
        // The markers sit in the middle of eight 45 degree segments: segment 3 needs a turn of 3.5
        // x 45 = 157.5 degrees.
        EXPECT_EQ(wins.nearestMarker(), c.segment);
        // Read afresh for each row, since several segments pay into the same key on one store.
        const int before = run.rt.store.getInt(c.key);
        wins.find_out_daily_deal_wins();
        EXPECT_EQ(run.rt.store.getInt(c.key), before + c.amount);
        EXPECT_EQ(typer.message, typer.allMessages[static_cast<size_t>(c.segment)]);
    }

    // A ninth marker right under the pointer: its message, no prize.
    GameObject& extra = run.rt.createObject("ExtraMarker");
    // The marker has no parent, so its local position is also its world position.
    extra.transform().setLocalPosition(run.at(kPointer).transform().position());
    // Markers and messages are matched by index, so both lists must grow together: the new pair
    // gets index 8, past the eight prizes.
    wins.objs.emplace_back(&extra);
    typer.allMessages.push_back("NOTHING THIS TIME");
    run.frames(1);
    const auto before = prizeKeys(run.rt.store);
    wins.find_out_daily_deal_wins();
    EXPECT_EQ(typer.message, "NOTHING THIS TIME");
    EXPECT_EQ(prizeKeys(run.rt.store), before);
}

TEST(DailyWheel, WithNoSpinsTheButtonShowsTheNoticeAndTheSwipeDoesNothing) {
    DailyRun run;
    openWith(run, 0);
    // Opening with no spins already raised the notice. It is closed first, so that seeing it again
    // proves the spin button raised it.
    run.click("Canvas/DailyDeal/NoMoreSpins/OkButton");
    EXPECT_FALSE(run.active(kNotice));
    run.click(kSpin);
    EXPECT_TRUE(run.active(kNotice));
    EXPECT_FALSE(run.active(kShine));
    swipe(run, {500, 600}, {500, 100});
    EXPECT_FALSE(run.wheel().spinning());
    EXPECT_EQ(run.chances(), 0);
}

TEST(DailyWheel, OnlyALongEnoughSwipeDownSpinsAndItsSpeedFollowsItsLength) {
    struct Case {
        const char* name;
        Vec2 from, to;
        float speed;  // 0: no spin
    };
    // The speed is half the swipe's length, negative for the turning direction: 300 px gives -150,
    // and 2000 px would give -1000 but stops at -750. Sideways travel adds to the length as long
    // as the swipe goes mainly down, so 80 across and 300 down is about 310 px, or -155.
    const Case cases[] = {
        {"down 300 px", {500, 600}, {500, 300}, -150},
        {"down, a little sideways",
         {500, 600},
         {580, 300},
         -0.5f * std::sqrt(80.f * 80 + 300 * 300)},
        {"down 2000 px is capped", {500, 2100}, {500, 100}, -750},
        {"too short", {500, 600}, {500, 500}, 0},
        {"up", {500, 300}, {500, 600}, 0},
        {"more sideways than down", {300, 600}, {700, 400}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRun run;
        openWith(run, 2);
        const float idle = run.wheel().rotation;
        run.rt.input.touchDown(0, c.from);
        run.frames(1);
        // The finger is not lifted before the checks: the spin starts from the move itself.
        run.rt.input.touchMove(0, c.to);
        run.frames(1);
        if (c.speed == 0) {
            EXPECT_EQ(run.wheel().rotation, idle);
            EXPECT_EQ(run.chances(), 2);
            continue;
        }
        EXPECT_NEAR(run.wheel().rotation, c.speed + run.wheel().decrease, 0.01f);
        EXPECT_EQ(run.chances(), 1);
        EXPECT_FALSE(run.active(kOverlay)) << "a swipe spin shows no overlay";
        EXPECT_EQ(run.get<Text>("Canvas/DailyDeal/Side/SpinsLeft").text, "2");
        EXPECT_TRUE(run.get<play_tik_tik>(DailyRun::kWheel).play_tik_tik_sound);
    }
}

TEST(DailyWheel, EachInputSpinsOncePerVisitAndNeverWhileTheWheelTurns) {
    DailyRun run;
    openWith(run, 5);
    run.click(kSpin);
    // Ignored while the wheel turns, and it does not use up the swipe's one spin of the visit,
    // which still works further down.
    swipe(run, {500, 600}, {500, 200});
    EXPECT_EQ(run.chances(), 4) << "no spin is spent while the wheel turns";
    run.untilStopped();
    run.click(kSpin);
    EXPECT_FALSE(run.wheel().spinning()) << "the button spins once per visit";
    EXPECT_TRUE(run.active(kShine)) << "but still refreshes the shine";
    swipe(run, {500, 600}, {500, 200});
    EXPECT_TRUE(run.wheel().spinning());
    run.untilStopped();
    swipe(run, {500, 600}, {500, 200});
    EXPECT_FALSE(run.wheel().spinning()) << "the swipe spins once per visit";
    // Two spins out of five leave 3, but the wheel stops at random and may pay an extra spin, so
    // this is a lower bound.
    EXPECT_GE(run.chances(), 3);
}

TEST(DailyWheel, PegsPassingThePointerTickUntilTheWheelStops) {
    DailyRun run;
    openWith(run, 1);
    run.click(kSpin);
    run.untilStopped();
    int ticks = 0;
    for (const SoundRecord& r : audio(run.rt).started())
        ticks += r.clip == "wheel_tick" && r.path == DailyRun::kWheel;
    EXPECT_GT(ticks, 3);
    // Drops the ticks counted above, so the two seconds that follow must add no sound of any kind.
    audio(run.rt).clearStarted();
    run.frames(120);
    EXPECT_TRUE(audio(run.rt).started().empty()) << "silent once stopped";
}

TEST(DailyWheel, TheBackKeyClosesThePanelAndTheMenuUnderItOpensTheQuitConfirmation) {
    DailyRun run;
    openWith(run, 1);
    // One press is answered twice: the panel closes and the menu beneath opens its quit panel.
    run.rt.input.pressKey(Key::Escape);
    run.frames(1);
    run.rt.input.releaseKey(Key::Escape);
    run.frames(1);
    EXPECT_FALSE(run.active(DailyRun::kPanel));
    EXPECT_TRUE(run.at("Canvas/MainPanel/DailyDealButton").activeSelf()) << "shown again";
    EXPECT_TRUE(run.active("Canvas/QuitPanel")) << "the main panel stayed shown under it";
    EXPECT_FALSE(run.get<daily_deal_handler>(DailyRun::kPanel).initializer);
}

}  // namespace
}  // namespace qv::test
