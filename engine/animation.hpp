#pragma once
// Keyframed clips and the component that plays them.
//
// A clip is data: tracks of the local position and local rotation of the animated object or of
// an object found from it by a relative path ("Body/Wheel", ".." for the parent), and tracks of
// schema fields of a component there ("Body:LaneChanger.LaneChangingSpeed"). Float fields and
// positions interpolate linearly, rotations (Euler degrees) per axis the shorter way round; int
// and bool fields step to the value of the last key reached.
//
// Animation plays clips in scaled time and applies their pose "after each frame". Components
// read positions in "each frame", and the order of components within a step is not fixed;
// sampling in the later phase means every one of them sees the same pose (the previous frame's),
// and a value an animation drives ends the frame as the clip says, whoever else wrote it.
//
// The component's enabled flag is its switch: while disabled nothing advances or is applied, and
// enabling it again carries on where it stopped (or starts the default clip, if none plays).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace qv {

class GameObject;
struct FieldDesc;

enum class WrapMode : uint8_t {
    Once,  // stops at the end, holding the last frame
    Loop,
};

struct Vec3Key {
    float time = 0;
    Vec3 value;
};

struct FloatKey {
    float time = 0;
    float value = 0;
};

// "path:Component.field", or "Component.field" for the animated object itself.
struct FieldRef {
    std::string path;
    std::string component;
    std::string field;
    static FieldRef parse(std::string_view text);  // empty component and field when malformed
};

struct TransformTrack {
    std::string path;  // empty: the animated object itself
    std::vector<Vec3Key> keys;
};

struct FieldTrack {
    FieldRef target;
    std::vector<FloatKey> keys;  // bool fields read a key as true when it is not 0
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; 0 means up to the last key
    WrapMode wrap = WrapMode::Once;
    std::vector<TransformTrack> positions;  // local position
    std::vector<TransformTrack> rotations;  // local Euler angles, degrees
    std::vector<FieldTrack> fields;

    float duration() const;
    AnimationClip& position(std::string path, std::vector<Vec3Key> keys);
    AnimationClip& rotation(std::string path, std::vector<Vec3Key> keys);
    AnimationClip& field(std::string_view target, std::vector<FloatKey> keys);
};

// Keys in time order; before the first key its value holds, after the last key the last one.
Vec3 sampleLinear(const std::vector<Vec3Key>& keys, float time);
Vec3 sampleAngles(const std::vector<Vec3Key>& keys, float time);
float sampleLinear(const std::vector<FloatKey>& keys, float time);
float sampleStep(const std::vector<FloatKey>& keys, float time);

struct AnimationState {
    float time = 0;   // seconds into the clip
    float speed = 1;  // playback speed; kept from one play to the next
    bool playing = false;
};

class Animation : public ComponentOf<Animation> {
public:
    static constexpr std::string_view kTypeName = "Animation";
    static void describe(SchemaBuilder<Animation>& b);

    std::string defaultClip;  // the first clip added, unless set
    bool playAutomatically = true;

    void addClip(AnimationClip clip);  // replaces a clip of the same name
    const AnimationClip* clip(std::string_view name) const;
    std::vector<std::string> clipNames() const;
    AnimationState* state(std::string_view name);  // valid until the next addClip
    const AnimationState* state(std::string_view name) const;

    // Playing a clip starts it from its beginning and stops every other clip; its first frame
    // shows at time 0, and it advances from the next frame on.
    void play();  // the default clip
    void play(const std::string& name);
    // Blends from the pose held now (a clip still playing keeps moving under the blend) to the
    // clip, which starts from its beginning; after `seconds` of scaled time the pose is the
    // clip's own.
    void crossFade(const std::string& name, float seconds);
    void stop();  // every clip; poses stay where they are
    void setSpeed(std::string_view name, float speed);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    std::string playingClip() const;  // the clip played or faded to last; empty when none plays

    void onEnable() override;
    void afterFrame() override;

private:
    enum class Channel : uint8_t { Position, Rotation, Float, Int, Bool };
    struct Target {
        Channel channel = Channel::Position;
        Handle<GameObject> object;
        Handle<Component> component;
        const FieldDesc* field = nullptr;
        bool operator==(const Target& o) const;
    };
    struct Binding {
        Target target;
        size_t track = 0;
    };
    struct PoseValue {
        Target target;
        Vec3 position;
        Quat rotation;
        float number = 0;
    };
    using Pose = std::vector<PoseValue>;
    struct Entry {
        AnimationClip clip;
        AnimationState state;
        std::vector<Binding> bindings;
        bool fresh = false;     // started since the last sampling: shows time 0 first
        bool reported = false;  // its missing targets have been logged once
    };

    int indexOf(std::string_view name) const;
    void start(int index);
    void ensureBound();
    void bind(Entry& e);
    GameObject* resolve(std::string_view path) const;
    void addBinding(Entry& e, Channel channel, const std::string& path, size_t track);
    void addFieldBinding(Entry& e, const FieldTrack& t, size_t track);
    void step(AnimationState& s, float duration, WrapMode wrap, float dt) const;
    Pose sample(const Entry& e) const;
    Pose current(const Entry& e) const;
    Pose fadeSource() const;
    void applyBlend(const Pose& from, const Pose& to, float weight);
    void apply(const PoseValue& v) const;
    void stepFade(const Entry& to, float dt, float own);
    void endFade();

    std::vector<Entry> entries_;
    Handle<GameObject> boundFor_;
    int current_ = -1;
    int fadingFrom_ = -1;  // a clip still playing under the blend, or -1
    bool fading_ = false;
    float fadeLength_ = 0;
    float fadeTime_ = 0;
    Pose snapshot_;  // the pose held when the fade began
};

}  // namespace qv
