/*
 * Resets both trails to a time of 0.1 on enable, then adds 1 every 0.2 seconds through a call that
 * reschedules itself.
 */
#include "game/fx/SkidTimeManager.hpp"

namespace qv {

namespace {

constexpr float kStartTime = 0.1f;
constexpr float kStep = 1;
constexpr float kStepDelay = 0.2f;

}  // namespace

void SkidTimeManager::describe(SchemaBuilder<SkidTimeManager>& b) {
    b.field("MaxSkidTime", &SkidTimeManager::MaxSkidTime)
        .field("Trail1", &SkidTimeManager::Trail1)
        .field("Trail2", &SkidTimeManager::Trail2)
        .op("IncreaseTrailTime", &SkidTimeManager::IncreaseTrailTime);
}

void SkidTimeManager::onEnable() {
    if (TrailRenderer* t = Trail1.get()) t->time = kStartTime;
    if (TrailRenderer* t = Trail2.get()) t->time = kStartTime;
    schedule("IncreaseTrailTime", kStepDelay);
}

void SkidTimeManager::IncreaseTrailTime() {
    if (TrailRenderer* t = Trail1.get(); t && t->time <= MaxSkidTime) t->time += kStep;
    TrailRenderer* second = Trail2.get();
    // Trail2 decides when the steps end. The limit is tested before the step is added, so with
    // MaxSkidTime at 10 the time goes from 9.1 to 10.1 and stops there.
    if (!second || second->time > MaxSkidTime) return;
    second->time += kStep;
    schedule("IncreaseTrailTime", kStepDelay);
}

}  // namespace qv
