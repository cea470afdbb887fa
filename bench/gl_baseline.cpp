// gl_baseline: what the GL driver alone holds. The game's window or EGL context, the same
// loader, a clear and a swap a frame and nothing else, so that the game's own memory is what
// `quorvex --bench` reports above this program's line (tools/bench-memory.sh prints both).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/process_memory.hpp"
#include "platform/desktop/window.hpp"
#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/gl_api.hpp"
#include "platform/render/render_target.hpp"

namespace {

const char* const kUsage =
    R"(usage: gl_baseline [--headless] [--triangle] [--frames N] [--size WxH] [--no-vsync]

  Opens the game's window (or, with --headless or no display, its EGL context and a framebuffer
  of the same size), clears and presents N frames (default 300), then prints its memory.
  --triangle also draws one shaded triangle a frame: the driver's shader compiler then loads,
  which any program that draws pays once.
)";

// The defaults hold for a run without arguments; parse() overwrites only what the command line
// names.
struct Options {
    bool headless = false, vsync = true, triangle = false;
    int frames = 300;
    int width = 1280, height = 720;
};

// Returns false for an unknown word, and also for `--frames` or `--size` as the last argument,
// since without a value they fall through to the final else. A frame count that is not a number
// reads as 0 and is raised to 1.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--no-vsync")
            o.vsync = false;
        else if (a == "--triangle")
            o.triangle = true;
        else if (a == "--frames" && hasValue)
            o.frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--size" && hasValue) {
            // Both numbers must be read and each must be at least 16: "1280x720" passes, while
            // "1280" alone stops after one number and is refused.
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 16 ||
                o.height < 16)
                return false;
        } else
            return false;
    }
    return true;
}

// The smallest thing that makes the driver compile a shader: a triangle coloured per vertex.
class Triangle {
public:
    // Needs a current context with `gl` already loaded, since it compiles, links and uploads here,
    // before the first frame is drawn.
    explicit Triangle(const qv::render::GlApi& gl, bool gles)
        : gl_(gl), program_(gl), vao_(gl), vbo_(gl) {
        // The version directive has to come first in a shader, so this text is put in front of
        // each body. The ES variant also sets a float precision, which ES fragment shaders do not
        // have by default.
        const std::string version =
            gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
        attach(GL_VERTEX_SHADER, version + R"(
            layout(location = 0) in vec2 aPos;
            out vec3 vColor;
            void main() { vColor = vec3(aPos + 0.5, 0.5); gl_Position = vec4(aPos, 0.0, 1.0); })");
        attach(GL_FRAGMENT_SHADER, version + R"(
            in vec3 vColor;
            out vec4 fragColor;
            void main() { fragColor = vec4(vColor, 1.0); })");
        // Linking comes after both attach() calls, because a program links only the shaders
        // attached to it at that moment.
        gl.LinkProgram(program_.id());
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
        gl.BindVertexArray(vao_.id());
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo_.id());
        gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        // Attribute 0 matches `location = 0` in the vertex shader. Two floats a corner and stride
        // 0 mean tightly packed pairs, so the six floats make three corners. The call records the
        // buffer bound at that moment, so the buffer must be bound first.
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl.BindVertexArray(0);
    }
    void draw() const {
        gl_.UseProgram(program_.id());
        gl_.BindVertexArray(vao_.id());
        gl_.DrawArrays(GL_TRIANGLES, 0, 3);
        // Unbinding keeps later vertex state calls from changing this array by accident.
        gl_.BindVertexArray(0);
    }

private:
    void attach(GLenum kind, const std::string& source) {
        const GLuint shader = gl_.CreateShader(kind);
        const char* text = source.c_str();
        // The null length array tells GL that the text ends at its zero byte. GL copies the
        // source, so the string may go once this call returns.
        gl_.ShaderSource(shader, 1, &text, nullptr);
        gl_.CompileShader(shader);
        gl_.AttachShader(program_.id(), shader);
        gl_.DeleteShader(shader);  // kept alive by the program it is attached to
    }

    // Held by reference, so the GlApi must outlive the triangle; both run functions declare it
    // first.
    const qv::render::GlApi& gl_;
    qv::render::GlProgram program_;
    qv::render::GlVertexArray vao_;
    qv::render::GlBuffer vbo_;
};

