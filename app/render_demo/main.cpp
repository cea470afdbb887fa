// quorvex-render-demo: the renderer on a real circuit, in a window or headless to a PNG.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/render_demo/demo_scene.hpp"
#include "content/circuit.hpp"
#include "platform/desktop/window.hpp"
#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/render_target.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Draws the demo scene frame by frame, either into an off-screen target that ends up as a PNG or
// into a window that also takes input. The command line is parsed into one options struct, and
// whether a screenshot path was given picks the route. Both routes make their GL context first,
// then build renderer, mesh library and scene on it, then loop over frame numbers that are turned
// into scene time. One stopwatch, started before parsing, is passed down to whichever route runs
// and prints its figures at the end on request.
const char* const kUsage = R"(usage: quorvex-render-demo [options]

  --screenshot PATH   render without a window (EGL surfaceless) and write the last frame as PNG
  --frames N          stop after N frames (default: run until the window closes; 1 headless)
  --size WxH          frame size in pixels (default 1280x720)
  --circuit NAME      circuit from the game's content (default harbour)
  --desktop-gl        ask the window for desktop GL 3.3 core instead of OpenGL ES 3.0
  --no-vsync          do not wait for the display between frames
  --view chase|grid   behind the grid looking down the road (default), or across the cars
  --echo-input        print every touch and key the window delivers, one line a frame
  --bench             print the time to the first frame and the frames per second
)";

// Without a value, `frames` means one frame headless and no limit in a window. `screenshot`
// doubles as the switch between the two.
struct Options {
    std::optional<std::string> screenshot;
    std::optional<int> frames;
    qv::Screen size{1280, 720};
    std::string circuit = "harbour";
    qv::demo::DemoView view = qv::demo::DemoView::Chase;
    bool desktopGl = false, vsync = true, bench = false, echoInput = false;
};

// Returns false on the first argument it can't use, and the caller then prints the usage. Repeated
// options are allowed: the last one wins.
bool parse(int argc, char** argv, Options& o) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but stands last matches none of the branches that test
        // this, so it falls through to the final `else` and is refused.
        const bool hasValue = i + 1 < args.size();
        if (a == "--screenshot" && hasValue) o.screenshot = args[++i];
        else if (a == "--frames" && hasValue) o.frames = std::max(1, std::atoi(args[++i].c_str()));
        else if (a == "--circuit" && hasValue) o.circuit = args[++i];
        else if (a == "--view" && hasValue) {
            const std::string v = args[++i];
            if (v != "chase" && v != "grid") return false;
            o.view = v == "grid" ? qv::demo::DemoView::Grid : qv::demo::DemoView::Chase;
        }
        else if (a == "--size" && hasValue) {
            // Both numbers must be read and be at least 16: "640x360" passes, while "640" yields
            // one number and "640x8" is too low.
            if (std::sscanf(args[++i].c_str(), "%dx%d", &o.size.width, &o.size.height) != 2 ||
                o.size.width < 16 || o.size.height < 16)
                return false;
        } else if (a == "--desktop-gl") o.desktopGl = true;
        else if (a == "--no-vsync") o.vsync = false;
        else if (a == "--bench") o.bench = true;
        else if (a == "--echo-input") o.echoInput = true;
        else return false;
    }
    return true;
}

// Splits the run in two: the time up to the end of the first frame, which includes all the setup,
// and the frames after it. The frame rate is thus not dragged down by loading.
struct Stopwatch {
    Clock::time_point started = Clock::now();
    std::optional<double> firstFrame;
    Clock::time_point steadyFrom;
    int steadyFrames = 0;

    void frameDone() {
        // An empty `firstFrame` marks that no frame is done yet. The first frame starts the steady
        // period but isn't counted in it, so 61 frames give 60 steady ones.
        if (!firstFrame) {
            firstFrame = std::chrono::duration<double>(Clock::now() - started).count();
            steadyFrom = Clock::now();
        } else {
            ++steadyFrames;
        }
    }
    void report(const std::string& how, const qv::render::Renderer& r) const {
        const double seconds = std::chrono::duration<double>(Clock::now() - steadyFrom).count();
        std::printf("%s (%s): first frame after %.3f s", how.c_str(), r.version().c_str(),
                    firstFrame.value_or(0));
        // A run of a single frame has no steady period, so the rate is left out and not divided by
        // zero.
        if (steadyFrames > 0 && seconds > 0)
            std::printf(", %.1f fps over %d frames", steadyFrames / seconds, steadyFrames);
        std::printf(", %zu triangles drawn, %d meshes drawn, %d culled\n",
                    r.lastFrame().triangles, r.lastFrame().meshesDrawn, r.lastFrame().meshesCulled);
    }
};

// Member order matters: members are destroyed in reverse, so the library goes before the renderer
// it was built on. Moving a Demo moves only the pointers, so the renderer stays at the address the
// library was given.
struct Demo {
    std::unique_ptr<qv::render::Renderer> renderer;
    std::unique_ptr<qv::render::MeshLibrary> library;
    qv::demo::DemoScene scene;
};

