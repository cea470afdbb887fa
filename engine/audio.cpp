/*
 * Tracks which sounds are playing and how far along they are, without handling any sample data.
 * Clips are looked up by name in the AudioMixerState that a runtime's sources and listeners share.
 * play() and playOneShot() add a voice through start(), which also leaves a SoundRecord with the
 * mixer; onFrame() moves voices on and drops the finished ones. Disabling a source drops them all.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/runtime.hpp"

namespace qv {

namespace {
constexpr std::array<std::string_view, 3> kRolloffNames = {"Logarithmic", "Linear", "Custom"};
}

std::span<const std::string_view> enumNames(AudioRolloffMode) { return kRolloffNames; }

AudioMixerState& audio(Runtime& rt) { return rt.global<AudioMixerState>(); }

// ---------------------------------------------------------------- the mixer state

void AudioMixerState::addClip(std::string name, float length) {
    // Adding a known name only changes its length; voices already playing keep the length copied
    // at their start.
    for (AudioClip& c : clips_)
        if (c.name == name) return void(c.length = length);
    clips_.push_back({std::move(name), length});
}

const AudioClip* AudioMixerState::clip(std::string_view name) const {
    for (const AudioClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

AudioListener* AudioMixerState::listener() const {
    for (const auto& h : listeners_)
        if (AudioListener* l = h.get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioMixerState::note(SoundRecord r) {
    started_.push_back(std::move(r));
    while (started_.size() > keep) started_.pop_front();
}

void AudioListener::onEnable() {
    audio(runtime()).listeners_.push_back(Handle<AudioListener>(*this));
}

void AudioListener::onDisable() {
    // Dead handles are cleared out along with this listener's own.
    std::erase_if(audio(runtime()).listeners_,
                  [this](const Handle<AudioListener>& h) { return !h || h.get() == this; });
}

// ---------------------------------------------------------------- sources

void AudioSource::describe(SchemaBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("spread", &AudioSource::spread)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("mute", &AudioSource::mute)
        .readOnly("isPlaying", "bool", [](const AudioSource& s) { return Value(s.isPlaying()); })
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("PlayOneShot", &AudioSource::playOneShotNamed);
}

// Distance plays no part: this asks whether mute, the volumes and a listener allow any sound, not
// how loud it is.
bool AudioSource::heard(float volumeScale) const {
    const AudioMixerState& mixer = audio(runtime());
    return !mute && mixer.volume > 0 && volume * volumeScale > 0 && mixer.listener() != nullptr;
}

void AudioSource::start(const std::string& clipName, float volumeScale, bool oneShot) {
    Runtime& rt = runtime();
    const AudioClip* c = audio(rt).clip(clipName);
    if (!c) {
        rt.log.write("AudioSource \"" + object().path() + "\": no audio clip \"" + clipName + "\"");
        return;
    }
    const uint64_t frame = rt.time.frameCount();
    // The voice keeps only its own scale, so later changes to the source's volume still count in
    // isAudible(); the record holds the product at the start. Sounds that can't be heard are
    // recorded too.
    voices_.push_back({c->name, c->length, 0, volumeScale, oneShot, frame});
    audio(rt).note({frame, object().path(), c->name, volume * volumeScale, pitch, oneShot,
                    heard(volumeScale)});
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    // One-shots play on; the main voice is replaced, so there is at most one, which time() relies
    // on.
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    start(clip, 1, false);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (isActiveAndEnabled()) start(clipName, volumeScale, true);
}

void AudioSource::playOneShotNamed(std::string clipName) { playOneShot(clipName); }

void AudioSource::stop() { voices_.clear(); }

float AudioSource::time() const {
    for (const Voice& v : voices_)
        if (!v.oneShot) return v.at;
    return 0;
}

bool AudioSource::isAudible() const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [this](const Voice& v) { return heard(v.volumeScale); });
}

float AudioSource::attenuation(float distance) const {
    // With a minDistance of 0 the logarithmic gain lo / distance would be 0 everywhere; the floor
    // prevents that. For distances 1 to 10, a sound at 4 has gain 1 / 4 = 0.25 when logarithmic
    // and 6 / 9 = 0.67 in the other modes; a spatialBlend of 0.5 lifts 0.25 to 0.625.
    const float lo = std::max(minDistance, 1e-4f);
    float gain = 1;
    if (distance > lo) {
        if (rolloffMode == AudioRolloffMode::Logarithmic)
            gain = distance >= maxDistance ? lo / maxDistance : lo / distance;
        else
            gain = maxDistance > lo ? clamp01((maxDistance - distance) / (maxDistance - lo)) : 0;
    }
    return lerp(1.0f, gain, spatialBlend);
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onFrame() {
    const Time& t = runtime().time;
    // Unscaled time keeps sounds at their own rate when game time is slowed, and a negative pitch
    // moves forward like a positive one.
    const float step = t.unscaledDeltaTime() * std::abs(pitch);
    for (Voice& v : voices_) {
        // A voice started this frame waits for the next, whether onFrame() runs before or after
        // the code that started it.
        if (v.startFrame >= t.frameCount()) continue;
        v.at += step;
        if (loop && !v.oneShot && v.length > 0) v.at = repeat(v.at, v.length);
    }
    // Clearing `loop` while playing lets the main voice finish its current round and then end.
    std::erase_if(voices_, [&](const Voice& v) {
        return (v.oneShot || !loop) && v.at >= v.length && v.startFrame < t.frameCount();
    });
}

std::vector<AudioSource*> playingSources(Runtime& rt) {
    // Muted sources are included, and the scenes keep ownership of what the pointers refer to.
    std::vector<AudioSource*> out;
    for (Scene* s : {&rt.scene(), &rt.persistentScene()})
        for (const auto& o : s->objects())
            for (const auto& c : o->components())
                if (auto* src = dynamic_cast<AudioSource*>(c.get());
                    src && src->isPlaying() && src->isActiveAndEnabled())
                    out.push_back(src);
    return out;
}

}  // namespace qv
