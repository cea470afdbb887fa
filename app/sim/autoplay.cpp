#include "app/sim/autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

namespace {
constexpr int kGestureFrames = 5;  // a scripted swipe: down, three moves, up
constexpr int kPauseFrames = 30;   // between two gestures, so each one is read on its own
constexpr int kLaneHoldMin = 90;   // frames in a lane before the next change
constexpr int kLaneHoldMax = 240;

constexpr std::string_view kTags[] = {"LandMine", "CashPickUp", "FuelPickUp", "HealthPickUp",
                                      "Opponent", "Star",       "CheckPoint"};
constexpr size_t kTagCount = std::size(kTags);
// The entries of `kTags` that readRoad looks through.
constexpr size_t kLandMine = 0, kCashPickUp = 1, kFuelPickUp = 2, kHealthPickUp = 3;
// And the one rivals looks through.
constexpr size_t kOpponent = 4;

}  // namespace

// What holds while no object is made, taken out or given another parent (objects get their
// names and tags when they are made): the objects with the tags the driver reads, and the
// paths that lead nowhere. A lookup that finds nothing walks every object of both scenes.
struct AutoPlayer::Memo {
    const Scene* scenes[2] = {nullptr, nullptr};
    uint64_t changes[2] = {0, 0};
    uint64_t switches = 0;
    std::vector<GameObject*> tagged[kTagCount];  // active or not, in the runtime's order
    // Beside each of them, where the road ahead last placed it: its position, read again only
    // once its pose may have moved, and the waypoint and lane it is near, worked out again
    // only for another stretch or another position.
    struct Placed {
        uint64_t version = 0;  // of its transform when `at` was read; 0: never read
        Vec3 at;
        uint64_t stretch = 0;  // the stretch's `made` when `waypoint` was found; 0: never
        int waypoint = -1;     // in the stretch; -1: near none
        int lane = 0;
    };
    std::vector<Placed> placed[kTagCount];
    // Beside each opponent, its AI once found: null until then or once it has gone.
    std::vector<Handle<Component>> opponentAi;
    // The paths that lead nowhere, and those that lead to one object whatever is active:
    // each step of the way has no namesake to choose from (for a bare name, no object of both
    // scenes shares it). Paths are the driver's own literals, named by their address: a
    // literal's text never changes, so the same address is the same path.
    struct Known {
        const char* path;
        GameObject* object;  // null: nowhere
        // An object on its way out may change the answer (a destroy marks the whole subtree).
        bool holds() const { return !object || !object->destroyPending(); }
    };
    std::vector<Known> known;
    // The components found by type on an object, the first of that type: components are only
    // ever added after the others, so it stays the first until it goes. An object that goes
    // renews the memo.
    struct Part {
        const GameObject* object;
        const char* type;
        Handle<Component> component;
    };
    std::vector<Part> parts;
    // Where in `known` and `parts` the last answer for each of a few slots, picked by the
    // addresses asked with, was found (+1; 0: none yet): a look-up mostly ends there. Earlier
    // entries for the same question had already gone, and what has gone never comes back, so
    // the entry a slot names stays the first that answers until it goes too.
    static constexpr unsigned kAnswerBits = 8;
    uint32_t knownAt[1u << kAnswerBits] = {};
    uint32_t partAt[1u << kAnswerBits] = {};
    static size_t answerSlot(const void* a, const void* b = nullptr) {
        const uint64_t x = reinterpret_cast<uintptr_t>(a) ^ (reinterpret_cast<uintptr_t>(b) << 7);
        return static_cast<size_t>((x * 0x9E3779B97F4A7C15ull) >> (64 - kAnswerBits));
    }
    // The keys of the store the driver reads.
    struct Keys {
        StoreKey paused{"IS_PAUSED"}, completed{"RACE_COMPLETED"}, crashed{"CAR_CRASHED"},
            fuelEnded{"FUEL_ENDED"}, tutorial{"Showing_TUTORAIL"}, boosts{"BOOST_PICKUP_NUMBERS"},
            blur{"MOTION_BLUR"}, slow{"SLOW_EFFECT"}, startUp{"Playing_Start_Up_Animation"},
            stars{"Stars"}, checkPoints{"CheckPoints"};
    };
    Keys keys;
    // The fields read by name, found once in their class's schema: a schema and the names
    // the driver asks for never change, so these hold for good. Keyed by the name's address,
    // the driver's own literals.
    struct Field {
        const Schema* schema;
        const char* name;
        const FieldDesc* desc;
    };
    std::vector<Field> fields;
    // And the last one found for each of a few slots picked by the two addresses: a read
    // mostly ends there, without walking the list. The names are short literals packed side
    // by side, so the slot mixes every bit of both addresses.
    Field recent[1u << kAnswerBits] = {};
    std::vector<GameObject*> active[kTagCount];  // of one decision: room kept for the next
    // The stretch of the player's path ahead of the car that items are weighed against, kept
    // while the car is at the same waypoint and no waypoint's pose has moved on.
    struct Stretch {
        struct Point {
            const Transform* at;
            Vec3 position;
            Vec3 right;  // its sideways axis, read with the position
            uint64_t version;
        };
        struct Run {
            size_t from, to;
            Vec3 centre;
            float radius;
        };
        const GameObject* path = nullptr;
        uint64_t made = 0;  // counts the stretches made, so each is told from the one before
        int here = 0;
        size_t count = 0;
        std::vector<Point> ahead;
        // The stretch made before, while the next is made.
        std::vector<Point> before;
        Vec3 centre;  // and radius: a ball round the whole stretch
        float radius = 0;
        std::vector<Run> runs;  // and a ball round each run of a few waypoints

