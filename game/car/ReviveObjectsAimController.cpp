/*
 * Switches the icon's animation by the stored revive count, read only on enabling, so a later
 * change shows at the next enabling.
 */
#include "game/car/ReviveObjectsAimController.hpp"

namespace qv {

void ReviveObjectsAimController::describe(SchemaBuilder<ReviveObjectsAimController>& b) {
    b.field("DiamondAnimation", &ReviveObjectsAimController::DiamondAnimation);
}

void ReviveObjectsAimController::onEnable() {
    if (Animation* anim = DiamondAnimation.get())
        anim->setEnabled(runtime().store.getInt("REVIVE_PICKUP_NUMBERS", 0) > 0);
}

}  // namespace qv
