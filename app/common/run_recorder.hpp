#pragma once
// A record of a run as an input script quorvex-sim replays: how the run began (seed, scene,
// store, date, screen) and then, frame by frame, every event fed to the input model, the
// real time of each frame that was not the default 1/60 s, size changes and the app leaving or
// coming back. The file is written as the run goes, so a run that ends badly is still on disk.
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/input.hpp"

namespace qv {

class Runtime;

class RunRecorder {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    // Null with the reason when the file cannot be written.
    static std::unique_ptr<RunRecorder> create(const std::string& path, std::string& error);
    explicit RunRecorder(std::ostream& out) : out_(out) {}
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Once the store is open and before the first scene is built; from then on watches the
    // runtime's input until this recorder goes.
    void begin(Runtime& rt, const std::string& scene, uint32_t seed);
    // Before every frame: writes what that frame runs with and gives the real time to run it
    // with, rounded to whole microseconds so the written number is exactly the one run.
    double beforeFrame(Runtime& rt, double realDt);
    void background(bool inBackground);

    static double roundedFrameTime(double dt);

private:
    void line(const std::string& text);

    std::unique_ptr<std::ofstream> file_;
    std::ostream& out_;
    Runtime* rt_ = nullptr;
    int frame_ = 0;
    Screen screen_;
};

}  // namespace qv
