/*
 * Writes a run to a stream as a text script, first a header from begin and then lines numbered by
 * frame. Input arrives through an observer that begin places on the runtime's input, while
 * beforeFrame adds size and time changes. Both use the shared frame counter, so beforeFrame has to
 * be called once per frame, after that frame's input has been fed. The runtime must outlive the
 * recorder, whose destructor reaches back into it.
 */
#include "app/common/run_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"

namespace qv {

namespace {
const char* keyName(int k) {
    static const char* const names[] = {"escape", "left",  "right", "up",
                                        "down",   "space", "enter", "f11"};
    // A key added to the enum without a name here stops the build; the names must also stay in the
    // enum's order.
    static_assert(std::size(names) == static_cast<size_t>(Key::Count));
    return k >= 0 && k < static_cast<int>(Key::Count) ? names[k] : nullptr;
}

std::string number(double v, const char* format) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Nine significant digits bring a float back exactly.
std::string position(Vec2 p) {
    return number(p.x, "%.9g") + " " + number(p.y, "%.9g");
}
}  // namespace

std::unique_ptr<RunRecorder> RunRecorder::create(const std::string& path, std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) return error = "cannot write record file " + path, nullptr;
    // The recorder keeps a reference to the stream itself, which stays at its heap address when
    // the owning pointer moves into file_ below.
    auto r = std::make_unique<RunRecorder>(*file);
    r->file_ = std::move(file);
    return r;
}

RunRecorder::~RunRecorder() {
    // The observer captures this recorder, so it has to be gone before the recorder is.
    if (rt_) rt_->input.setFeedObserver({});
    out_.flush();
}

double RunRecorder::roundedFrameTime(double dt) {
    // A time of 0.0166683 becomes 16668 microseconds and so 0.016668. Zero and negative times come
    // out as one microsecond, so a frame's time is above zero.
    return std::max(1.0, std::round(dt * 1e6)) / 1e6;
}

void RunRecorder::line(const std::string& text) {
    out_ << text << '\n';
}

void RunRecorder::begin(Runtime& rt, const std::string& scene, uint32_t seed) {
    rt_ = &rt;
    line("# quorvex --record: replay with quorvex-sim --input THIS --store SCRATCH_FILE");
    line("seed " + std::to_string(seed));
    line("scene " + scene);
    const LocalDateTime d = platform(rt).now();
    char date[40];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day,
                  d.hour, d.minute, d.second);
    line(std::string("date ") + date);
    // '#' starts a comment in a script; inside the document's strings it may be escaped.
    std::string store;
    for (char c : rt.store.toJson(-1))
        store += c == '#' ? std::string("\\u0023") : std::string(1, c);
    line("store " + store);
    // Kept so that beforeFrame writes a size only when it differs from the last one written.
    screen_ = rt.screen;
    line("screen " + std::to_string(screen_.width) + " " + std::to_string(screen_.height));
    rt.input.setFeedObserver([this](Input::Fed what, int id, Vec2 pos) {
        const std::string f = std::to_string(frame_) + " ";
        switch (what) {
            case Input::Fed::Down:
                return line(f + "touch began " + position(pos) + " " + std::to_string(id));
            case Input::Fed::Move:
                return line(f + "touch moved " + position(pos) + " " + std::to_string(id));
            case Input::Fed::Up:
                return line(f + "touch ended " + position(pos) + " " + std::to_string(id));
            case Input::Fed::Cancel:
                return line(f + "touch canceled 0 0 " + std::to_string(id));
            case Input::Fed::KeyPress:
            case Input::Fed::KeyRelease:
                if (const char* name = keyName(id))
                    line(f + "key " + name + (what == Input::Fed::KeyPress ? " down" : " up"));
                return;
        }
    });
}

void RunRecorder::background(bool inBackground) {
    line(std::to_string(frame_) + " background " + (inBackground ? "on" : "off"));
}

double RunRecorder::beforeFrame(Runtime& rt, double realDt) {
    // The default is run as it is (the replay's own default), not as its rounded form.
    double dt = roundedFrameTime(realDt);
    // 1/60 rounds to 0.016667, so a measured 0.0166671 also counts as the default: it runs as
    // exactly 1/60 and gets no dt line.
    if (dt == roundedFrameTime(kDefaultFrameTime)) dt = kDefaultFrameTime;
    const std::string f = std::to_string(frame_) + " ";
    if (rt.screen.width != screen_.width || rt.screen.height != screen_.height) {
        screen_ = rt.screen;
        line(f + "screen " + std::to_string(screen_.width) + " " + std::to_string(screen_.height));
    }
    if (dt != kDefaultFrameTime) line(f + "dt " + number(dt, "%.6f"));
    // Input fed after this point belongs to the next frame and is written with its number.
    ++frame_;
    return dt;
}

}  // namespace qv
