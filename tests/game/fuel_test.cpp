// The fuel tank: burning, refills, running dry and the failed screen that follows.
#include <gtest/gtest.h>

#include "contacts_fixture.hpp"

namespace qv::test {
namespace {

// Runs a level through ContactsRun and treats the fuel bar's fill amount as the content of the
// tank: tests write it, let time pass, and read the fuel and failure keys or the failed screen's
// flag. Five frames run first, so the level has started before a test sets its own values.
struct Fuel : ::testing::Test {
    ContactsRun run;
    void SetUp() override { run.frames(5); }
};

struct RefillCase {
    float before, after;
};
class FuelRefill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(FuelRefill, TopsUpNearFullAndAddsATenthOtherwise) {
    ContactsRun run;
    run.frames(5);
    // Burning is switched off, because even one frame of it could move the result outside the
    // tolerance of 0.00001.
    run.tank().FuelConsumtionSpeed = 0;
    run.fuelBar().fillAmount = GetParam().before;
    run.tank().REFILL = true;
    run.frames(1);
    EXPECT_NEAR(run.fuelBar().fillAmount, GetParam().after, 1e-5f);
    EXPECT_FALSE(run.tank().REFILL);
}

// 0.85 gains a tenth and becomes 0.95, while 0.95 is filled to exactly 1 and not to 1.05. A bar
// already above full, 1.2, is left alone and not cut back.
INSTANTIATE_TEST_SUITE_P(Table, FuelRefill,
                         ::testing::Values(RefillCase{0.95f, 1}, RefillCase{0.85f, 0.95f},
                                           RefillCase{0.9f, 1.0f}, RefillCase{1.2f, 1.2f},
                                           RefillCase{0.5f, 0.6f}));

TEST_F(Fuel, BurnsInScaledTime) {
    run.tank().FuelConsumtionSpeed = 0.05f;
    run.fuelBar().fillAmount = 1;
    run.seconds(1);
    EXPECT_NEAR(run.fuelBar().fillAmount, 0.95f, 0.002f);
    run.rt.time.setTimeScale(2);
    // The helper counts unscaled seconds, so at double speed one of them burns 0.05 x 2 = 0.1,
    // from 0.95 down to 0.85.
    run.seconds(1);
    EXPECT_NEAR(run.fuelBar().fillAmount, 0.85f, 0.003f);
}

TEST_F(Fuel, NothingBurnsDuringTheTutorial) {
    run.setKey("Showing_TUTORAIL", 1);
    const float before = run.fuelBar().fillAmount;
    run.seconds(2);
    EXPECT_FLOAT_EQ(run.fuelBar().fillAmount, before);
}

TEST_F(Fuel, EmptyTankFailsTheLevelThreeSecondsLater) {
    run.fuelBar().fillAmount = 1e-6f;
    run.frames(1);
    EXPECT_EQ(run.key("FUEL_ENDED"), 0) << "a millionth is not empty yet";
    run.fuelBar().fillAmount = 0;
    run.frames(1);
    EXPECT_EQ(run.key("FUEL_ENDED"), 1);
    EXPECT_EQ(run.rt.store.getString("LEVEL_FAILED_REASON"), "Fuel Ended");
    // 2.9 seconds and then 0.2 more bracket the three-second delay from both sides.
    run.seconds(2.9f);
    EXPECT_FALSE(run.gm().Level_Failed_Screen);
    run.seconds(0.2f);
    EXPECT_TRUE(run.gm().Level_Failed_Screen);
}

TEST_F(Fuel, WinningBeforeTheFailedScreenDropsIt) {
    run.fuelBar().fillAmount = 0;
    run.seconds(1);
    // The win comes one second into the delay. The three seconds that follow go well past the
    // moment the screen was due.
    run.setKey("RACE_COMPLETED", 1);
    run.seconds(3);
    EXPECT_FALSE(run.gm().Level_Failed_Screen);
}

TEST_F(Fuel, FirstCauseOfFailureIsTheOneNamed) {
    // Three hits wreck the car first, so "Destroyed" is already stored when the tank runs dry and
    // must not be overwritten.
    for (int i = 0; i < 3; ++i) run.opponentHit();
    run.fuelBar().fillAmount = 0;
    run.frames(2);
    EXPECT_EQ(run.rt.store.getString("LEVEL_FAILED_REASON"), "Destroyed");
}

TEST_F(Fuel, CrashAfterEmptyTankKeepsFuelEnded) {
    run.fuelBar().fillAmount = 0;
    run.frames(2);
    for (int i = 0; i < 3; ++i) run.opponentHit();
    EXPECT_EQ(run.rt.store.getString("LEVEL_FAILED_REASON"), "Fuel Ended");
}

}  // namespace
}  // namespace qv::test
