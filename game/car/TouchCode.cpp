/*
 * Measures a drag from start_point and, past swape_distt, records its side in SwipeMsg, logs it
 * and turns the object. onGui draws the latest message, which lifting the finger replaces.
 */
#include "game/car/TouchCode.hpp"

#include "engine/ui_gui.hpp"

namespace qv {

void TouchCode::describe(SchemaBuilder<TouchCode>& b) {
    b.field("swape_distt", &TouchCode::swape_distt)
        .field("start_point", &TouchCode::start_point)
        .field("end_point", &TouchCode::end_point)
        .field("current_swipe_dir", &TouchCode::current_swipe_dir)
        .field("SwipeMsg", &TouchCode::SwipeMsg)
        .op("move_left", &TouchCode::move_left)
        .op("move_right", &TouchCode::move_right);
}

void TouchCode::onFrame() {
    const Input& in = runtime().input;
    if (in.touchCount() == 0) return;
    const Touch& t = in.touch(0);
    if (t.phase == TouchPhase::Began)
        start_point = t.position;
    else if (t.phase == TouchPhase::Moved)
        onMoved(t.position, t.deltaPosition);
    else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
        SwipeMsg = "No Touch !";
}

void TouchCode::onMoved(Vec2 position, Vec2 movement) {
    end_point = position;
    current_swipe_dir = end_point - start_point;
    // The whole drag counts here, vertical travel included, though only x picks the side.
    if (current_swipe_dir.length() <= swape_distt) return;
    // The angle comes from this frame's movement, not the whole drag: 4 pixels turn the object by
    // 20 degrees.
    const float turn = kDegreesPerPixel * movement.length();
    if (end_point.x > start_point.x) {
        move_right();
        transform().rotate({0, -turn, 0});
    } else if (end_point.x < start_point.x) {
        move_left();
        transform().rotate({0, turn, 0});
    } else {
        return;
    }
    // Measuring restarts here, so a continued drag must cover swape_distt again before the next
    // turn. A purely vertical drag returns earlier and keeps its start.
    start_point = end_point;
}

void TouchCode::move_left() {
    SwipeMsg = "LEFT";
    runtime().log.write(SwipeMsg);
}

void TouchCode::move_right() {
    SwipeMsg = "RIGHT";
    runtime().log.write(SwipeMsg);
}

void TouchCode::onGui() {
    const Screen& screen = runtime().screen;
    gui(runtime()).label({0.5f * static_cast<float>(screen.width),
                          0.3f * static_cast<float>(screen.height), 200, 40},
                         SwipeMsg);
}

}  // namespace qv
