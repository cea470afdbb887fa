/*
 * Builds small canvases in a live Runtime, runs a frame and checks the draw list that addUi makes
 * of them. UiScene owns the runtime; a test adds widgets, sets their components and then calls
 * draw(), which steps the runtime before it collects, so a change made between two calls shows in
 * the second list. Expected positions and sizes are screen pixels, worked out by hand from the
 * anchors and the doubled scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_gui.hpp"
#include "platform/frontend/ui_view.hpp"

namespace qv::frontend {
namespace {

constexpr render::FontId kFont{1};

// A canvas on a screen twice the reference size, so every size doubles.
struct UiScene {
    Runtime rt;
    // Initialised from rt, so rt has to stay declared above it.
    GameObject& canvas = rt.createObject("Canvas");
    UiScene() {
        rt.screen = {2560, 1440};
        canvas.add<Canvas>();
    }
    // Both anchors sit at one point, so the parent's size adds nothing and sizeDelta is the full
    // size in reference units: {200, 100} comes out as 400 x 200 pixels.
    GameObject& widget(const std::string& name, Vec2 anchor, Vec2 size) {
        GameObject& w = rt.createObject(name, &canvas);
        auto& r = w.add<RectTransform>();
        r.anchorMin = r.anchorMax = anchor;
        r.sizeDelta = size;
        return w;
    }
    // Starts from a fresh list on each call, so a second draw() in one test shows the scene as it
    // is now and not both frames together.
    render::DrawList draw() {
        rt.frame(1.0 / 60);
        render::DrawList list;
        addUi(rt, kFont, list);
        return list;
    }
};

// A quarter is filled in each row. Horizontal keeps 400 * 0.25 = 100 pixels, from 1080 to 1180 at
// origin 0 and from 1380 to 1480 at origin 1; vertical keeps 200 * 0.25 = 50, from 620 to 670. A
// dial is not cut, so it carries no clip and hands its amount, start and direction on instead.
TEST(UiView, ImagesKeepTheirColourAndFillsBecomeCutsOrDials) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        glm::vec4 wantClip;  // screen pixels (the whole screen when nothing is cut)
        float wantStart;     // for the dial
    };
    // 200 x 100 reference pixels in the middle: 400 x 200 on screen from (1080, 620).
    const Case cases[] = {
        {FillMethod::None, 0, true, {0, 0, 2560, 1440}, 0},
        {FillMethod::Horizontal, 0, true, {1080, 620, 1180, 820}, 0},
        {FillMethod::Horizontal, 1, true, {1380, 620, 1480, 820}, 0},
        {FillMethod::Vertical, 0, true, {1080, 620, 1480, 670}, 0},
        {FillMethod::Radial360, 1, true, render::kNoClip, 0.25f},
        {FillMethod::Radial360, 0, false, render::kNoClip, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        UiScene s;
        auto& img = s.widget("Bar", {0.5f, 0.5f}, {200, 100}).add<Image>();
        img.color = {0.2f, 0.4f, 0.6f, 0.8f};
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.fillAmount = 0.25f;
        const render::DrawList list = s.draw();
        // Stops the test here when the count is wrong, because indexing an empty list below would
        // be undefined.
        ASSERT_EQ(list.ui.size(), 1u);
        const auto& q = std::get<render::UiQuad>(list.ui[0]);
        // Place and size are the whole rectangle in each case: a cut fill narrows the clip and
        // leaves the quad as it was.
        EXPECT_EQ(q.position, glm::vec2(1080, 620));
        EXPECT_EQ(q.size, glm::vec2(400, 200));
        EXPECT_EQ(q.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
        if (c.method == FillMethod::Radial360) {
            EXPECT_EQ(q.fill, render::Fill::Radial);
            EXPECT_EQ(q.fillAmount, 0.25f);
            // Exact comparison works because 0.25 and 0.5 have exact float values. Origin 1 starts
            // a quarter turn clockwise from the top, origin 0 half a turn.
            EXPECT_EQ(q.fillStart, c.wantStart);
            EXPECT_EQ(q.fillReversed, !c.clockwise);
        } else {
            EXPECT_EQ(q.fill, render::Fill::None);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(q.clip[k], c.wantClip[k], 0.01) << k;
        }
    }
}

// The start is minus the summed turns over 360, wrapped into one turn. For 90 and -45 the sum is
// 45 anticlockwise, giving -0.125, which is the same place as 0.875.
TEST(UiView, ADialTurnsWithItsObjectAndItsParentsAboutTheScreenAxis) {
    struct Case {
        float parentDegrees, ownDegrees;  // anticlockwise, as a turn about +z goes on screen
        float wantStart;                  // turns clockwise from twelve o'clock
    };
    const Case cases[] = {
        {0, -90, 0.25f},    // a quarter clockwise: the dial starts at three o'clock
        {90, 0, 0.75f},     // a quarter anticlockwise: at nine o'clock
        {90, -45, 0.875f},  // the parent's turn and its own add up
        {0, 180, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wantStart);
        UiScene s;
        // The wheel has no Image, so the segment is the one thing drawn.
        GameObject& wheel = s.widget("Wheel", {0.5f, 0.5f}, {200, 200});
        wheel.transform().setLocalEulerAngles({0, 0, c.parentDegrees});
        GameObject& seg = s.rt.createObject("Segment", &wheel);
        seg.add<RectTransform>().sizeDelta = {200, 200};
        seg.transform().setLocalEulerAngles({0, 0, c.ownDegrees});
        auto& img = seg.add<Image>();
        img.fillMethod = FillMethod::Radial360;
        img.fillOrigin = 2;  // twelve o'clock
        img.fillAmount = 0.125f;
        const render::DrawList list = s.draw();
        ASSERT_EQ(list.ui.size(), 1u);
        const auto& q = std::get<render::UiQuad>(list.ui[0]);
        // Adding a turn before fmod lets a start of -0.125 and one of 0.875 both pass, since they
        // are the same angle.
        EXPECT_NEAR(std::fmod(q.fillStart + 1.0f, 1.0f), c.wantStart, 1e-4f);
        EXPECT_EQ(q.position, glm::vec2(1080, 520)) << "the rectangle itself does not move";
    }
}

// One TextAnchor has to be split into a horizontal and a vertical alignment. The middle and right
// rows, and the upper centre one, would show the two halves being mixed up.
TEST(UiView, TextIsScaledWithTheCanvasAndAlignedByItsAnchor) {
    struct Case {
        TextAnchor anchor;
        TextAlign align;
        render::VerticalAlign vertical;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, TextAlign::Left, render::VerticalAlign::Top},
        {TextAnchor::MiddleCenter, TextAlign::Centre, render::VerticalAlign::Middle},
        {TextAnchor::LowerRight, TextAlign::Right, render::VerticalAlign::Bottom},
        {TextAnchor::UpperCenter, TextAlign::Centre, render::VerticalAlign::Top},
    };
    for (const Case& c : cases) {
        UiScene s;
        auto& text = s.widget("LapText", {0.08f, 0.92f}, {200, 60}).add<Text>();
        text.text = "1/3";
        text.fontSize = 40;
        text.color = {1, 1, 1, 1};
        text.alignment = c.anchor;
        const render::DrawList list = s.draw();
        ASSERT_EQ(list.ui.size(), 1u);
        const auto& t = std::get<render::TextRun>(list.ui[0]);
        EXPECT_EQ(t.text, "1/3");
        EXPECT_EQ(t.size, 80);
        // The test sets no style, so this pins the face a plain Text gets.
        EXPECT_EQ(t.face, "bold");
        EXPECT_EQ(t.font, kFont);
        EXPECT_EQ(t.box, glm::vec2(400, 120));
        // The anchor is the middle of the box: 0.08 * 2560 = 204.8, less half the 400 pixel width,
        // gives 4.8.
        EXPECT_NEAR(t.position.x, 0.08f * 2560 - 200, 0.01);
        EXPECT_EQ(t.align, c.align);
        EXPECT_EQ(t.vertical, c.vertical);
    }
}

TEST(UiView, ButtonsDrawTheirFaceThenCaptionAndHiddenOnesNothing) {
    UiScene s;
    GameObject& b = s.widget("Next", {0.5f, 0.25f}, {200, 70});
    b.add<Image>().color = {0.95f, 0.55f, 0.1f, 1};
    Button& button = b.add<Button>();
    GameObject& caption = s.rt.createObject("Caption", &b);
    caption.add<RectTransform>();
    caption.add<Text>().text = "NEXT";
    const render::DrawList shown = s.draw();
    ASSERT_EQ(shown.ui.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<render::UiQuad>(shown.ui[0])) << "face below the caption";
    EXPECT_EQ(std::get<render::TextRun>(shown.ui[1]).text, "NEXT");
    button.interactable = false;
    // The colour is copied out because the list is a temporary that ends with this statement; a
    // reference into it would dangle.
    const glm::vec4 dim = std::get<render::UiQuad>(s.draw().ui[0]).color;
    EXPECT_LT(dim.r, 0.95f) << "a button that cannot be pressed looks it";
    // Only the button's own object is switched off, yet the list must be empty, so the child
    // caption has to go with it.
    b.setActive(false);
    EXPECT_TRUE(s.draw().ui.empty());
}

}  // namespace
}  // namespace qv::frontend
