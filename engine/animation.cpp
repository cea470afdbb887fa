/*
 * Plays keyframe clips on an object and the objects around it. A clip's tracks are sorted when it
 * is added and bound to objects and component fields when it starts; from then on afterFrame moves
 * the time on, samples the bound tracks into a pose and writes that pose out. One clip is current
 * at a time, with at most one more moving beneath it during a cross-fade. Both are held as indices
 * into `entries_`, where clips are appended or replaced in place, so the indices stay good when
 * clips are added.
 */
#include "engine/animation.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object.hpp"
#include "engine/runtime.hpp"

namespace qv {

namespace {

template <class Key>
void sortKeys(std::vector<Key>& keys) {
    // Stable, so two keys at the same time keep the order they were given in. That makes a jump:
    // values run up to the first of the pair, and from that time on the second one counts.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The keys either side of `time` and how far between them it lies.
template <class Key>
struct Bracket {
    // Both point into the caller's key list, so a bracket is only good while that list is
    // unchanged.
    const Key* a;
    const Key* b;
    // 0 on `a`, 1 on `b`.
    float t;
};

// Needs sorted keys and at least one of them; the samplers test for empty tracks first. With keys
// at 0, 1 and 3, time 1.5 finds 3 as the first later key, so `a` is the key at 1, `b` the key at 3
// and t = 0.5 / 2 = 0.25.
template <class Key>
Bracket<Key> bracket(const std::vector<Key>& keys, float time) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& k) { return t < k.time; });
    // Outside the keys there is no extrapolation: the first value holds before them and the last
    // one from the final key on.
    if (after == keys.begin()) return {&keys.front(), &keys.front(), 0};
    if (after == keys.end()) return {&keys.back(), &keys.back(), 0};
    const Key* a = &*(after - 1);
    const Key* b = &*after;
    const float span = b->time - a->time;
    return {a, b, span > 0 ? (time - a->time) / span : 1.0f};
}

// Reads only the last key, which is the latest only once the keys are sorted. An empty track
// leaves `end` as it was.
template <class Key>
float lastKeyTime(const std::vector<Key>& keys, float end) {
    return keys.empty() ? end : std::max(end, keys.back().time);
}

}  // namespace

// ---------------------------------------------------------------- clips

FieldRef FieldRef::parse(std::string_view text) {
    // "..:PlayerCarAI.lockTheLine" becomes path "..", component "PlayerCarAI" and field
    // "lockTheLine". The path has to be cut off first, because its own dots would otherwise be
    // taken for the one between component and field. Without a colon the path stays empty, which
    // means the player's own object.
    FieldRef r;
    const size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        r.path = std::string(text.substr(0, colon));
        text = text.substr(colon + 1);
    }
    const size_t dot = text.find('.');
    // A missing, leading or trailing dot leaves component and field empty but keeps the path.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
        return {r.path, {}, {}};
    r.component = std::string(text.substr(0, dot));
    r.field = std::string(text.substr(dot + 1));
    return r;
}

float AnimationClip::duration() const {
    // A set length wins even over later keys. Otherwise the latest key of the tracks counts:
    // tracks ending at 1.5 and 2 give 2, and a clip without keys gives 0.
    if (length > 0) return length;
    float end = 0;
    for (const auto& t : positions) end = lastKeyTime(t.keys, end);
    for (const auto& t : rotations) end = lastKeyTime(t.keys, end);
    for (const auto& t : fields) end = lastKeyTime(t.keys, end);
    return end;
}

