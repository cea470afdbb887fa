#pragma once
// Keeps the low-health beep quiet while play is frozen (pause, revive offer, end screens),
// where a warning about the race would only nag.
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class LowHealthBeepManager : public ComponentOf<LowHealthBeepManager> {
public:
    static constexpr std::string_view kTypeName = "LowHealthBeepManager";
    static void describe(SchemaBuilder<LowHealthBeepManager>& b);

    Handle<AudioSource> MyAudio;
    float MaxVolume = 1;
    float MinVolume = 0;

    void onFrame() override;
};

}  // namespace qv
