/*
 * Mixes mono and stereo 16-bit clips into one float stereo stream and then keeps that stream
 * within full scale. The caller turns each voice into a left and right gain with voiceGain(),
 * hands the list to Mixer::set(), and calls render() for the samples and OutputLimiter::process()
 * on the result. A voice keeps its position and gain from one set() to the next, while one that is
 * dropped or restarted is copied to a second list that render() plays down to zero. Nothing here
 * locks, so set(), render() and status() belong on one thread or under the caller's lock.
 */
#include "platform/desktop/sound/mixer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

constexpr float kMinPitch = 0.01f;  // as the OpenAL device: a rate of 0 would never end
constexpr float kMaxMixGain = 16;   // OpenAL Soft's ceiling on a voice's final gain
constexpr float kNearListener = 1e-6f;
// A mono voice's gain on each side when it is in the middle: OpenAL Soft's, as its wave
// driver records it for a stereo output.
constexpr float kMiddleGain = 0.5957f;
// At the middle cos and sin are both 1/√2, so the factor √2 brings each side back to kMiddleGain.
constexpr float kPanScale = kMiddleGain * std::numbers::sqrt2_v<float>;

bool operator==(StereoGain a, StereoGain b) { return a.left == b.left && a.right == b.right; }

}  // namespace

float distanceGain(float distance, float minDistance, float maxDistance) {
    // The floor keeps the division defined for a minDistance of 0, and farthest is never below it,
    // as std::clamp needs ordered bounds. With 2 and 10, a distance of 5 gives 0.4 and one of 50
    // gives 0.2.
    const float reference = std::max(minDistance, 0.001f);
    const float farthest = std::max(maxDistance, reference);
    return reference / std::clamp(distance, reference, farthest);
}

StereoGain voiceGain(const SoundVoice& voice, const SoundListener& listener, float globalVolume,
                     int clipChannels) {
    const float listenerGain = std::max(globalVolume, 0.0f);
    const float volume = std::max(voice.volume, 0.0f);
    // The source's gain is held to 1 before the listener's applies, as OpenAL Soft does.
    const auto heard = [&](float sourceGain) {
        return std::min(std::min(sourceGain, 1.0f) * listenerGain, kMaxMixGain);
    };
    if (clipChannels != 1) {
        const float g = heard(volume);
        return {g, g};
    }
    const Vec3 p = listenerSpacePosition(voice, listener);
    const float distance = p.length();
    // Volume counts before the cap of 1, so a volume of 4 with a minDistance of 1 stays at full
    // gain out to a distance of 4.
    const float attenuated = volume * distanceGain(distance, voice.minDistance, voice.maxDistance);
    const float g = heard(attenuated);
    // -1 hard left, +1 hard right; a voice at the listener's head is in the middle.
    const float pan = distance > kNearListener ? std::clamp(p.x / distance, -1.0f, 1.0f) : 0.0f;
    // Maps pan -1..1 onto 0..π/2, so the squares of the two gains add up to the same power
    // wherever the voice is.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    return {g * kPanScale * std::cos(angle), g * kPanScale * std::sin(angle)};
}

// Rate and ramp length are both divisors, hence at least 1. At 44100 Hz the ramp is 176 frames.
Mixer::Mixer(int outputRate)
    : rate_(std::max(outputRate, 1)),
      rampFrames_(std::max(1, static_cast<int>(std::lround(kRampSeconds * rate_)))) {
    // Room for every voice up front: the audio thread never allocates.
    voices_.reserve(kMaxSoundVoices);
    scratch_.reserve(kMaxSoundVoices);
    fading_.reserve(kMaxSoundVoices);
    status_.reserve(kMaxSoundVoices);
}

void Mixer::rampTo(Playing& p, StereoGain target) const {
    p.target = target;
    p.rampLeft = rampFrames_;
    p.delta = {(target.left - p.gain.left) / static_cast<float>(rampFrames_),
               (target.right - p.gain.right) / static_cast<float>(rampFrames_)};
}

void Mixer::retarget(Playing& p, StereoGain target) const {
    // Compares with the target, not the current gain: a ramp under way would otherwise start over
    // at each set() and keep stretching.
    if (target == p.target) return;
    rampTo(p, target);
}

void Mixer::fadeOut(const Playing& p) {
    if (p.status.ended) return;
    // Out of room: the voice that has faded longest goes first.
    if (fading_.size() == static_cast<size_t>(kMaxSoundVoices)) fading_.erase(fading_.begin());
    // The copy keeps its clip position and current gain, so the sound runs on without a break
    // while it falls to zero.
    rampTo(fading_.emplace_back(p), {});
}

void Mixer::set(std::span<const MixVoice> voices) {
    scratch_.clear();
    std::array<bool, kMaxSoundVoices> kept{};
    for (const MixVoice& v : voices) {
        if (scratch_.size() == static_cast<size_t>(kMaxSoundVoices)) break;
        Playing* old = nullptr;
        for (size_t i = 0; i < voices_.size(); ++i) {
            // An entry already claimed is passed over, so a repeated id in the list can't take
            // over the same playing voice twice.
            if (!kept[i] && voices_[i].status.id == v.id) {
                old = &voices_[i];
                kept[i] = true;
                break;
            }
        }
        Playing p;
        if (old && old->status.start == v.start && old->clip == v.clip) {
            // Position, a ramp in progress and the ended flag all carry over; a finished one-shot
            // stays finished until its start or clip changes.
            p = *old;
            retarget(p, v.gain);
        } else {
            if (old) fadeOut(*old);
            p.status = {v.id, v.start, false, 0};
            p.clip = v.clip;
            p.gain = p.target = v.gain;
        }
        p.loop = v.loop;
        const bool playable = p.clip && p.clip->frames() > 0 && p.clip->sampleRate > 0;
        // mixInto() returns on ended before it touches the clip, which may be null here.
        if (!playable) p.status.ended = true;
        // A 22050 Hz clip at pitch 1 on a 44100 Hz output advances 0.5 clip frames per output
        // frame.
        p.step = playable ? static_cast<double>(std::max(v.pitch, kMinPitch)) *
                                p.clip->sampleRate / rate_
                          : 0;
        scratch_.push_back(p);
    }
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!kept[i]) fadeOut(voices_[i]);
    voices_.swap(scratch_);
    // Rebuilt in step with voices_, because render() writes both by the same index.
    status_.clear();
    for (const Playing& p : voices_) status_.push_back(p.status);
}