// The builders return the clip so that calls can be chained. Keys are stored as given and sorted
// only by addClip.
AnimationClip& AnimationClip::position(std::string path, std::vector<Vec3Key> keys) {
    positions.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<Vec3Key> keys) {
    rotations.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::field(std::string_view target, std::vector<FloatKey> keys) {
    fields.push_back({FieldRef::parse(target), std::move(keys)});
    return *this;
}

Vec3 sampleLinear(const std::vector<Vec3Key>& keys, float time) {
    // An empty track has no bracket to look for, so it gives zero.
    if (keys.empty()) return {};
    const auto k = bracket(keys, time);
    return lerp(k.a->value, k.b->value, k.t);
}

Vec3 sampleAngles(const std::vector<Vec3Key>& keys, float time) {
    if (keys.empty()) return {};
    const auto k = bracket(keys, time);
    return lerpAngles(k.a->value, k.b->value, k.t);
}

float sampleLinear(const std::vector<FloatKey>& keys, float time) {
    if (keys.empty()) return 0;
    const auto k = bracket(keys, time);
    return lerp(k.a->value, k.b->value, k.t);
}

// For ints and bools, which have no values in between: the earlier key holds until the next one is
// reached. Keys of 1 at time 0 and 5 at time 2 give 1 at 1.9 and 5 from 2 on.
float sampleStep(const std::vector<FloatKey>& keys, float time) {
    if (keys.empty()) return 0;
    const auto k = bracket(keys, time);
    return k.t >= 1 ? k.b->value : k.a->value;
}

// ---------------------------------------------------------------- the player: clips and state

void Animation::describe(SchemaBuilder<Animation>& b) {
    // The casts choose between the overloads of play: "Play" starts the default clip, "PlayClip"
    // takes a name.
    b.field("defaultClip", &Animation::defaultClip)
        .field("playAutomatically", &Animation::playAutomatically)
        .readOnly("playingClip", "string",
                  [](const Animation& a) { return Value(a.playingClip()); })
        .readOnly("clips", "list<string>",
                  [](const Animation& a) {
                      ValueList names;
                      for (auto& n : a.clipNames()) names.emplace_back(std::move(n));
                      return Value(std::move(names));
                  })
        .op("Play", static_cast<void (Animation::*)()>(&Animation::play))
        .op("PlayClip", static_cast<void (Animation::*)(const std::string&)>(&Animation::play))
        .op("Stop", &Animation::stop);
}

// Tells whether two clips drive the same thing, so that a fade can pair their values. Track
// numbers are left out on purpose: the same object may be track 0 in one clip and track 3 in the
// other.
bool Animation::Target::operator==(const Target& o) const {
    return channel == o.channel && object == o.object && component == o.component &&
           field == o.field;
}

int Animation::indexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].clip.name == name) return static_cast<int>(i);
    return -1;
}

void Animation::addClip(AnimationClip clip) {
    // bracket and lastKeyTime rely on this order.
    for (auto& t : clip.positions) sortKeys(t.keys);
    for (auto& t : clip.rotations) sortKeys(t.keys);
    for (auto& t : clip.fields) sortKeys(t.keys);
    if (defaultClip.empty()) defaultClip = clip.name;
    // Looked up before the clip is moved from, since the move may empty its name.
    const int at = indexOf(clip.name);
    Entry e;
    e.clip = std::move(clip);
    if (at < 0) {
        entries_.push_back(std::move(e));
        return;
    }
    // A replaced clip keeps the speed set for it, but not its time or its playing state.
    e.state.speed = entries_[static_cast<size_t>(at)].state.speed;
    // The old entry's bindings hold track numbers of the old clip, so a clip in use is stopped
    // before it is swapped. This ends the whole player, fade included.
    if (at == current_ || at == fadingFrom_) stop();
    entries_[static_cast<size_t>(at)] = std::move(e);
}

// The pointer leads into `entries_`, as do those from state(): a later addClip may move the
// entries or overwrite this one, so look it up again instead of keeping it.
const AnimationClip* Animation::clip(std::string_view name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].clip;
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.clip.name);
    return names;
}

AnimationState* Animation::state(std::string_view name) {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].state;
}

const AnimationState* Animation::state(std::string_view name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].state;
}

void Animation::setSpeed(std::string_view name, float speed) {
    if (AnimationState* s = state(name)) s->speed = speed;
}

// Also true for the clip fading out, whereas playingClip names only the current one.
bool Animation::isPlaying() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.state.playing; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->playing;
}

// A clip that ran out stays current but no longer plays, so the name is empty then too.
std::string Animation::playingClip() const {
    return current_ >= 0 && entries_[static_cast<size_t>(current_)].state.playing
               ? entries_[static_cast<size_t>(current_)].clip.name
               : std::string();
}

// ---------------------------------------------------------------- the player: control

void Animation::play() {
    play(defaultClip);
}