        bool holds(const GameObject* p, int h, size_t n) const {
            if (p != path || h != here || n != count) return false;
            for (const Point& point : ahead)
                if (point.at->version() != point.version) return false;
            return true;
        }
    };
    Stretch stretch;
    // What one decision has looked up so far, by path: room kept for the next.
    std::vector<std::pair<const char*, GameObject*>> found;

    bool holds(Runtime& rt) const {
        return switches == rt.sceneSwitches() && scenes[0] == &rt.scene() &&
               scenes[1] == &rt.persistentScene() && changes[0] == rt.scene().changes() &&
               changes[1] == rt.persistentScene().changes();
    }
    // Whether the object found at `path` is the only one the path can lead to, whichever of
    // its namesakes are active: the look-up prefers active objects only among namesakes.
    bool onlyOne(const GameObject& found, std::string_view path) const {
        if (path.find('/') == std::string_view::npos) {
            size_t named = 0;
            for (const Scene* scene : scenes)
                for (const auto& o : scene->objects()) named += o->name == path;
            return named == 1;
        }
        for (const GameObject* at = &found; at; at = at->parent()) {
            size_t named = 0;
            if (const GameObject* up = at->parent()) {
                for (const GameObject* sibling : up->children()) named += sibling->name == at->name;
            } else {
                for (const Scene* scene : scenes)
                    for (const GameObject* root : scene->roots()) named += root->name == at->name;
            }
            if (named != 1) return false;
        }
        return true;
    }
    void renew(Runtime& rt) {
        switches = rt.sceneSwitches();
        scenes[0] = &rt.scene();
        scenes[1] = &rt.persistentScene();
        changes[0] = rt.scene().changes();
        changes[1] = rt.persistentScene().changes();
        known.clear();
        parts.clear();
        std::fill(std::begin(knownAt), std::end(knownAt), 0u);
        std::fill(std::begin(partAt), std::end(partAt), 0u);
        stretch.path = nullptr;
        for (auto& list : tagged) list.clear();
        for (const Scene* scene : scenes)
            for (const auto& o : scene->objects()) {
                // Most objects are "Untagged": the first letter settles nearly all of them. The
                // letters pick the entry of `kTags` to compare with: kept in step with it.
                const std::string& t = o->tag;
                if (t.empty()) continue;
                size_t i = 0;
                switch (t[0]) {
                    case 'L':
                        i = 0;
                        break;
                    case 'C':
                        i = t.size() > 1 && t[1] == 'a' ? 1 : 6;
                        break;
                    case 'F':
                        i = 2;
                        break;
                    case 'H':
                        i = 3;
                        break;
                    case 'O':
                        i = 4;
                        break;
                    case 'S':
                        i = 5;
                        break;
                    default:
                        continue;
                }
                if (t == kTags[i]) tagged[i].push_back(o.get());
            }
        for (size_t i = 0; i < kTagCount; ++i) placed[i].assign(tagged[i].size(), Placed{});
        opponentAi.assign(tagged[kOpponent].size(), Handle<Component>());
    }
};

namespace {

// What one decision reads of the scene, each path and tag looked up once: nothing in the scene
// changes while the driver decides.
class Lookup {
public:
    // A look-up made while another decides (the tutorial's) starts the list afresh: its
    // entries hold for the same frame, so the other only looks a few up again.
    Lookup(Runtime& runtime, AutoPlayer::Memo* memo)
        : rt(runtime), memo_(memo), found_(memo ? memo->found : ownFound_) {
        if (memo_ && !memo_->holds(rt)) memo_->renew(rt);
        found_.clear();
    }
    Runtime& rt;

