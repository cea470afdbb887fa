#include "game/car/PlayerFuelManager.hpp"

namespace qv {

void PlayerFuelManager::describe(SchemaBuilder<PlayerFuelManager>& b) {
    b.field("FuelConsumtionSpeed", &PlayerFuelManager::FuelConsumtionSpeed)
        .field("Once", &PlayerFuelManager::Once)
        .field("REFILL", &PlayerFuelManager::REFILL)
        .field("GM", &PlayerFuelManager::GM)
        .op("ShowLevelFailBox", &PlayerFuelManager::ShowLevelFailBox);
}

void PlayerFuelManager::onFirstFrame() {
    runtime().store.setInt("FUEL_ENDED", 0);
}

void PlayerFuelManager::afterFrame() {
    SettingsStore& store = runtime().store;
    // A won race outlives an empty tank: the failed screen it scheduled is dropped.
    if (store.getInt(completed_, 0) == 1) cancelScheduled();
    Image* tank = bar();
    if (!tank) return;
    if (REFILL) {
        REFILL = false;
        refill(*tank);
        return;
    }
    if (tank->fillAmount < kEmpty) {
        runDry();
        return;
    }
    if (store.getInt(tutorial_, 0) != 0) return;
    tank->fillAmount -= FuelConsumtionSpeed * runtime().time.deltaTime();
}

void PlayerFuelManager::refill(Image& tank) {
    // Near full, a pickup tops the tank up exactly rather than past the brim.
    if (tank.fillAmount > 0.9f) {
        if (tank.fillAmount < 1) tank.fillAmount = 1;
    } else {
        tank.fillAmount += kRefillStep;
    }
}

void PlayerFuelManager::runDry() {
    if (Once) return;
    Once = true;
    schedule("ShowLevelFailBox", kFailDelay);
    SettingsStore& store = runtime().store;
    store.setInt("FUEL_ENDED", 1);
    // The first cause of failure is the one the failed screen names.
    if (store.getString("LEVEL_FAILED_REASON", "No Reason") == "No Reason")
        store.setString("LEVEL_FAILED_REASON", "Fuel Ended");
}

void PlayerFuelManager::ShowLevelFailBox() {
    if (runtime().store.getInt("RACE_COMPLETED", 0) == 1) return;
    if (Game_Manager* gm = GM.get()) gm->ShowLevelFailedObjects();
}

}  // namespace qv
