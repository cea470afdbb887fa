/*
 * The volume is worked out again from the store after every frame, so a changed setting is heard
 * without anyone notifying this component.
 */
#include "game/core/SoundCheckForMute.hpp"

namespace qv {

void SoundCheckForMute::describe(SchemaBuilder<SoundCheckForMute>& b) {
    b.field("SoundSource", &SoundCheckForMute::SoundSource)
        .field("MaxVolume", &SoundCheckForMute::MaxVolume);
}

void SoundCheckForMute::onFirstFrame() {
    SoundSource = object().get<AudioSource>();
    apply();
}

void SoundCheckForMute::afterFrame() {
    apply();
}

void SoundCheckForMute::apply() {
    AudioSource* s = SoundSource.get();
    if (!s) return;
    const SettingsStore& store = runtime().store;
    // Sound needs SOUND to be exactly 1 and IS_PAUSED exactly 0.
    const bool silent = store.getInt("SOUND") != 1 || store.getInt("IS_PAUSED") != 0;
    s->volume = silent ? 0.0f : MaxVolume;
}

}  // namespace qv
