#pragma once
// Rendering with no display at all: an OpenGL ES 3 context on Mesa's surfaceless EGL
// platform. Frames go into an offscreen framebuffer and are read back (tests, screenshots).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::headless {

class EglSurfaceless {
    struct PassKey {};

public:
    // The context is current on return; null, with the reason, when EGL cannot make one.
    static std::unique_ptr<EglSurfaceless> create(std::string& error);
    explicit EglSurfaceless(PassKey) {}
    EglSurfaceless(const EglSurfaceless&) = delete;
    EglSurfaceless& operator=(const EglSurfaceless&) = delete;
    ~EglSurfaceless();

    static void* procAddress(const char* name);  // a render::GetProcAddress

private:
    bool init(std::string& error);
    void* display_ = nullptr;  // EGLDisplay and EGLContext, kept out of this header
    void* context_ = nullptr;
};

// RGBA pixels with the bottom row first (as glReadPixels gives them) to a PNG, top row first.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace qv::headless
