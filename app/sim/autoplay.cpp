#include "app/sim/autoplay.hpp"

#include <cmath>

#include "engine/runtime.hpp"

namespace qv {

namespace {
constexpr int kGestureFrames = 5;  // a scripted swipe: down, three moves, up
constexpr int kPauseFrames = 30;   // between two gestures, so each one is read on its own
constexpr int kLaneHoldMin = 90;   // frames in a lane before the next change
constexpr int kLaneHoldMax = 240;

Component* component(Runtime& rt, const char* path, std::string_view type) {
    GameObject* obj = rt.find(path);
    return obj ? obj->component(type) : nullptr;
}

bool flag(const Component* c, const char* field) {
    if (!c) return false;
    const Value v = c->get(field);
    const bool* b = v.as<bool>();
    return b && *b;
}

int number(const Component* c, const char* field) {
    double d = 0;
    return c && valueToNumber(c->get(field), d) ? static_cast<int>(d) : 0;
}

// The game takes gestures: play runs, and nothing has ended the race.
bool acceptsInput(Runtime& rt) {
    const SettingsStore& s = rt.store;
    return rt.time.timeScale() > 0 && s.getInt("IS_PAUSED") == 0 &&
           s.getInt("RACE_COMPLETED") == 0 && s.getInt("CAR_CRASHED") == 0 &&
           s.getInt("FUEL_ENDED") == 0;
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

// The lanes an opponent racing just ahead of the player car blocks (bit lane + 1). Ghosts,
// rushing cars and cars behind are passed through or left alone.
int blockedLanes(Runtime& rt) {
    constexpr float kLookAhead = 200;  // world units: time enough for one lane change
    constexpr float kBehind = 60;      // one slowing for a bend can be caught from behind
    GameObject* body = rt.find("PlayerCar/CarLane");
    if (!body) return 0;
    const Vec3 at = body->transform().position();
    const Vec3 ahead = body->transform().forward();
    int blocked = 0;
    for (GameObject* o : rt.findAllWithTag("Opponent")) {
        const Component* ai = o->component("Opponent_AI");
        if (!ai || !flag(ai, "Once") || flag(ai, "ck")) continue;
        const float along = dot(o->transform().position() - at, ahead);
        if (along < -kBehind || along > kLookAhead) continue;
        const int lane = number(ai, "MyLane");
        if (lane >= -1 && lane <= 1) blocked |= 1 << (lane + 1);
        blocked |= crossedLanes(o->transform().localPosition.x);
    }
    return blocked;
}

// A free lane nearest to `lane`, or `lane` itself when every one is taken.
int freeLane(int lane, int blocked) {
    for (const int step : {0, 1, -1, 2, -2}) {
        const int l = lane + step;
        if (l >= -1 && l <= 1 && !(blocked & (1 << (l + 1)))) return l;
    }
    return lane;
}

bool canBoost(Runtime& rt) {
    const SettingsStore& s = rt.store;
    return rt.time.timeScale() == 1.0f && s.getInt("BOOST_PICKUP_NUMBERS") >= 1 &&
           s.getInt("MOTION_BLUR") == 0 && s.getInt("SLOW_EFFECT") == 0 &&
           s.getInt("Playing_Start_Up_Animation") == 0;
}
}  // namespace

AutoPlayer::AutoPlayer(uint32_t seed) : random_(seed ^ 0x5eed5eedu) {}

bool AutoPlayer::levelOver(Runtime& rt) {
    GameObject* gm = rt.find("GameManager");
    if (!gm) return false;
    for (const char* type : {"Game_Manager", "GM"})
        if (const Component* m = gm->component(type))
            return flag(m, "Level_Complete_Screen") || flag(m, "Level_Failed_Screen");
    return false;
}

void AutoPlayer::beforeFrame(Runtime& rt, int frame) {
    if (gesture_ && frame >= gestureEnds_) gesture_.reset();
    if (!gesture_ && frame >= gestureEnds_ + kPauseFrames) start(decide(rt, frame), frame);
    if (gesture_) gesture_->feed(rt, frame);
}

AutoPlayer::Move AutoPlayer::decide(Runtime& rt, int frame) {
    const Component* ai = component(rt, "PlayerCar", "PlayerCarAI");
    if (!ai || !acceptsInput(rt) || levelOver(rt)) return Move::None;
    if (canBoost(rt)) return Move::Up;
    const int lane = number(ai, "CarLane");
    if (frame >= nextLaneChange_ && lane == targetLane_) {
        // A new lane now and then: never the one it is in, so the car keeps moving across.
        int next = random_.range(-1, 1);
        if (next >= lane) ++next;
        targetLane_ = next;
        nextLaneChange_ = frame + random_.range(kLaneHoldMin, kLaneHoldMax + 1);
    }
    // Out of the way of an opponent ahead, as a player would steer.
    const int blocked = blockedLanes(rt);
    const auto taken = [blocked](int l) { return (blocked & (1 << (l + 1))) != 0; };
    if (taken(targetLane_)) targetLane_ = freeLane(targetLane_, blocked);
    const int step = targetLane_ > lane ? 1 : (targetLane_ < lane ? -1 : 0);
    // Never across a taken lane: wait in a free one until the way is clear.
    if (step != 0 && taken(lane + step) && !taken(lane)) return Move::None;
    if (step > 0) return Move::Right;
    if (step < 0) return Move::Left;
    return Move::None;
}

void AutoPlayer::start(Move move, int frame) {
    if (move == Move::None) return;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Swipe;
    e.frame = frame;
    e.word = move == Move::Left ? "left" : (move == Move::Right ? "right" : "up");
    gesture_.emplace(std::vector<ScriptEvent>{e});
    gestureEnds_ = frame + kGestureFrames;
    ++gestures_;
}

}  // namespace qv