// Needs a current GL context whose functions `getProc` can look up, so callers open their window
// or EGL surface first and keep it alive longer than the result.
std::optional<Demo> startDemo(qv::render::GetProcAddress getProc, const std::string& circuit) {
    Demo d;
    std::string error;
    d.renderer = qv::render::Renderer::create(getProc, error);
    if (!d.renderer) {
        std::cerr << "renderer: " << error << "\n";
        return std::nullopt;
    }
    d.library = std::make_unique<qv::render::MeshLibrary>(*d.renderer);
    d.scene = qv::demo::buildDemoScene(qv::loadCircuit(qv::DataSource(), circuit), *d.renderer,
                                       *d.library);
    // A missing font is only reported; the demo goes on.
    if (!d.scene.font.value) std::cerr << "no font found: the HUD shows no text\n";
    return d;
}

void echoInput(int frame, const qv::Input& input) {
    // Indexed by the numeric value of the touch phase, so the order of these names has to match
    // that enumeration.
    static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (const qv::Touch& t : input.touches())
        std::printf("frame %d touch %d %s %.0f %.0f\n", frame, t.fingerId,
                    kPhases[static_cast<int>(t.phase)], t.position.x, t.position.y);
    for (const auto& [key, name] : {std::pair{qv::Key::Escape, "escape"}, std::pair{qv::Key::Space, "space"}})
        if (input.keyDown(key)) std::printf("frame %d key %s\n", frame, name);
    // Flushed every frame so that the lines show up at once even when the output goes to a pipe.
    std::fflush(stdout);
}

// Scene time comes from the frame number, not from a clock: frame 90 is 1.5 s in, however long the
// frames took to draw. The same number therefore asks for the same moment in both modes.
float frameTime(int frame) { return static_cast<float>(frame) / 60.0f; }

// Expects `o.screenshot` to be set, which `main` checks before it chooses this route.
int runHeadless(const Options& o, Stopwatch& clock) {
    std::string error;
    const auto egl = qv::headless::EglSurfaceless::create(error);
    // The comma operator prints the message and then yields 1 as the exit code.
    if (!egl) return std::cerr << "headless: " << error << "\n", 1;
    auto demo = startDemo(&qv::headless::EglSurfaceless::procAddress, o.circuit);
    if (!demo) return 1;
    const auto target = qv::render::RenderTarget::create(demo->renderer->gl(), o.size.width,
                                                         o.size.height, error);
    if (!target) return std::cerr << "headless: " << error << "\n", 1;
    const int frames = o.frames.value_or(1);
    for (int f = 0; f < frames; ++f) {
        target->bind();
        demo->renderer->render(qv::demo::demoFrame(demo->scene, *demo->library, frameTime(f), o.size, o.view),
                               o.size.width, o.size.height);
        // Waits until the GPU has finished, so the stopwatch counts drawn frames and not merely
        // queued commands.
        demo->renderer->gl().Finish();
        clock.frameDone();
    }
    // Runs once after the loop, so the PNG holds the last frame only.
    if (!qv::headless::writePng(*o.screenshot, o.size.width, o.size.height, target->readPixels(),
                                error))
        return std::cerr << error << "\n", 1;
    if (o.bench) clock.report("headless", *demo->renderer);
    return 0;
}

int runWindow(const Options& o, Stopwatch& clock) {
    std::string error;
    qv::desktop::WindowConfig config;
    config.title = "Quorvex renderer demo";
    config.width = o.size.width;
    config.height = o.size.height;
    config.vsync = o.vsync;
    config.desktopGl = o.desktopGl;
    const auto window = qv::desktop::Window::open(config, error);
    if (!window) return std::cerr << "window: " << error << "\n", 1;
    window->onBackground = [&](bool background) {
        if (o.echoInput) std::printf("app %s\n", background ? "to background" : "back");
    };
    auto demo = startDemo(&qv::desktop::Window::procAddress, o.circuit);
    if (!demo) return 1;
    qv::Input input;  // fed so the window's event handling runs as it will in the game
    // Without a frame limit, the loop ends only through the breaks for a closed window or Escape.
    for (int f = 0; !o.frames || f < *o.frames; ++f) {
        if (!window->pumpEvents(input)) break;
        // Comes after the pump has delivered events and before anything below reads touches or
        // keys.
        input.sample();
        if (o.echoInput) echoInput(f, input);
        if (input.keyDown(qv::Key::Escape)) break;
        // Asked anew each frame, so the picture follows the window's current pixel size and not
        // the one from the options.
        const qv::Screen size = window->drawableSize();
        demo->renderer->render(qv::demo::demoFrame(demo->scene, *demo->library, frameTime(f), size, o.view),
                               size.width, size.height);
        window->present();
        clock.frameDone();
    }
    if (o.bench) clock.report(window->isGles() ? "window, GLES" : "window, GL core", *demo->renderer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Stopwatch clock;
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << kUsage;
        return 2;
    }
    // The window options, such as `--no-vsync` and `--echo-input`, have no effect on the headless
    // route.
    return o.screenshot ? runHeadless(o, clock) : runWindow(o, clock);
}
