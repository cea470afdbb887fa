/*
 * Turns a text script into typed events and replays them into a Runtime's input model, frame by
 * frame. Text goes through a strict parse that stops at the first bad line, so the player only has
 * to handle well-formed words and ranges. ScriptPlayer then expands gestures into single-frame
 * steps, sorts them by frame, and keeps the frame times in a list of their own. Its feed walks the
 * sorted steps with a cursor that only moves forward, so frames have to be fed in rising order.
 * frameTime is a plain lookup and can be asked for any frame.
 */
#include "app/sim/input_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"
#include "engine/settings_store.hpp"

namespace qv {

namespace {
// The whole word has to be used up, so "12px" fails because strtof stops before the end. strtof
// also accepts "inf" and "nan" and turns an overflow into infinity, and isfinite refuses all of
// these. out is written even when the result is false.
bool parseNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
bool parseSeconds(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
// Keep this list in step with keyNamed, which turns any word it doesn't know into F11 without
// complaint.
bool isKeyName(const std::string& w) {
    for (const char* k : {"escape", "left", "right", "up", "down", "space", "enter", "f11"})
        if (w == k) return true;
    return false;
}
// Digits only, so a sign or a space is refused. The limit of 9 digits keeps the value at or below
// 999999999, which fits an int, so std::stoi can't throw here.
bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 9)
        return false;
    out = std::stoi(s);
    return true;
}

// Reads the words after the frame number into e. Each failing path has to set problem, because
// parseInputScript looks at that text and ignores the returned bool. The failing returns use the
// comma operator: they assign the message, then yield false.
bool parseEvent(std::istringstream& words, ScriptEvent& e, std::string& problem) {
    std::string verb;
    words >> verb;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto want = [&](size_t lo, size_t hi) {
        if (args.size() >= lo && args.size() <= hi) return true;
        problem = "wrong number of words after \"" + verb + "\"";
        return false;
    };
    if (verb == "swipe") {
        e.kind = ScriptEvent::Kind::Swipe;
        if (!want(1, 2)) return false;
        e.word = args[0];
        if (e.word != "left" && e.word != "right" && e.word != "up" && e.word != "down")
            return problem = "swipe direction must be left, right, up or down", false;
        // Without a second word the event keeps its default length of 300 pixels.
        if (args.size() == 2 && (!parseNumber(args[1], e.pixels) || e.pixels <= 0))
            return problem = "swipe length must be a positive finite number of pixels", false;
        return true;
    }
    if (verb == "touch") {
        e.kind = ScriptEvent::Kind::Touch;
        if (!want(3, 4)) return false;
        e.word = args[0];
        if (e.word != "began" && e.word != "moved" && e.word != "stationary" && e.word != "ended" &&
            e.word != "canceled")
            return problem = "touch phase must be began, moved, stationary, ended or canceled",
                   false;
        if (!parseNumber(args[1], e.point.x) || !parseNumber(args[2], e.point.y))
            return problem = "touch position must be two finite numbers", false;
        // Finger 0 is used when the fourth word is left out.
        if (args.size() == 4 && !parseInt(args[3], e.finger))
            return problem = "touch finger must be a whole number from 0", false;
        return true;
    }
    if (verb == "key") {
        e.kind = ScriptEvent::Kind::Key;
        if (!want(1, 2)) return false;
        e.word = args[0];
        if (!isKeyName(e.word))
            return problem = "key must be escape, left, right, up, down, space, enter or f11",
                   false;
        // With no second word action stays empty, which ScriptPlayer takes as a press that it must
        // release itself one frame later.
        if (args.size() == 2) {
            e.action = args[1];
            if (e.action != "down" && e.action != "up")
                return problem = "a key goes down or up", false;
        }
        return true;
    }
    if (verb == "dt") {
        e.kind = ScriptEvent::Kind::Dt;
        if (!want(1, 1)) return false;
        if (!parseSeconds(args[0], e.seconds) || !(e.seconds > 0) || e.seconds > 1)
            return problem = "dt wants seconds above 0 and at most 1", false;
        return true;
    }
    if (verb == "screen") {
        e.kind = ScriptEvent::Kind::Screen;
        if (!want(2, 2)) return false;
        int w = 0, h = 0;
        if (!parseInt(args[0], w) || !parseInt(args[1], h) || w < 16 || h < 16 || w > 8192 ||
            h > 8192)
            return problem = "screen wants a width and a height from 16 to 8192 pixels", false;
        // The size travels in point as floats. Whole numbers up to 8192 are exact in a float, so
        // feedOne gets the same integers back when it casts.
        e.point = {static_cast<float>(w), static_cast<float>(h)};
        return true;
    }
    if (verb == "background") {
        e.kind = ScriptEvent::Kind::Background;
        if (!want(1, 1)) return false;
        e.word = args[0];
        if (e.word != "on" && e.word != "off") return problem = "background is on or off", false;
        return true;
    }
    if (verb == "click") {
        e.kind = ScriptEvent::Kind::Click;
        if (!want(1, 1)) return false;
        e.path = args[0];
        return true;
    }
    if (verb == "call") {
        e.kind = ScriptEvent::Kind::Call;
        if (!want(2, 2)) return false;
        e.path = args[0];
        e.op = args[1];
        // Both sides of the first dot must be non-empty: "Button.Press" passes, ".Press" and
        // "Button." do not.
        const size_t dot = e.op.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == e.op.size())
            return problem = "call needs Component.Operation", false;
        return true;
    }
    // verb is empty when a line holds a frame number and nothing else, for example when the rest
    // was a comment.
    problem = verb.empty() ? "missing event" : "unknown event \"" + verb + "\"";
    return false;
}
}  // namespace