    // Each look-up below ends in its slot almost every time: that test stays small enough to
    // sit in its callers, and the rest is a call of its own.
    GameObject* find(const char* path) {
        if (memo_) {
            const uint32_t slot = memo_->knownAt[AutoPlayer::Memo::answerSlot(path)];
            if (slot) {
                const AutoPlayer::Memo::Known& k = memo_->known[slot - 1];
                if (k.path == path && k.holds()) return k.object;
            }
        }
        return findFurther(path);
    }
    [[gnu::noinline]] GameObject* findFurther(const char* path) {
        if (memo_) {
            uint32_t& slot = memo_->knownAt[AutoPlayer::Memo::answerSlot(path)];
            for (size_t i = 0; i < memo_->known.size(); ++i) {
                const AutoPlayer::Memo::Known& k = memo_->known[i];
                if (k.path == path && k.holds()) {
                    slot = static_cast<uint32_t>(i + 1);
                    return k.object;
                }
            }
        }
        for (const auto& [key, obj] : found_)
            if (key == path) return obj;
        GameObject* obj = rt.find(path);
        if (memo_ && (!obj || (!obj->destroyPending() && memo_->onlyOne(*obj, path)))) {
            memo_->known.push_back({path, obj});
            memo_->knownAt[AutoPlayer::Memo::answerSlot(path)] =
                static_cast<uint32_t>(memo_->known.size());
        }
        found_.emplace_back(path, obj);
        return obj;
    }
    // The first component of a type on an object, as GameObject::component finds it.
    Component* part(const GameObject& obj, const char* type) {
        if (!memo_) return obj.component(type);
        const uint32_t slot = memo_->partAt[AutoPlayer::Memo::answerSlot(&obj, type)];
        if (slot) {
            const AutoPlayer::Memo::Part& p = memo_->parts[slot - 1];
            if (p.object == &obj && p.type == type) {
                Component* c = p.component.get();
                if (c && !c->destroyPending()) return c;
            }
        }
        return partFurther(obj, type);
    }
    [[gnu::noinline]] Component* partFurther(const GameObject& obj, const char* type) {
        uint32_t& slot = memo_->partAt[AutoPlayer::Memo::answerSlot(&obj, type)];
        for (size_t i = 0; i < memo_->parts.size(); ++i) {
            const AutoPlayer::Memo::Part& p = memo_->parts[i];
            if (p.object == &obj && p.type == type) {
                Component* c = p.component.get();
                if (c && !c->destroyPending()) {
                    slot = static_cast<uint32_t>(i + 1);
                    return c;
                }
            }
        }
        Component* c = obj.component(type);
        if (c) {
            memo_->parts.push_back({&obj, type, Handle<Component>(c)});
            slot = static_cast<uint32_t>(memo_->parts.size());
        }
        return c;
    }
    // Where readRoad keeps its stretch: the memo's, or one of this decision's own.
    AutoPlayer::Memo::Stretch& stretch() { return memo_ ? memo_->stretch : ownStretch_; }
    AutoPlayer::Memo* memo() { return memo_; }
    // A value of the store, as a read by the key's name gives it.
    int32_t stored(StoreKey AutoPlayer::Memo::Keys::*key) {
        if (memo_) return rt.store.getInt(memo_->keys.*key);
        static const AutoPlayer::Memo::Keys names;  // read by name: a key's name never changes
        return rt.store.getInt((names.*key).name());
    }
    // A field by name, as Component::get reads it.
    Value read(const Component& c, const char* field) {
        if (!memo_) return c.get(field);
        const Schema* schema = &c.schema();
        const AutoPlayer::Memo::Field& slot =
            memo_->recent[AutoPlayer::Memo::answerSlot(schema, field)];
        if (slot.schema == schema && slot.name == field)
            return slot.desc ? slot.desc->get(c) : Value{};
        return readFurther(c, schema, field);
    }
    [[gnu::noinline]] Value readFurther(const Component& c, const Schema* schema,
                                        const char* field) {
        AutoPlayer::Memo::Field& slot = memo_->recent[AutoPlayer::Memo::answerSlot(schema, field)];
        for (const AutoPlayer::Memo::Field& f : memo_->fields)
            if (f.schema == schema && f.name == field) {
                slot = f;
                return f.desc ? f.desc->get(c) : Value{};
            }
        const FieldDesc* desc = schema->field(field);
        memo_->fields.push_back({schema, field, desc});
        slot = memo_->fields.back();
        return desc ? desc->get(c) : Value{};
    }
    // The active objects with a tag the driver reads, in the runtime's order: the current
    // scene's objects, then the surviving ones.
    const std::vector<GameObject*>& withTag(std::string_view tag) {
        const auto known = std::find(std::begin(kTags), std::end(kTags), tag);
        if (memo_ && known != std::end(kTags)) {
            const size_t i = static_cast<size_t>(known - std::begin(kTags));
            std::vector<GameObject*>& active = memo_->active[i];
            if (!gathered_[i]) {
                active.clear();
                for (GameObject* o : memo_->tagged[i])
                    if (o->activeInHierarchy()) active.push_back(o);
                gathered_[i] = true;
            }
            return active;
        }
        for (const auto& [key, all] : tagged_)
            if (key == tag) return all;
        return tagged_.emplace_back(tag, rt.findAllWithTag(tag)).second;
    }

private:
    AutoPlayer::Memo* memo_;
    std::vector<std::pair<const char*, GameObject*>> ownFound_;
    std::vector<std::pair<const char*, GameObject*>>& found_;
    AutoPlayer::Memo::Stretch ownStretch_;
    bool gathered_[kTagCount] = {};  // this decision's active list of that tag is in the memo
    // Stays put, and costs nothing to make for the decisions that never use it.
    std::list<std::pair<std::string_view, std::vector<GameObject*>>> tagged_;
};

Component* component(Lookup& rt, const char* path, const char* type) {
    GameObject* obj = rt.find(path);
    return obj ? rt.part(*obj, type) : nullptr;
}

bool flag(Lookup& rt, const Component* c, const char* field) {
    if (!c) return false;
    const Value v = rt.read(*c, field);
    const bool* b = v.as<bool>();
    return b && *b;
}

int number(Lookup& rt, const Component* c, const char* field) {
    double d = 0;
    return c && valueToNumber(rt.read(*c, field), d) ? static_cast<int>(d) : 0;
}

float fuelLevel(Lookup& rt) {
    GameObject* bar = rt.find("Canvas/PlayScreen/FuelBar");
    const Component* img = bar ? rt.part(*bar, "Image") : nullptr;
    double d = 1;
    return img && valueToNumber(rt.read(*img, "fillAmount"), d) ? static_cast<float>(d) : 1.0f;
}

// The game takes gestures: play runs, and nothing has ended the race.
bool acceptsInput(Lookup& rt) {
    using M = AutoPlayer::Memo::Keys;
    return rt.rt.time.timeScale() > 0 && rt.stored(&M::paused) == 0 &&
           rt.stored(&M::completed) == 0 && rt.stored(&M::crashed) == 0 &&
           rt.stored(&M::fuelEnded) == 0;
}

// The lanes a car body at lateral offset `x` overlaps: while an opponent changes lane its
// `MyLane` already names the new lane, but its body still covers part of the old one.
int crossedLanes(float x) {
    constexpr float kLane = 14;
    constexpr float kReach = 12;  // half the two cars' widths, and a little room
    int lanes = 0;
    for (int l = -1; l <= 1; ++l)
        if (std::fabs(x - kLane * static_cast<float>(l)) < kReach) lanes |= 1 << (l + 1);
    return lanes;
}

// The lanes the opponents still racing block: those from `kBehind` behind the player car to
// `kLookAhead` ahead of it along its heading, for a lane change (200 ahead is time enough for
// one; one slowing for a bend can be caught from behind), and a wider reach for changes that
// only chase a pickup. Ghosts and rushing cars are passed through or left alone.
using Rivals = AutoPlayer::Traffic;

Rivals rivals(Lookup& rt) {
    constexpr float kLookAhead = 200, kBehind = 60;
    constexpr float kNearAhead = 320, kNearBehind = 120;
    Rivals out;
    GameObject* body = rt.find("PlayerCar/CarLane");
    if (!body) return out;
    // Read once the first opponent needs them: a car whose lanes are blocked already adds
    // nothing to either reach (the narrow one lies inside the wide one), wherever it is.
    bool placed = false;
    Vec3 at, ahead;
    const auto count = [&](GameObject& o, const Component* ai) {
        if (!ai || !flag(rt, ai, "Once") || flag(rt, ai, "ck")) return;
        // While an opponent changes lane its `MyLane` already names the new lane, but its
        // body still covers part of the old one.
        int lanes = 0;
        const int lane = number(rt, ai, "MyLane");
        if (lane >= -1 && lane <= 1) lanes |= 1 << (lane + 1);
        lanes |= crossedLanes(o.transform().localPosition().x);
        if (!(lanes & ~out.blocked)) return;
        if (!placed) {
            at = body->transform().position();
            ahead = body->transform().forward();
            placed = true;
        }
        const float along = dot(o.transform().position() - at, ahead);
        if (!(along < -kBehind || along > kLookAhead)) out.blocked |= lanes;
        if (!(along < -kNearBehind || along > kNearAhead)) out.nearby |= lanes;
    };
    if (AutoPlayer::Memo* memo = rt.memo()) {
        // Each opponent's AI kept beside it, found again only once it goes.
        const std::vector<GameObject*>& all = memo->tagged[kOpponent];
        for (size_t j = 0; j < all.size(); ++j) {
            GameObject& o = *all[j];
            if (!o.activeInHierarchy()) continue;
            Handle<Component>& kept = memo->opponentAi[j];
            Component* ai = kept.get();
            if (!ai || ai->destroyPending()) {
                ai = rt.part(o, "Opponent_AI");
                kept = Handle<Component>(ai);
            }
            count(o, ai);
        }
    } else {
        for (GameObject* o : rt.withTag("Opponent")) count(*o, rt.part(*o, "Opponent_AI"));
    }
    return out;
}

// What lies on the road ahead, lane by lane, in waypoints ahead of the player car: items sit
// at a waypoint, shifted across the road along its sideways axis.
using RoadAhead = AutoPlayer::Road;

int laneAcross(Vec3 waypoint, Vec3 right, Vec3 at) {
    constexpr float kLane = 14.5f;
    const float across = dot(at - waypoint, right) / kLane;
    const int lane = static_cast<int>(std::lround(across));
    return lane < -1 ? -1 : (lane > 1 ? 1 : lane);
}

int laneAcross(const Transform& waypoint, Vec3 at) {
    return laneAcross(waypoint.position(), waypoint.right(), at);
}

// Fuel packs and health packs are looked for only when the driver would weigh them: a tank
// nearly full or a car not yet hit leaves their lanes at kFar, unread.
RoadAhead readRoad(Lookup& rt, bool wantsFuel, bool wantsHealth) {
    constexpr int kBehind = 3;  // the body rides a little behind its carrier's waypoint
    constexpr int kAhead = 70;
    RoadAhead road;
    const GameObject* path = rt.find("Waypoint Manager/Player");
    const GameObject* follower = rt.find("ParentFollower");
    const Component* mover = follower ? rt.part(*follower, "PathMover") : nullptr;
    if (!path || !mover || path->children().empty()) return road;
    const auto& points = path->children();
    const int count = static_cast<int>(points.size());
    const int here = number(rt, mover, "currentWaypoint");
    const Vec3 carAt = follower->transform().position();
    using Stretch = AutoPlayer::Memo::Stretch;
    // A run whose ball lies farther from an item than `kNear` (and a unit of room for
    // rounding) holds no waypoint near enough to count.
    constexpr float kNear = 25;
    constexpr float kReach = 1500;  // farther from the car than this, an item is not counted
    constexpr size_t kRun = 8;
    Stretch& s = rt.stretch();
    if (!s.holds(path, here, points.size())) {
        // The stretch ahead, its world positions read once for every item looked up. The car
        // moves on a waypoint at a time: the waypoints it shares with the stretch before, and
        // whose pose has not moved on since, are taken from there unread.
        const bool samePath = s.path == path && s.count == points.size();
        const int moved = here - s.here;
        std::swap(s.before, s.ahead);
        s.path = path;
        s.here = here;
        s.count = points.size();
        ++s.made;
        // Written in place, the room kept from one stretch to the next.
        constexpr size_t kLength = kBehind + kAhead + 1;
        s.ahead.resize(kLength);
        const int before = samePath ? static_cast<int>(s.before.size()) : 0;
        // Waypoint `here + k` round the loop, stepped on with k rather than divided out.
        size_t index = static_cast<size_t>(((here - kBehind) % count + count) % count);
        for (size_t i = 0; i < kLength; ++i) {
            const Transform& t = points[index]->transform();
            index = index + 1 == points.size() ? 0 : index + 1;
            Stretch::Point& point = s.ahead[i];
            const int was = static_cast<int>(i) + moved;  // its place in the stretch before
            if (was >= 0 && was < before) {
                const Stretch::Point& old = s.before[static_cast<size_t>(was)];
                if (old.at == &t && old.version == t.version()) {
                    point = old;
                    continue;
                }
            }
            point = {&t, t.position(), t.right(), t.version()};
        }
        // A ball round the stretch: an item well outside it is near none of its waypoints.
        s.centre = {};
        for (const Stretch::Point& p : s.ahead) s.centre = s.centre + p.position;
        s.centre = s.centre * (1.0f / static_cast<float>(s.ahead.size()));
        s.radius = 0;
        for (const Stretch::Point& p : s.ahead)
            s.radius = std::max(s.radius, (p.position - s.centre).length());
        s.runs.clear();
        for (size_t from = 0; from < s.ahead.size(); from += kRun) {
            Stretch::Run r{from, std::min(from + kRun, s.ahead.size()), {}, 0};
            for (size_t k = r.from; k < r.to; ++k) r.centre = r.centre + s.ahead[k].position;
            r.centre = r.centre * (1.0f / static_cast<float>(r.to - r.from));
            for (size_t k = r.from; k < r.to; ++k)
                r.radius = std::max(r.radius, (s.ahead[k].position - r.centre).length());
            s.runs.push_back(r);
        }
    }
    const std::vector<Stretch::Point>& ahead = s.ahead;
    const std::vector<Stretch::Run>& runs = s.runs;
    const Vec3 centre = s.centre;
    const float radius = s.radius;
    // An item placed near a waypoint of the stretch lies within `kNear` of the ball round it:
    // while the whole ball, with a unit of room for rounding, is in reach of the car, so is
    // every such item, and none needs its own distance to the car.
    const bool allInReach = (carAt - centre).length() + radius + kNear + 1 < kReach;
    // The waypoint of the stretch nearest to `at` by length, the first of equals, when it is
    // near enough to count; -1 when none is.
    const auto nearestAhead = [&](Vec3 at) {
        if ((at - centre).length() > radius + 30) return -1;
        // Only the runs in reach: a square no smaller than the best one's has no smaller
        // root, so only a smaller one is worth its root.
        size_t best = 0;
        float bestDist = 1e9f;
        float bestSquare = std::numeric_limits<float>::infinity();
        for (const Stretch::Run& r : runs) {
            if ((at - r.centre).length() - r.radius > kNear + 1) continue;
            for (size_t k = r.from; k < r.to; ++k) {
                const Vec3 d = ahead[k].position - at;
                const float square = d.x * d.x + d.y * d.y + d.z * d.z;  // as length() sums
                if (!(square < bestSquare)) continue;
                const float dist = std::sqrt(square);
                if (dist < bestDist) {
                    bestDist = dist;
                    bestSquare = square;
                    best = k;
                }
            }
        }
        return bestDist > kNear ? -1 : static_cast<int>(best);
    };
    // Each active object with the tag counts into `nearest`, its lane's nearest of the kind.
    using Placed = AutoPlayer::Memo::Placed;
    std::vector<Placed> once;  // without a memo, placed afresh
    const auto look = [&](size_t tag, int* nearest) {
        AutoPlayer::Memo* memo = rt.memo();
        const std::vector<GameObject*>& objects = memo ? memo->tagged[tag] : rt.withTag(kTags[tag]);
        if (!memo) once.assign(objects.size(), Placed{});
        std::vector<Placed>& placed = memo ? memo->placed[tag] : once;
        for (size_t j = 0; j < objects.size(); ++j) {
            if (!objects[j]->activeInHierarchy()) continue;
            Placed& p = placed[j];
            const Transform& t = objects[j]->transform();
            if (p.version != t.version()) {  // before its position, which costs more
                p.at = t.position();
                p.version = t.version();
                p.stretch = 0;
            }
            const Vec3 at = p.at;
            if (p.stretch != s.made) {
                // A parked template lies far below the road: near no waypoint that counts.
                p.waypoint = at.y < -100 ? -1 : nearestAhead(at);
                if (p.waypoint >= 0) {
                    const Stretch::Point& w = ahead[static_cast<size_t>(p.waypoint)];
                    p.lane = laneAcross(w.position, w.right, at);
                }
                p.stretch = s.made;
            }
            if (p.waypoint < 0 || (!allInReach && (at - carAt).length() > kReach)) continue;
            int& slot = nearest[p.lane + 1];
            slot = std::min(slot, p.waypoint - kBehind);
        }
    };
    look(kLandMine, road.mine);
    look(kCashPickUp, road.cash);
    if (wantsFuel) look(kFuelPickUp, road.fuel);
    if (wantsHealth) look(kHealthPickUp, road.health);
    return road;
}

constexpr const char* kTruckButton = "Canvas/PlayScreen/TruckUI/TruckButton";

bool truckReady(Lookup& rt) {
    const GameObject* button = rt.find(kTruckButton);
    return button && button->activeInHierarchy();
}

// The truck keeps the car in its lane until it turns back, 14 scaled seconds after the press:
// worth it only when no mine in that lane lies where the car will come out.
bool clearWhereTheTruckEnds(Lookup& rt, int lane) {
    constexpr float kSpell = 14;
    const GameObject* path = rt.find("Waypoint Manager/Player");
    const GameObject* follower = rt.find("ParentFollower");
    const Component* mover = follower ? rt.part(*follower, "PathMover") : nullptr;
    if (!path || !mover || path->children().size() < 2) return false;
    const auto& points = path->children();
    const int count = static_cast<int>(points.size());
    double speed = 0;
    valueToNumber(rt.read(*mover, "speed"), speed);
    const int here = number(rt, mover, "currentWaypoint");
    const float spacing =
        (points[1]->transform().position() - points[0]->transform().position()).length();
    if (spacing <= 0) return false;
    // Faster under the truck's time scale, but the speed in units per scaled second holds.
    const int ahead = static_cast<int>(static_cast<float>(speed) * kSpell / spacing);
    for (GameObject* mine : rt.withTag("LandMine")) {
        const Vec3 at = mine->transform().position();
        if (at.y < -100) continue;
        for (int k = ahead - 40; k <= ahead + 15; ++k) {
            const int i = ((here + k) % count + count) % count;
            const Transform& wp = points[static_cast<size_t>(i)]->transform();
            if ((wp.position() - at).length() < 20 && laneAcross(wp, at) == lane) return false;
        }
    }
    return true;
}

bool shown(Lookup& rt, const char* path) {
    const GameObject* o = rt.find(path);
    return o && o->activeInHierarchy();
}

struct Target {
    float along;  // world units ahead of the car body
    int lane;
    bool gate;
};

// The waypoint of the player's path nearest to `p`.
size_t nearestWaypoint(const std::vector<Vec3>& path, Vec3 p) {
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < path.size(); ++i) {
        const float d = distance(path[i], p);
        if (d < bestD) bestD = d, best = i;
    }
    return best;
}

