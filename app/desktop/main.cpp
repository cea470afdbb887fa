// quorvex: the game on the desktop. A window when there is a display, offscreen through EGL
// when there is none (or with --headless), so pictures can be made without a window system.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "app/desktop/frame_pacer.hpp"
#include "app/desktop/game_session.hpp"
#include "engine/platform_services.hpp"
#include "platform/common/process_memory.hpp"
#include "platform/desktop/window.hpp"
#include "platform/common/rasteriser_threads.hpp"
#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/frame_pipeline.hpp"
#include "platform/render/render_target.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using qv::desktop::DesktopOptions;
using qv::desktop::GameSession;

// Offscreen runs advance by this step however long a frame really takes, so 120 frames are 2 s of
// game time on a slow or a fast machine. The window loop uses it too, for its first frame.
constexpr double kHeadlessDt = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (a drag of the window) is not a leap in time

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Time to the first frame is kept apart from the steady rate, because that frame also carries the
// cost of starting up and loading. Both the offscreen and the window run feed one of these through
// frameShown, and report prints it at the end of a bench run.
struct Stopwatch {
    Clock::time_point started = Clock::now();
    std::optional<double> firstFrame;
    Clock::time_point steadyFrom;
    int steadyFrames = 0;
    // Over the steady frames, for the averages per frame.
    double triangles = 0, drawCalls = 0, meshesDrawn = 0;

    // The first call only stamps the time: its triangles and draw calls stay out of the totals. A
    // run of 10 frames therefore gives 9 steady frames, timed from the moment the first one was
    // shown.
    void frameShown(const qv::render::FrameStats& drawn) {
        if (!firstFrame) {
            firstFrame = secondsSince(started);
            steadyFrom = Clock::now();
            return;
        }
        ++steadyFrames;
        triangles += static_cast<double>(drawn.triangles);
        drawCalls += drawn.drawCalls;
        meshesDrawn += drawn.meshesDrawn;
    }
    void report(const char* how, const GameSession& game) const {
        const double seconds = secondsSince(steadyFrom);
        std::printf("%s (%s): first frame on screen %.3f s after start", how,
                    game.renderer().version().c_str(), firstFrame.value_or(0));
        // With a single frame there is no steady stretch to divide by, so the rate is left out.
        if (steadyFrames > 0 && seconds > 0)
            std::printf(", then %.1f frames/s over %d frames", steadyFrames / seconds,
                        steadyFrames);
        const auto& last = game.renderer().lastFrame();
        // At least 1, so a one-frame run prints averages of zero instead of dividing by zero.
        const double frames = std::max(steadyFrames, 1);
        std::printf("; per frame %.0f triangles, %.1f draw calls, %.1f meshes drawn",
                    triangles / frames, drawCalls / frames, meshesDrawn / frames);
        std::printf("; last frame %zu triangles, %d draw calls, %d meshes drawn, %d culled\n",
                    last.triangles, last.drawCalls, last.meshesDrawn, last.meshesCulled);
        // Read at the last frame, with everything still loaded; tools/bench-memory.sh sets it
        // against what the GL driver alone holds.
        if (const auto m = qv::readProcessMemory())
            std::printf("%s: memory %s\n", how, qv::describe(*m).c_str());
    }
};

// Exit status as quorvex-sim gives it: 1 the machine cannot show the game, 3 bad content.
int startFailed(const std::string& error, bool contentError) {
    std::cerr << "quorvex: " << error << "\n";
    return contentError ? 3 : 1;
}

bool writeShot(const std::string& path, qv::Screen size, const std::vector<uint8_t>& rgba) {
    std::string error;
    if (qv::headless::writePng(path, size.width, size.height, rgba, error)) return true;
    std::cerr << "quorvex: " << error << "\n";
    return false;
}

// The order of the locals matters: they are destroyed in reverse, so the target goes first, then
// the game, and the EGL object that both draw through goes last.
int runHeadless(const DesktopOptions& o, Stopwatch& clock) {
    std::string error;
    const auto egl = qv::headless::EglSurfaceless::create(error);
    if (!egl) return startFailed("no display and no EGL: " + error, false);
    bool contentError = false;
    const auto game = GameSession::start(o, &qv::headless::EglSurfaceless::procAddress, false,
                                         error, contentError);
    if (!game) return startFailed(error, contentError);
    const auto target =
        qv::render::RenderTarget::create(game->renderer().gl(), o.size.width, o.size.height, error);
    if (!target) return startFailed(error, false);
    // Without a frame limit an offscreen run draws one frame and ends, as there is no window to
    // close.
    const int frames = o.launch.frames.value_or(1);
    bool running = true;
    {
        // Counted as shown once drawn; the game steps on while the driver draws.
        qv::render::FramePipeline pipeline(
            &qv::headless::EglSurfaceless::procAddress,
            [&clock](const qv::render::FrameStats& frame) { clock.frameShown(frame); });
        for (int f = 0; f < frames && running; ++f) {
            // When this turns false the frame is still drawn and submitted, and the loop ends at
            // its next test.
            running = game->step(kHeadlessDt, o.size);
            target->bind();
            game->draw(o.size);
            pipeline.submit(game->renderer().lastFrame());
        }
    }
    // The pipeline's scope has closed by now, so its destructor has run before the pixels are read
    // and before the totals it feeds are printed.
    if (o.screenshot && !writeShot(*o.screenshot, o.size, target->readPixels())) return 1;
    if (o.bench) {
        clock.report("headless", *game);
        target->bind();
        const qv::render::ShadingCount c = game->countShading(o.size);
        // Zero pixels stands for no count at all, so the figures per pixel are not worked out from
        // it.
        if (c.pixels == 0) {
            std::printf(
                "fragments shaded per pixel: not counted (the count program did not build)\n");
        } else {
            std::printf(
                "fragments shaded per pixel: %.2f meshes (%.2f solid, %.2f blended), "
                "%.2f sky, %.2f UI\n",
                c.perPixel(c.opaque + c.blended), c.perPixel(c.opaque), c.perPixel(c.blended),
                c.perPixel(c.sky), c.perPixel(c.ui));
        }
    }
    return 0;
}

