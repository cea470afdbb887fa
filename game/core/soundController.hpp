#pragma once
// Starts or stops the audio source of its own object once, when it is made, by the key "sound"
// (not the sound setting "SOUND": muting is left to the volume followers).
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class soundController : public ComponentOf<soundController> {
public:
    static constexpr std::string_view kTypeName = "soundController";
    static void describe(SchemaBuilder<soundController>&) {}

    void onCreate() override;
};

}  // namespace qv
