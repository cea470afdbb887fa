#pragma once
// The simulator's input script: one event per line, "<frame> <event>", '#' starts a comment.
// Frames count from 0, the first simulated frame; an event is fed just before its frame.
// A record of a run also starts with lines without a frame that say how the run began (seed,
// scene, store, date), and gives the real time of every frame that was not the default.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/math.hpp"

namespace qv {

class Runtime;

struct ScriptEvent {
    enum class Kind { Swipe, Touch, Key, Click, Call, Dt, Screen, Background };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::Touch;
    std::string word;    // swipe direction, touch phase, key name, or background on/off
    std::string action;  // key: "" a press released a frame later, "down" or "up"
    Vec2 point;          // touch position; screen: width and height
    int finger = 0;      // touch
    float pixels = 300;  // swipe length
    double seconds = 0;  // dt: real time of that frame
    std::string path;    // click and call target
    std::string op;      // call: Component.Operation
};

// How a recorded run began. The store is a whole store document (JSON), the date is
// YYYY-MM-DDTHH:MM:SS as the one who reads the header checks it.
struct ScriptHeader {
    std::optional<uint32_t> seed;
    std::optional<std::string> scene, store, date;
    std::optional<Screen> screen;  // before the first scene is built
    int dateLine = 0;
};

// A script is a regular file of at most this size; anything else is refused.
constexpr size_t kMostInputScriptBytes = 4 << 20;
bool readInputScriptFile(const std::string& path, std::string& text, std::string& error);

// Parses the whole script; on the first bad line returns false with "line N: problem".
// Header lines are checked too; they are kept when `header` is given.
bool parseInputScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error,
                      ScriptHeader* header = nullptr);

// Turns the events into what the runtime's input model and named calls receive, frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events);
    void feed(Runtime& rt, int frame);  // before the frame runs
    // The real time of that frame: the script's own where it gives one, else `fallback`.
    double frameTime(int frame, double fallback) const;

private:
    struct Raw {
        int frame;
        int order;
        ScriptEvent event;
    };
    std::vector<Raw> raw_;
    std::vector<std::pair<int, double>> dts_;  // by frame
    size_t next_ = 0;
};

}  // namespace qv
