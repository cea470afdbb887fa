/*
 * These tests cover the desktop input path, which turns mouse and finger events into one kind of
 * touch event. TouchMapper remembers which touches are down, so its answer to an event depends on
 * the events before it, and the order of calls within a test matters. Input positions count from
 * the top left, in window points for the mouse and in fractions of the window for fingers, while
 * touches come out in pixels from the bottom left. SwipeSynth makes the same touch events from a
 * direction, and its test runs them through Input.
 */
#include <gtest/gtest.h>

#include "platform/desktop/input_mapping.hpp"

namespace qv::desktop {
namespace {

// The default button is the left one, which is 1 in SDL.
PointerEvent mouse(PointerKind kind, float x, float y, int button = 1) {
    PointerEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// Here x and y run from 0 to 1 across the window, unlike the window points that mouse takes.
PointerEvent finger(PointerKind kind, int64_t id, float x, float y) {
    PointerEvent e;
    e.kind = kind;
    e.finger = id;
    e.x = x;
    e.y = y;
    return e;
}

// The first pair is the window's size in points, the second its size in pixels.
const WindowMetrics kPlain{1280, 720, 1280, 720};
const WindowMetrics kHighDpi{640, 360, 1280, 720};  // two pixels to a point

struct MouseCase {
    const char* name;
    WindowMetrics metrics;
    Vec2 press, drag, release;  // window points, from the top left
    Vec2 wantPress, wantDrag, wantRelease;  // pixels, from the bottom left
};

TEST(TouchMapping, MouseDragIsTouchZeroWithYFlippedAndScaledToPixels) {
    // In the high-dpi row, the press at (100, 20) doubles to (200, 40) in pixels and then flips to
    // 720 - 40 = 680. The release at y = 360 is the bottom edge of that window, so it lands on 0.
    const MouseCase cases[] = {
        {"plain", kPlain, {100, 20}, {300, 400}, {640, 719}, {100, 700}, {300, 320}, {640, 1}},
        {"high-dpi", kHighDpi, {100, 20}, {300, 300}, {0, 360}, {200, 680}, {600, 120}, {0, 0}},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchMapper m;
        const auto began = m.map(mouse(PointerKind::MouseDown, c.press.x, c.press.y), c.metrics);
        const auto moved = m.map(mouse(PointerKind::MouseMotion, c.drag.x, c.drag.y), c.metrics);
        const auto ended = m.map(mouse(PointerKind::MouseUp, c.release.x, c.release.y), c.metrics);
        ASSERT_TRUE(began && moved && ended);
        EXPECT_EQ(began->fingerId, kMouseFinger);
        EXPECT_EQ(began->phase, TouchPhase::Began);
        EXPECT_EQ(began->position, c.wantPress);
        EXPECT_EQ(moved->phase, TouchPhase::Moved);
        EXPECT_EQ(moved->position, c.wantDrag);
        EXPECT_EQ(ended->phase, TouchPhase::Ended);
        EXPECT_EQ(ended->position, c.wantRelease);
    }
}

TEST(TouchMapping, MouseEventsThatAreNotALeftButtonDragGiveNoTouch) {
    // One mapper takes all the events, so each refused event must also leave its state alone. The
    // left press further down is accepted only if none of the earlier ones counted as a press.
    TouchMapper m;
    EXPECT_FALSE(m.map(mouse(PointerKind::MouseMotion, 5, 5), kPlain)) << "hover";
    EXPECT_FALSE(m.map(mouse(PointerKind::MouseDown, 5, 5, 3), kPlain)) << "right button";
    EXPECT_FALSE(m.map(mouse(PointerKind::MouseUp, 5, 5), kPlain)) << "release without press";
    PointerEvent madeFromFinger = mouse(PointerKind::MouseDown, 5, 5);
    // SDL can report one finger as a mouse event as well, and accepting both would give two
    // touches for one contact.
    madeFromFinger.synthetic = true;
    EXPECT_FALSE(m.map(madeFromFinger, kPlain)) << "SDL's copy of a finger";
    ASSERT_TRUE(m.map(mouse(PointerKind::MouseDown, 5, 5), kPlain));
    EXPECT_FALSE(m.map(mouse(PointerKind::MouseDown, 6, 6), kPlain)) << "second press while down";
    EXPECT_FALSE(m.map(mouse(PointerKind::MouseUp, 5, 5, 3), kPlain)) << "other button released";
    // This shows that the second press and the other button's release did not end the drag.
    EXPECT_TRUE(m.map(mouse(PointerKind::MouseMotion, 7, 7), kPlain)) << "still dragging";
}

TEST(TouchMapping, FingersGetSmallIdsAfterTheMouseAndPositionsInPixels) {
    TouchMapper m;
    // The ids from the device can be large or negative, so the mapper hands out its own from 1
    // upwards. The position is 0.25 * 1280 = 320 across and 720 - 0.1 * 720 = 648 up.
    const auto a = m.map(finger(PointerKind::FingerDown, 9001, 0.25f, 0.1f), kHighDpi);
    const auto b = m.map(finger(PointerKind::FingerDown, -7, 1.0f, 1.0f), kHighDpi);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->fingerId, 1);
    EXPECT_EQ(a->position, (Vec2{320, 648}));
    EXPECT_EQ(b->fingerId, 2);
    EXPECT_EQ(b->position, (Vec2{1280, 0}));

    const auto moved = m.map(finger(PointerKind::FingerMotion, -7, 0.5f, 0.5f), kHighDpi);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->fingerId, 2);
    EXPECT_EQ(moved->phase, TouchPhase::Moved);

