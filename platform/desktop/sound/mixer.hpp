#pragma once
// The desktop's sound mixer: voices in, interleaved stereo floats out. It knows no device and
// no thread; the SDL device feeds it a frame's voices and asks it for samples from its audio
// callback.
//
// A voice is heard the way the OpenAL device hears it: its volume times the inverse distance
// clamped fall-off (rolloff 1), held to at most 1, then times the global volume; a mono clip
// is placed left or right of the listener, a stereo one is not placed and has no fall-off.
// OpenAL Soft pans a mono voice with its own panning law: 0.596 of its gain on each side when
// it is dead ahead or at the listener's head, all of it on one side when it is there. This
// mixer pans with constant power instead (cos and sin of the angle), scaled so that a voice in
// the middle, as the game's voices nearly all are, comes out as loud as it did through OpenAL
// Soft: 0.596 on each side, and 0.842 on one side when hard left or right.
#include <array>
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

    // Mixes the next out.size() / 2 frames into `out`, overwriting it. The sum may go beyond
    // full scale: the OutputLimiter brings it back.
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

    // Spreads the move from the voice's gain now to `target` over the ramp.
    void rampTo(Playing& p, StereoGain target) const;
    void retarget(Playing& p, StereoGain target) const;  // a ramp, if the target moved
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

// Keeps the mix within full scale without clipping it, as OpenAL Soft's output limiter does for
// a crash on top of the engine: where the sum would go beyond the ceiling, the gain comes down
// smoothly just before it (the output runs kLookahead frames late for that) and recovers over
// about a tenth of a second. Below the ceiling the samples pass unchanged, only delayed.
class OutputLimiter {
public:
    static constexpr int kLookahead = 64;  // frames, 1.5 ms at 44.1 kHz
    static constexpr float kCeiling = 0.98f;
    static constexpr double kReleaseSeconds = 0.1;

    explicit OutputLimiter(int outputRate);

    // Limits interleaved stereo in place.
    void process(std::span<float> stereo);

private:
    float release_;               // how far the gain climbs back towards 1 per frame
    std::array<float, 2 * kLookahead> delayed_{};
    std::array<float, kLookahead + 1> needed_;  // the gain each recent frame needs, at most
    std::array<float, kLookahead> held_;        // the gain, released, for the averaging
    float recovering_ = 1;
    double heldSum_ = kLookahead;
    uint64_t frame_ = 0;
};

}  // namespace qv
