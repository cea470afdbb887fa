/*
 * Turns the browser's touch, mouse and key events into the game's input. Touches and mouse events
 * become desktop pointer events, which State::send maps with the canvas's current size and feeds
 * to the runtime. Arrow keys take another way: they start a made-up swipe, which beforeFrame
 * advances and feeds one step at a time, so it must be called every frame. The callbacks are plain
 * functions that get the shared State through their user pointer.
 */
#include "platform/web/page_input.hpp"

#include <emscripten/html5.h>

#include "platform/desktop/input_mapping.hpp"

namespace qv {

namespace {
constexpr const char* kCanvas = "#canvas";

// Asked afresh for each event, since layout and drawing buffer can change size separately. A
// canvas laid out 400 wide may hold 800 pixels.
desktop::WindowMetrics canvasMetrics() {
    double cssW = 0, cssH = 0;
    int pxW = 0, pxH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    emscripten_get_canvas_element_size(kCanvas, &pxW, &pxH);
    return {static_cast<float>(cssW), static_cast<float>(cssH), static_cast<float>(pxW),
            static_cast<float>(pxH)};
}
}  // namespace

struct PageInput::State {
    // Held by reference, so the runtime must outlive the PageInput.
    Runtime& rt;
    desktop::TouchMapper mapper;
    desktop::SwipeSynth swipe;

    void send(const desktop::PointerEvent& e) {
        // The mapper may return nothing for an event, and then nothing is fed.
        if (auto t = mapper.map(e, canvasMetrics())) desktop::feed(rt.input, *t);
    }
};

namespace {
PageInput::State* stateOf(void* user) {
    return static_cast<PageInput::State*>(user);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    const desktop::WindowMetrics m = canvasMetrics();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& p = e->touches[i];
        // The list also holds fingers that did not change; without this check a resting finger
        // would be sent again whenever another one moved.
        if (!p.isChanged) continue;
        desktop::PointerEvent ev;
        // A cancelled touch falls to the last case and counts as a lift, so a finger the browser
        // takes away does not stay down.
        ev.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? desktop::PointerKind::FingerDown
                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? desktop::PointerKind::FingerMotion
                                                       : desktop::PointerKind::FingerUp;
        ev.finger = p.identifier;
        // Fingers are sent as fractions of the canvas: 100 on a width of 400 is 0.25. A canvas
        // without size gives 0 instead of a division by zero.
        ev.x = m.windowWidth > 0 ? static_cast<float>(p.targetX) / m.windowWidth : 0;
        ev.y = m.windowHeight > 0 ? static_cast<float>(p.targetY) / m.windowHeight : 0;
        stateOf(user)->send(ev);
    }
    return EM_TRUE;  // no page scrolling, zooming or made-up mouse events under the finger
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    desktop::PointerEvent ev;
    ev.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? desktop::PointerKind::MouseDown
              : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? desktop::PointerKind::MouseMotion
                                                   : desktop::PointerKind::MouseUp;
    // The browser counts buttons from 0, so the left one becomes 1 here.
    ev.button = e->button + 1;
    // Unlike fingers, the mouse is sent in layout units, not fractions.
    ev.x = static_cast<float>(e->targetX);
    ev.y = static_cast<float>(e->targetY);
    stateOf(user)->send(ev);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    PageInput::State& s = *stateOf(user);
    const std::string key = e->key;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (key == "Escape") {
        // A held key repeats its down event; only the first counts, but the repeats are still kept
        // from the browser.
        if (down && !e->repeat) s.rt.input.pressKey(Key::Escape);
        if (!down) s.rt.input.releaseKey(Key::Escape);
        return EM_TRUE;
    }
    const std::pair<const char*, desktop::Swipe> arrows[] = {{"ArrowLeft", desktop::Swipe::Left},
                                                             {"ArrowRight", desktop::Swipe::Right},
                                                             {"ArrowUp", desktop::Swipe::Up},
                                                             {"ArrowDown", desktop::Swipe::Down}};
    for (const auto& [name, dir] : arrows)
        if (key == name) {
            const desktop::WindowMetrics m = canvasMetrics();
            // The swipe starts at the middle in drawing-buffer pixels, because its steps are fed
            // without passing through the mapper.
            if (down && !e->repeat) s.swipe.start(dir, {m.pixelWidth / 2, m.pixelHeight / 2});
            return EM_TRUE;
        }
    // Other keys stay with the browser, so its shortcuts go on working.
    return EM_FALSE;
}
}  // namespace

PageInput::PageInput(Runtime& rt) : state_(std::make_unique<State>(State{rt, {}, {}})) {
    // The State is on the heap, so this address stays valid for the callbacks until the
    // destructor.
    void* user = state_.get();
    emscripten_set_touchstart_callback(kCanvas, user, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, user, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, user, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, user, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, user, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, user, EM_TRUE, onMouse);
    // Releases are heard on the whole window, so a drag that ends outside the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, onKey);
}

PageInput::~PageInput() {
    // Runs before state_ is freed, so no callback is left holding its pointer. It clears every
    // listener set through this API, not just the ones above.
    emscripten_html5_remove_all_event_listeners();
}

void PageInput::beforeFrame() {
    if (auto t = state_->swipe.step()) desktop::feed(state_->rt.input, *t);
}

}  // namespace qv