// Takes over the window. The game is a local and the window a parameter, so the game is destroyed
// while the window it draws into still exists.
int runWindow(const DesktopOptions& o, std::unique_ptr<qv::desktop::Window> window,
              Stopwatch& clock) {
    std::string error;
    bool contentError = false;
    const auto game =
        GameSession::start(o, &qv::desktop::Window::procAddress, true, error, contentError);
    if (!game) return startFailed(error, contentError);
    qv::Runtime& rt = game->runtime();
    GameSession& session = *game;
    window->onBackground = [&session](bool background) { session.setInBackground(background); };
    // A screenshot needs a last frame to be taken at, so asking for one without a limit means one
    // frame. With neither, the loop runs until the window closes or the game quits.
    const std::optional<int> frames =
        o.screenshot ? std::optional<int>(o.launch.frames.value_or(1)) : o.launch.frames;
    qv::desktop::FramePacer pacer(window->refreshHz(), o.vsync);
    // A fixed origin for the pacer, which keeps the time its next frame is due between calls and
    // so needs each `now` measured from the same point.
    const Clock::time_point began = Clock::now();
    Clock::time_point last = began;
    for (int f = 0; !frames || f < *frames; ++f) {
        // Events are read before the step so that this frame already sees them.
        if (!window->pumpEvents(rt.input)) break;
        // The first frame has no earlier one to measure from. Later ones are capped: a stall of
        // 0.25 s moves the game on by 0.1 s.
        const double dt = f == 0 ? kHeadlessDt : std::min(secondsSince(last), kLongestFrame);
        // Taken before the step, so the next frame's time includes this frame's step, drawing,
        // present and pacing wait.
        last = Clock::now();
        // Asked for again every frame, so a resized window is stepped and drawn at its new size.
        const qv::Screen size = window->drawableSize();
        const bool running = game->step(dt, size);
        game->draw(size);
        // Read before present, because the back buffer's contents are undefined after a swap.
        if (o.screenshot && frames && f + 1 == *frames &&
            !writeShot(*o.screenshot, size,
                       qv::render::readBoundPixels(game->renderer().gl(), size.width, size.height)))
            return 1;
        window->present();
        clock.frameShown(game->renderer().lastFrame());
        // Tested only after present, so the frame on which the game quits is still shown and
        // counted.
        if (!running) break;
        if (!o.bench) {  // measuring wants every frame the machine can make
            // Set before the wait, which depends on it: idle gives 1/10 s between frames, while a
            // 60 Hz display with vsync gives 1/(60 * 1.04), about 16.0 ms.
            pacer.setIdle(window->idle());
            const double wait = pacer.waitBeforeNextFrame(secondsSince(began));
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    if (o.bench) clock.report(window->isGles() ? "window, GLES" : "window, GL core", *game);
    return 0;
}

}  // namespace

// The stopwatch is made first, so the reported time to the first frame includes reading the
// options and opening the window, even a failed attempt that falls back to drawing offscreen. Bad
// options exit with 2, apart from the 1 and 3 of a failed start.
int main(int argc, char** argv) {
    Stopwatch clock;
    DesktopOptions o;
    std::string problem;
    if (!qv::desktop::parseDesktopOptions({argv + 1, argv + argc}, o, problem)) {
        std::cerr << "quorvex: " << problem << "\n";
        return 2;
    }
    if (o.help) return std::cout << qv::desktop::kUsage, 0;
    // Called before either path creates its GL context, so what it sets up is in place by then.
    qv::shareCoresWithSoftwareRasteriser();
    if (o.headless || !qv::desktop::haveDisplay()) return runHeadless(o, clock);
    qv::desktop::WindowConfig config;
    config.width = o.size.width;
    config.height = o.size.height;
    config.vsync = o.vsync;
    std::string error;
    auto window = qv::desktop::Window::open(config, error);
    if (!window) {
        std::cerr << "quorvex: no window (" << error << "); drawing offscreen instead\n";
        return runHeadless(o, clock);
    }
    return runWindow(o, std::move(window), clock);
}