// The stars and checkpoint gates ahead of the car, nearest first, measured along the path
// (a bend would fool a straight line) and across it at the target's own waypoint.
std::vector<Target> targetsAhead(Lookup& rt) {
    constexpr float kLookAhead = 500;
    constexpr float kLane = 14;
    std::vector<Target> out;
    GameObject* body = rt.find("PlayerCar/CarLane");
    GameObject* pathObj = rt.find("Waypoint Manager/Player");
    if (!body || !pathObj || pathObj->children().size() < 3) return out;
    // The waypoints' world positions, worked out once for every target measured against them.
    std::vector<Vec3> path;
    for (const GameObject* w : pathObj->children()) path.push_back(w->transform().position());
    const size_t n = path.size();
    const float spacing = distance(path[0], path[1]);
    const size_t from = nearestWaypoint(path, body->transform().position());
    // How far from the path a point is, to the right, at waypoint `at`.
    const auto acrossAt = [&path, n](size_t at, Vec3 p) {
        const Vec3 here = path[at];
        const Vec3 heading = (path[(at + 1) % n] - here).normalized();
        return dot(p - here, Vec3{heading.z, 0, -heading.x});
    };
    // The car rides a little off the path (it cuts the waypoints' corners); its lanes do too.
    GameObject* carrier = rt.find("PlayerCar");
    const Vec3 centre = carrier ? carrier->transform().position() : body->transform().position();
    const float drift = acrossAt(nearestWaypoint(path, centre), centre);
    for (const char* tag : {"Star", "CheckPoint"}) {
        for (GameObject* o : rt.withTag(tag)) {
            if (!o->activeInHierarchy()) continue;
            const Vec3 p = o->transform().position();
            const size_t at = nearestWaypoint(path, p);
            const float along = static_cast<float>((at + n - from) % n) * spacing;
            if (along < 8 || along > kLookAhead) continue;
            const bool gate = std::string_view(tag) == "CheckPoint";
            const float across = acrossAt(at, p) - (gate ? 0 : drift);
            const int lane = std::clamp(static_cast<int>(std::lround(across / kLane)), -1, 1);
            out.push_back({along, lane, gate});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Target& a, const Target& b) { return a.along < b.along; });
    return out;
}

