#pragma once
// quorvex-sim --autoplay: a simple driver that plays a level through the same swipe gestures a
// player makes, fed to the input model exactly like the script's "swipe" event (and a tap on
// an objective level's start button, like the script's "click"). It reads the game's state by
// name to decide, and never calls into the game. It steers for the stars and checkpoints of
// an objective level and makes the gesture each tutorial hint asks for.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/sim/input_script.hpp"
#include "engine/random.hpp"

namespace qv {

class Runtime;

class AutoPlayer {
public:
    explicit AutoPlayer(uint32_t seed);
    ~AutoPlayer();
    AutoPlayer(AutoPlayer&&) noexcept;

    void beforeFrame(Runtime& rt, int frame);  // starts or goes on with a gesture
    static bool levelOver(Runtime& rt);        // the level's complete or failed screen is up

    int gestures() const { return gestures_; }

    // What the driver sees of the road ahead, lane by lane (-1, 0, 1): how many waypoints
    // ahead of the car the nearest mine, cash, fuel pack and health pack lie, kFar where
    // there is none. Fuel and health packs are looked for only when asked.
    struct Road {
        static constexpr int kFar = 1000;
        int mine[3] = {kFar, kFar, kFar};
        int cash[3] = {kFar, kFar, kFar};
        int fuel[3] = {kFar, kFar, kFar};
        int health[3] = {kFar, kFar, kFar};
    };
    Road roadAhead(Runtime& rt, bool wantsFuel, bool wantsHealth);

    // The lanes (bit lane + 1) the opponents still racing hold: `blocked` from 60 behind the
    // player car to 200 ahead of it along its heading, `nearby` from 120 behind to 320 ahead.
    struct Traffic {
        int blocked = 0;
        int nearby = 0;
    };
    Traffic traffic(Runtime& rt);

    struct Memo;

private:
    enum class Move { None, Left, Right, Up, Down, Start, Truck };
    Move decide(Runtime& rt, int frame);
    Move tutorialMove(Runtime& rt, int lane);
    void start(Move move, int frame);

    std::unique_ptr<Memo> memo_;  // what the scene's shape settles, from one decision to the next
    Random random_;
    std::optional<ScriptPlayer> gesture_;
    int gestureEnds_ = -1;
    int nextLaneChange_ = 0;
    int targetLane_ = 0;
    int gestures_ = 0;
};

}  // namespace qv
