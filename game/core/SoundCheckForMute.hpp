#pragma once
// Silences the audio source of its own object while the sound setting is off or play is
// stopped, and gives it back its volume otherwise.
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class SoundCheckForMute : public ComponentOf<SoundCheckForMute> {
public:
    static constexpr std::string_view kTypeName = "SoundCheckForMute";
    static void describe(SchemaBuilder<SoundCheckForMute>& b);

    Handle<AudioSource> SoundSource;
    float MaxVolume = 1;

    void onFirstFrame() override;
    void afterFrame() override;

private:
    void apply();
};

}  // namespace qv
