#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context (desktop GL 3.3 core where ES is not
// offered), resizable, F11 for fullscreen. Mouse and fingers become touches, Escape is the
// back key, the arrow keys play swipe gestures, and losing focus counts as the app going to
// the background. SDL stays inside window.cpp.
#include <functional>
#include <memory>
#include <string>

#include "engine/input.hpp"
#include "platform/desktop/input_mapping.hpp"

namespace qv::desktop {

// Whether a window can be shown at all: a display to draw on, and SDL not told to draw offscreen.
bool haveDisplay();

struct WindowConfig {
    std::string title = "Quorvex";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool desktopGl = false;  // skip OpenGL ES and ask for GL 3.3 core straight away
};

class Window {
    struct PassKey {};

public:
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    explicit Window(PassKey) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    static void* procAddress(const char* name);  // a render::GetProcAddress for this context
    bool isGles() const { return gles_; }

    // Feeds what happened since the last call into `input` and advances a playing swipe by one
    // step; false once the window has been closed.
    bool pumpEvents(Input& input);
    void present();
    void toggleFullscreen();
    Screen drawableSize() const;
    const WindowMetrics& metrics() const { return metrics_; }
    double refreshHz() const;  // the display's refresh rate; 0 when it does not say
    // Nobody is watching: the window is hidden or minimised, or the game is in the background.
    bool idle() const { return hidden_ || background_; }

    // true: the app went to the background (focus lost); false: it came back.
    std::function<void(bool)> onBackground;

private:
    bool create(const WindowConfig& config, std::string& error);
    bool tryContext(const WindowConfig& config, bool gles);
    void refreshMetrics();
    void handleKey(int keycode, bool down, bool repeat, Input& input);
    void handleWindowEvent(int event, Input& input);
    void goBackground(bool background, Input& input);

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = true;
    bool sdlStarted_ = false;
    bool background_ = false;
    bool hidden_ = false;
    WindowMetrics metrics_;
    TouchMapper touches_;
    SwipeSynth swipe_;
};

}  // namespace qv::desktop