// The lane to steer for: the first target of the run of targets ahead that is worth the most,
// given how far a lane change takes. What the quota still lacks is worth most; a gate counts
// more than a star while gates are missing, there being fewer of them.
std::optional<int> objectiveLane(Lookup& rt, int lane) {
    constexpr float kChange = 110;  // world units one lane change takes, gesture included
    const std::vector<Target> t = targetsAhead(rt);
    const Component* goal = component(rt, "Lap Counter", "LapCounterObjectiveMode");
    using M = AutoPlayer::Memo::Keys;
    const bool starsMissing = rt.stored(&M::stars) < number(rt, goal, "needStars");
    const bool gatesMissing = rt.stored(&M::checkPoints) < number(rt, goal, "needCheckPoints");
    const auto worth = [&](const Target& x) {
        if (x.gate) return gatesMissing ? 30 : 2;
        return starsMissing ? 10 : 1;
    };
    const auto reach = [](int from, int to) {
        return kChange * static_cast<float>(std::abs(to - from));
    };
    std::vector<int> best(t.size(), 0);  // best[i]: the most a run that starts at i is worth
    for (size_t i = t.size(); i-- > 0;) {
        int after = 0;
        for (size_t j = i + 1; j < t.size(); ++j)
            if (reach(t[i].lane, t[j].lane) <= t[j].along - t[i].along)
                after = std::max(after, best[j]);
        best[i] = worth(t[i]) + after;
    }
    std::optional<int> choice;
    int most = 0;
    for (size_t i = 0; i < t.size(); ++i)
        if (reach(lane, t[i].lane) <= t[i].along && best[i] > most)
            most = best[i], choice = t[i].lane;
    return choice;
}

