#pragma once
// The UI model: canvases that scale a reference resolution to the screen, widgets laid out by
// anchors inside their parent's rectangle, text, images, buttons bound to operations by name,
// a minimal scroll view, and the touch pass that turns taps into button presses.
//
// Layout works in reference pixels (the canvas's referenceResolution); uiScreenRect() turns a
// widget into screen pixels, origin at the bottom left like touches. A back end draws
// uiElements() in order: later elements on top.
//
// The touch pass runs in "each frame", from Canvas::onFrame: the first canvas to run in a
// frame handles every touch for all canvases, so button handlers run where other game logic
// does. A touch that begins and ends on the same active, interactable button (the topmost
// one under the finger) presses it; one that ends elsewhere, or that drags a scroll view,
// does not.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/enum_field.hpp"
#include "engine/math.hpp"

namespace qv {

class Runtime;
class GameObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

Rect intersect(Rect a, Rect b);  // empty (zero size) when they do not overlap

template <>
struct FieldTraits<Rect> {
    static std::string typeName() { return "Rect"; }
    static Value toValue(const Rect& r) {
        return Value(ValueList{Value(r.x), Value(r.y), Value(r.width), Value(r.height)});
    }
    static bool fromValue(const Value& v, Rect& out) {
        const ValueList* l = v.as<ValueList>();
        double n[4] = {};
        if (!l || l->size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            if (!valueToNumber((*l)[i], n[i])) return false;
        out = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
               static_cast<float>(n[3])};
        return true;
    }
};

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    static void describe(SchemaBuilder<Canvas>& b);

    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  // 0 keeps the reference width, 1 the height; blends between
    int sortingOrder = 0;          // higher canvases draw over lower ones

    float scaleFactor() const;  // screen pixels per reference pixel

    void onFrame() override;
};

class RectTransform : public ComponentOf<RectTransform> {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    static void describe(SchemaBuilder<RectTransform>& b);

    // Anchors are fractions of the parent's rectangle. Where they coincide, sizeDelta is the
    // size; where they spread, it is added to the span between them.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  // fraction of this rectangle that sits on the anchored position
    Vec2 anchoredPosition;   // reference pixels from the anchors' pivot point
    Vec2 sizeDelta{100, 100};
};

// The rectangle a UI object covers on screen. Objects without a RectTransform take their
// parent's rectangle; an object under no canvas covers nothing. The object's local scale
// scales it (and its children) around its pivot.
Rect uiScreenRect(const GameObject& obj);

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
std::span<const std::string_view> enumNames(TextAnchor);
template <>
struct FieldTraits<TextAnchor> : EnumField<TextAnchor> {
    static std::string typeName() { return "TextAnchor"; }
};

class Text : public ComponentOf<Text> {
public:
    static constexpr std::string_view kTypeName = "Text";
    static void describe(SchemaBuilder<Text>& b);

    std::string text;
    int fontSize = 24;  // reference pixels
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool raycastTarget = false;  // labels let touches through to what lies beneath
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
std::span<const std::string_view> enumNames(FillMethod);
template <>
struct FieldTraits<FillMethod> : EnumField<FillMethod> {
    static std::string typeName() { return "FillMethod"; }
};

class Image : public ComponentOf<Image> {
public:
    static constexpr std::string_view kTypeName = "Image";
    static void describe(SchemaBuilder<Image>& b);

    Color color;
    std::string sprite;  // picture name; empty draws a plain rectangle of `color`
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool raycastTarget = true;  // a panel blocks the buttons beneath it

    // The part of `full` that shows, for the straight fill methods (and None: all of it).
    Rect filledRect(Rect full) const;
    // For Radial360: a triangle fan, the centre first, then the boundary of the shown sector
    // in sweep order. Empty when nothing shows.
    std::vector<Vec2> radialFan(Rect full) const;
};

// One thing a button does when pressed. An `op` of the form "Type.Operation" calls that
// component's operation at `path`; a bare operation name is sent as a message to every
// component there. An empty path means the button's own object.
struct ButtonBinding {
    std::string path;
    std::string op;
    Value arg;
};
template <>
struct FieldTraits<ButtonBinding> {
    static std::string typeName() { return "ButtonBinding"; }
    static Value toValue(const ButtonBinding& b);  // [path, op] or [path, op, arg]
    static bool fromValue(const Value& v, ButtonBinding& out);
};

class Button : public ComponentOf<Button> {
public:
    static constexpr std::string_view kTypeName = "Button";
    static void describe(SchemaBuilder<Button>& b);

    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    void bind(std::string path, std::string op, Value arg = {});
    bool canPress() const { return interactable && isActiveAndEnabled(); }
    void press();  // runs every binding in order; does nothing when it cannot be pressed
};

// Lives on the viewport object: its rectangle is the visible window, and `content` (a
// descendant with a RectTransform) slides inside it under a dragging finger, never further
// than its own edges allow.
class ScrollView : public ComponentOf<ScrollView> {
public:
    static constexpr std::string_view kTypeName = "ScrollView";
    static void describe(SchemaBuilder<ScrollView>& b);

    Handle<GameObject> content;
    bool horizontal = false;
    bool vertical = true;

    void scrollBy(Vec2 screenPixels);
};

struct UiElement {
    GameObject* object = nullptr;
    Rect rect;  // screen pixels
    Rect clip;  // screen pixels; only this part shows and takes touches
};

// Every active object under an active canvas, in draw order: canvases by sortingOrder (then
// scene order), each canvas's tree depth first, parents before children.
std::vector<UiElement> uiElements(Runtime& rt);

// The button a touch at `screenPoint` would press, or null: the topmost element that takes
// touches there, then the nearest button on it or above it.
Button* uiButtonAt(std::span<const UiElement> elements, Vec2 screenPoint);

// The touch pass; runs at most once a frame (Canvas::onFrame calls it).
void runUiTouchPass(Runtime& rt);

}  // namespace qv
