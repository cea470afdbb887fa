#include "app/sim/input_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/runtime.hpp"

namespace qv {

namespace {
bool parseNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 9)
        return false;
    out = std::stoi(s);
    return true;
}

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
        if (args.size() == 2 && (!parseNumber(args[1], e.pixels) || e.pixels <= 0))
            return problem = "swipe length must be a positive finite number of pixels", false;
        return true;
    }
    if (verb == "touch") {
        e.kind = ScriptEvent::Kind::Touch;
        if (!want(3, 3)) return false;
        e.word = args[0];
        if (e.word != "began" && e.word != "moved" && e.word != "stationary" && e.word != "ended")
            return problem = "touch phase must be began, moved, stationary or ended", false;
        if (!parseNumber(args[1], e.point.x) || !parseNumber(args[2], e.point.y))
            return problem = "touch position must be two finite numbers", false;
        return true;
    }
    if (verb == "key") {
        e.kind = ScriptEvent::Kind::Key;
        if (!want(1, 1)) return false;
        e.word = args[0];
        if (e.word != "escape" && e.word != "left" && e.word != "right")
            return problem = "key must be escape, left or right", false;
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
        const size_t dot = e.op.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == e.op.size())
            return problem = "call needs Component.Operation", false;
        return true;
    }
    problem = verb.empty() ? "missing event" : "unknown event \"" + verb + "\"";
    return false;
}
}  // namespace

bool readInputScriptFile(const std::string& path, std::string& text, std::string& error) {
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
            error = "cannot read input file " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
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

bool parseInputScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error) {
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::string frameWord;
        if (!(words >> frameWord)) continue;
        ScriptEvent e;
        e.line = lineNo;
        std::string problem;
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

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) {
    int order = 0;
    for (auto& e : events) {
        if (e.kind == ScriptEvent::Kind::Swipe) {
            // A whole gesture from the screen centre: down, three moves, up.
            for (int step = 0; step <= 4; ++step) {
                ScriptEvent part = e;
                part.point = {static_cast<float>(step), 0};
                raw_.push_back({e.frame + step, order++, part});
            }
        } else if (e.kind == ScriptEvent::Kind::Key) {
            raw_.push_back({e.frame, order++, e});
            ScriptEvent up = e;
            up.word = "release:" + e.word;
            raw_.push_back({e.frame + 1, order++, up});
        } else {
            raw_.push_back({e.frame, order++, e});
        }
    }
    std::stable_sort(raw_.begin(), raw_.end(), [](const Raw& a, const Raw& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
}

namespace {
Key keyNamed(const std::string& w) {
    if (w == "escape") return Key::Escape;
    if (w == "left") return Key::Left;
    return Key::Right;
}

Vec2 swipeDirection(const std::string& w) {
    if (w == "left") return {-1, 0};
    if (w == "right") return {1, 0};
    if (w == "up") return {0, 1};  // screen origin is at the bottom left
    return {0, -1};
}

void feedOne(Runtime& rt, const ScriptEvent& e) {
    constexpr int kSwipeFinger = 0;
    switch (e.kind) {
        case ScriptEvent::Kind::Swipe: {
            const Vec2 centre{rt.screen.width * 0.5f, rt.screen.height * 0.5f};
            const int step = static_cast<int>(e.point.x);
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
                rt.input.touchDown(kSwipeFinger, e.point);
            else if (e.word == "moved")
                rt.input.touchMove(kSwipeFinger, e.point);
            else if (e.word == "ended")
                rt.input.touchUp(kSwipeFinger, e.point);
            break;  // a held finger that does not move reads as stationary by itself
        case ScriptEvent::Kind::Key:
            if (e.word.rfind("release:", 0) == 0)
                rt.input.releaseKey(keyNamed(e.word.substr(8)));
            else
                rt.input.pressKey(keyNamed(e.word));
            break;
        case ScriptEvent::Kind::Click: {
            GameObject* obj = rt.find(e.path);
            Component* button = obj ? obj->component("Button") : nullptr;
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

void ScriptPlayer::feed(Runtime& rt, int frame) {
    while (next_ < raw_.size() && raw_[next_].frame <= frame) feedOne(rt, raw_[next_++].event);
}

}  // namespace qv