    const auto lifted = m.map(finger(PointerKind::FingerUp, 9001, 0.3f, 0.1f), kHighDpi);
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->fingerId, 1);
    EXPECT_EQ(lifted->phase, TouchPhase::Ended);
    // Finger -7 is still down and keeps id 2, so the new finger gets the lowest free id, which is
    // 1.
    const auto next = m.map(finger(PointerKind::FingerDown, 42, 0.5f, 0.5f), kHighDpi);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->fingerId, 1) << "a lifted finger's id is free again";

    // Id 1 now belongs to finger 42, so a late release of 9001 must not end that touch.
    EXPECT_FALSE(m.map(finger(PointerKind::FingerUp, 9001, 0, 0), kHighDpi)) << "already up";
    EXPECT_FALSE(m.map(finger(PointerKind::FingerMotion, 555, 0, 0), kHighDpi)) << "never down";
    PointerEvent fromMouse = finger(PointerKind::FingerDown, 77, 0, 0);
    fromMouse.synthetic = true;
    EXPECT_FALSE(m.map(fromMouse, kHighDpi)) << "SDL's copy of the mouse";
}

TEST(TouchMapping, FocusLossCancelsEveryTouchStillDown) {
    TouchMapper m;
    ASSERT_TRUE(m.map(mouse(PointerKind::MouseDown, 10, 10), kPlain));
    ASSERT_TRUE(m.map(finger(PointerKind::FingerDown, 5, 0.5f, 0.5f), kPlain));
    // Each touch still down gives one cancel event and is then forgotten. Later motion or release
    // of the same contact therefore gives nothing, and a second call returns an empty list.
    const std::vector<TouchEvent> cancelled = m.cancelAll();
    ASSERT_EQ(cancelled.size(), 2u);
    for (const TouchEvent& t : cancelled) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_FALSE(m.map(mouse(PointerKind::MouseMotion, 20, 20), kPlain));
    EXPECT_FALSE(m.map(finger(PointerKind::FingerUp, 5, 0.5f, 0.5f), kPlain));
    EXPECT_TRUE(m.cancelAll().empty());
}

TEST(SwipeSynth, ArrowKeySwipesAreOrdinaryTouchesFromTheCentre) {
    struct Case {
        Swipe direction;
        Vec2 end;
    };
    const Vec2 centre{640, 360};
    // Each swipe covers 300 pixels from the centre, with y growing upwards: Up ends at 360 + 300 =
    // 660 and Left at 640 - 300 = 340.
    const Case cases[] = {{Swipe::Left, {340, 360}}, {Swipe::Right, {940, 360}},
                          {Swipe::Up, {640, 660}}, {Swipe::Down, {640, 60}}};
    for (const Case& c : cases) {
        SwipeSynth s;
        Input input;
        ASSERT_TRUE(s.start(c.direction, centre));
        // The refused start must not change the swipe under way, which the end position checked
        // below confirms for the other directions.
        EXPECT_FALSE(s.start(Swipe::Left, centre)) << "one swipe at a time";
        std::vector<TouchPhase> phases;
        // Each step gives one event, which is fed and sampled on its own as a frame would do it,
        // so no phase hides another. The loop stops when step returns nothing, and input still
        // holds the last sample for the checks that follow.
        while (const auto t = s.step()) {
            phases.push_back(t->phase);
            feed(input, *t);
            input.sample();
            ASSERT_EQ(input.touchCount(), 1);
            if (t->phase == TouchPhase::Began) {
                EXPECT_EQ(input.touch(0).position, centre);
            }
        }
        EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
        EXPECT_EQ(input.touch(0).position, c.end);
        EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved,
                                                   TouchPhase::Moved, TouchPhase::Moved,
                                                   TouchPhase::Ended}));
        EXPECT_TRUE(s.start(c.direction, centre)) << "ready for the next one";
    }
}

}  // namespace
}  // namespace qv::desktop