void Animation::play(const std::string& name) {
    const int i = indexOf(name.empty() ? defaultClip : name);
    // An unknown name is logged and changes nothing: the return comes before stop(), so a running
    // clip goes on.
    if (i < 0) {
        runtime().log.write("Animation on \"" + object().path() + "\": no clip \"" + name + "\"");
        return;
    }
    // Rewinds every clip and drops any fade, so the new clip takes over without a blend.
    stop();
    start(i);
}

void Animation::crossFade(const std::string& name, float seconds) {
    const int i = indexOf(name);
    // play() does the logging for an unknown name. An empty name also ends up there and starts the
    // default clip without a fade.
    if (i < 0 || seconds <= 0) {
        play(name);
        return;
    }
    // A fade already under way has no single clip to keep moving: its blend is frozen instead.
    const bool keepOld = !fading_ && current_ >= 0 && current_ != i &&
                         entries_[static_cast<size_t>(current_)].state.playing;
    // The clip that goes on moving beneath the fade, or -1 when nothing plays, the same clip is
    // restarted or a fade was already under way.
    const int old = keepOld ? current_ : -1;
    for (size_t k = 0; k < entries_.size(); ++k)
        if (static_cast<int>(k) != old) entries_[k].state.playing = false;
    // Must come before the lines below: it fills the bindings that current() reads, and its
    // ensureBound may end a fade, which would wipe the fields set here.
    start(i);
    // Holds only what the new clip drives. After an interrupted fade, targets that only the
    // earlier clips drove simply keep their last written value.
    snapshot_ = current(entries_[static_cast<size_t>(i)]);
    fadingFrom_ = old;
    fading_ = true;
    fadeLength_ = seconds;
    fadeTime_ = 0;
}

// Rewinds the clips but writes nothing to their targets, which stay in the pose last applied.
void Animation::stop() {
    for (Entry& e : entries_) {
        e.state.playing = false;
        e.state.time = 0;
    }
    endFade();
    current_ = -1;
}

void Animation::start(int index) {
    ensureBound();
    Entry& e = entries_[static_cast<size_t>(index)];
    // Bound anew at each start, so objects that were added or replaced since the last time are
    // found.
    bind(e);
    e.state.time = e.state.speed < 0 ? e.clip.duration() : 0;
    e.state.playing = true;
    e.fresh = true;
    current_ = index;
}

// Leaves the current clip running alone, at full weight from the next pose written.
void Animation::endFade() {
    if (fadingFrom_ >= 0 && fadingFrom_ != current_) {
        AnimationState& s = entries_[static_cast<size_t>(fadingFrom_)].state;
        s.playing = false;
        s.time = 0;
    }
    fading_ = false;
    fadingFrom_ = -1;
    snapshot_.clear();
}

void Animation::onEnable() {
    // A clip still playing is not restarted. The lookup keeps play() from logging on a player that
    // has no default clip.
    if (playAutomatically && !isPlaying() && indexOf(defaultClip) >= 0) play(defaultClip);
}

// ---------------------------------------------------------------- binding tracks to targets

