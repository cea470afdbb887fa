#pragma once
// From window-system pointer events to the runtime's touches, with no SDL in sight so the
// rules can be tested: the mouse is touch 0 while its left button is down, real fingers get
// the next free small ids, positions are pixels of the drawable with the origin at the bottom
// left. The arrow keys become swipe gestures, played out over a few frames.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input.hpp"

namespace qv::desktop {

enum class PointerKind { MouseDown, MouseMotion, MouseUp, FingerDown, FingerMotion, FingerUp };

// The parts of an SDL mouse or finger event that matter.
struct PointerEvent {
    PointerKind kind = PointerKind::MouseDown;
    int button = 1;         // mouse: 1 is the left button
    bool synthetic = false;  // made up by SDL from the other kind of device
    int64_t finger = 0;      // finger events: SDL's id for the finger
    float x = 0, y = 0;      // mouse: window points from the top left; finger: 0..1 of the window
};

struct WindowMetrics {
    float windowWidth = 1280, windowHeight = 720;  // points (what mouse events count in)
    float pixelWidth = 1280, pixelHeight = 720;    // the drawable (larger on high-DPI screens)
};

struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;  // Began, Moved, Ended or Canceled
    Vec2 position;
};

constexpr int kMouseFinger = 0;

class TouchMapper {
public:
    std::optional<TouchEvent> map(const PointerEvent& e, const WindowMetrics& m);
    // The window lost focus: every touch still down ends as cancelled.
    std::vector<TouchEvent> cancelAll();
    bool mouseDown() const { return mouseDown_; }

private:
    std::optional<int> fingerId(int64_t sdlFinger) const;
    int claimFinger(int64_t sdlFinger);

    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::vector<std::pair<int64_t, int>> fingers_;  // SDL id, our id
};

void feed(Input& input, const TouchEvent& e);

enum class Swipe { Left, Right, Up, Down };

// A whole swipe from the screen centre: down, three moves, up, one step a frame.
class SwipeSynth {
public:
    static constexpr float kLength = 300;  // pixels
    bool start(Swipe direction, Vec2 screenCentre);  // false while one is still playing
    std::optional<TouchEvent> step();
    bool playing() const { return step_ >= 0; }

private:
    Vec2 from_, delta_;
    int step_ = -1;
};

}  // namespace qv::desktop
