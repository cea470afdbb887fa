/*
 * Plays the clip as a one-shot when SOUND is 1; any other value, or no AudioSource on the object,
 * makes the click silent.
 */
#include "game/core/ButtonSoundManager.hpp"

namespace qv {

void ButtonSoundManager::describe(SchemaBuilder<ButtonSoundManager>& b) {
    b.field("ButtonClickSound", &ButtonSoundManager::ButtonClickSound)
        .op("PlayClickSound", &ButtonSoundManager::PlayClickSound);
}

void ButtonSoundManager::PlayClickSound() {
    if (runtime().store.getInt("SOUND") != 1) return;
    if (AudioSource* s = object().get<AudioSource>()) s->playOneShot(ButtonClickSound);
}

}  // namespace qv
