// The simpler lane input read from the pointer axis, and the diagnostic touch component.
#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "engine/ui_gui.hpp"
#include "game/car/SwipeTest.hpp"
#include "game/car/TouchCode.hpp"

namespace qv::test {
namespace {

constexpr double kDt = 1.0 / 60.0;

struct Finger : ::testing::Test {
    Runtime rt;
    void frame() { rt.frame(kDt); }
    void down() {
        rt.input.touchDown(0, {100, 100});
        frame();
    }
    // A move with the pointer axis reading `axis` ("Mouse X" is a tenth of the pixels).
    void move(float axis, Vec2 to = {200, 100}) {
        rt.input.movePointer(axis * 10);
        rt.input.touchMove(0, to);
        frame();
    }
    void up() {
        rt.input.touchUp(0, {200, 100});
        frame();
    }
};

TEST_F(Finger, TheSimplerInputReadsTheAxisOncePerTouch) {
    auto& in = rt.createObject("PlayerCar").add<SwipeTest>();
    struct Case {
        float axis;
        bool right, left;
    };
    // Beyond the sensitivity of 3 either way; exactly 0 clears; in between keeps.
    for (const Case c : {Case{3.5f, true, false}, Case{-3.5f, false, true}, Case{3, false, false},
                         Case{0, false, false}}) {
        in.SwipingRight = false;
        in.SwipingLeft = false;
        down();
        move(c.axis);
        EXPECT_EQ(in.SwipingRight, c.right) << c.axis;
        EXPECT_EQ(in.SwipingLeft, c.left) << c.axis;
        EXPECT_TRUE(in.SwipeDetected);
        up();
        EXPECT_FALSE(in.SwipeDetected);
    }
    in.SwipingLeft = true;  // a weak move leaves the flags as they were
    down();
    move(1.5f);
    EXPECT_TRUE(in.SwipingLeft);
    move(5);  // any later move of the same touch clears them
    EXPECT_FALSE(in.SwipingLeft || in.SwipingRight);
    up();
}

TEST_F(Finger, TheTouchDiagnosticTurnsByTheMovementAndLabelsIt) {
    GameObject& obj = rt.createObject("Cube");
    auto& code = obj.add<TouchCode>();
    code.swape_distt = 20;
    down();
    move(0, {110, 100});  // within the threshold: nothing
    EXPECT_EQ(code.SwipeMsg, " ");
    move(0, {130, 100});  // 30 from the start, moved 20 since the last frame
    EXPECT_EQ(code.SwipeMsg, "RIGHT");
    EXPECT_NEAR(deltaAngle(0, obj.transform().localEulerAngles().y), -100, 1e-2f);
    EXPECT_EQ(code.start_point, (Vec2{130, 100}));
    move(0, {100, 100});
    EXPECT_EQ(code.SwipeMsg, "LEFT");
    EXPECT_NEAR(deltaAngle(0, obj.transform().localEulerAngles().y), 50, 1e-2f);
    rt.input.touchUp(0, {100, 100});
    frame();
    EXPECT_EQ(code.SwipeMsg, "No Touch !");
    const auto& gui = qv::gui(rt).commands();
    ASSERT_FALSE(gui.empty());
    EXPECT_EQ(gui.back().text, "No Touch !");
    const Rect at = gui.back().rect;  // at half the width and three tenths of the height
    EXPECT_NEAR(at.x, 640, 1e-3f);
    EXPECT_NEAR(at.y, 216, 1e-3f);
    EXPECT_EQ(at.width, 200);
    EXPECT_EQ(at.height, 40);
}

}  // namespace
}  // namespace qv::test
