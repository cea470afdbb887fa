#pragma once
// What a sound back end plays: each frame the runtime's audio model hands over every audio
// source as a voice, plus the listener and the global volume, and the device makes its own
// sources match. The device keeps no game state of its own; sources that are no longer
// handed over stop. Shared by the desktop (its own mixer over SDL2's audio) and web
// (emscripten's OpenAL) builds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace qv {

class Log;

struct SoundVoice {
    uint32_t id = 0;  // stable for as long as the audio source lives
    std::string clip;
    bool playing = false;
    // Bumped by each play or play-once of the source: a new value restarts the clip from its
    // start even if it was still playing, the way a repeated one-shot must.
    uint32_t startCount = 0;
    bool loop = false;
    float volume = 1;
    float pitch = 1;  // playback rate; kept above a small positive floor
    Vec3 position;
    float spatialBlend = 0;   // 0: heard as if at the listener, 1: fully placed in the world
    float minDistance = 1;    // full volume up to here ...
    float maxDistance = 500;  // ... falling off until here, and no further
};

struct SoundListener {
    Vec3 position;
    Vec3 forward = Vec3::forward();
    Vec3 up = Vec3::up();
};

struct SoundFrame {
    std::vector<SoundVoice> voices;
    SoundListener listener;
    float globalVolume = 1;
};

// The most voices a device sounds at once; a voice beyond them stays silent (one log line).
// A level holds about forty sources, most of them cues that never overlap (the pickups, the
// spoken lines, the result screens' coin counters), and a race sounds a handful at a time; the
// rest is room for bursts of one-shots and the crash sounds a collision leaves behind.
constexpr int kMaxSoundVoices = 64;

struct SoundSettings {
    std::string clipFolder;  // <clip name>.ogg or .wav files; synthesised clips are made instead
    std::string deviceName;  // as SDL (desktop) or OpenAL (web) names it; empty: the default
    bool makeClipsOnWorker = true;  // false where there are no threads: a clip per frame instead
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // False for the silent device that stands in when no output could be opened.
    virtual bool hasOutput() const = 0;

    // Loads a clip now rather than on its first use. False (and one log line per clip) when
    // the file is missing or unreadable; a voice of that clip then stays silent.
    virtual bool preload(const std::string& clip) = 0;

    virtual void update(const SoundFrame& frame) = 0;

    // Whether the device is sounding this voice now: a one-shot stops by itself at its end.
    virtual bool isSounding(uint32_t voiceId) const = 0;

    // How far into its clip the voice is, in seconds of the clip; 0 when not sounding.
    virtual double playbackSeconds(uint32_t voiceId) const = 0;
};

// The chosen output (SDL's audio device of that name on the desktop, OpenAL's on the web; the
// system's default when unnamed); when none can be opened, a silent device and one log line.
std::unique_ptr<SoundDevice> openSoundDevice(const SoundSettings& settings, Log& log);

std::unique_ptr<SoundDevice> makeSilentSoundDevice();

// Where a voice is heard relative to the listener, in the listener's own axes (+x right,
// +y up, -z ahead, as OpenAL has them): the blend pulls it from the listener's head to its
// place in the world.
Vec3 listenerSpacePosition(const SoundVoice& voice, const SoundListener& listener);

}  // namespace qv
