#pragma once
// The audio model: clips known by name, sources that play them, listeners, the global volume,
// and a record of every sound started, so tests can tell what a player would hear. A back end
// reads playingSources() each frame and plays what it finds; it never decides what plays.
//
// Playback runs on real time, like a sound card: a pause (time scale 0) or slow motion does not
// hold a sound back; game code that wants that stops the source or sets its pitch. A clip of
// length L at pitch p lasts L / |p| real seconds, counted from the frame after the one that
// started it, so a sound started in any step of a frame gets the same length.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/enum_field.hpp"
#include "engine/math.hpp"

namespace qv {

class Runtime;
class AudioListener;

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
};

// One sound that started: what a player would have heard begin, and whether they could.
// `volume` is the source's volume times the one-shot scale, before the global volume.
struct SoundRecord {
    uint64_t frame = 0;
    std::string path;  // the source's object
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool oneShot = false;
    bool audible = false;  // a listener was on, the global volume above 0, the source unmuted
};

class AudioMixerState {
public:
    float volume = 1;     // multiplies every sound; 0 silences the game
    size_t keep = 10000;  // started sounds remembered, newest last

    void addClip(std::string name, float lengthSeconds);  // replaces a clip of the same name
    const AudioClip* clip(std::string_view name) const;
    const std::deque<SoundRecord>& started() const { return started_; }
    void clearStarted() { started_.clear(); }
    AudioListener* listener() const;  // the first active and enabled listener, if any

private:
    friend class AudioSource;
    friend class AudioListener;
    void note(SoundRecord r);

    std::vector<AudioClip> clips_;
    std::deque<SoundRecord> started_;
    std::vector<Handle<AudioListener>> listeners_;
};

AudioMixerState& audio(Runtime& rt);

class AudioListener : public ComponentOf<AudioListener> {
public:
    static constexpr std::string_view kTypeName = "AudioListener";
    static void describe(SchemaBuilder<AudioListener>&) {}

    void onEnable() override;
    void onDisable() override;
};

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
std::span<const std::string_view> enumNames(AudioRolloffMode);
template <>
struct FieldTraits<AudioRolloffMode> : EnumField<AudioRolloffMode> {
    static std::string typeName() { return "AudioRolloffMode"; }
};

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    static void describe(SchemaBuilder<AudioSource>& b);

    std::string clip;
    bool playOnAwake = true;  // starts `clip` each time the source becomes active and enabled
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float spatialBlend = 0;  // 0 flat, 1 fully positioned in the world
    float spread = 0;        // degrees
    float minDistance = 1;
    float maxDistance = 500;
    bool mute = false;

    // A sound this source is playing: the main clip (from play) or a one-shot on top of it.
    struct Voice {
        std::string clip;
        float length = 0;
        float at = 0;  // playhead, seconds into the clip
        float volumeScale = 1;
        bool oneShot = false;
        uint64_t startFrame = 0;
    };

    void play();  // (re)starts `clip` from its beginning
    void playOneShot(const std::string& clipName, float volumeScale = 1);  // alongside the rest
    void stop();  // the main clip and every one-shot
    bool isPlaying() const { return !voices_.empty(); }  // the main clip or any one-shot
    float time() const;      // playhead of the main clip, 0 when it is not playing
    bool isAudible() const;  // playing and heard: listener on, volumes above 0, not muted
    const std::vector<Voice>& voices() const { return voices_; }

    // Gain from distance to the listener, blended by spatialBlend. Logarithmic falls as
    // minDistance / distance, Linear reaches 0 at maxDistance; Custom is treated as Linear.
    float attenuation(float distance) const;

    void onCreate() override { voices_.clear(); }  // a copy of a playing source starts silent
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void playOneShotNamed(std::string clipName);  // the schema operation, at full volume
    void start(const std::string& clipName, float volumeScale, bool oneShot);
    bool heard(float volumeScale) const;

    std::vector<Voice> voices_;
};

// Every source with something playing, for the back end to mix this frame.
std::vector<AudioSource*> playingSources(Runtime& rt);

}  // namespace qv