// An objective level has its lap counter under this name; looked up once a decision, since a
// name that is not there costs a walk over every object of the scene.
bool isObjectiveLevel(Lookup& rt) {
    return rt.find("Lap Counter") != nullptr;
}

bool canBoost(Lookup& rt, bool objective) {
    using M = AutoPlayer::Memo::Keys;
    // An objective run wants the time to steer for its stars, and the tutorial asks for
    // its boost itself.
    if (objective || rt.stored(&M::tutorial) == 1) return false;
    return rt.rt.time.timeScale() == 1.0f && rt.stored(&M::boosts) >= 1 &&
           rt.stored(&M::blur) == 0 && rt.stored(&M::slow) == 0 && rt.stored(&M::startUp) == 0;
}
bool levelOverIn(Lookup& rt) {
    GameObject* gm = rt.find("GameManager");
    if (!gm) return false;
    // The manager's own screens first: once a race is over, they answer every frame.
    for (const char* type : {"Game_Manager", "GM"})
        if (const Component* m = rt.part(*gm, type)) {
            if (flag(rt, m, "Level_Complete_Screen") || flag(rt, m, "Level_Failed_Screen"))
                return true;
            break;
        }
    return shown(rt, "Canvas/ObjectiveCompleteScreen") || shown(rt, "Canvas/ObjectiveFailedScreen");
}

}  // namespace

