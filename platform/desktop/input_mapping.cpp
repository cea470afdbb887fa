/*
 * Turns mouse and finger events into touches, and plays scripted swipes in the same form. map()
 * keeps the mouse state and the finger table, so a move or an end only comes out for a touch that
 * has begun, and cancelAll() empties both. SwipeSynth is started once and then stepped until it
 * stops playing. feed() passes a touch of either origin on to Input.
 */
#include "platform/desktop/input_mapping.hpp"

#include <algorithm>

namespace qv::desktop {

namespace {
// Scales points to pixels and turns y over: with a 1280x720 window on a 2560x1440 drawable, the
// mouse at (640, 180) gives (1280, 1080). A window side of zero scales by 1 instead of dividing by
// zero.
Vec2 mousePixels(const PointerEvent& e, const WindowMetrics& m) {
    const float sx = m.windowWidth > 0 ? m.pixelWidth / m.windowWidth : 1;
    const float sy = m.windowHeight > 0 ? m.pixelHeight / m.windowHeight : 1;
    return {e.x * sx, m.pixelHeight - e.y * sy};
}

// Needs no window size, as x and y are already fractions: 0.25 from the top is 0.75 of the pixel
// height from the bottom.
Vec2 fingerPixels(const PointerEvent& e, const WindowMetrics& m) {
    return {e.x * m.pixelWidth, (1 - e.y) * m.pixelHeight};
}
}  // namespace

std::optional<int> TouchMapper::fingerId(int64_t sdlFinger) const {
    for (const auto& [sdl, ours] : fingers_)
        if (sdl == sdlFinger) return ours;
    return std::nullopt;
}

int TouchMapper::claimFinger(int64_t sdlFinger) {
    // The mouse is 0, so fingers count from 1; a lifted finger's id is handed out again.
    int id = kMouseFinger + 1;
    // Takes the lowest free id: with 1 and 2 down, lifting 1 makes the next finger 1, not 3.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

std::optional<TouchEvent> TouchMapper::map(const PointerEvent& e, const WindowMetrics& m) {
    if (e.synthetic) return std::nullopt;  // the real event arrives too
    switch (e.kind) {
        case PointerKind::MouseDown:
            // A second press while the button is held would begin touch 0 twice.
            if (e.button != 1 || mouseDown_) return std::nullopt;
            mouseDown_ = true;
            mouseAt_ = mousePixels(e, m);
            return TouchEvent{kMouseFinger, TouchPhase::Began, mouseAt_};
        case PointerKind::MouseMotion:
            if (!mouseDown_) return std::nullopt;
            mouseAt_ = mousePixels(e, m);
            return TouchEvent{kMouseFinger, TouchPhase::Moved, mouseAt_};
        case PointerKind::MouseUp:
            if (e.button != 1 || !mouseDown_) return std::nullopt;
            mouseDown_ = false;
            return TouchEvent{kMouseFinger, TouchPhase::Ended, mousePixels(e, m)};
        case PointerKind::FingerDown:
            if (fingerId(e.finger)) return std::nullopt;
            return TouchEvent{claimFinger(e.finger), TouchPhase::Began, fingerPixels(e, m)};
        case PointerKind::FingerMotion:
            if (const auto id = fingerId(e.finger))
                return TouchEvent{*id, TouchPhase::Moved, fingerPixels(e, m)};
            return std::nullopt;
        case PointerKind::FingerUp:
            if (const auto id = fingerId(e.finger)) {
                std::erase_if(fingers_, [&](const auto& f) { return f.first == e.finger; });
                return TouchEvent{*id, TouchPhase::Ended, fingerPixels(e, m)};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<TouchEvent> TouchMapper::cancelAll() {
    std::vector<TouchEvent> out;
    if (mouseDown_) out.push_back({kMouseFinger, TouchPhase::Canceled, mouseAt_});
    // No position is kept for fingers; feed() passes only the id of a cancelled touch, so the
    // empty one is not read there.
    for (const auto& f : fingers_) out.push_back({f.second, TouchPhase::Canceled, {}});
    mouseDown_ = false;
    fingers_.clear();
    return out;
}

void feed(Input& input, const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began: input.touchDown(e.fingerId, e.position); break;
        case TouchPhase::Moved: input.touchMove(e.fingerId, e.position); break;
        case TouchPhase::Ended: input.touchUp(e.fingerId, e.position); break;
        case TouchPhase::Canceled: input.touchCancel(e.fingerId); break;
        case TouchPhase::Stationary: break;
    }
}

bool SwipeSynth::start(Swipe direction, Vec2 screenCentre) {
    if (playing()) return false;
    const Vec2 unit = direction == Swipe::Left    ? Vec2{-1, 0}
                      : direction == Swipe::Right ? Vec2{1, 0}
                      : direction == Swipe::Up    ? Vec2{0, 1}  // y grows upwards on screen
                                                  : Vec2{0, -1};
    from_ = screenCentre;
    delta_ = unit * kLength;
    step_ = 0;
    return true;
}

std::optional<TouchEvent> SwipeSynth::step() {
    if (!playing()) return std::nullopt;
    const int s = step_++;
    // Steps 0 to 3 stand at 0, 100, 200 and 300 pixels; the min keeps step 4, the lift, at 300.
    const Vec2 at = from_ + delta_ * (static_cast<float>(std::min(s, 3)) / 3.0f);
    if (s == 0) return TouchEvent{kMouseFinger, TouchPhase::Began, at};
    if (s < 4) return TouchEvent{kMouseFinger, TouchPhase::Moved, at};
    // Back at -1 playing() is false, so start() accepts the next swipe.
    step_ = -1;
    return TouchEvent{kMouseFinger, TouchPhase::Ended, at};
}

}  // namespace qv::desktop
