#pragma once
// The desktop's sound mixer: voices in, interleaved stereo floats out. It knows no device and
// no thread; the SDL device feeds it a frame's voices and asks it for samples from its audio
// callback.
//
// A voice is heard the way the OpenAL device hears it: its volume times the inverse distance
// clamped fall-off (rolloff 1), held to at most 1, then times the global volume; a mono clip
// is placed left or right of the listener, a stereo one is not placed and has no fall-off.
// Where OpenAL Soft pans with its own panning law (a voice dead ahead gets 0.6 of its gain on
// each side), this one pans with constant power (0.71 on each side, cos/sin of the angle): the
// loudness of a voice does not change as it moves across.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/desktop/sound/sound_device.hpp"
#include "platform/desktop/sound/wav.hpp"

namespace qv {

// The rate the mixer asks the output for; it mixes at whatever rate the output gives.
constexpr int kMixRate = 44100;

struct StereoGain {
    float left = 0;
    float right = 0;
};

// OpenAL's inverse distance clamped model with rolloff 1: full gain up to `minDistance`, then
// minDistance / distance, no quieter than at `maxDistance`.
float distanceGain(float distance, float minDistance, float maxDistance);

// What one voice comes out at on each side, for a clip of `clipChannels` channels.
StereoGain voiceGain(const SoundVoice& voice, const SoundListener& listener, float globalVolume,
                     int clipChannels);

// One voice as the mixer is told it, each frame.
struct MixVoice {
    uint32_t id = 0;
    // A new value starts the clip over from its start, even if the voice was sounding.
    uint32_t start = 0;
    const WavData* clip = nullptr;  // owned by the device for as long as the mixer lives
    bool loop = false;
    float pitch = 1;  // playback rate
    StereoGain gain;
};

// Where a voice handed to the mixer stands after the samples mixed so far.
struct MixStatus {
    uint32_t id = 0;
    uint32_t start = 0;
    bool ended = false;  // a one-shot past its end, or a voice without samples
    double seconds = 0;  // how far into its clip, in seconds of the clip
};

class Mixer {
public:
    static constexpr int kChannels = 2;
    // A gain change, a stop or a restart is spread over this long, so no waveform jumps.
    static constexpr double kRampSeconds = 0.004;

    explicit Mixer(int outputRate);

    int outputRate() const { return rate_; }

    // The voices that sound from now on. A voice of a known id and start carries on from where
    // it is, at its new gain (ramped) and pitch; one of a new id or start begins at the start
    // of its clip, at its gain at once (clips start at rest), and what it was playing before
    // fades out. Voices left out fade out and stop. Beyond kMaxSoundVoices, voices are ignored.
    void set(std::span<const MixVoice> voices);

    // Mixes the next out.size() / 2 frames into `out`, overwriting it; the sum is clipped to
    // [-1, 1].
    void render(std::span<float> out);

    // One entry per voice of the last set(), in its order.
    std::span<const MixStatus> status() const { return status_; }

private:
    struct Playing {
        MixStatus status;
        const WavData* clip = nullptr;
        bool loop = false;
        double position = 0;  // in frames of the clip
        double step = 0;      // clip frames per output frame
        StereoGain gain;      // now
        StereoGain target;
        StereoGain delta;     // per output frame, while ramping
        int rampLeft = 0;
    };

    void retarget(Playing& p, StereoGain target) const;
    void fadeOut(const Playing& p);
    // Adds `frames` frames of the voice into out; false once it has nothing more to play.
    bool mixInto(Playing& p, float* out, size_t frames) const;

    int rate_;
    int rampFrames_;
    std::vector<Playing> voices_;  // in the order of the last set()
    std::vector<Playing> fading_;  // voices on their way out, no longer reported
    std::vector<Playing> scratch_;
    std::vector<MixStatus> status_;
};

}  // namespace qv