bool Mixer::mixInto(Playing& p, float* out, size_t frames) const {
    if (p.status.ended) return false;
    const WavData& clip = *p.clip;
    const size_t n = clip.frames();
    const size_t channels = static_cast<size_t>(clip.channels);
    const int16_t* s = clip.samples.data();
    const double length = static_cast<double>(n);
    constexpr float kScale = 1.0f / 32768.0f;
    // The sample after frame i, for interpolation: the loop's first, or silence past the end.
    const auto at = [&](size_t i, size_t c) -> float {
        if (i >= n) {
            if (!p.loop) return 0;
            i = 0;
        }
        return s[i * channels + c];
    };
    for (size_t f = 0; f < frames; ++f) {
        if (p.position >= length) {
            if (!p.loop) break;
            // fmod rather than one subtraction, since a step may be longer than a short loop:
            // position 250 in 100 frames becomes 50.
            p.position = std::fmod(p.position, length);
        }
        const size_t i = static_cast<size_t>(p.position);
        // Position 10.25 reads frame 10 plus a quarter of the way to frame 11.
        const float t = static_cast<float>(p.position - static_cast<double>(i));
        float left, right;
        if (channels == 1) {
            const float a = s[i];
            const float x = (a + (at(i + 1, 0) - a) * t) * kScale;
            left = x * p.gain.left;
            right = x * p.gain.right;
        } else {
            const float a = s[i * channels], b = s[i * channels + 1];
            left = (a + (at(i + 1, 0) - a) * t) * kScale * p.gain.left;
            right = (b + (at(i + 1, 1) - b) * t) * kScale * p.gain.right;
        }
        out[2 * f] += left;
        out[2 * f + 1] += right;
        if (p.rampLeft > 0) {
            p.gain.left += p.delta.left;
            p.gain.right += p.delta.right;
            // Lands exactly on the target, dropping the rounding error of the added deltas; a
            // fade-out thus ends at true zero.
            if (--p.rampLeft == 0) p.gain = p.target;
        }
        p.position += p.step;
    }
    // Checked again after the last step, so that an end reached on the final frame shows in this
    // call's status.
    if (p.position >= length) {
        if (p.loop)
            p.position = std::fmod(p.position, length);
        else
            p.status.ended = true;
    }
    p.status.seconds = p.status.ended ? 0 : p.position / clip.sampleRate;
    return !p.status.ended;
}

void Mixer::render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t frames = out.size() / kChannels;
    for (Playing& p : voices_) mixInto(p, out.data(), frames);
    std::erase_if(fading_, [&](Playing& p) {
        const bool more = mixInto(p, out.data(), frames);
        // A fade goes once its clip or its ramp runs out; frames mixed after the ramp had gain
        // zero.
        return !more || p.rampLeft == 0;
    });
    for (size_t i = 0; i < voices_.size(); ++i) status_[i] = voices_[i].status;
}

OutputLimiter::OutputLimiter(int outputRate)
    : release_(static_cast<float>(1 - std::exp(-1 / (kReleaseSeconds * std::max(outputRate, 1))))) {
    // A gain of 1 means no reduction, and 64 of them match heldSum_'s starting value.
    needed_.fill(1);
    held_.fill(1);
}

void OutputLimiter::process(std::span<float> stereo) {
    constexpr size_t n = kLookahead;
    for (size_t f = 0; f + 1 < stereo.size(); f += 2) {
        const float left = stereo[f], right = stereo[f + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        // A peak of 1.96 needs a gain of 0.5. The window has n + 1 slots to cover the frame now
        // leaving and the n behind it.
        needed_[frame_ % (n + 1)] = peak > kCeiling ? kCeiling / peak : 1;
        // The frame that comes out now is n frames old: every gain averaged below was held to
        // no more than that frame needed, since each saw it within its window.
        const float lowest = *std::min_element(needed_.begin(), needed_.end());
        // Drops at once to the lowest gain needed but climbs back gradually. Averaging the last n
        // values turns the drop into a slope: from 1 to 0.5 it falls by 1/128 a frame.
        recovering_ = std::min(lowest, recovering_ + (1 - recovering_) * release_);
        const size_t slot = frame_ % n;
        heldSum_ += recovering_ - held_[slot];
        held_[slot] = recovering_;
        if (slot == 0) {  // no rounding drift: the sum afresh once round
            heldSum_ = 0;
            for (float g : held_) heldSum_ += g;
        }
        const float gain = static_cast<float>(heldSum_ / n);
        // The slot still holds the frame from n frames ago, so it must be read before the new one
        // overwrites it.
        stereo[f] = std::clamp(delayed_[2 * slot] * gain, -1.0f, 1.0f);
        stereo[f + 1] = std::clamp(delayed_[2 * slot + 1] * gain, -1.0f, 1.0f);
        delayed_[2 * slot] = left;
        delayed_[2 * slot + 1] = right;
        ++frame_;
    }
}

}  // namespace qv
