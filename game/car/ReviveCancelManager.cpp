/*
 * Drains the ring a little each frame and, once it is empty, calls the same CancelRevive that is
 * registered as an operation, so a timeout and a chosen decline take one path.
 */
#include "game/car/ReviveCancelManager.hpp"

namespace qv {

void ReviveCancelManager::describe(SchemaBuilder<ReviveCancelManager>& b) {
    b.field("CD", &ReviveCancelManager::CD)
        .field("MyImage", &ReviveCancelManager::MyImage)
        .field("cirImg", &ReviveCancelManager::cirImg)
        .op("CancelRevive", &ReviveCancelManager::CancelRevive);
}

Image* ReviveCancelManager::ring() const {
    // cirImg wins when it resolves; MyImage is the fallback, and the result is null when neither
    // does.
    if (Image* img = cirImg.get()) return img;
    return MyImage.get();
}

// Every opening of the screen gives the player the whole countdown again.
void ReviveCancelManager::onEnable() {
    if (Image* img = ring()) img->fillAmount = 1;
}

void ReviveCancelManager::onFrame() {
    Image* img = ring();
    if (!img) return;
    if (img->fillAmount > 0) {
        img->fillAmount -= kStep;
        return;
    }
    CancelRevive();
}

void ReviveCancelManager::CancelRevive() {
    if (CollisionDetector* cd = CD.get()) cd->OnReviveCancelButtonClicked();
}

}  // namespace qv
