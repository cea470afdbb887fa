// The three-, four- and six-lap pickup placers: each lap's packs inside their pairs and lanes, a
// run kept in the one lane drawn for it, and nothing on the laps they have no set for.
#include <set>

#include "items_fixture.hpp"

namespace qv::test {
namespace {

// Fuel pairs (5,7) (25,27), health pairs (12,13) (32,33); a run of four reaches three further.
template <class Placer>
void expectSet(const LapSet& set, float side) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        PickupTrackOf<Placer> t(seed);
        t.setPairs("Fuel", {{5, 7}, {25, 27}});
        t.setPairs("Health", {{12, 13}, {32, 33}});
        t.counter->CurrentLap = set.lap;
        t.frames(1);
        const std::string what = std::string(Placer::kTypeName) + " lap " + std::to_string(set.lap);
        expectInWindows(t.dropped("FuelPickUp"), set.fuel, what + " fuel", side);
        expectInWindows(t.dropped("HealthPickUp"), set.health, what + " health", side);
    }
}

TEST(ShortLapPickups, ThreeLapSetsAreMiddleThenSideLanesFourteenAway) {
    const LapSet kSets[] = {
        {1, {{5, 7, 1, M}, {25, 27, 1, M}}, {{12, 13, 1, M}, {32, 33, 1, M}}},
        {2, {{5, 7, 1, M}, {25, 27, 1, M}}, {{12, 13, 1, M}, {32, 33, 1, M}}},
        {3, {{5, 7, 1, L}, {25, 27, 1, R}}, {{12, 13, 1, R}, {32, 33, 1, R}}},
        {4, {}, {}},
        {5, {}, {}},
        {6, {}, {}},
    };
    for (const LapSet& set : kSets) expectSet<PickUpsManager2>(set, 14);
}

TEST(ShortLapPickups, FourLapSetsStayInTheirPairsAndLanes) {
    const LapSet kSets[] = {
        {1, {{25, 30, 4, Sides}}, {{32, 33, 1, Any}}},
        {2, {{5, 10, 4, Any}, {25, 30, 4, Any}}, {{32, 33, 1, M | R}}},
        {3, {{5, 10, 4, Any}, {25, 30, 4, Sides}}, {{12, 13, 1, Any}, {32, 33, 1, M}}},
        {4, {{5, 10, 4, M}}, {{12, 13, 1, Any}, {32, 33, 1, Any}}},
        {5, {}, {}},
        {6, {}, {}},
    };
    for (const LapSet& set : kSets) expectSet<PickUpsManager>(set, kSideLane);
}

TEST(ShortLapPickups, SixLapSetsStayInTheirPairsAndLanes) {
    // A falling run of four reaches three waypoints back, a run of five four further.
    const LapSet kSets[] = {
        {1, {{5, 7, 1, Any}, {22, 27, 4, M}}, {{32, 33, 1, Any}}},
        {2, {{5, 10, 4, R}, {25, 30, 4, M}}, {{12, 13, 1, M}, {32, 33, 1, Any}}},
        {3, {{5, 7, 1, Any}, {25, 31, 5, M}}, {{12, 13, 1, M}, {32, 33, 1, Sides}}},
        {4, {{5, 11, 5, M}, {25, 31, 5, M}}, {{12, 13, 1, M}, {32, 33, 1, Any}}},
        {5, {{5, 7, 1, Any}, {25, 27, 1, Sides}}, {{12, 13, 1, M}, {32, 33, 1, M}}},
        {6, {{5, 10, 4, M}, {25, 27, 1, Any}}, {{12, 13, 1, M}, {32, 33, 1, Any}}},
        {7, {}, {}},
    };
    for (const LapSet& set : kSets) expectSet<PickUpsManagerL2>(set, kSideLane);
}

TEST(ShortLapPickups, AFourLapRunKeepsTheOneLaneDrawnForItAndEachLaneTurnsUp) {
    std::set<float> lanes;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        PickupTrackOf<PickUpsManager> t(seed);
        t.setPairs("Fuel", {{5, 5}, {25, 25}});
        t.counter->CurrentLap = 2;
        t.frames(1);
        std::set<float> first, second;
        for (const Dropped& d : t.dropped("FuelPickUp"))
            (d.number < 20 ? first : second).insert(d.dx);
        ASSERT_EQ(first.size(), 1u) << "seed " << seed;
        ASSERT_EQ(second.size(), 1u) << "seed " << seed;
        lanes.insert(*first.begin());
    }
    EXPECT_EQ(lanes, (std::set<float>{-kSideLane, 0, kSideLane}));
}

}  // namespace
}  // namespace qv::test
