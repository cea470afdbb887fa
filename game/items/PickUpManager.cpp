/*
 * Lays every kind of pickup in one pass on the first frame: each kind's index list goes through
 * layAll, which draws a shift per entry and leaves the drop itself to dropAtIndex. All kinds share
 * one random stream.
 */
#include "game/items/PickUpManager.hpp"

#include "game/items/PickupDrop.hpp"

namespace qv {

void PickUpManager::describe(SchemaBuilder<PickUpManager>& b) {
    b.field("PathParent", &PickUpManager::PathParent)
        .field("Stars", &PickUpManager::Stars)
        .field("Cash", &PickUpManager::Cash)
        .field("Fuel", &PickUpManager::Fuel)
        .field("HealthPack", &PickUpManager::HealthPack)
        .field("SlowMotion", &PickUpManager::SlowMotion)
        .field("Boost", &PickUpManager::Boost)
        .field("Revive", &PickUpManager::Revive)
        .field("StarPoints", &PickUpManager::StarPoints)
        .field("CashPoints", &PickUpManager::CashPoints)
        .field("FuelPoints", &PickUpManager::FuelPoints)
        .field("HealthPoints", &PickUpManager::HealthPoints)
        .field("SlowMPoints", &PickUpManager::SlowMPoints)
        .field("BoostPoints", &PickUpManager::BoostPoints)
        .field("RevivePoints", &PickUpManager::RevivePoints);
}

void PickUpManager::onFirstFrame() {
    // A stream of its own, so laying items never shifts the draws of the cars on the track.
    rng_.seed(runtime().seed() ^ 0x9a1c0u);
    PathParent = runtime().find("Waypoint Manager/Player");
    // The path must be set before this, since layAll reads it. Adding an entry to one list changes
    // the shifts of every kind laid after it for the same seed.
    layAll(Stars, StarPoints);
    layAll(Cash, CashPoints);
    layAll(Fuel, FuelPoints);
    layAll(HealthPack, HealthPoints);
    layAll(SlowMotion, SlowMPoints);
    layAll(Boost, BoostPoints);
    layAll(Revive, RevivePoints);
}

void PickUpManager::layAll(const Handle<GameObject>& original, const std::vector<int>& indices) {
    for (const int index : indices) {
        // Drawn for each entry before the drop, so an index uses up one draw whatever dropAtIndex
        // does with it.
        const float dx = static_cast<float>(rng_.range(kScatterLow, kScatterHigh));
        dropAtIndex(runtime(), original.get(), PathParent.get(), index, dx);
    }
}

}  // namespace qv
