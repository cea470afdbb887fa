/*
 * Mirrors two stored flags onto two overlay objects by polling the store every frame.
 */
#include "game/fx/ImageEffectsHandler.hpp"

namespace qv {

void ImageEffectsHandler::describe(SchemaBuilder<ImageEffectsHandler>& b) {
    b.field("SlowEffect", &ImageEffectsHandler::SlowEffect)
        .field("BlurrEffect", &ImageEffectsHandler::BlurrEffect);
}

void ImageEffectsHandler::onFrame() {
    const SettingsStore& s = runtime().store;
    // Only exactly 1 shows the overlay, so 0 or 2 hides it; an unresolved handle is skipped.
    if (GameObject* o = SlowEffect.get()) o->setActive(s.getInt(slow_) == 1);
    if (GameObject* o = BlurrEffect.get()) o->setActive(s.getInt(blur_) == 1);
}

}  // namespace qv