bool readInputScriptFile(const std::string& path, std::string& text, std::string& error) {
    // Opening a FIFO that has no writer would block without O_NONBLOCK. With it the open returns
    // at once and the check on the open descriptor below can refuse anything that isn't a regular
    // file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return error = "cannot read input file " + path + ": " + std::strerror(errno), false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return error = "input file " + path + " is not a regular file", false;
    }
    // The size is checked while reading too: the file may grow after the check.
    text.clear();
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before the close, since close may change errno.
            error = "cannot read input file " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Checked before the append, so text never grows past the limit. A file of exactly the
        // limit is accepted. On this failure text still holds the part read so far.
        if (text.size() + static_cast<size_t>(n) > kMostInputScriptBytes) {
            ::close(fd);
            return error = "input file " + path + " is larger than " +
                           std::to_string(kMostInputScriptBytes >> 20) + " MB",
                   false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

namespace {
// A line without a frame: how the run began. Each may be given once.
bool parseHeader(const std::string& verb, std::istringstream& words, int lineNo, ScriptHeader& h,
                 std::string& problem) {
    // The value is the whole rest of the line, since a store document may contain spaces. getline
    // splits only at '\n', so a file with CRLF line ends leaves a '\r' that the trim at the end
    // removes.
    std::string rest;
    std::getline(words, rest);
    const size_t from = rest.find_first_not_of(" \t"), to = rest.find_last_not_of(" \t\r");
    rest = from == std::string::npos ? "" : rest.substr(from, to - from + 1);
    // Has to run before the field is stored, as it judges by whether the field already has a
    // value.
    auto once = [&](bool given) {
        if (given) problem = "\"" + verb + "\" is given twice";
        return !given;
    };
    if (verb == "seed") {
        if (!once(h.seed.has_value())) return false;
        int64_t v = 0;
        char* end = nullptr;
        v = std::strtoll(rest.c_str(), &end, 10);
        // Ten digits can't overflow the 64-bit v, so the comparison is reliable: 4294967295 is
        // accepted and 4294967296 is refused.
        if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos ||
            rest.size() > 10 || *end || v > UINT32_MAX)
            return problem = "seed wants a whole number below 2^32", false;
        h.seed = static_cast<uint32_t>(v);
        return true;
    }
    if (verb == "scene") {
        if (!once(h.scene.has_value())) return false;
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
            return problem = "scene wants one scene name", false;
        h.scene = rest;
        return true;
    }
    if (verb == "store") {
        if (!once(h.store.has_value())) return false;
        // Parsed only as a check: a document with any dropped entry is refused as well as an
        // unreadable one. What is kept is the text itself, not the parsed form.
        const StoreDocument doc = readStoreDocument(rest);
        if (!doc.readable || !doc.dropped.empty())
            return problem = "store wants a store document: " +
                             (doc.readable ? doc.dropped.front() : doc.error),
                   false;
        h.store = rest;
        return true;
    }
    if (verb == "screen") {
        if (!once(h.screen.has_value())) return false;
        std::istringstream size(rest);
        std::string w, hh, extra;
        int width = 0, height = 0;
        // Reading a third word must fail, so "800 600 2" is refused.
        if (!(size >> w >> hh) || (size >> extra) || !parseInt(w, width) || !parseInt(hh, height) ||
            width < 16 || height < 16 || width > 8192 || height > 8192)
            return problem = "screen wants a width and a height from 16 to 8192 pixels", false;
        h.screen = Screen{width, height};
        return true;
    }
    if (verb == "date") {
        if (!once(h.date.has_value())) return false;
        // Kept as written, without a check here; the line number is stored so that a later check
        // can still name the line.
        h.date = rest;
        h.dateLine = lineNo;
        return true;
    }
    problem = "the frame must be a whole number from 0";
    return false;
}
}  // namespace

