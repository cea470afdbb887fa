#pragma once
// Between the sound bridge and a device: no sound jumps in loudness or stops dead. A change of
// a voice's volume or of the global volume becomes a short ramp, and a voice that stops (or
// whose source went, with its scene) keeps playing while it fades out, so muting, pausing and
// leaving a scene never cut a waveform mid-swing, which is heard as a click. A voice starts at
// its own volume: it begins at the start of its clip, where there is nothing to cut.
#include <cstdint>
#include <unordered_map>

#include "platform/desktop/sound/sound_device.hpp"

namespace qv::frontend {

class SoundFader {
public:
    static constexpr float kFadeSeconds = 0.05f;  // a full swing, silence to full volume
    // A faded voice is kept this long at no volume before it is let go: the device smooths
    // gain changes itself and may still be catching up with the last of the fade.
    static constexpr float kSilentHoldSeconds = 0.05f;

    // What the device should play this frame, `realDt` seconds after the last one.
    SoundFrame step(const SoundFrame& wanted, float realDt);

    size_t fadingOut() const;  // voices still sounding only to fade away

private:
    struct Held {
        SoundVoice voice;  // as last handed over
        float gain = 0;    // the volume the device plays it at now
        bool leaving = false;
        float silentFor = 0;  // seconds spent leaving at no volume
    };
    static float approach(float from, float to, float step);

    std::unordered_map<uint32_t, Held> voices_;
    float global_ = 0;
    bool started_ = false;
};

}  // namespace qv::frontend
