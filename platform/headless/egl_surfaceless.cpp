/*
 * Brings up an OpenGL ES 3 context with no window or surface, and writes pixels read back from it
 * to a PNG file. create() runs init(), which records the display and then the context in members
 * as each comes into being, so the destructor can undo a start that stopped halfway. Errors come
 * back as text in the caller's string beside a null or false result.
 */
#include "platform/headless/egl_surfaceless.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <stb_image_write.h>

namespace qv::headless {

std::unique_ptr<EglSurfaceless> EglSurfaceless::create(std::string& error) {
    auto egl = std::make_unique<EglSurfaceless>(PassKey{});
    if (!egl->init(error)) return nullptr;
    return egl;
}

// Each failure assigns the reason and then yields false through the comma operator. The order
// matters: the display must be initialised before configs can be queried, and a config must exist
// before a context can be made.
bool EglSurfaceless::init(std::string& error) {
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return error = "EGL lacks eglGetPlatformDisplayEXT", false;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return error = "no surfaceless EGL display", false;
    // Stored only once initialised; the destructor takes a null display_ to mean there is nothing
    // to release.
    display_ = display;
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return error = "EGL cannot bind OpenGL ES", false;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0)
        return error = "no EGL config for OpenGL ES 3", false;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) return error = "EGL could not make an OpenGL ES 3 context", false;
    // Kept before the context is made current, so that a failure in the next step still destroys
    // it.
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return error = "EGL could not make the context current", false;
    return true;
}

EglSurfaceless::~EglSurfaceless() {
    if (!display_) return;
    // A context that is still current is only marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: terminating it unloads Mesa's driver, and the memory
    // the driver keeps for the process then shows up as leaks under the sanitizers.
    eglReleaseThread();
}

void* EglSurfaceless::procAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // Four bytes a pixel: a 2 by 2 image needs exactly 16. A shorter buffer would be read past its
    // end.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return error = "pixel buffer does not match the image size", false;
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    // The flip flag is stb's global state, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    if (!ok) return error = "could not write " + path, false;
    return true;
}

}  // namespace qv::headless
