/*
 * Polls the stored SOUND value each frame, so a changed setting reaches the source without any
 * event; values other than 1 mean silence.
 */
#include "game/core/AudioSourceVolumeManager.hpp"

namespace qv {

void AudioSourceVolumeManager::describe(SchemaBuilder<AudioSourceVolumeManager>& b) {
    b.field("SoundSource", &AudioSourceVolumeManager::SoundSource)
        .field("MaxVolume", &AudioSourceVolumeManager::MaxVolume);
}

void AudioSourceVolumeManager::onFrame() {
    if (AudioSource* s = SoundSource.get())
        s->volume = runtime().store.getInt("SOUND") == 1 ? MaxVolume : 0.0f;
}

}  // namespace qv
