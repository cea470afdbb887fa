// The OpenAL back end. This file is the only one that sees OpenAL: the rest of the program
// knows the SoundDevice interface.
#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/log.hpp"
#include "platform/desktop/sound/clip_store.hpp"
#include "platform/desktop/sound/sound_device.hpp"
#include "platform/desktop/sound/wav.hpp"

namespace qv {
namespace {

constexpr float kMinPitch = 0.01f;  // OpenAL rejects a pitch of 0 or below

struct DeviceCloser {
    void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* c) const {
        if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
        alcDestroyContext(c);
    }
};

class OpenAlSoundDevice final : public SoundDevice {
public:
    OpenAlSoundDevice(std::unique_ptr<ALCdevice, DeviceCloser> device,
                      std::unique_ptr<ALCcontext, ContextDestroyer> context,
                      const SoundSettings& settings, Log& log)
        : device_(std::move(device)),
          context_(std::move(context)),
          clips_(settings.clipFolder, builtInClipManifest(log)),
          makeOnWorker_(settings.makeClipsOnWorker),
          log_(log) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        if (makeOnWorker_) clips_.startWorker();
    }

    ~OpenAlSoundDevice() override {
        for (const auto& [id, source] : sources_) alDeleteSources(1, &source.id);
        for (const auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    }

    bool hasOutput() const override { return true; }
    bool preload(const std::string& clip) override { return buffer(clip) != 0; }
    void update(const SoundFrame& frame) override;

    bool isSounding(uint32_t voiceId) const override {
        const auto it = sources_.find(voiceId);
        if (it == sources_.end()) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.id, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    double playbackSeconds(uint32_t voiceId) const override {
        if (!isSounding(voiceId)) return 0;
        ALfloat seconds = 0;
        alGetSourcef(sources_.at(voiceId).id, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

private:
    struct Source {
        ALuint id = 0;
        std::string clip;
        uint32_t startCount = 0;
        bool playing = false;
        bool seen = false;
    };

    ALuint buffer(const std::string& clip);
    ALuint loadBuffer(const std::string& clip);
    void apply(const SoundVoice& voice, const SoundListener& listener);
    void setParameters(ALuint id, const SoundVoice& voice, const SoundListener& listener);
    void dropUnseen();

    std::unique_ptr<ALCdevice, DeviceCloser> device_;
    std::unique_ptr<ALCcontext, ContextDestroyer> context_;
    ClipStore clips_;
    const bool makeOnWorker_;
    uint64_t updates_ = 0;
    Log& log_;
    std::map<std::string, ALuint, std::less<>> buffers_;
    std::set<std::string, std::less<>> unloadable_;
    std::unordered_map<uint32_t, Source> sources_;
    bool toldOutOfSources_ = false;
};

ALuint OpenAlSoundDevice::buffer(const std::string& clip) {
    if (clip.empty() || unloadable_.contains(clip)) return 0;
    if (const auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    const ALuint id = loadBuffer(clip);
    if (id == 0)
        unloadable_.insert(clip);  // say so once, not every frame
    else
        buffers_.emplace(clip, id);
    return id;
}

ALuint OpenAlSoundDevice::loadBuffer(const std::string& clip) {
    std::string error;
    const auto wav = clips_.take(clip, error);
    if (!wav) {
        log_.write("sound: clip " + clip + " not loaded: " + error);
        return 0;
    }
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = wav->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, wav->samples.data(), static_cast<ALsizei>(wav->samples.size() * 2),
                 wav->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        log_.write("sound: clip " + clip + " refused by OpenAL");
        return 0;
    }
    return id;
}

void OpenAlSoundDevice::update(const SoundFrame& frame) {
    // Without a worker the clips are made a slice at a time, one per frame after the first.
    if (!makeOnWorker_ && updates_++ > 0) clips_.makeNext();
    alListenerf(AL_GAIN, std::max(frame.globalVolume, 0.0f));
    // Voices no longer handed over give up their sources first, so that new ones find room.
    for (auto& [id, source] : sources_) source.seen = false;
    for (const SoundVoice& voice : frame.voices)
        if (const auto it = sources_.find(voice.id); it != sources_.end()) it->second.seen = true;
    dropUnseen();
    for (const SoundVoice& voice : frame.voices) apply(voice, frame.listener);
}

void OpenAlSoundDevice::apply(const SoundVoice& voice, const SoundListener& listener) {
    auto [it, created] = sources_.try_emplace(voice.id);
    Source& s = it->second;
    if (created) {
        alGetError();
        const bool full = sources_.size() > static_cast<size_t>(kMaxSoundVoices);
        if (!full) alGenSources(1, &s.id);
        if (full || alGetError() != AL_NO_ERROR) {
            if (!toldOutOfSources_)
                log_.write("sound: out of OpenAL sources; extra voices are silent");
            toldOutOfSources_ = true;
            sources_.erase(it);
            return;
        }
    }
    s.seen = true;
    bool restart = voice.playing && (created || !s.playing || voice.startCount != s.startCount);
    if (created || voice.clip != s.clip) {
        alSourceStop(s.id);
        alSourcei(s.id, AL_BUFFER, static_cast<ALint>(buffer(voice.clip)));
        s.clip = voice.clip;
        restart = voice.playing;
    }
    setParameters(s.id, voice, listener);
    if (!voice.playing && s.playing) alSourceStop(s.id);
    // Playing a source that is already playing starts it over, which is what a restart means.
    if (restart) alSourcePlay(s.id);
    s.playing = voice.playing;
    s.startCount = voice.startCount;
}

void OpenAlSoundDevice::setParameters(ALuint id, const SoundVoice& voice,
                                      const SoundListener& listener) {
    // The AL listener never moves: positions are handed over already in the listener's frame,
    // which is also how the spatial blend is applied.
    const Vec3 p = listenerSpacePosition(voice, listener);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, p.x, p.y, p.z);
    alSourcei(id, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    alSourcef(id, AL_GAIN, std::max(voice.volume, 0.0f));
    alSourcef(id, AL_PITCH, std::max(voice.pitch, kMinPitch));
    const float minDistance = std::max(voice.minDistance, 0.001f);
    alSourcef(id, AL_REFERENCE_DISTANCE, minDistance);
    alSourcef(id, AL_MAX_DISTANCE, std::max(voice.maxDistance, minDistance));
}

void OpenAlSoundDevice::dropUnseen() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.id);
        alDeleteSources(1, &it->second.id);
        it = sources_.erase(it);
    }
}

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice(const SoundSettings& settings, Log& log) {
    // OpenAL Soft 1.19 offers no fallback of its own: no device is a normal case, not an error.
    const char* name = settings.deviceName.empty() ? nullptr : settings.deviceName.c_str();
    std::unique_ptr<ALCdevice, DeviceCloser> device(alcOpenDevice(name));
    if (!device) {
        log.write("sound: no output device" +
                  (name ? " '" + settings.deviceName + "'" : std::string()) + "; playing silently");
        return makeSilentSoundDevice();
    }
#ifndef __EMSCRIPTEN__
    // No effect slots are ever used, so no voice needs an auxiliary send: OpenAL Soft makes
    // its voices up front, and without sends they take most of a megabyte less, with the
    // very same dry mix. The sources asked for are the ones the device sounds at most (a few
    // of them for stereo clips); OpenAL Soft 1.19 takes them as a floor only and still makes
    // 256 voices with the context, about 8 MB. (The page's OpenAL refuses a context asked for
    // with any such attribute.)
    constexpr ALCint kStereoVoices = 4;
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0,
                                 ALC_MONO_SOURCES,        kMaxSoundVoices - kStereoVoices,
                                 ALC_STEREO_SOURCES,      kStereoVoices,
                                 0};
#else
    const ALCint* attributes = nullptr;
#endif
    std::unique_ptr<ALCcontext, ContextDestroyer> context(
        alcCreateContext(device.get(), attributes));
    if (!context || !alcMakeContextCurrent(context.get())) {
        log.write("sound: the output device gave no context; playing silently");
        return makeSilentSoundDevice();
    }
    return std::make_unique<OpenAlSoundDevice>(std::move(device), std::move(context), settings,
                                               log);
}

}  // namespace qv
