// The desktop's sound device: the game's own mixer, played through SDL2's audio callback. The
// game thread works out each frame's voices (which clip, from where, how loud on each side)
// and hands them over under a lock that is held only to swap two lists; the audio thread mixes
// from its own copy and hands back where each voice stands the same way. Neither side ever
// waits on the other for longer than that swap.
#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/log.hpp"
#include "platform/desktop/sound/clip_store.hpp"
#include "platform/desktop/sound/mixer.hpp"
#include "platform/desktop/sound/sound_device.hpp"

namespace qv {
namespace {

// About 12 ms of sound a callback at 44.1 kHz: with the driver's own buffering a voice is
// heard some 20 to 40 ms after the frame that starts it.
constexpr Uint16 kCallbackFrames = 512;

class SdlSoundDevice final : public SoundDevice {
public:
    SdlSoundDevice(const SoundSettings& settings, Log& log)
        : clips_(settings.clipFolder, builtInClipManifest(log)),
          makeOnWorker_(settings.makeClipsOnWorker),
          log_(log) {
        for (auto* list : {&next_, &pending_, &live_}) list->reserve(kMaxSoundVoices);
        for (auto* list : {&published_, &statusOut_}) list->reserve(kMaxSoundVoices);
    }

    ~SdlSoundDevice() override {
        // Closing waits for the audio thread to leave the callback; the clips outlive it.
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The named output (empty: the system's default); false, with SDL's reason, if it would
    // not open.
    bool open(const std::string& name, std::string& error);

    bool hasOutput() const override { return true; }
    bool preload(const std::string& clip) override { return samples(clip) != nullptr; }
    void update(const SoundFrame& frame) override;
    bool isSounding(uint32_t voiceId) const override;
    double playbackSeconds(uint32_t voiceId) const override;

private:
    struct Source {
        std::string clip;
        const WavData* samples = nullptr;
        uint32_t startCount = 0;
        uint32_t start = 0;  // the mixer's start: bumped whenever the clip plays from its start
        bool playing = false;
        bool seen = false;
    };

    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    void mix(std::span<float> out);

    const WavData* samples(const std::string& clip);
    const Source* apply(const SoundVoice& voice);
    // The mixer's word on a voice, if it has mixed the voice's current start yet.
    std::optional<MixStatus> mixed(const Source& s, uint32_t voiceId) const;

    ClipStore clips_;
    const bool makeOnWorker_;
    uint64_t updates_ = 0;
    Log& log_;
    std::map<std::string, std::unique_ptr<const WavData>, std::less<>> loaded_;
    std::set<std::string, std::less<>> unloadable_;
    std::unordered_map<uint32_t, Source> sources_;
    bool toldOutOfVoices_ = false;
    std::vector<MixVoice> next_;  // the game thread's list for the next frame

    // Shared with the audio thread, under the lock.
    mutable std::mutex mutex_;
    std::vector<MixVoice> pending_;
    bool pendingFresh_ = false;
    std::vector<MixStatus> published_;

    // The audio thread's own.
    std::optional<Mixer> mixer_;
    std::optional<OutputLimiter> limiter_;
    std::vector<MixVoice> live_;
    std::vector<MixStatus> statusOut_;
    SDL_AudioDeviceID device_ = 0;
};

bool SdlSoundDevice::open(const std::string& name, std::string& error) {
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = &SdlSoundDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // The device's own rate is mixed at directly rather than resampled by SDL afterwards;
    // the format and the two channels SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &wanted, &got,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return error = SDL_GetError(), false;
    // The callback runs only once the device is unpaused.
    mixer_.emplace(got.freq);
    limiter_.emplace(got.freq);
    if (makeOnWorker_) clips_.startWorker();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SDLCALL SdlSoundDevice::fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSoundDevice*>(self)->mix(
        {reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)});
}

void SdlSoundDevice::mix(std::span<float> out) {
    bool fresh = false;
    {
        std::lock_guard lock(mutex_);
        if (pendingFresh_) {
            live_.swap(pending_);
            pendingFresh_ = false;
            fresh = true;
        }
    }
    if (fresh) mixer_->set(live_);
    mixer_->render(out);
    limiter_->process(out);
    statusOut_.assign(mixer_->status().begin(), mixer_->status().end());
    std::lock_guard lock(mutex_);
    published_.swap(statusOut_);
}

const WavData* SdlSoundDevice::samples(const std::string& clip) {
    if (clip.empty() || unloadable_.contains(clip)) return nullptr;
    if (const auto it = loaded_.find(clip); it != loaded_.end()) return it->second.get();
    std::string error;
    auto wav = clips_.take(clip, error);
    if (!wav || (wav->channels != 1 && wav->channels != 2)) {
        if (wav) error = std::to_string(wav->channels) + " channels";
        log_.write("sound: clip " + clip + " not loaded: " + error);
        unloadable_.insert(clip);  // said once, not every frame
        return nullptr;
    }
    return loaded_.emplace(clip, std::make_unique<const WavData>(std::move(*wav)))
        .first->second.get();
}

void SdlSoundDevice::update(const SoundFrame& frame) {
    // Without a worker the clips are made a slice at a time, one per frame after the first.
    if (!makeOnWorker_ && updates_++ > 0) clips_.makeNext();
    // Voices no longer handed over give up their places first, so that new ones find room.
    for (auto& [id, source] : sources_) source.seen = false;
    for (const SoundVoice& voice : frame.voices)
        if (const auto it = sources_.find(voice.id); it != sources_.end()) it->second.seen = true;
    std::erase_if(sources_, [](const auto& entry) { return !entry.second.seen; });

    next_.clear();
    for (const SoundVoice& voice : frame.voices) {
        const Source* s = apply(voice);
        if (!s || !s->playing || !s->samples) continue;
        next_.push_back(
            {voice.id, s->start, s->samples, voice.loop, voice.pitch,
             voiceGain(voice, frame.listener, frame.globalVolume, s->samples->channels)});
    }
    std::lock_guard lock(mutex_);
    pending_.swap(next_);
    pendingFresh_ = true;
}

const SdlSoundDevice::Source* SdlSoundDevice::apply(const SoundVoice& voice) {
    auto [it, created] = sources_.try_emplace(voice.id);
    Source& s = it->second;
    if (created && sources_.size() > static_cast<size_t>(kMaxSoundVoices)) {
        if (!toldOutOfVoices_) log_.write("sound: out of voices; extra voices are silent");
        toldOutOfVoices_ = true;
        sources_.erase(it);
        return nullptr;
    }
    s.seen = true;
    bool restart = voice.playing && (created || !s.playing || voice.startCount != s.startCount);
    if (created || voice.clip != s.clip) {
        s.samples = nullptr;
        s.clip = voice.clip;
        restart = voice.playing;
    }
    // A clip's samples are fetched when it first plays, not when its voice is set up: the
    // game sets up every spoken line a level may say, and most are never said.
    if (voice.playing && !s.samples) s.samples = samples(s.clip);
    if (restart) ++s.start;
    s.playing = voice.playing;
    s.startCount = voice.startCount;
    return &s;
}

std::optional<MixStatus> SdlSoundDevice::mixed(const Source& s, uint32_t voiceId) const {
    std::lock_guard lock(mutex_);
    for (const MixStatus& status : published_)
        if (status.id == voiceId && status.start == s.start) return status;
    return std::nullopt;
}

bool SdlSoundDevice::isSounding(uint32_t voiceId) const {
    const auto it = sources_.find(voiceId);
    if (it == sources_.end() || !it->second.playing || !it->second.samples) return false;
    // Not mixed yet: it has just been started, and sounds from its first sample.
    const auto status = mixed(it->second, voiceId);
    return !status || !status->ended;
}

double SdlSoundDevice::playbackSeconds(uint32_t voiceId) const {
    if (!isSounding(voiceId)) return 0;
    const auto status = mixed(sources_.at(voiceId), voiceId);
    return status ? status->seconds : 0;
}

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice(const SoundSettings& settings, Log& log) {
    // No sound device is a normal case, not an error: the game plays on in silence.
    const std::string which =
        settings.deviceName.empty() ? std::string() : " '" + settings.deviceName + "'";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.write("sound: no output device" + which + " (" + SDL_GetError() +
                  "); playing silently");
        return makeSilentSoundDevice();
    }
    auto device = std::make_unique<SdlSoundDevice>(settings, log);
    std::string error;
    if (!device->open(settings.deviceName, error)) {
        log.write("sound: no output device" + which + " (" + error + "); playing silently");
        return makeSilentSoundDevice();
    }
    return device;
}

}  // namespace qv
