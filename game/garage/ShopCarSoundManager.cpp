#include "game/garage/ShopCarSoundManager.hpp"

#include "engine/audio.hpp"

namespace qv {

void ShopCarSoundManager::describe(SchemaBuilder<ShopCarSoundManager>& b) {
    b.field("ShopCarSound", &ShopCarSoundManager::ShopCarSound);
}

// Started again each time it runs out rather than every frame: a clip restarted sixty times a
// second is a buzz, and one stacked sixty times a second deafens.
void ShopCarSoundManager::onFrame() {
    if (runtime().store.getInt("SOUND") != 1) return;
    if (auto* source = object().get<AudioSource>())
        if (!source->isPlaying()) source->playOneShot(ShopCarSound);
}

}  // namespace qv