// One frame's worth of what every program does: a cleared colour and depth buffer.
void drawFrame(const qv::render::GlApi& gl, const Triangle* triangle, int frame, int width,
               int height) {
    gl.Viewport(0, 0, width, height);
    // Blue climbs from 0 to 59/60 and starts again every 60 frames, so successive frames differ:
    // frame 90 gives 30/60 = 0.5.
    gl.ClearColor(0.1f, 0.2f, static_cast<float>(frame % 60) / 60.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (triangle) triangle->draw();
}

// Null without `--triangle`, which drawFrame() takes as nothing to draw.
std::unique_ptr<Triangle> makeTriangle(const Options& o, const qv::render::GlApi& gl, bool gles) {
    return o.triangle ? std::make_unique<Triangle>(gl, gles) : nullptr;
}

// Read with the context still open, as the game reads its own at its last frame.
void reportMemory(const char* how) {
    // Prints nothing when the process memory cannot be read; the run still counts as a success.
    if (const auto m = qv::readProcessMemory())
        std::printf("%s: memory %s\n", how, qv::describe(*m).c_str());
}

// Must run with a context current and before any other GL call; on failure it names what the
// context lacks.
bool loadGl(qv::render::GlApi& gl, qv::render::GetProcAddress proc) {
    std::string missing;
    if (gl.load(proc, missing)) return true;
    std::cerr << "gl_baseline: the context lacks " << missing << "\n";
    return false;
}

// Declaration order matters: the triangle and the target are destroyed before the EGL context they
// belong to. Each early return prints its reason and gives exit status 1 through the comma
// operator.
int runHeadless(const Options& o) {
    std::string error;
    const auto egl = qv::headless::EglSurfaceless::create(error);
    if (!egl) return std::cerr << "gl_baseline: no EGL: " << error << "\n", 1;
    qv::render::GlApi gl;
    if (!loadGl(gl, &qv::headless::EglSurfaceless::procAddress)) return 1;
    const auto target = qv::render::RenderTarget::create(gl, o.width, o.height, error);
    if (!target) return std::cerr << "gl_baseline: " << error << "\n", 1;
    const auto triangle = makeTriangle(o, gl, true);
    for (int f = 0; f < o.frames; ++f) {
        target->bind();
        drawFrame(gl, triangle.get(), f, o.width, o.height);
        // There is no swap here to pace the loop, so this makes the driver complete each frame
        // before the next is queued.
        gl.Finish();
    }
    reportMemory("headless");
    return 0;
}

// Takes the shader dialect from the window, which may hold either a GLES or a desktop context,
// while the headless path always asks for GLES.
int runWindow(const Options& o) {
    qv::desktop::WindowConfig config;
    config.title = "gl_baseline";
    config.width = o.width;
    config.height = o.height;
    config.vsync = o.vsync;
    std::string error;
    const auto window = qv::desktop::Window::open(config, error);
    if (!window) return std::cerr << "gl_baseline: no window: " << error << "\n", 1;
    qv::render::GlApi gl;
    if (!loadGl(gl, &qv::desktop::Window::procAddress)) return 1;
    const auto triangle = makeTriangle(o, gl, window->isGles());
    qv::Input input;
    // Ends early if pumpEvents() returns false, and the memory is still reported then. The input
    // object is only there because the call needs one.
    for (int f = 0; f < o.frames && window->pumpEvents(input); ++f) {
        // Asked for again each frame, so the viewport follows the window's real drawable size
        // rather than the requested one.
        const qv::Screen size = window->drawableSize();
        drawFrame(gl, triangle.get(), f, size.width, size.height);
        window->present();
    }
    reportMemory("window");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return std::cerr << kUsage, 2;
    // Without a display the headless path is taken even if `--headless` was not given. Status 2
    // above marks a usage error, as against 1 for a failed start.
    return o.headless || !qv::desktop::haveDisplay() ? runHeadless(o) : runWindow(o);
}