// Events are appended to out, which is not cleared first. On failure, out and the header keep what
// the earlier good lines gave, so a caller should drop both.
bool parseInputScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error,
                      ScriptHeader* header) {
    std::string text;
    ScriptHeader ignored;
    // Without a caller's header a local one takes its place, so bad values and repeated lines are
    // still reported.
    ScriptHeader& h = header ? *header : ignored;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::string frameWord;
        if (!(words >> frameWord)) continue;
        ScriptEvent e;
        e.line = lineNo;
        std::string problem;
        // The first character decides: "screen 800 600" is a header line, "10 screen 800 600" is
        // an event at frame 10. A word such as "-5" goes on to parseInt and is refused there.
        if (!frameWord.empty() && std::isalpha(static_cast<unsigned char>(frameWord[0]))) {
            if (!parseHeader(frameWord, words, lineNo, h, problem)) {
                error = "line " + std::to_string(lineNo) + ": " + problem;
                return false;
            }
            continue;
        }
        if (!parseInt(frameWord, e.frame))
            problem = "the frame must be a whole number from 0";
        else
            parseEvent(words, e, problem);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + problem;
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

// Expands the events into steps of one frame each. A swipe at frame 10 becomes steps at frames 10
// to 14, and a key without an action at frame 10 is pressed there and released at 11.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) {
    int order = 0;
    for (auto& e : events) {
        if (e.kind == ScriptEvent::Kind::Swipe) {
            // A whole gesture from the screen centre: down, three moves, up.
            for (int step = 0; step <= 4; ++step) {
                ScriptEvent part = e;
                // For a swipe, point.x carries the step number from 0 to 4, not a position.
                // feedOne works out the position when the step is due.
                part.point = {static_cast<float>(step), 0};
                raw_.push_back({e.frame + step, order++, part});
            }
        } else if (e.kind == ScriptEvent::Kind::Dt) {
            dts_.emplace_back(e.frame, e.seconds);  // a later line for the same frame wins
        } else if (e.kind == ScriptEvent::Kind::Key && e.action.empty()) {
            raw_.push_back({e.frame, order++, e});
            ScriptEvent up = e;
            // The prefix marks the release half for feedOne, which cuts off exactly these 8
            // characters.
            up.word = "release:" + e.word;
            raw_.push_back({e.frame + 1, order++, up});
        } else {
            raw_.push_back({e.frame, order++, e});
        }
    }
    // Needed even for a script written in frame order: a swipe at frame 10 adds its step for frame
    // 14 before a line for frame 12 is reached. Within a frame, order keeps the sequence of the
    // script.
    std::stable_sort(raw_.begin(), raw_.end(), [](const Raw& a, const Raw& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    // Compares frames only, so the sort must be stable: entries for the same frame stay in script
    // order, and frameTime relies on that to pick the last.
    std::stable_sort(dts_.begin(), dts_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// upper_bound finds the first entry after the frame, so the one before it is the last at or below
// it. With entries 5:0.02, 5:0.03 and 9:0.01, frame 5 gives 0.03, while frames 3 and 7 give the
// fallback.
double ScriptPlayer::frameTime(int frame, double fallback) const {
    auto it = std::upper_bound(dts_.begin(), dts_.end(), frame,
                               [](int f, const auto& d) { return f < d.first; });
    if (it == dts_.begin() || std::prev(it)->first != frame) return fallback;
    return std::prev(it)->second;
}

namespace {
Key keyNamed(const std::string& w) {
    if (w == "escape") return Key::Escape;
    if (w == "left") return Key::Left;
    if (w == "right") return Key::Right;
    if (w == "up") return Key::Up;
    if (w == "down") return Key::Down;
    if (w == "space") return Key::Space;
    if (w == "enter") return Key::Enter;
    return Key::F11;
}

Vec2 swipeDirection(const std::string& w) {
    if (w == "left") return {-1, 0};
    if (w == "right") return {1, 0};
    if (w == "up") return {0, 1};  // screen origin is at the bottom left
    return {0, -1};
}

// Carries out one expanded step. It relies on the words having been checked by the parser, since
// the helpers above map unknown ones to a default.
void feedOne(Runtime& rt, const ScriptEvent& e) {
    constexpr int kSwipeFinger = 0;
    switch (e.kind) {
        case ScriptEvent::Kind::Swipe: {
            // Taken from the current screen at each step, so a screen event in the middle of a
            // swipe moves the remaining steps.
            const Vec2 centre{rt.screen.width * 0.5f, rt.screen.height * 0.5f};
            const int step = static_cast<int>(e.point.x);
            // Steps 0 to 3 cover the length in thirds, and step 4 lifts the finger where step 3
            // left it. On an 800 by 600 screen, a 300 pixel swipe to the right goes through x =
            // 400, 500, 600, 700 and lifts at 700.
            const Vec2 at = centre + swipeDirection(e.word) * (e.pixels * std::min(step, 3) / 3.0f);
            if (step == 0)
                rt.input.touchDown(kSwipeFinger, at);
            else if (step < 4)
                rt.input.touchMove(kSwipeFinger, at);
            else
                rt.input.touchUp(kSwipeFinger, at);
            break;
        }
        case ScriptEvent::Kind::Touch:
            if (e.word == "began")
                rt.input.touchDown(e.finger, e.point);
            else if (e.word == "moved")
                rt.input.touchMove(e.finger, e.point);
            else if (e.word == "ended")
                rt.input.touchUp(e.finger, e.point);
            else if (e.word == "canceled")
                rt.input.touchCancel(e.finger);
            break;  // a held finger that does not move reads as stationary by itself
        case ScriptEvent::Kind::Key:
            // rfind with position 0 tests for a prefix. This has to come first: the release half
            // has an empty action too, and would otherwise be pressed as a key named
            // "release:...".
            if (e.word.rfind("release:", 0) == 0)
                rt.input.releaseKey(keyNamed(e.word.substr(8)));
            else if (e.action == "up")
                rt.input.releaseKey(keyNamed(e.word));
            else
                rt.input.pressKey(keyNamed(e.word));
            break;
        case ScriptEvent::Kind::Screen:
            rt.screen = {static_cast<int>(e.point.x), static_cast<int>(e.point.y)};
            break;
        case ScriptEvent::Kind::Background:
            platform(rt).setInBackground(e.word == "on");
            break;
        case ScriptEvent::Kind::Dt:
            break;  // read by frameTime
        case ScriptEvent::Kind::Click: {
            GameObject* obj = rt.find(e.path);
            Component* button = obj ? obj->component("Button") : nullptr;
            // A missing object, a missing Button component and a refused Press all end in the same
            // log line, and the replay goes on.
            if (!button || !button->call("Press"))
                rt.log.write("click: no button at \"" + e.path + "\"");
            break;
        }
        case ScriptEvent::Kind::Call:
            rt.callAt(e.path, e.op);
            break;
    }
}
}  // namespace

// Feeds what is due and not yet fed. Because the test is <=, steps from skipped frames are caught
// up in order on the next call. next_ never goes back, so replaying a script takes a new player.
void ScriptPlayer::feed(Runtime& rt, int frame) {
    while (next_ < raw_.size() && raw_[next_].frame <= frame) feedOne(rt, raw_[next_++].event);
}

}  // namespace qv