AutoPlayer::AutoPlayer(uint32_t seed)
    : memo_(std::make_unique<Memo>()), random_(seed ^ 0x5eed5eedu) {}
AutoPlayer::~AutoPlayer() = default;
AutoPlayer::AutoPlayer(AutoPlayer&&) noexcept = default;

bool AutoPlayer::levelOver(Runtime& runtime) {
    Lookup rt(runtime, nullptr);
    return levelOverIn(rt);
}

AutoPlayer::Road AutoPlayer::roadAhead(Runtime& runtime, bool wantsFuel, bool wantsHealth) {
    Lookup rt(runtime, memo_.get());
    return readRoad(rt, wantsFuel, wantsHealth);
}

AutoPlayer::Traffic AutoPlayer::traffic(Runtime& runtime) {
    Lookup rt(runtime, memo_.get());
    return rivals(rt);
}

void AutoPlayer::beforeFrame(Runtime& rt, int frame) {
    if (gesture_ && frame >= gestureEnds_) gesture_.reset();
    if (!gesture_ && frame >= gestureEnds_ + kPauseFrames) start(decide(rt, frame), frame);
    if (gesture_) gesture_->feed(rt, frame);
}

AutoPlayer::Move AutoPlayer::decide(Runtime& runtime, int frame) {
    Lookup rt(runtime, memo_.get());
    const Component* ai = component(rt, "PlayerCar", "PlayerCarAI");
    if (!ai || levelOverIn(rt)) return Move::None;
    // The objective's help panel waits for its button.
    if (shown(rt, "Canvas/Help")) return Move::Start;
    if (const Move hinted = tutorialMove(runtime, number(rt, ai, "CarLane")); hinted != Move::None)
        return hinted;
    if (!acceptsInput(rt)) return Move::None;
    // A swipe while the truck holds the lane would be kept and carried out the moment it lets
    // go, wherever that leads: none until then.
    if (flag(rt, ai, "lockTheLine")) return Move::None;
    const int lane = number(rt, ai, "CarLane");
    const float scale = rt.rt.time.timeScale();
    // Waypoints the car covers while one lane change plays out, and a margin: a faster game
    // leaves the driver fewer frames to react.
    const int crossing = static_cast<int>(std::lround(16 * scale)) + 4;
    const float fuel = fuelLevel(rt);
    // Hits taken so far: the more, the dearer the next one (the third crashes the car).
    const int hits =
        number(rt, component(rt, "PlayerCar/CarLane", "CollisionDetector"), "CarHitValue") - 1;
    const RoadAhead road = readRoad(rt, fuel<0.95f, hits> 0);
    const int carCost = hits >= 2 ? 2600 : (hits == 1 ? 1200 : 400);
    const Rivals others = rivals(rt);
    const int blocked = others.blocked;
    // Wider, for changes that only chase a pickup: never worth passing close by a car.
    const int nearby = others.nearby;
    const auto taken = [blocked](int l) { return (blocked & (1 << (l + 1))) != 0; };
    const auto mineAt = [&road](int l) { return road.mine[l + 1]; };
    // A lane is worth what is ahead in it: a mine in reach wrecks the car (the farther the
    // better when every lane has one), a car only dents it, and a pickup the car can still
    // reach in that lane is worth taking, fuel the more the emptier the tank.
    const int danger = 2 * crossing + 5;
    const auto weigh = [&](int l) {
        const int mine = mineAt(l);
        int w = mine < danger ? mine * 10 - 2000 : std::min(mine, 100);
        if (taken(l)) w -= carCost;
        // Taken in time to leave the lane again before its mine.
        const int reach = l == lane ? 0 : crossing;
        const auto inReach = [&](int at) { return at >= reach && at < mine - crossing && at < 50; };
        if (inReach(road.fuel[l + 1]) && fuel < 0.95f)
            w += 200 + static_cast<int>(800 * (1 - fuel));
        if (inReach(road.cash[l + 1])) w += 100;
        if (inReach(road.health[l + 1]) && hits > 0) w += 300 * hits;
        if (l == lane) w += 30;
        return w;
    };
    // Each of the three lanes weighed once, the first time it is asked for.
    int weighed[3];
    bool isWeighed[3] = {false, false, false};
    const auto worth = [&](int l) {
        if (l < -1 || l > 1) return weigh(l);
        const size_t i = static_cast<size_t>(l + 1);
        if (!isWeighed[i]) weighed[i] = weigh(l), isWeighed[i] = true;
        return weighed[i];
    };
    if (frame >= nextLaneChange_ && lane == targetLane_) {
        // A new lane now and then when nothing else calls, so the car keeps moving across.
        int next = random_.range(-1, 1);
        if (next >= lane) ++next;
        targetLane_ = next;
        nextLaneChange_ = frame + random_.range(kLaneHoldMin, kLaneHoldMax + 1);
    }
    int best = targetLane_;
    for (const int l : {lane, -1, 0, 1})
        if (worth(l) > worth(best)) best = l;
    const bool objective = isObjectiveLevel(rt);
    if (objective) {
        // Stars and gates first, unless a mine or a car stands in that lane. Between targets
        // the middle lane is one change from either side.
        const int wanted = objectiveLane(rt, lane).value_or(0);
        if (!taken(wanted) && worth(wanted) > -300) best = wanted;
        nextLaneChange_ = frame + kLaneHoldMin;
    }
    targetLane_ = best;
    // The truck when charged, on a stretch clear enough for its two locked seconds of change.
    const bool noneNear = !(nearby & (1 << (lane + 1))) && !(blocked & ~(1 << (lane + 1)));
    if (truckReady(rt) && mineAt(lane) >= RoadAhead::kFar && noneNear && scale == 1.0f &&
        clearWhereTheTruckEnds(rt, lane))
        return Move::Truck;
    // A boost shields the car from the others: kept for when one is in the way.
    if (canBoost(rt, objective) && (taken(lane) || taken(best)) && mineAt(lane) > danger)
        return Move::Up;
    const int step = targetLane_ > lane ? 1 : (targetLane_ < lane ? -1 : 0);
    if (step == 0) return Move::None;
    // Never into a lane with a mine or a car close ahead, unless staying is worse: wait until
    // the way is clear.
    const int into = lane + step;
    const bool mineHere = mineAt(lane) < danger;
    const bool chasing = !objective;  // an objective's targets will not wait
    if (chasing && !mineHere && (nearby & (1 << (into + 1))) && !taken(lane)) return Move::None;
    if (mineAt(into) < crossing && mineAt(into) <= mineAt(lane)) return Move::None;
    // A dent from a car is better than an empty tank.
    if (taken(into) && !taken(lane) && (hits >= 1 || (!mineHere && fuel > 0.35f)))
        return Move::None;
    return step > 0 ? Move::Right : Move::Left;
}