GameObject* Animation::resolve(std::string_view path) const {
    // Walks the path part by part: ".." goes to the parent, "." stays, anything else names a
    // child, and an empty path is this object. "../Wheel" is thus a sibling called "Wheel". The
    // first missing step ends the walk with null.
    GameObject* at = &object();
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        at = part == ".." ? at->parent() : part == "." ? at : at->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Bindings point at objects; a copy of this component (an instantiated prefab) must find its
// own copies of them.
void Animation::ensureBound() {
    if (boundFor_.get() == &object()) return;
    boundFor_ = &object();
    // The snapshot of a copied fade still points at the original's objects. Without it the copy's
    // current clip goes on unblended.
    endFade();
    for (Entry& e : entries_) bind(e);
}

void Animation::bind(Entry& e) {
    e.bindings.clear();
    for (size_t i = 0; i < e.clip.positions.size(); ++i)
        addBinding(e, Channel::Position, e.clip.positions[i].path, i);
    for (size_t i = 0; i < e.clip.rotations.size(); ++i)
        addBinding(e, Channel::Rotation, e.clip.rotations[i].path, i);
    for (size_t i = 0; i < e.clip.fields.size(); ++i) addFieldBinding(e, e.clip.fields[i], i);
    // start() binds each time, so this keeps a missing target from being logged more than once per
    // added clip.
    e.reported = true;
}

// A track without its object is left out, and the rest of the clip still plays.
void Animation::addBinding(Entry& e, Channel channel, const std::string& path, size_t track) {
    if (GameObject* o = resolve(path)) {
        Binding b;
        b.target.channel = channel;
        b.target.object = o;
        b.track = track;
        e.bindings.push_back(b);
    } else if (!e.reported) {
        runtime().log.write("Animation clip \"" + e.clip.name + "\" on \"" + object().path() +
                            "\": no object \"" + path + "\"");
    }
}

void Animation::addFieldBinding(Entry& e, const FieldTrack& t, size_t track) {
    GameObject* o = resolve(t.target.path);
    Component* c = o ? o->component(t.target.component) : nullptr;
    // Each lookup passes a null on, so a missing object, component or field all end in the same
    // log line.
    const FieldDesc* f = c ? c->schema().field(t.target.field) : nullptr;
    const bool settable =
        f && f->set && (f->type == "float" || f->type == "int" || f->type == "bool");
    if (!settable) {
        if (!e.reported)
            runtime().log.write("Animation clip \"" + e.clip.name + "\" on \"" + object().path() +
                                "\": no float, int or bool field \"" + t.target.path + ":" +
                                t.target.component + "." + t.target.field + "\"");
        return;
    }
    Binding b;
    // The channel decides how the track is sampled and blended: floats glide, ints and bools step.
    b.target.channel = f->type == "float" ? Channel::Float
                       : f->type == "int" ? Channel::Int
                                          : Channel::Bool;
    b.target.object = o;
    b.target.component = c;
    b.target.field = f;
    b.track = track;
    e.bindings.push_back(b);
}

// ---------------------------------------------------------------- sampling

void Animation::step(AnimationState& s, float duration, WrapMode wrap, float dt) const {
    s.time += dt * s.speed;
    // A looping clip does not end by itself. With no duration there is nothing to wrap around, so
    // it is left to the tests below.
    if (wrap == WrapMode::Loop && duration > 0) {
        s.time = repeat(s.time, duration);
    } else if (s.time >= duration) {
        // The time stays on the end, so the frame that stops the clip still shows its last pose.
        // At 1.95 of 2 seconds, a step of 0.1 gives 2.05 and is cut to 2.
        s.time = duration;
        s.playing = false;
    } else if (s.time <= 0 && s.speed < 0) {
        s.time = 0;
        s.playing = false;
    }
}

// Reads the clip at its present time whether or not it still plays. Each value fills only the
// member its channel uses, and `track` counts within the list of that channel's kind.
Animation::Pose Animation::sample(const Entry& e) const {
    Pose pose;
    pose.reserve(e.bindings.size());
    const float t = e.state.time;
    for (const Binding& b : e.bindings) {
        PoseValue v;
        v.target = b.target;
        switch (b.target.channel) {
            case Channel::Position:
                v.position = sampleLinear(e.clip.positions[b.track].keys, t);
                break;
            case Channel::Rotation:
                v.rotation = Quat::euler(sampleAngles(e.clip.rotations[b.track].keys, t));
                break;
            case Channel::Float:
                v.number = sampleLinear(e.clip.fields[b.track].keys, t);
                break;
            case Channel::Int:
            case Channel::Bool:
                v.number = sampleStep(e.clip.fields[b.track].keys, t);
                break;
        }
        pose.push_back(v);
    }
    return pose;
}

// What the targets of a clip hold right now.
Animation::Pose Animation::current(const Entry& e) const {
    Pose pose;
    for (const Binding& b : e.bindings) {
        const GameObject* o = b.target.object.get();
        // Objects destroyed since the binding are skipped.
        if (!o) continue;
        PoseValue v;
        v.target = b.target;
        v.position = o->transform().localPosition();
        v.rotation = o->transform().localRotation();
        if (const Component* c = b.target.component.get()) {
            double d = 0;
            // The field is set wherever a component is: addFieldBinding fills both together.
            valueToNumber(b.target.field->get(*c), d);
            v.number = static_cast<float>(d);
        }
        pose.push_back(v);
    }
    return pose;
}

// The pose a fade starts from: the snapshot, moved on by the clip still playing underneath.
Animation::Pose Animation::fadeSource() const {
    Pose from = snapshot_;
    if (fadingFrom_ < 0) return from;
    for (const PoseValue& v : sample(entries_[static_cast<size_t>(fadingFrom_)])) {
        auto it = std::find_if(from.begin(), from.end(),
                               [&](const PoseValue& f) { return f.target == v.target; });
        // The moving clip's value replaces the snapshot's for a target both hold. One it alone
        // drives is added, and applyBlend then writes it unblended.
        if (it == from.end())
            from.push_back(v);
        else
            *it = v;
    }
    return from;
}

// `w` is the share of `to`. An empty `from` makes this a plain write of `to`.
void Animation::applyBlend(const Pose& from, const Pose& to, float w) {
    for (const PoseValue& f : from) {
        const auto it = std::find_if(to.begin(), to.end(),
                                     [&](const PoseValue& t) { return t.target == f.target; });
        if (it == to.end()) apply(f);  // only the clip fading out drives it
    }
    for (PoseValue v : to) {
        const auto it = std::find_if(from.begin(), from.end(),
                                     [&](const PoseValue& f) { return f.target == v.target; });
        // Without a partner in `from`, a value is written in full at once. With one, a position of
        // 10 going to 20 stands at 12.5 when w is 0.25.
        if (it != from.end()) {
            v.position = lerp(it->position, v.position, w);
            v.rotation = slerp(it->rotation, v.rotation, w);
            // Ints and bools switch over halfway: in a fade of 2 seconds the old value holds for
            // the first second, then the new one.
            const bool steps =
                v.target.channel == Channel::Int || v.target.channel == Channel::Bool;
            v.number = steps ? (w < 0.5f ? it->number : v.number) : lerp(it->number, v.number, w);
        }
        apply(v);
    }
}

void Animation::apply(const PoseValue& v) const {
    GameObject* o = v.target.object.get();
    if (!o) return;
    switch (v.target.channel) {
        case Channel::Position:
            o->transform().setLocalPosition(v.position);
            return;
        case Channel::Rotation:
            o->transform().setLocalRotation(v.rotation);
            return;
        default:
            break;
    }
    Component* c = v.target.component.get();
    if (!c) return;
    // The setter gets a value of the field's own type: an int is rounded to the nearest, so 2.6
    // becomes 3, and for a bool anything but 0 is true.
    const Value value = v.target.channel == Channel::Float ? Value(v.number)
                        : v.target.channel == Channel::Int
                            ? Value(static_cast<int>(std::lround(v.number)))
                            : Value(v.number != 0);
    v.target.field->set(*c, value);
}

void Animation::stepFade(const Entry& to, float dt, float own) {
    if (fadingFrom_ >= 0) {
        Entry& old = entries_[static_cast<size_t>(fadingFrom_)];
        // Once the old clip has run out it is no longer stepped, but fadeSource goes on sampling
        // its last pose until the fade ends.
        if (old.state.playing) step(old.state, old.clip.duration(), old.clip.wrap, dt);
    }
    // `own` is 0 on the new clip's first frame, so the fade opens on the old pose alone, while the
    // clip underneath already moves by the full `dt`.
    fadeTime_ += own;
    // A clip shorter than its fade ends on its own pose all the same.
    if (fadeTime_ >= fadeLength_ || !to.state.playing) endFade();
}

void Animation::afterFrame() {
    if (current_ < 0) return;
    Entry& to = entries_[static_cast<size_t>(current_)];
    // A finished clip writes nothing more, which leaves its targets free for other code.
    if (!to.state.playing) return;
    ensureBound();
    const float dt = runtime().time.deltaTime();
    // The first frame after a start steps by 0, so the starting pose is shown before time runs.
    // Otherwise a frame of 0.1 seconds would skip straight to 0.1.
    const float own = std::exchange(to.fresh, false) ? 0.0f : dt;
    step(to.state, to.clip.duration(), to.clip.wrap, own);
    if (fading_) stepFade(to, dt, own);
    // Asked again because stepFade may just have ended the fade; the new clip is then written
    // alone in the same frame. The division is sound, as crossFade starts no fade of zero or
    // negative length.
    if (fading_)
        applyBlend(fadeSource(), sample(to), fadeTime_ / fadeLength_);
    else
        applyBlend({}, sample(to), 1);
}

}  // namespace qv
