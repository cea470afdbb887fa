// What each tag the car touches does to the stored keys, and what it leaves alone.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "contacts_fixture.hpp"
#include "game/car/translatee.hpp"

namespace qv::test {
namespace {

// The keys list holds just what differs from the defaults in the test body; an empty list means
// that the touch must change none of the watched keys.
struct TagCase {
    const char* tag;
    bool trigger;
    std::vector<std::pair<const char*, int>> keys;  // expected right after the contact
};

class ContactTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(ContactTags, ChangeOnlyTheirKeys) {
    const TagCase& c = GetParam();
    ContactsRun run;
    run.frames(5);
    // Both keys start away from zero so that a change in either direction shows: a boost pickup
    // must add to the stock, 2 to 3, and clear the audio flag, 1 to 0, while the other tags must
    // leave 2 and 1 as they are.
    run.setKey("BOOST_PICKUP_NUMBERS", 2);
    run.setKey("BOOST_AUDIO_ONCE", 1);
    const float health = run.healthBar().fillAmount;
    run.hit(c.tag, c.trigger);
    std::map<std::string, int> want{{"CURRENT_CASH", 0},          {"BOOST_PICKUP_NUMBERS", 2},
                                    {"BOOST_AUDIO_ONCE", 1},      {"SLOW_PICKUP_NUMBERS", 0},
                                    {"REVIVE_PICKUP_NUMBERS", 0}, {"CAR_CRASHED", 0}};
    for (const auto& [k, v] : c.keys) want[k] = v;
    for (const auto& [k, v] : want) EXPECT_EQ(run.key(k), v) << c.tag << " " << k;
    EXPECT_FLOAT_EQ(run.healthBar().fillAmount, health) << c.tag;
}

// Cash counts by trigger and by solid contact alike. The tag must match exactly, so "cashpickup"
// and "Opponentt" do nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactTags,
    ::testing::Values(
        TagCase{"CashPickUp", true, {{"CURRENT_CASH", 80}}},
        TagCase{"CashPickUp", false, {{"CURRENT_CASH", 80}}},
        TagCase{"BoostPickUp", true, {{"BOOST_PICKUP_NUMBERS", 3}, {"BOOST_AUDIO_ONCE", 0}}},
        TagCase{"RevivePickUp", true, {{"REVIVE_PICKUP_NUMBERS", 1}}},
        TagCase{"MotionPickUp", true, {}},  // granted later
        TagCase{"GiftPickUp", true, {}}, TagCase{"HealthPickUp", true, {}},
        TagCase{"FuelPickUp", true, {}}, TagCase{"Star", true, {}}, TagCase{"cashpickup", true, {}},
        TagCase{"Opponentt", false, {}}, TagCase{"PlayerCar", true, {}}),
    [](const ::testing::TestParamInfo<TagCase>& p) {
        // Test names must be unique within the suite and hold no punctuation, so the index is
        // added at the end, as in CashPickUpTrigger0 and CashPickUpContact1.
        return std::string(p.param.tag) + (p.param.trigger ? "Trigger" : "Contact") +
               std::to_string(p.index);
    });

TEST(ContactPickups, AreRemovedAndCashFliesOff) {
    ContactsRun run;
    run.frames(5);
    // These are placed with standIn() because hit() destroys whatever is left of its object, which
    // would hide whether the car's own handling removed it.
    Handle<GameObject> fuel = &run.standIn("FuelPickUp", true);
    Handle<GameObject> cash = &run.standIn("CashPickUp", true);
    cash->add<translatee>();
    run.frames(3);
    EXPECT_FALSE(fuel) << "a taken pickup goes at once";
    ASSERT_TRUE(cash) << "the cash lingers while it rises";
    EXPECT_FLOAT_EQ(cash->get<translatee>()->TranslationSpeedY, 5);
    run.seconds(1.1f);
    EXPECT_FALSE(cash);
}

// A coin at rest skips its frame only while every speed is a zero of either sign: the
// smallest number, a NaN or a single moving axis keeps it working.
TEST(ContactPickups, AMoverIsStillOnlyWithEverySpeedZero) {
    struct Case {
        const char* what;
        float translatee::*speed;
        float value;
        bool still;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {"all zero", &translatee::RotationSpeedX, 0.0f, true},
        {"a negative zero turn", &translatee::RotationSpeedZ, -0.0f, true},
        {"a negative zero lift", &translatee::TranslationSpeedY, -0.0f, true},
        {"the smallest turn", &translatee::RotationSpeedY, tiny, false},
        {"the smallest drop", &translatee::TranslationSpeedZ, -tiny, false},
        {"a NaN lift", &translatee::TranslationSpeedX, nan, false},
        {"a lift", &translatee::TranslationSpeedY, 5, false},
        {"a spin", &translatee::RotationSpeedY, -90, false},
    };
    for (const Case& c : cases) {
        translatee mover;
        // The member access binds first, so this writes to the speed that c.speed points at; the
        // other speeds keep their defaults, which the first case shows to be still. Negative zero
        // equals zero and NaN equals nothing, so comparing values gives the wanted answers where
        // comparing bits would not.
        mover.*c.speed = c.value;
        EXPECT_EQ(mover.still(), c.still) << c.what;
    }
}

// The stock is still 0 some 1.7 seconds after the touch and 1 after 2.1. hit() has removed the
// pickup by then, so the wait cannot depend on that object staying alive.
TEST(ContactPickups, SlowMotionStockArrivesTwoSecondsLater) {
    ContactsRun run;
    run.frames(5);
    run.hit("MotionPickUp");
    run.seconds(1.7f);
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 0);
    run.seconds(0.4f);
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 1);
    EXPECT_EQ(run.key("SLOW_AUDIO_ONCE"), 0);
}

TEST(ContactPickups, SlowMotionStockIsLostWhenTheRaceIsWonFirst) {
    ContactsRun run;
    run.frames(5);
    run.hit("MotionPickUp");
    run.seconds(1);
    // The win comes about one second into the two-second wait, so it has to be noticed when the
    // stock falls due and not just at the touch. The next two seconds run well past that moment.
    run.setKey("RACE_COMPLETED", 1);
    run.seconds(2);
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 0);
}

// A pickup adds a tenth of the bar, 0.5 to 0.6, and does not fill it to the top.
TEST(ContactPickups, FuelPickupRefillsTheTank) {
    ContactsRun run;
    run.frames(5);
    run.fuelBar().fillAmount = 0.5f;
    run.hit("FuelPickUp");
    EXPECT_NEAR(run.fuelBar().fillAmount, 0.6f, 0.01f);
}

// Two pickups of 80 must add up to 160, both in the stored key and in the label, which shows the
// bare number.
TEST(ContactPickups, CashIsShownOnThePlayScreen) {
    ContactsRun run;
    run.frames(5);
    run.hit("CashPickUp");
    run.hit("CashPickUp");
    EXPECT_EQ(run.key("CURRENT_CASH"), 160);
    EXPECT_EQ(run.cd().CashTExt->text, "160");
}

}  // namespace
}  // namespace qv::test
