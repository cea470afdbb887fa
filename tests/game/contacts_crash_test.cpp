// Opponent hits, health pickups and the crash with its failed screen.
#include <gtest/gtest.h>

#include "contacts_fixture.hpp"
#include "engine/rigidbody.hpp"
#include "game/car/ObjectFollow.hpp"

namespace qv::test {
namespace {

// The tests run a level through ContactsRun, drop tagged boxes on the lane body so that physics
// reports the contact, and read the outcome from the hit counter, the health bar, the stored keys
// and the scene objects. The counter starts at 1 and the bar at full; a hit adds one to the
// counter and takes a third off the bar, and the third hit wrecks the car. The first frames let
// the level settle before anything touches the car. The pickup and revive tests build their own
// run with the same five frames and check the way back from damage.
struct Crash : ::testing::Test {
    ContactsRun run;
    void SetUp() override { run.frames(5); }
};

TEST_F(Crash, AGhostOpponentPassesThroughWithoutDamage) {
    const int before = run.cd().CarHitValue;
    run.hit("Opponent", true);  // its collider is a trigger while it runs to its place
    EXPECT_EQ(run.cd().CarHitValue, before);
    EXPECT_FLOAT_EQ(run.healthBar().fillAmount, 1);
    run.opponentHit();
    EXPECT_EQ(run.cd().CarHitValue, before + 1);
}

TEST_F(Crash, TwoHitsAreSurvivedAndTheThirdWrecksTheCar) {
    run.opponentHit();
    run.opponentHit();
    // The counter goes 1, 2, 3 while the bar goes 1, 2/3, 1/3, so 3 here means two hits taken, not
    // three.
    EXPECT_EQ(run.cd().CarHitValue, 3);
    EXPECT_NEAR(run.healthBar().fillAmount, 1.0f / 3, 1e-4f);
    EXPECT_EQ(run.key("LOW_HEALTH"), 1);
    EXPECT_TRUE(run.active("PlayerCar/CarLane/SmokeTrail5"));
    EXPECT_EQ(run.key("CAR_CRASHED"), 0);

    run.opponentHit();
    EXPECT_EQ(run.key("CAR_CRASHED"), 1);
    EXPECT_EQ(run.rt.store.getString("LEVEL_FAILED_REASON"), "Destroyed");
    EXPECT_FLOAT_EQ(run.healthBar().fillAmount, 0);
    EXPECT_TRUE(run.active("PlayerCar/CameraRig/Crash Camera"));
    EXPECT_FALSE(run.active("PlayerCar/CameraRig/Main Camera"));
    EXPECT_FALSE(run.car().get<ObjectFollow>()->enabled()) << "the wreck leaves its path";
    // No longer kinematic, the body is now moved by the physics.
    EXPECT_FALSE(run.lane().get<Rigidbody>()->isKinematic);
    EXPECT_TRUE(run.active("PlayerCar/CarLane/SmokeTrail1"));
    EXPECT_FALSE(run.active("PlayerCar/CarLane/SmokeTrail5"));
    EXPECT_EQ(run.key("LOW_HEALTH"), 0);
}

TEST_F(Crash, FailedScreenFollowsHalfASecondLater) {
    for (int i = 0; i < 3; ++i) run.opponentHit();
    EXPECT_FALSE(run.gm().Level_Failed_Screen);
    run.seconds(0.5f);
    EXPECT_TRUE(run.gm().Level_Failed_Screen);
}

// The race is marked as won after the crash, inside the half-second wait, so the key has to be
// read when the wait ends and not at the crash.
TEST_F(Crash, WinningFirstSuppressesTheFailedScreen) {
    for (int i = 0; i < 3; ++i) run.opponentHit();
    run.setKey("RACE_COMPLETED", 1);
    run.seconds(1);
    EXPECT_FALSE(run.gm().Level_Failed_Screen);
}

TEST_F(Crash, ContactsAfterTheCrashChangeNothing) {
    for (int i = 0; i < 3; ++i) run.opponentHit();
    run.seconds(0.1f);
    // Another text replaces the reason, so a second run of the crash would show by writing
    // "Destroyed" again.
    run.rt.store.setString("LEVEL_FAILED_REASON", "No Reason");
    run.opponentHit();
    EXPECT_EQ(run.rt.store.getString("LEVEL_FAILED_REASON"), "No Reason");
}

// Four hits are one more than it takes to wreck an unshielded car. Both keys share one run, so
// damage let through under the first would also show under the second.
TEST_F(Crash, BoostAndTutorialShieldTheCar) {
    for (const char* key : {"MOTION_BLUR", "Showing_TUTORAIL"}) {
        run.setKey(key, 1);
        for (int i = 0; i < 4; ++i) run.opponentHit();
        run.setKey(key, 0);
        EXPECT_EQ(run.cd().CarHitValue, 1) << key;
        EXPECT_EQ(run.key("CAR_CRASHED"), 0) << key;
    }
}

TEST_F(Crash, WreckSpinsFor181Frames) {
    for (int i = 0; i < 3; ++i) run.opponentHit();
    CrashCar& c = run.crash();
    // hit() steps a few more frames after the contact, and these go uncounted, hence a range
    // instead of an exact number. The cap of 1000 makes an endless spin fail instead of hang.
    int frames = 0;
    while (c.IncreaseMass && frames < 1000) run.frames(1), ++frames;
    // The crash frame itself turned once before the count began.
    EXPECT_GE(frames, 175);
    EXPECT_LE(frames, 181);
    EXPECT_GT(run.lane().get<Rigidbody>()->mass, 100);
}

// The last field is compared with CarHitValue, which is 1 for an undamaged car.
struct HealthCase {
    int hits;
    float fillAfter;
    int hitValueAfter;
};

class HealthPickup : public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthPickup, RepairsOneStepOrAll) {
    ContactsRun run;
    run.frames(5);
    for (int i = 0; i < GetParam().hits; ++i) run.opponentHit();
    run.hit("HealthPickUp");
    EXPECT_NEAR(run.healthBar().fillAmount, GetParam().fillAfter, 1e-4f);
    EXPECT_EQ(run.cd().CarHitValue, GetParam().hitValueAfter);
}

// With no hits the bar stays at 1 and the counter at 1, so a pickup never overfills. One hit goes
// from 2/3 back to full; two go from 1/3 to 2/3 and from 3 to 2.
INSTANTIATE_TEST_SUITE_P(Table, HealthPickup,
                         ::testing::Values(HealthCase{0, 1, 1}, HealthCase{1, 1, 1},
                                           HealthCase{2, 2.0f / 3, 2}));

TEST(Revive, SpendsAStoredReviveAndRestoresHealth) {
    ContactsRun run;
    run.frames(5);
    run.opponentHit();
    run.cd().ShowReviveScreen();
    EXPECT_EQ(run.rt.time.timeScale(), 0);
    run.cd().OnReviveButtonClicked();
    EXPECT_EQ(run.rt.time.timeScale(), 0) << "no stock: nothing happens";
    run.setKey("REVIVE_PICKUP_NUMBERS", 1);
    run.setKey("MOTION_BLUR", 1);
    // No frame runs between the click and the checks, so the handler itself must spend the revive,
    // reset the counter from 2 to 1 and set time going again.
    run.cd().OnReviveButtonClicked();
    EXPECT_EQ(run.rt.time.timeScale(), 2);
    EXPECT_EQ(run.key("REVIVE_PICKUP_NUMBERS"), 0);
    EXPECT_EQ(run.cd().CarHitValue, 1);
    EXPECT_EQ(run.key("REVIVED"), 1);
}

TEST(Revive, RestoresACrashedCar) {
    ContactsRun run;
    run.frames(5);
    for (int i = 0; i < 3; ++i) run.opponentHit();
    run.cd().Revive();
    run.frames(1);
    EXPECT_EQ(run.key("CAR_CRASHED"), 0);
    EXPECT_TRUE(run.active("PlayerCar/CameraRig/Main Camera"));
    EXPECT_TRUE(run.car().get<ObjectFollow>()->enabled());
    EXPECT_TRUE(run.lane().get<Rigidbody>()->isKinematic);
    // The counter reaching 2 shows both that the revive put it back to 1 and that contacts are no
    // longer ignored.
    run.opponentHit();
    EXPECT_EQ(run.cd().CarHitValue, 2) << "a revived car takes hits again";
}

}  // namespace
}  // namespace qv::test
