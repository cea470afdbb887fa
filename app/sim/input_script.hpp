#pragma once
// The simulator's input script: one event per line, "<frame> <event>", '#' starts a comment.
// Frames count from 0, the first simulated frame; an event is fed just before its frame.
#include <istream>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace qv {

class Runtime;

struct ScriptEvent {
    enum class Kind { Swipe, Touch, Key, Click, Call };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::Touch;
    std::string word;    // swipe direction, touch phase or key name
    Vec2 point;          // touch position
    float pixels = 300;  // swipe length
    std::string path;    // click and call target
    std::string op;      // call: Component.Operation
};

// A script is a regular file of at most this size; anything else is refused.
constexpr size_t kMostInputScriptBytes = 4 << 20;
bool readInputScriptFile(const std::string& path, std::string& text, std::string& error);

// Parses the whole script; on the first bad line returns false with "line N: problem".
bool parseInputScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error);

// Turns the events into what the runtime's input model and named calls receive, frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events);
    void feed(Runtime& rt, int frame);  // before the frame runs

private:
    struct Raw {
        int frame;
        int order;
        ScriptEvent event;
    };
    std::vector<Raw> raw_;
    size_t next_ = 0;
};

}  // namespace qv
