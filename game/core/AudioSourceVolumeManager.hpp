#pragma once
// Keeps an audio source at full volume while the sound setting is on and silent while it is
// off; pauses do not concern it.
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class AudioSourceVolumeManager : public ComponentOf<AudioSourceVolumeManager> {
public:
    static constexpr std::string_view kTypeName = "AudioSourceVolumeManager";
    static void describe(SchemaBuilder<AudioSourceVolumeManager>& b);

    Handle<AudioSource> SoundSource;
    float MaxVolume = 1;

    void onFrame() override;
};

}  // namespace qv
