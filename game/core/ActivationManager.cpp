/*
 * Schedules ActivateIt by its registered name on the first frame, using the delay set in
 * ActivationTime.
 */
#include "game/core/ActivationManager.hpp"

namespace qv {

void ActivationManager::describe(SchemaBuilder<ActivationManager>& b) {
    b.field("object", &ActivationManager::object)
        .field("ActivationTime", &ActivationManager::ActivationTime)
        .op("ActivateIt", &ActivationManager::ActivateIt);
}

void ActivationManager::onFirstFrame() {
    schedule("ActivateIt", ActivationTime);
}

void ActivationManager::ActivateIt() {
    // An empty handle makes this do nothing.
    if (GameObject* o = object.get()) o->setActive(true);
}

}  // namespace qv
