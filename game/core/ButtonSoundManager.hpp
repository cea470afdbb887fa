#pragma once
// The click of a button press, on the audio source of its own object, while sound is on.
#include <string>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class ButtonSoundManager : public ComponentOf<ButtonSoundManager> {
public:
    static constexpr std::string_view kTypeName = "ButtonSoundManager";
    static void describe(SchemaBuilder<ButtonSoundManager>& b);

    std::string ButtonClickSound;  // a clip name

    void PlayClickSound();
};

}  // namespace qv
