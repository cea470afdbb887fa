/*
 * Turns SDL's event queue into touches, key presses and background notices, and owns the SDL
 * window and GL context they belong to. open() makes the object and create() starts SDL, gets a
 * context and measures the window, so the other methods can count on a live window. From then on
 * pumpEvents() drains the queue once per frame and present() shows what was drawn. Mouse and
 * finger events go through pointerEvent() and the touch mapper, arrow keys through the swipe
 * player, and both end in feed() on the same Input.
 */
#include "platform/desktop/window.hpp"

#include <SDL.h>

#include <cstdlib>

namespace qv::desktop {

namespace {
SDL_Window* sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Coordinates stay in SDL's own units: window units for the mouse, fractions from 0 to 1 of the
// window for fingers. That is why pumpEvents() hands the metrics to the mapper together with the
// event.
std::optional<PointerEvent> pointerEvent(const SDL_Event& e) {
    PointerEvent p;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            p.kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerKind::MouseDown : PointerKind::MouseUp;
            p.button = e.button.button;
            // SDL gives this id to mouse events it made out of touches. create() turns that off by
            // hint, and the flag still marks one that arrives anyway, so a finger can be told from
            // a real mouse.
            p.synthetic = e.button.which == SDL_TOUCH_MOUSEID;
            p.x = static_cast<float>(e.button.x);
            p.y = static_cast<float>(e.button.y);
            return p;
        case SDL_MOUSEMOTION:
            // Positions come from motion events: asking SDL where the pointer is now would
            // give a later place than where the button went down.
            p.kind = PointerKind::MouseMotion;
            p.synthetic = e.motion.which == SDL_TOUCH_MOUSEID;
            p.x = static_cast<float>(e.motion.x);
            p.y = static_cast<float>(e.motion.y);
            return p;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            p.kind = e.type == SDL_FINGERDOWN ? PointerKind::FingerDown
                     : e.type == SDL_FINGERUP ? PointerKind::FingerUp
                                              : PointerKind::FingerMotion;
            p.synthetic = e.tfinger.touchId == SDL_MOUSE_TOUCHID;
            p.finger = static_cast<int64_t>(e.tfinger.fingerId);
            p.x = e.tfinger.x;
            p.y = e.tfinger.y;
            return p;
        default:
            return std::nullopt;
    }
}

std::optional<Key> plainKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

std::optional<Swipe> swipeKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return Swipe::Left;
        case SDLK_RIGHT:
            return Swipe::Right;
        case SDLK_UP:
            return Swipe::Up;
        case SDLK_DOWN:
            return Swipe::Down;
        default:
            return std::nullopt;
    }
}
}  // namespace

// Looks only at the environment and opens nothing, so Window::open() can still fail after a true.
// A variable that is set but empty counts as set.
bool haveDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    auto w = std::make_unique<Window>(PassKey{});
    // On failure the half-built object is destroyed here, and its destructor undoes the steps that
    // had succeeded, such as starting SDL.
    if (!w->create(config, error)) return nullptr;
    return w;
}

bool Window::tryContext(const WindowConfig& config, bool gles) {
    // GL attributes are global to SDL and must be set before the window is created. The reset
    // keeps the ES attempt from leaking into the desktop GL one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!w) return false;
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        // The window was made for this profile, so it goes too. The members are set only on
        // success, which lets create() simply try again.
        SDL_DestroyWindow(w);
        return false;
    }
    window_ = w;
    context_ = c;
    gles_ = gles;
    return true;
}

bool Window::create(const WindowConfig& config, std::string& error) {
    // Touches are handled here, once: SDL must not turn fingers into mouse events or back.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return error = std::string("SDL: ") + SDL_GetError(), false;
    sdlStarted_ = true;
    // ES is tried first unless desktopGl is set, and desktop GL only when ES was skipped or
    // failed. The SDL error reported is therefore that of the last attempt.
    if (!(!config.desktopGl && tryContext(config, true)) && !tryContext(config, false))
        return error = std::string("no OpenGL ES 3.0 or GL 3.3 context: ") + SDL_GetError(), false;
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    refreshMetrics();
    return true;
}

// The context goes before its window and SDL last. Each step is guarded because create() may have
// stopped at any of them. SDL_Quit ends every SDL subsystem, not just video.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(sdl(window_));
    if (sdlStarted_) SDL_Quit();
}

void* Window::procAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Mouse positions come in window units but drawing is in pixels, and on a high-DPI display the two
// differ: a 1280x720 window at double scale has a 2560x1440 drawable. Call this after anything
// that can change the size.
void Window::refreshMetrics() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(sdl(window_), &w, &h);
    SDL_GL_GetDrawableSize(sdl(window_), &pw, &ph);
    metrics_ = {static_cast<float>(w), static_cast<float>(h), static_cast<float>(pw),
                static_cast<float>(ph)};
}

Screen Window::drawableSize() const {
    return {static_cast<int>(metrics_.pixelWidth), static_cast<int>(metrics_.pixelHeight)};
}

void Window::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(sdl(window_), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshMetrics();
}

void Window::goBackground(bool background, Input& input) {
    // Losing focus and being minimised can both report the same change, so only a real change
    // passes and onBackground runs once for it.
    if (background == background_) return;
    background_ = background;
    // Held touches are cancelled before the callback, since their release may never be seen while
    // the window is away.
    if (background)
        for (const TouchEvent& t : touches_.cancelAll()) feed(input, t);
    if (onBackground) onBackground(background);
}

void Window::handleWindowEvent(int event, Input& input) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            goBackground(true, input);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            goBackground(false, input);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            refreshMetrics();
            break;
        default:
            break;
    }
}

void Window::handleKey(int keycode, bool down, bool repeat, Input& input) {
    // A held key counts as one press and one release.
    if (repeat) return;
    if (const auto s = swipeKey(keycode)) {
        // No swipe starts while the mouse button is held, as that touch is still going. The start
        // point is the middle in pixels: (640, 360) for a 1280x720 drawable.
        if (down && !touches_.mouseDown())
            swipe_.start(*s, {metrics_.pixelWidth * 0.5f, metrics_.pixelHeight * 0.5f});
        return;
    }
    const auto k = plainKey(keycode);
    if (!k) return;
    if (down && *k == Key::F11) toggleFullscreen();
    if (down)
        input.pressKey(*k);
    else
        input.releaseKey(*k);
}

bool Window::pumpEvents(Input& input) {
    bool open = true;
    SDL_Event e;
    // Events after a quit are still handled. While a swipe plays, real pointer events are dropped
    // so that they don't mix with its touches.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            open = false;
        else if (e.type == SDL_WINDOWEVENT)
            handleWindowEvent(e.window.event, input);
        else if (e.type == SDL_APP_WILLENTERBACKGROUND)
            goBackground(true, input);
        else if (e.type == SDL_APP_DIDENTERFOREGROUND)
            goBackground(false, input);
        else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
            handleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0, input);
        else if (const auto p = pointerEvent(e); p && !swipe_.playing())
            if (const auto t = touches_.map(*p, metrics_)) feed(input, *t);
    }
    // One step per call, after the queue is empty, so an arrow key read above can begin its swipe
    // in this same call.
    if (const auto t = swipe_.step()) feed(input, *t);
    return open;
}

void Window::present() {
    SDL_GL_SwapWindow(sdl(window_));
}

double Window::refreshHz() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(sdl(window_), &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace qv::desktop
