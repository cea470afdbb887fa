// The items part of a level file: how fast the tank empties and the land mines.
#include "content/car_contacts_prefab.hpp"
#include "content/level_data.hpp"

namespace qv {

void readLevelItems(const DataReader& r, int waypoints, LevelData& level) {
    // A level that names no rate keeps the gentle one the levels had before fuel packs were laid.
    level.fuelBurn = r.number("fuelBurn", 0.001f, 0.2f, kLevelFuelBurn);
    MineData& m = level.mines;
    m.count = r.integer("mineCount", 0, 100, 0);
    m.doubleLane = r.flag("mineDoubleLane", false);
    if (m.count == 0) return;
    if (!r.has("mineGap")) r.fail("mineGap", "missing; mines need a [low, high] gap in waypoints");
    const std::vector<int> gaps = r.integers("mineGap", 1, waypoints);
    if (gaps.size() != 2 || gaps[0] > gaps[1])
        r.fail("mineGap", "must be [low, high] with low <= high");
    m.minGap = gaps[0];
    m.maxGap = gaps[1];
    // Two mines side by side may leave the other side free from the step before: the car must
    // have room to cross the whole road between them.
    if (m.doubleLane && m.minGap < kDoubleMineGap)
        r.fail("mineGap", "low must be at least " + std::to_string(kDoubleMineGap) +
                              " with mineDoubleLane, or the road can be closed");
    m.start = r.integer("mineStart", 0, waypoints - 1, 0);
}

}  // namespace qv