// A tutorial hint freezes play until its gesture is made: make it.
AutoPlayer::Move AutoPlayer::tutorialMove(Runtime& runtime, int lane) {
    Lookup rt(runtime, memo_.get());
    if (rt.stored(&AutoPlayer::Memo::Keys::tutorial) != 1) return Move::None;
    const Component* tut = component(rt, "Canvas/TutorialUI", "TutorialManagerJS");
    if (!tut || !tut->isActiveAndEnabled()) return Move::None;
    switch (number(rt, tut, "CurrentHelp")) {
        case 1:
            if (!shown(rt, "Canvas/TutorialUI/RightLeftHelp")) return Move::None;
            targetLane_ = lane < 1 ? lane + 1 : lane - 1;
            return targetLane_ > lane ? Move::Right : Move::Left;
        case 2:
            return shown(rt, "Canvas/TutorialUI/UpHelp") ? Move::Up : Move::None;
        case 3:
            return shown(rt, "Canvas/TutorialUI/DownHelp") ? Move::Down : Move::None;
        default:
            return Move::None;
    }
}

void AutoPlayer::start(Move move, int frame) {
    if (move == Move::None) return;
    ScriptEvent e;
    e.frame = frame;
    if (move == Move::Start || move == Move::Truck) {
        e.kind = ScriptEvent::Kind::Click;
        e.path = move == Move::Start ? "Canvas/Help/StartButton" : kTruckButton;
    } else {
        e.kind = ScriptEvent::Kind::Swipe;
        e.word = move == Move::Left    ? "left"
                 : move == Move::Right ? "right"
                 : move == Move::Up    ? "up"
                                       : "down";
    }
    gesture_.emplace(std::vector<ScriptEvent>{e});
    gestureEnds_ = frame + kGestureFrames;
    ++gestures_;
}

}  // namespace qv
