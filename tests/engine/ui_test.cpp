/*
 * Drives a headless runtime through the retained UI (canvas layout, buttons, image fills, scroll
 * views) and the immediate-mode GUI, checking results in plain numbers. The touch tests share one
 * path: a scene owns a Runtime, a gesture is fed one event per frame, and buttons report through
 * bindings into a Counter component whose total shows which bindings ran. Layout and fill tests
 * skip the frame loop and ask for rectangles or points directly. The GUI tests let a component
 * redraw its windows during the frame and then read its stored rectangles, its tap count or the
 * draw list. Coordinates have their origin at the bottom left, with y growing upwards.
 */
#include "engine/ui.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui_gui.hpp"

namespace qv {
namespace {

constexpr double kDt = 1.0 / 60;

// Receives what the buttons fire. The schema exposes the methods as operations, so a binding can
// reach them by name as "Counter.Hit" or "Counter.Add". Hit adds 1 while Add adds its argument, so
// a test can give two buttons different weights and tell from the total which one was pressed.
struct Counter : ComponentOf<Counter> {
    static constexpr std::string_view kTypeName = "Counter";
    static void describe(SchemaBuilder<Counter>& b) {
        b.field("hits", &Counter::hits).op("Hit", &Counter::hit).op("Add", &Counter::add);
    }
    int hits = 0;
    void hit() { ++hits; }
    void add(int n) { hits += n; }
};

// Compares within 0.01 because scaled layouts give fractional results. A failure is reported at
// these lines, not at the caller, so table-driven tests need SCOPED_TRACE to show which case
// broke.
void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// Pins both anchors and the pivot to the lower left corner, which makes `at` the offset from the
// parent's lower left corner and `size` the plain width and height. Tests can then add offsets by
// hand: a widget at (10, 10) in a parent at (100, 100) starts at (110, 110).
GameObject& widget(Runtime& rt, GameObject& parent, std::string name, Vec2 at, Vec2 size) {
    GameObject& o = rt.createObject(std::move(name), &parent);
    auto& t = o.add<RectTransform>();
    t.anchorMin = t.anchorMax = {0, 0};
    t.pivot = {0, 0};
    t.anchoredPosition = at;
    t.sizeDelta = size;
    return o;
}

// Sends one event for finger 0 and then runs one frame, so each step of a gesture is handled on
// its own before the next arrives. A phase other than Began or Moved lifts the finger.
void feedTouch(Runtime& rt, TouchPhase phase, Vec2 at) {
    if (phase == TouchPhase::Began)
        rt.input.touchDown(0, at);
    else if (phase == TouchPhase::Moved)
        rt.input.touchMove(0, at);
    else
        rt.input.touchUp(0, at);
    rt.frame(kDt);
}

// A 1280x720 canvas on a screen of the same size, so reference and screen pixels agree.
struct UiScene {
    // Must stay the first member: the canvas and target below are created from it in their
    // initialisers, and members initialise in declaration order.
    Runtime rt;
    GameObject& canvas = rt.createObject("Canvas");
    Counter& target = rt.createObject("Target").add<Counter>();

    UiScene() { canvas.add<Canvas>(); }

