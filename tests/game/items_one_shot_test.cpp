// The one-shot placer: every kind laid once on the first frame at its listed waypoint indices
// of the scene's own player path, scattered by a whole number from -15 to 14.
#include <set>

#include "game/items/PickUpManager.hpp"
#include "items_fixture.hpp"

namespace qv::test {
namespace {

TEST(OneShotPickups, EveryKindLandsOnceAtItsIndicesOfTheScenesPath) {
    std::set<int> scatter;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        PickupTrack t(seed);
        auto& p = t.rt.createObject("OneShot").add<PickUpManager>();
        p.PathParent = t.templates;  // a wrong path, which the placer replaces
        const char* tags[] = {"Star",         "CashPickUp",  "FuelPickUp",  "HealthPickUp",
                              "MotionPickUp", "BoostPickUp", "RevivePickUp"};
        Handle<GameObject>* kinds[] = {&p.Stars,      &p.Cash,  &p.Fuel,  &p.HealthPack,
                                       &p.SlowMotion, &p.Boost, &p.Revive};
        std::vector<int>* points[] = {&p.StarPoints,   &p.CashPoints,  &p.FuelPoints,
                                      &p.HealthPoints, &p.SlowMPoints, &p.BoostPoints,
                                      &p.RevivePoints};
        for (int k = 0; k < 7; ++k) {
            *kinds[k] = &t.parked(tags[k], tags[k]);
            *points[k] = {k, 10 + k, PickupTrack::kWaypoints, -1};  // the last two name nothing
        }
        t.frames(3);
        EXPECT_EQ(p.PathParent.get(), t.path);
        for (int k = 0; k < 7; ++k) {
            const auto got = t.dropped(tags[k]);
            ASSERT_EQ(got.size(), 2u) << tags[k];
            EXPECT_EQ(got[0].number, k + 1) << "an index, not a waypoint number";
            EXPECT_EQ(got[1].number, 11 + k);
            for (const Dropped& d : got) {
                EXPECT_EQ(d.dx, std::floor(d.dx));
                scatter.insert(static_cast<int>(d.dx));
            }
        }
    }
    EXPECT_EQ(*scatter.begin(), -15);
    EXPECT_EQ(*scatter.rbegin(), 14);
}

}  // namespace
}  // namespace qv::test
