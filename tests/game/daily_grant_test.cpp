// The daily spins granted by the local date, the countdown to midnight and the menu's icon.
#include "daily_fixture.hpp"
#include "game/daily/is_daily_deal_present.hpp"

namespace qv::test {
namespace {

// Checks that the stored day number decides whether a menu visit grants a spin, and that the
// countdown and the menu icon follow the clock and the spin count. A DailyRun sets the clock and
// prepares the runtime, start() makes the first visit, and visit() moves the clock and loads the
// menu again over the same store. Whatever the first visit should find stored must therefore be
// written before start().
TEST(DailyGrant, VisitsOverTheDaysGrantSpinsByTheDayOfTheMonthOnly) {
    struct Visit {
        LocalDateTime at;
        int chances;
        const char* why;
    };
    // The rows run in order on one store, so the counts are a running total: 9 March stores "9",
    // which makes 9 April look like the same day and leaves 4.
    const Visit visits[] = {
        {makeDateTime(2024, 3, 5, 10), 2, "the first visit ever grants two"},
        {makeDateTime(2024, 3, 5, 23, 59, 59), 2, "the same day again grants nothing"},
        {makeDateTime(2024, 3, 6, 0, 0, 1), 3, "the next day grants one"},
        {makeDateTime(2024, 3, 9, 9), 4, "three days away grant one, not three"},
        {makeDateTime(2024, 4, 9, 9), 4, "the same day number of another month counts as the same"},
        {makeDateTime(2024, 4, 2, 9), 5, "a date earlier than the last one differs: one"},
        {makeDateTime(2031, 7, 20, 9), 6, "a jump of years grants one"},
    };
    DailyRun run(visits[0].at);
    run.start();
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.why);
        // The constructor and start() already made the first visit. The address test works because
        // v refers to the array element, not to a copy.
        if (&v != &visits[0]) run.visit(v.at);
        EXPECT_EQ(run.chances(), v.chances);
        EXPECT_EQ(run.rt.store.getString("Daily_Deals", "null"), std::to_string(v.at.day));
    }
}

TEST(DailyGrant, AStoredDayThatIsNoDayNumberIsMendedWithoutASpin) {
    struct Case {
        const char* name;
        void (*store)(SettingsStore&);
    };
    // Read as a day, the int 4 would differ from the 5th and grant a spin, moving the count off 1.
    const Case cases[] = {
        {"text", [](SettingsStore& s) { s.setString("Daily_Deals", "yesterday"); }},
        {"leading zero", [](SettingsStore& s) { s.setString("Daily_Deals", "05"); }},
        {"out of range", [](SettingsStore& s) { s.setString("Daily_Deals", "32"); }},
        {"empty", [](SettingsStore& s) { s.setString("Daily_Deals", ""); }},
        {"an int", [](SettingsStore& s) { s.setInt("Daily_Deals", 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRun run(makeDateTime(2024, 3, 5, 10));
        c.store(run.rt.store);
        run.rt.store.setInt("daily_deals_chances", 1);
        run.start();
        EXPECT_EQ(run.chances(), 1);
        EXPECT_EQ(run.rt.store.getString("Daily_Deals"), "5");
        run.visit(makeDateTime(2024, 3, 6, 10));
        EXPECT_EQ(run.chances(), 2) << "the next day grants as usual";
    }
}

TEST(DailyGrant, TheCountdownShowsTheTimeLeftToMidnightWithoutLeadingZeros) {
    struct Case {
        LocalDateTime at;
        const char* shown;
    };
    // What is left is 24 hours less the time of day: 10:54:51 leaves 13:05:09, and midnight itself
    // gives a full 24 hours, not zero.
    const Case cases[] = {
        {makeDateTime(2024, 3, 5, 10, 54, 51), "13 : 5 : 9"},
        {makeDateTime(2024, 3, 5, 0, 0, 0), "24 : 0 : 0"},
        {makeDateTime(2024, 3, 5, 23, 59, 59), "0 : 0 : 1"},
        {makeDateTime(2024, 3, 5, 12, 0, 0), "12 : 0 : 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        DailyRun run(c.at);
        run.start();
        run.openPanel();
        // Pins the second again, whatever the clock did in the frames that start() and openPanel()
        // ran.
        run.clock.set(c.at);
        run.frames(1);
        EXPECT_EQ(run.get<Text>("Canvas/DailyDeal/Side/Countdown").text, c.shown);
    }
}

TEST(DailyGrant, TheMenuIconTurnsWhileSpinsWaitAndIsCheckedAgainWhenItComesBack) {
    DailyRun run;
    run.start();  // the first visit: its own grant makes the icon turn
    const std::string button = "Canvas/MainPanel/DailyDealButton";
    auto& icon = run.at(button + "/Icon").transform();
    const Quat before = icon.localRotation();
    run.frames(30);
    // Half a second at 50 degrees a second is 25 degrees.
    EXPECT_GT(angleBetween(before, icon.localRotation()), 20.0f);
    EXPECT_LT(angleBetween(before, icon.localRotation()), 30.0f) << "50 degrees a second";

    // Emptied while the icon is showing, so its flag stays set; hiding and showing the button
    // makes it read the count again.
    run.rt.store.setInt("daily_deals_chances", 0);
    run.frames(10);
    EXPECT_TRUE(run.get<is_daily_deal_present>(button).can_rotate) << "checked once per showing";
    run.openPanel();  // hides the button
    run.click("Canvas/DailyDeal/Side/BackButton");
    const Quat shownAgain = icon.localRotation();
    run.frames(30);
    EXPECT_FALSE(run.get<is_daily_deal_present>(button).can_rotate);
    EXPECT_EQ(icon.localRotation(), shownAgain);
}

}  // namespace
}  // namespace qv::test