    // Makes a 200x100 button with an Image, bound to add one hit to the target. At (100, 100) on
    // the canvas it covers x 100..300, y 100..200. Without a parent it goes straight onto the
    // canvas. Tests that need another effect overwrite onClick, which drops this default binding.
    Button& button(std::string name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = widget(rt, parent ? *parent : canvas, std::move(name), at, {200, 100});
        o.add<Image>();
        auto& b = o.add<Button>();
        b.bind("Target", "Counter.Hit");
        return b;
    }
    void settle() { rt.frame(kDt); }
    void touch(TouchPhase phase, Vec2 at) { feedTouch(rt, phase, at); }
};

// ---------------------------------------------------------------- button presses by touch

struct TouchCase {
    const char* name;
    // Runs after the first settled frame and before the gesture, so it can change a scene that is
    // already laid out.
    std::function<void(UiScene&, Button&)> arrange;
    std::vector<std::pair<TouchPhase, Vec2>> gesture;
    // Expected total on the target once the gesture is over.
    int hits;
};

TEST(UiTouch, PressNeedsBeginAndEndOnTheSameLiveButton) {
    // The button under test spans x 100..300, y 100..200, so `on` lies inside it and `off` lies
    // clear of it.
    const Vec2 on{150, 150}, off{600, 600};
    auto none = [](UiScene&, Button&) {};
    const std::vector<TouchCase> cases = {
        {"tap", none, {{TouchPhase::Began, on}, {TouchPhase::Ended, on}}, 1},
        {"slid off",
         none,
         {{TouchPhase::Began, on}, {TouchPhase::Moved, off}, {TouchPhase::Ended, off}},
         0},
        {"slid on",
         none,
         {{TouchPhase::Began, off}, {TouchPhase::Moved, on}, {TouchPhase::Ended, on}},
         0},
        {"off and back",
         none,
         {{TouchPhase::Began, on},
          {TouchPhase::Moved, off},
          {TouchPhase::Moved, on},
          {TouchPhase::Ended, on}},
         1},
        {"not interactable",
         [](UiScene&, Button& b) { b.interactable = false; },
         {{TouchPhase::Began, on}, {TouchPhase::Ended, on}},
         0},
        {"component disabled",
         [](UiScene&, Button& b) { b.setEnabled(false); },
         {{TouchPhase::Began, on}, {TouchPhase::Ended, on}},
         0},
        {"object inactive",
         [](UiScene&, Button& b) { b.object().setActive(false); },
         {{TouchPhase::Began, on}, {TouchPhase::Ended, on}},
         0},
        {"canvas inactive",
         [](UiScene& s, Button&) { s.canvas.setActive(false); },
         {{TouchPhase::Began, on}, {TouchPhase::Ended, on}},
         0},
        {"made inactive while held",
         [](UiScene& s, Button& b) {
             // The press has to begin before the object goes inactive, so this case sends Began
             // here and leaves only Ended in its gesture.
             s.touch(TouchPhase::Began, {150, 150});
             b.object().setActive(false);
         },
         {{TouchPhase::Ended, on}},
         0},
        {"under a panel",
         [](UiScene& s, Button&) {
             // Created after the button under the same canvas, so it lies on top, and its Image
             // takes the touch.
             widget(s.rt, s.canvas, "Panel", {0, 0}, {1280, 720}).add<Image>();
         },
         {{TouchPhase::Began, on}, {TouchPhase::Ended, on}},
         0},
        {"under a label, which lets touches through",
         [](UiScene& s, Button&) {
             // Covers the same area as the panel above, but with Text in place of Image, so the
             // touch goes on to the button.
             widget(s.rt, s.canvas, "Label", {0, 0}, {1280, 720}).add<Text>();
         },
         {{TouchPhase::Began, on}, {TouchPhase::Ended, on}},
         1},
        {"on the button's own caption",
         [](UiScene& s, Button& b) {
             // Covers x 110..210, y 110..160, so the touch at (150, 150) lands on the caption
             // first. As a child of the button it must pass the press up instead of blocking it.
             widget(s.rt, b.object(), "Caption", {10, 10}, {100, 50}).add<Image>();
         },
         {{TouchPhase::Began, on}, {TouchPhase::Ended, on}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case starts the hit count at zero and leaves no finger down from
        // the case before.
        UiScene s;
        Button& b = s.button("Play", {100, 100});
        s.settle();
        c.arrange(s, b);
        for (const auto& [phase, at] : c.gesture) s.touch(phase, at);
        s.settle();
        EXPECT_EQ(s.target.hits, c.hits);
    }
}

// The buttons cover (100..300, 100..200) and (150..350, 150..250), so (200, 180) lies in both. A
// total of 10 means Above alone fired; 11 would mean both did, and 1 only Below.
TEST(UiTouch, OnlyTheTopmostOfOverlappingButtonsIsPressed) {
    UiScene s;
    s.button("Below", {100, 100});
    Button& above = s.button("Above", {150, 150});
    above.onClick = {{"Target", "Counter.Add", 10}};
    s.settle();
    s.touch(TouchPhase::Began, {200, 180});
    s.touch(TouchPhase::Ended, {200, 180});
    EXPECT_EQ(s.target.hits, 10);
}

// Both buttons fill the same rectangle on different canvases. A total of 7 shows that the
// overlay's button fired and the lower one, worth 1, did not.
TEST(UiTouch, HigherSortingOrderCanvasCoversLowerOne) {
    UiScene s;
    s.button("Low", {100, 100});
    GameObject& top = s.rt.createObject("Overlay");
    top.add<Canvas>().sortingOrder = 5;
    Button& high = s.button("High", {100, 100}, &top);
    high.onClick = {{"Target", "Counter.Add", 7}};
    s.settle();
    s.touch(TouchPhase::Began, {150, 150});
    s.touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(s.target.hits, 7);
}

// ---------------------------------------------------------------- bindings

TEST(UiButton, BindingsCallOperationsOrSendMessages) {
    UiScene s;
    Button& b = s.button("Play", {100, 100});
    // The first entry names a component and its operation, while the second sends a bare message
    // with an argument; together they give the target 1 + 5 = 6. The third is counted by the
    // Counter on the button's own object, added on the next line.
    b.onClick = {{"Target", "Counter.Hit", {}}, {"Target", "Add", 5}, {"", "Hit", {}}};
    b.object().add<Counter>();
    s.settle();
    EXPECT_TRUE(b.call("Press"));  // how the simulator's click reaches a button
    EXPECT_EQ(s.target.hits, 6);
    EXPECT_EQ(b.object().get<Counter>()->hits, 1);
}

// The first binding fails on its object and the second on its operation. Each leaves a log entry
// naming what was not found, and the third still runs.
TEST(UiButton, MissingTargetsAreLoggedAndTheRestStillRun) {
    UiScene s;
    Button& b = s.button("Play", {100, 100});
    b.onClick = {{"Nowhere", "Counter.Hit", {}},
                 {"Target", "Counter.Missing", {}},
                 {"Target", "Counter.Hit", {}}};
    s.settle();
    b.press();
    EXPECT_EQ(s.target.hits, 1);
    EXPECT_TRUE(s.rt.log.contains("nothing at \"Nowhere\""));
    EXPECT_TRUE(s.rt.log.contains("Counter.Missing"));
}

// Calls the operation by name, without touch or hit testing, so the interactable check has to hold
// on that route as well.
TEST(UiButton, NonInteractablePressOperationDoesNothing) {
    UiScene s;
    Button& b = s.button("Play", {100, 100});
    b.interactable = false;
    s.settle();
    b.call("Press");
    EXPECT_EQ(s.target.hits, 0);
}

TEST(UiButton, BindingsRoundTripThroughTheSchema) {
    UiScene s;
    Button& b = s.button("Play", {100, 100});
    // In schema form a binding is a list of target, operation and an optional argument.
    ASSERT_TRUE(b.set(
        "onClick", ValueList{ValueList{"Target", "Counter.Add"}, ValueList{"Target", "Add", 3}}));
    // Has to be an ASSERT, since the next lines index element 1 and would read past the end of a
    // shorter list.
    ASSERT_EQ(b.onClick.size(), 2u);
    EXPECT_EQ(b.onClick[1].op, "Add");
    EXPECT_EQ(*b.onClick[1].arg.as<int>(), 3);
    // A binding without an operation is rejected, and the two bindings set before survive the
    // failed write.
    EXPECT_FALSE(b.set("onClick", ValueList{ValueList{"Target"}}));
    EXPECT_EQ(b.onClick.size(), 2u);
}

// ---------------------------------------------------------------- layout

struct LayoutCase {
    const char* name;
    int screenW, screenH;
    // Chooses which side sets the scale against the 1280x720 reference: 0 uses the width, 1 the
    // height. On a 2340x1080 screen that gives 2340 / 1280 = 1.828125 or 1080 / 720 = 1.5.
    float match;
    // Position and size are in reference pixels. The size is added to the span between the
    // anchors, so with stretched anchors it acts as a margin: on a 1560x720 canvas, -20 leaves
    // 1540x700, which is 2310x1050 on screen at scale 1.5.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // In screen pixels, after scaling. For the wide phone by height, the right edge is 1560 - 10 =
    // 1550 and the left 1550 - 100 = 1450, and 1450 * 1.5 = 2175.
    Rect want;
};

TEST(UiLayout, AnchorsPlaceWidgetsOnScreensOfEachSize) {
    const std::vector<LayoutCase> cases = {
        {"top right, reference screen",
         1280,
         720,
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1170, 660, 100, 50}},
        {"top right, double screen",
         2560,
         1440,
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {2340, 1320, 200, 100}},
        // A wide phone matched on height: scale 1.5, the canvas is 1560 reference pixels wide.
        {"top right, wide phone by height",
         2340,
         1080,
         1,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {2175, 990, 150, 75}},
        {"centred, wide phone by width",
         2340,
         1080,
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {128, 72},
         {1170 - 117, 540 - 65.8125f, 234, 131.625f}},
        {"stretched with margins",
         2340,
         1080,
         1,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {15, 15, 2310, 1050}},
        {"bottom strip",
         1280,
         720,
         0,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 20},
         {0, 80},
         {0, 20, 1280, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        rt.screen = {c.screenW, c.screenH};
        GameObject& canvas = rt.createObject("Canvas");
        canvas.add<Canvas>().matchWidthOrHeight = c.match;
        GameObject& o = rt.createObject("W", &canvas);
        auto& t = o.add<RectTransform>();
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.position;
        t.sizeDelta = c.size;
        // No frame has run at this point, so the rectangle has to be worked out from the
        // components' current values.
        expectRect(uiScreenRect(o), c.want);
    }
}

TEST(UiLayout, ChildrenFollowParentRectAndScaleAroundThePivot) {
    Runtime rt;
    GameObject& canvas = rt.createObject("Canvas");
    canvas.add<Canvas>();
    GameObject& panel = widget(rt, canvas, "Panel", {100, 100}, {400, 200});
    GameObject& plain = rt.createObject("Group", &panel);  // no RectTransform: the panel's rect
    GameObject& corner = rt.createObject("Corner", &plain);
    auto& t = corner.add<RectTransform>();
    // Puts the widget's top right corner on the parent's, at (500, 300). With a size of 40x20 its
    // lower left corner is then (460, 280).
    t.anchorMin = t.anchorMax = t.pivot = {1, 1};
    t.sizeDelta = {40, 20};
    expectRect(uiScreenRect(plain), {100, 100, 400, 200});
    expectRect(uiScreenRect(corner), {460, 280, 40, 20});

    panel.get<RectTransform>()->pivot = {0.5f, 0.5f};  // centre now sits on (100, 100)
    // Scaling works around the pivot: the 400x200 panel centred on (100, 100) grows to 800x400 and
    // starts at (-300, -100). Its top right corner stays at (500, 300), and the child doubles to
    // 80x40, so it starts at (420, 260).
    panel.transform().setLocalScale({2, 2, 1});
    expectRect(uiScreenRect(panel), {-300, -100, 800, 400});
    expectRect(uiScreenRect(corner), {420, 260, 80, 40});
    // With no canvas above it, an object has no place on screen and yields an empty rectangle.
    EXPECT_EQ(uiScreenRect(rt.createObject("Loose")), Rect{});
}

// ---------------------------------------------------------------- image fill

TEST(UiImage, StraightFillsShowThePartNearTheOrigin) {
    const Rect full{10, 20, 200, 100};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect want;
    };
    // Origin 0 fills from the left or bottom, origin 1 from the right or top. A quarter of 200 is
    // 50, so from the right the part starts at 210 - 50 = 160. Method None ignores the amount, and
    // an amount above 1 counts as full.
    const Case cases[] = {
        {FillMethod::None, 0, 0.3f, full},
        {FillMethod::Horizontal, 0, 0.25f, {10, 20, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}},
        {FillMethod::Vertical, 0, 0.5f, {10, 20, 200, 50}},
        {FillMethod::Vertical, 1, 1.5f, full},
        {FillMethod::Vertical, 1, 0.1f, {10, 110, 200, 10}},
    };
    for (const Case& c : cases) {
        Image img;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        expectRect(img.filledRect(full), c.want);
    }
}

TEST(UiImage, RadialFillSweepsFromItsOriginThroughTheCorners) {
    Image img;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = 2;  // top
    img.fillAmount = 0.25f;
    const auto fan = img.radialFan({0, 0, 200, 100});
    // The fan lists the centre first, then the rim in sweep order. A clockwise quarter from the
    // top runs from the middle of the top edge through the top right corner to the middle of the
    // right edge; without the corner, the shape would be cut off diagonally.
    const std::vector<Vec2> want = {{100, 50}, {100, 100}, {200, 100}, {200, 50}};
    ASSERT_EQ(fan.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(fan[i].x, want[i].x, 0.01f) << i;
        EXPECT_NEAR(fan[i].y, want[i].y, 0.01f) << i;
    }
    img.fillClockwise = false;
    // Sweeping the other way, the first corner after the start is the top left one, at x 0.
    EXPECT_NEAR(img.radialFan({0, 0, 200, 100})[2].x, 0, 0.01f);
    img.fillAmount = 1;
    EXPECT_EQ(img.radialFan({0, 0, 200, 100}).size(), 7u);  // centre, start, 4 corners, start
    img.fillAmount = 0;
    EXPECT_TRUE(img.radialFan({0, 0, 200, 100}).empty());
}

// Enum fields travel through the schema as names. An unknown name and a bare number are both
// refused, and the earlier value stays in place.
TEST(UiImage, EnumFieldsReadAndWriteByName) {
    Image img;
    EXPECT_TRUE(img.set("fillMethod", "Radial360"));
    EXPECT_EQ(img.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(*img.get("fillMethod").as<std::string>(), "Radial360");
    EXPECT_FALSE(img.set("fillMethod", "Diagonal"));
    EXPECT_FALSE(img.set("fillMethod", 9));
    EXPECT_EQ(img.fillMethod, FillMethod::Radial360);
}

// ---------------------------------------------------------------- scroll view

// The viewport covers y 300..500; its content (y -100..500) reaches below it.
struct ScrollScene : UiScene {
    GameObject& viewport = widget(rt, canvas, "List", {100, 300}, {300, 200});
    // Offsets count from the viewport's lower left corner, so -400 puts the content's bottom at
    // 300 - 400 = -100 and its top at 500, level with the viewport's top. The allowed range is 200
    // - 600 = -400, where the tops meet, up to 0, where the bottoms meet.
    GameObject& content = widget(rt, viewport, "Content", {0, -400}, {300, 600});
    Button& item = button("Item", {50, 100}, &content);  // y 0..100: below the viewport

    ScrollScene() {
        viewport.add<ScrollView>().content = Handle<GameObject>(content);
        settle();
    }
    float contentY() const { return content.get<RectTransform>()->anchoredPosition.y; }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
};

// Movement counts from the previous touch position, not from where the finger went down: going
// from 350 to 500 adds 150 to -400 and gives -250, although the drag began at 400. The last move
// would add 600 more, but the content stops at 0.
TEST(UiScroll, DraggingMovesContentWithinItsEdges) {
    ScrollScene s;
    s.touch(TouchPhase::Began, {200, 400});
    s.touch(TouchPhase::Moved, {200, 350});
    EXPECT_FLOAT_EQ(s.contentY(), -400);  // the top edges already meet
    s.touch(TouchPhase::Moved, {200, 500});
    EXPECT_FLOAT_EQ(s.contentY(), -250);
    s.touch(TouchPhase::Moved, {200, 1100});
    EXPECT_FLOAT_EQ(s.contentY(), 0);  // the bottom edges meet
    s.touch(TouchPhase::Ended, {200, 1100});
}

// A plain tap presses the item first, proving it can be reached. The second gesture then moves 40
// up and returns to its start, so the finger ends on the button again; the count stays at 1
// because the scroll has taken over the touch. Without a scroll view, leaving a button and
// returning still presses it.
TEST(UiScroll, ADragThatStartsOnAButtonScrollsInsteadOfPressing) {
    ScrollScene s;
    s.viewport.get<RectTransform>()->anchoredPosition.y = 100;  // the viewport at y 100..300
    s.content.get<RectTransform>()->anchoredPosition.y = -100;  // the item at y 100..200
    s.tap({200, 150});
    EXPECT_EQ(s.target.hits, 1);
    s.touch(TouchPhase::Began, {200, 150});
    s.touch(TouchPhase::Moved, {200, 190});
    s.touch(TouchPhase::Moved, {200, 150});
    s.touch(TouchPhase::Ended, {200, 150});
    EXPECT_EQ(s.target.hits, 1);
}

// The item covers x 150..350, so both taps hit its rectangle. What differs is the viewport, which
// shows y 300..500: the first tap at y 50 is clipped away, the second at y 350 is not.
TEST(UiScroll, ClippedButtonsTakeNoTouchUntilScrolledIntoView) {
    ScrollScene s;
    s.tap({200, 50});  // on the item, but outside the viewport
    EXPECT_EQ(s.target.hits, 0);
    s.content.get<RectTransform>()->anchoredPosition.y = -100;  // the item now at y 300..400
    s.tap({200, 350});
    EXPECT_EQ(s.target.hits, 1);
}

// ---------------------------------------------------------------- immediate-mode GUI

struct DebugPanel : ComponentOf<DebugPanel> {
    static constexpr std::string_view kTypeName = "DebugPanel";
    static void describe(SchemaBuilder<DebugPanel>&) {}
    // Kept by the component between frames, because the GUI calls take the rectangle in and hand
    // back the possibly moved one.
    Rect area{100, 100, 300, 200};
    Rect other{1000, 500, 100, 100};
    bool drawOther = false;
    int taps = 0;
    void onGui() override {
        Gui& g = gui(runtime());
        // The returned rectangle must be stored, or a drag would be lost on the next redraw.
        // Positions inside the callback are relative to the window's lower left corner.
        area = g.window(1, area, "Tuning", [&](int) {
            g.label({10, 10, 100, 20}, "Grip");
            if (g.button({10, 40, 100, 30}, "Reset")) ++taps;
        });
        // Drawn after the first window, so it lies on top where the two overlap.
        if (drawOther) other = g.window(2, other, "Over", {});
    }
};

struct GuiScene {
    Runtime rt;
    DebugPanel& panel = rt.createObject("Debug").add<DebugPanel>();
    // One frame runs before any touch, so the windows have already been drawn once when a gesture
    // begins.
    GuiScene() { rt.frame(kDt); }
    void gesture(std::initializer_list<std::pair<TouchPhase, Vec2>> steps) {
        for (const auto& [phase, at] : steps) feedTouch(rt, phase, at);
    }
};

// Several frames have run, yet the list holds three commands, so it starts over each frame instead
// of growing. Contents are stored in screen coordinates: the label at (10, 10) in a window at
// (100, 100) becomes (110, 110).
TEST(UiGui, DrawListHoldsOnlyThisFramesCallsWithWindowContentsPlaced) {
    GuiScene s;
    s.rt.frame(kDt);
    s.rt.frame(kDt);
    const auto& list = gui(s.rt).commands();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, GuiCommand::Kind::Window);
    EXPECT_EQ(list[0].text, "Tuning");
    EXPECT_EQ(list[1].kind, GuiCommand::Kind::Label);
    EXPECT_EQ(list[1].window, 1);
    EXPECT_EQ(list[1].rect, (Rect{110, 110, 100, 20}));
    EXPECT_EQ(list[2].rect, (Rect{110, 140, 100, 30}));

    // A disabled component no longer draws, and the list must still be cleared, not left over from
    // the last frame.
    s.panel.setEnabled(false);
    s.rt.frame(kDt);
    EXPECT_TRUE(gui(s.rt).commands().empty());  // nothing drew this frame
}

// The window moves by the whole finger travel, including the step to the release point: (150, 290)
// to (210, 240) is (60, -50), which takes (100, 100) to (160, 50). The second gesture starts at y
// 150, below the title bar, and moves nothing.
TEST(UiGui, WindowFollowsAFingerDraggedOnItsTitleBarOnly) {
    GuiScene s;  // title bar spans y 276..300
    s.gesture({{TouchPhase::Began, {150, 290}},
               {TouchPhase::Moved, {180, 270}},
               {TouchPhase::Moved, {200, 250}},
               {TouchPhase::Ended, {210, 240}}});
    expectRect(s.panel.area, {160, 50, 300, 200});

    s.gesture({{TouchPhase::Began, {250, 150}},
               {TouchPhase::Moved, {400, 100}},
               {TouchPhase::Ended, {400, 100}}});
    s.gesture({{TouchPhase::Moved, {500, 500}}});  // a finger already lifted drags nothing
    expectRect(s.panel.area, {160, 50, 300, 200});
}

// Both title bars span y 276..300 and overlap for x 200..400, so the touch at (250, 290) hits
// both. The window drawn later takes the full 100 upwards and the other stays put.
TEST(UiGui, TopWindowTakesTheDragWhereTitleBarsOverlap) {
    GuiScene s;
    s.panel.drawOther = true;
    s.panel.other = {200, 200, 300, 100};  // drawn later, its bar over the panel's
    // Draws the second window once at its new place before the finger goes down.
    s.rt.frame(kDt);
    s.gesture({{TouchPhase::Began, {250, 290}},
               {TouchPhase::Moved, {250, 390}},
               {TouchPhase::Ended, {250, 390}}});
    expectRect(s.panel.area, {100, 100, 300, 200});
    expectRect(s.panel.other, {200, 300, 300, 100});
}

// Of the three gestures only the first counts. The second slides off before release and the third
// slides on after starting outside, so neither is a tap.
TEST(UiGui, ButtonReportsATapThatBeganAndEndedOnIt) {
    GuiScene s;  // the Reset button covers x 110..210, y 140..170
    s.gesture({{TouchPhase::Began, {150, 150}}, {TouchPhase::Ended, {160, 155}}});
    s.gesture({{TouchPhase::Began, {150, 150}},
               {TouchPhase::Moved, {300, 150}},
               {TouchPhase::Ended, {300, 150}}});
    s.gesture({{TouchPhase::Began, {300, 150}},
               {TouchPhase::Moved, {150, 150}},
               {TouchPhase::Ended, {150, 150}}});
    EXPECT_EQ(s.panel.taps, 1);
}

// The simulator keeps no draw list: what the player can do with windows and buttons must not
// change with it, only the list must stay empty.
TEST(UiGui, WithoutTheDrawListWindowsAndButtonsAnswerTheSame) {
    struct Outcome {
        Rect area;
        int taps;
    };
    // Plays the same drag and tap with the list on or off. The drag travels (40, -30), and the tap
    // then aims at where the button has moved, so it counts only if the window really followed.
    auto play = [](bool keep) {
        GuiScene s;
        gui(s.rt).keepDrawList(keep);
        s.gesture({{TouchPhase::Began, {150, 290}},
                   {TouchPhase::Moved, {180, 270}},
                   {TouchPhase::Ended, {190, 260}}});
        // The Reset button now covers x 150..250, y 110..140.
        s.gesture({{TouchPhase::Began, {160, 120}}, {TouchPhase::Ended, {170, 125}}});
        s.rt.frame(kDt);
        // Three commands are the window, its label and its button.
        EXPECT_EQ(gui(s.rt).commands().size(), keep ? 3u : 0u);
        return Outcome{s.panel.area, s.panel.taps};
    };
    const Outcome with = play(true);
    const Outcome without = play(false);
    // Checking one run against fixed numbers first keeps the comparison below from passing when
    // both runs go wrong in the same way.
    expectRect(with.area, {140, 70, 300, 200});
    EXPECT_EQ(with.taps, 1);
    expectRect(without.area, with.area);
    EXPECT_EQ(without.taps, with.taps);
}

}  // namespace
}  // namespace qv
