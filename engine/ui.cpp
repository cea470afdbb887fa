/*
 * Lays out widgets, lists them in draw order and turns touches into presses and scrolling. Layout
 * runs from the root canvas downwards in reference pixels; each Placement carries a rectangle
 * together with the map that takes it to the screen. uiElements flattens the active trees into one
 * list, and hit testing reads that list backwards, so what is drawn last is touched first. The
 * touch pass keeps its fingers in the runtime's globals from frame to frame, because a press needs
 * both the frame where a touch began and the one where it lifted.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/runtime.hpp"

namespace qv {

namespace {
// Listed in the order of the TextAnchor enumerators, so value 4 lines up with MiddleCenter. An
// enumerator added or moved there needs the same change here; the fill method names below follow
// the same rule.
constexpr std::array<std::string_view, 9> kTextAnchorNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
constexpr std::array<std::string_view, 4> kFillMethodNames = {"None", "Horizontal", "Vertical",
                                                              "Radial360"};
}  // namespace

// The argument's value is ignored: its type alone picks the overload. The span views a constant
// table, so it stays valid for the whole run.
std::span<const std::string_view> enumNames(TextAnchor) { return kTextAnchorNames; }
std::span<const std::string_view> enumNames(FillMethod) { return kFillMethodNames; }

// Takes the larger of the near edges and the smaller of the far ones: {0, 0, 10, 10} and {6, 4,
// 10, 10} give {6, 4, 4, 6}.
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely share an edge count as not overlapping. Without this test, disjoint
    // inputs would give negative sizes.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---------------------------------------------------------------- schemas

void Canvas::describe(SchemaBuilder<Canvas>& b) {
    b.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

void RectTransform::describe(SchemaBuilder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

void Text::describe(SchemaBuilder<Text>& b) {
    b.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);
}

void Image::describe(SchemaBuilder<Image>& b) {
    b.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("raycastTarget", &Image::raycastTarget);
}

void Button::describe(SchemaBuilder<Button>& b) {
    // Registering press as an operation lets a binding name it, so one button can press another
    // through "Button.Press".
    b.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .op("Press", &Button::press);
}

void ScrollView::describe(SchemaBuilder<ScrollView>& b) {
    b.field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical);
}

Value FieldTraits<ButtonBinding>::toValue(const ButtonBinding& b) {
    ValueList list{Value(b.path), Value(b.op)};
    // A null argument is left out, giving a two-entry list; fromValue turns the absent entry back
    // into a null Value.
    if (!b.arg.isNull()) list.push_back(b.arg);
    return Value(std::move(list));
}

// Writes `out` only after every check has passed, so a rejected value leaves the old binding as it
// was.
bool FieldTraits<ButtonBinding>::fromValue(const Value& v, ButtonBinding& out) {
    const auto* list = v.as<ValueList>();
    if (!list || list->size() < 2 || list->size() > 3) return false;
    const auto* path = (*list)[0].as<std::string>();
    const auto* op = (*list)[1].as<std::string>();
    if (!path || !op) return false;
    out = {*path, *op, list->size() == 3 ? (*list)[2] : Value{}};
    return true;
}

// ---------------------------------------------------------------- layout

float Canvas::scaleFactor() const {
    const Screen& s = runtime().screen;
    // A zero or negative size has no usable logarithm and would spoil every later division by the
    // scale, so it falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0)
        return 1;
    // Blending in log space keeps a 2x-wide, 0.5x-tall screen at scale 1 when half-matched.
    const float byWidth = std::log2(static_cast<float>(s.width) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(s.height) / referenceResolution.y);
    // A 2560x720 screen against 1280x720 gives logs 1 and 0; matched at 0.5 that is 2^0.5, about
    // 1.41.
    return std::exp2(lerp(byWidth, byHeight, matchWidthOrHeight));
}

namespace {
// A UI object's rectangle in its parent's units, and the map from those units to the screen.
struct Placement {
    Rect local;
    Vec2 scale{1, 1};
    Vec2 offset;
    // Stays false when no canvas lies above the object; uiScreenRect then answers with an empty
    // rectangle.
    bool valid = false;

    Vec2 toScreen(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect screenRect() const {
        // A negative local scale swaps the mapped corners, so the lower one is picked per axis and
        // the sizes are made positive.
        const Vec2 a = toScreen(local.min()), b = toScreen(local.max());
        const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        return {x, y, std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

// The search starts at the parent, so an object's own canvas does not count. A disabled canvas
// above does count.
bool underCanvas(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->get<Canvas>()) return true;
    return false;
}

// Only the outermost canvas fits itself to the screen. A canvas nested in another is placed like
// an ordinary widget.
bool isRootCanvas(const GameObject& o) { return o.get<Canvas>() && !underCanvas(o); }

Placement canvasPlacement(const Canvas& c) {
    const Screen& s = c.runtime().screen;
    const float k = c.scaleFactor();
    // Dividing by the scale makes the rectangle map back onto exactly the whole screen: at
    // 2560x1440 with scale 2 it is 1280x720 units.
    const Rect whole{0, 0, static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
    return {whole, {k, k}, {0, 0}, true};
}

// Places one object inside its parent's unscaled rectangle; scale goes only into the map to the
// screen. With the default fields under a 1280x720 parent, both anchors and the pivot point fall
// on (640, 360), and the 100x100 rectangle starts at (590, 310).
Placement placeIn(const GameObject& o, const Placement& parent) {
    const RectTransform* t = o.get<RectTransform>();
    // Without a RectTransform the parent's placement passes through whole, and the object's own
    // local scale has no effect. An invalid parent passes its invalid state on in the same way.
    if (!t || !parent.valid) return parent;
    const Rect& p = parent.local;
    const Vec2 aMin{p.x + p.width * t->anchorMin.x, p.y + p.height * t->anchorMin.y};
    const Vec2 aMax{p.x + p.width * t->anchorMax.x, p.y + p.height * t->anchorMax.y};
    const Vec2 size{aMax.x - aMin.x + t->sizeDelta.x, aMax.y - aMin.y + t->sizeDelta.y};
    // The pivot point in the parent's units: the pivot fraction of the span between the anchors,
    // plus the anchored position.
    const Vec2 at{aMin.x + (aMax.x - aMin.x) * t->pivot.x + t->anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * t->pivot.y + t->anchoredPosition.y};
    const Vec3 s = o.transform().localScale();
    Placement out;
    out.valid = true;
    out.local = {at.x - size.x * t->pivot.x, at.y - size.y * t->pivot.y, size.x, size.y};
    // Scaling happens around the pivot, so a pulsing button stays where it was put.
    out.scale = {s.x * parent.scale.x, s.y * parent.scale.y};
    // This offset cancels what scaling does to the pivot point, so toScreen(at) is the same for
    // any local scale. With at.x 640, scale 2 and an identity parent, the offset is -640: the
    // pivot stays at 640, while a left edge at 590 moves to 540.
    out.offset = {(at.x - at.x * s.x) * parent.scale.x + parent.offset.x,
                  (at.y - at.y * s.y) * parent.scale.y + parent.offset.y};
    return out;
}

// Climbs to the root canvas, then applies placeIn on the way back down. A chain that ends without
// a canvas starts from an invalid Placement. Active and enabled states are not consulted here,
// unlike in walk.
Placement place(const GameObject& o) {
    if (isRootCanvas(o)) return canvasPlacement(*o.get<Canvas>());
    if (!o.parent()) return {};
    return placeIn(o, place(*o.parent()));
}

// Looks at the object itself first, then upwards, passing over disabled components. A null object
// gives null, so topmostAt's result can be handed straight in.
template <class T>
T* nearestEnabled(GameObject* o) {
    for (; o; o = o->parent()) {
        T* c = o->get<T>();
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

// Images and texts must opt in through raycastTarget, while an enabled button or scroll view
// always takes touches. The bare area of a scroll view can therefore still start a drag.
bool takesTouches(const GameObject& o) {
    const auto* image = o.get<Image>();
    const auto* text = o.get<Text>();
    const auto* button = o.get<Button>();
    const auto* view = o.get<ScrollView>();
    return (image && image->enabled() && image->raycastTarget) ||
           (text && text->enabled() && text->raycastTarget) || (button && button->enabled()) ||
           (view && view->enabled());
}

GameObject* topmostAt(std::span<const UiElement> elements, Vec2 p) {
    // The list is in draw order, so going backwards meets the topmost element first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->clip.contains(p) && it->rect.contains(p) && takesTouches(*it->object))
            return it->object;
    return nullptr;
}

void walk(GameObject& o, const Placement& parent, Rect clip, std::vector<UiElement>& out) {
    // Returning here drops the whole subtree, since the children are reached only through this
    // call.
    if (!o.activeInHierarchy()) return;
    // uiElements has already placed a root canvas and passes that placement in; running placeIn on
    // it would apply its own RectTransform to the screen rectangle.
    const Placement mine = isRootCanvas(o) ? parent : placeIn(o, parent);
    const Rect r = mine.screenRect();
    out.push_back({&o, r, clip});
    const auto* view = o.get<ScrollView>();
    // A scroll view cuts its children to its rectangle, but is itself listed with the outer clip.
    // Nested views narrow the clip step by step.
    const Rect inner = view && view->enabled() ? intersect(clip, r) : clip;
    for (GameObject* c : o.children()) walk(*c, mine, inner, out);
}
}  // namespace

Rect uiScreenRect(const GameObject& obj) {
    const Placement p = place(obj);
    return p.valid ? p.screenRect() : Rect{};
}

std::vector<UiElement> uiElements(Runtime& rt) {
    std::vector<Canvas*> canvases;
    for (Scene* s : {&rt.scene(), &rt.persistentScene()})
        for (const auto& o : s->objects())
            if (Canvas* c = o->get<Canvas>(); c && c->isActiveAndEnabled() && !underCanvas(*o))
                canvases.push_back(c);
    // The sort must be stable: canvases with equal order keep the order they were collected in,
    // the scene's before the persistent scene's.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UiElement> out;
    for (Canvas* c : canvases) {
        const Placement p = canvasPlacement(*c);
        walk(c->object(), p, p.screenRect(), out);
    }
    return out;
}

Button* uiButtonAt(std::span<const UiElement> elements, Vec2 p) {
    // The topmost hit may be a picture or label on the button, hence the climb. If the nearest
    // enabled button cannot be pressed the answer is null; buttons further up are not tried.
    Button* b = nearestEnabled<Button>(topmostAt(elements, p));
    return b && b->canPress() ? b : nullptr;
}

// ---------------------------------------------------------------- widgets

Rect Image::filledRect(Rect full) const {
    const float f = clamp01(fillAmount);
    // Origin 1 keeps the far edge fixed: a width of 200 filled to 0.25 shows 50 units starting at
    // x + 150. Any other origin fills from the near edge.
    if (fillMethod == FillMethod::Horizontal) {
        const float w = full.width * f;
        return {fillOrigin == 1 ? full.x + full.width - w : full.x, full.y, w, full.height};
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = full.height * f;
        return {full.x, fillOrigin == 1 ? full.y + full.height - h : full.y, full.width, h};
    }
    return full;
}

namespace {
float wrapDegrees(float a) { return repeat(a, 360.0f); }

// Follows a ray from the centre to the rectangle's edge. tx and ty are the distances to the
// vertical and horizontal sides, and the nearer one is hit first. An axis the ray hardly moves
// along gets a huge distance instead of a division by nearly zero.
Vec2 onBoundary(Rect r, float degrees) {
    const Vec2 c = r.centre();
    const float dx = std::cos(degrees * kDegToRad), dy = std::sin(degrees * kDegToRad);
    const float tx = std::abs(dx) > 1e-6f ? r.width * 0.5f / std::abs(dx) : 1e30f;
    const float ty = std::abs(dy) > 1e-6f ? r.height * 0.5f / std::abs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

std::vector<Vec2> Image::radialFan(Rect full) const {
    const float f = clamp01(fillAmount);
    if (fillMethod != FillMethod::Radial360 || f <= 0) return {};
    constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The double remainder brings negative origins into range as well: -1 becomes 3, the left
    // side.
    const float start = kStart[((fillOrigin % 4) + 4) % 4];
    const float sweep = 360.0f * f;
    // Angles grow counterclockwise because y points up, so a clockwise sweep subtracts.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    // Corners lie on the boundary where the sweep turns; include those it passes.
    const float corner = std::atan2(full.height, full.width) * kRadToDeg;
    std::vector<float> along;
    // Measures each corner as degrees travelled from the start in the sweep's direction. For a
    // square filled clockwise from the top to 0.25, the corner at 45 lies 45 degrees along and is
    // kept; the one at 135 lies 315 along, beyond the sweep of 90.
    for (const float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
        const float d = wrapDegrees((a - start) * dir);
        if (d > 0 && d < sweep) along.push_back(d);
    }
    // Corners were visited by absolute angle, but the fan needs them in the order the sweep meets
    // them.
    std::sort(along.begin(), along.end());
    std::vector<Vec2> fan{full.centre(), onBoundary(full, start)};
    for (const float d : along) fan.push_back(onBoundary(full, start + d * dir));
    fan.push_back(onBoundary(full, start + sweep * dir));
    return fan;
}

void Button::bind(std::string path, std::string op, Value arg) {
    onClick.push_back({std::move(path), std::move(op), std::move(arg)});
}

namespace {
void invoke(GameObject& self, const ButtonBinding& b) {
    Runtime& rt = self.runtime();
    GameObject* target = b.path.empty() ? &self : rt.find(b.path);
    if (!target) {
        rt.log.write("Button \"" + self.path() + "\": nothing at \"" + b.path + "\"");
        return;
    }
    // The first dot separates component from operation. Without a dot the whole name goes out as a
    // message, and nothing is logged about whether anyone handled it.
    const size_t dot = b.op.find('.');
    if (dot == std::string::npos) {
        target->sendMessage(b.op, b.arg);
        return;
    }
    Component* c = target->component(std::string_view(b.op).substr(0, dot));
    if (!c || !c->call(std::string_view(b.op).substr(dot + 1), b.arg))
        rt.log.write("Button \"" + self.path() + "\": no " + b.op + " at \"" + target->path() +
                     "\"");
}
}  // namespace

void Button::press() {
    if (!canPress()) return;
    // A handler may rebind or destroy this button; run the bindings it had when pressed.
    const auto bindings = onClick;
    GameObject& self = object();
    for (const ButtonBinding& b : bindings) invoke(self, b);
}

void ScrollView::scrollBy(Vec2 delta) {
    GameObject* c = content.get();
    RectTransform* t = c ? c->get<RectTransform>() : nullptr;
    // Needed only for its scale: touch deltas and uiScreenRect are in screen pixels,
    // anchoredPosition is in reference pixels.
    const Canvas* canvas = nearestEnabled<Canvas>(&object());
    if (!t || !canvas) return;
    const Rect view = uiScreenRect(object()), box = uiScreenRect(*c);
    // The content may move only while it still covers the viewport on that side.
    auto axis = [](bool on, float d, float cMin, float cSize, float vMin, float vSize) {
        if (!on || cSize <= vSize) return 0.0f;
        // The lower bound lines up the far edges, the upper bound the near ones. With a viewport
        // from 0 to 100 and content from -50 to 250, movement is limited to -150 through 50, so a
        // drag of 80 moves it 50. Content no larger than the viewport was already refused above,
        // which keeps the bounds in order.
        return clamp(d, vMin + vSize - (cMin + cSize), vMin - cMin);
    };
    const float k = canvas->scaleFactor();
    t->anchoredPosition.x += axis(horizontal, delta.x, box.x, box.width, view.x, view.width) / k;
    t->anchoredPosition.y += axis(vertical, delta.y, box.y, box.height, view.y, view.height) / k;
}

// ---------------------------------------------------------------- the touch pass

namespace {
struct UiTouchState {
    struct Finger {
        int id;
        // What the finger came down on. The button is dropped once the finger drags, so the later
        // lift presses nothing.
        Handle<Button> button;
        Handle<ScrollView> scroll;
        Vec2 start;
        bool dragging = false;
    };
    // The frame last handled. Frame counts start at 1, so 0 lets the first pass run.
    uint64_t frame = 0;
    std::vector<Finger> fingers;
};

// The pointer leads into the vector, so it holds only until a finger is added or erased.
UiTouchState::Finger* tracked(UiTouchState& s, int id) {
    for (auto& f : s.fingers)
        if (f.id == id) return &f;
    return nullptr;
}

void followTouch(const Runtime& rt, const Touch& t, UiTouchState::Finger& f) {
    ScrollView* view = f.scroll.get();
    // With no active scroll view the distance is never tested, so a finger may wander and still
    // press its button by lifting on it.
    if (!view || !view->isActiveAndEnabled()) return;
    // Past a small distance the finger is scrolling, not tapping.
    const float threshold = 0.02f * static_cast<float>(std::min(rt.screen.width, rt.screen.height));
    // On a 1280x720 screen the threshold is 14.4 pixels. Once crossed, dragging stays set even if
    // the finger returns to its start.
    if (!f.dragging && distance(t.position, f.start) > threshold) {
        f.dragging = true;
        f.button = nullptr;
    }
    if (f.dragging) view->scrollBy(t.deltaPosition);
}
}  // namespace

void runUiTouchPass(Runtime& rt) {
    auto& state = rt.global<UiTouchState>();
    if (state.frame == rt.time.frameCount()) return;
    state.frame = rt.time.frameCount();
    const auto& touches = rt.input.touches();
    // Forgets fingers whose touch has gone from the input without an end being seen here.
    std::erase_if(state.fingers, [&](const UiTouchState::Finger& f) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == f.id; });
    });
    if (touches.empty()) return;
    // Only a touch that comes down or lifts looks at what lies under it; a finger held or
    // moving, most of a swipe, leaves the layout unread. Read, it is read before any press.
    const bool looks = std::any_of(touches.begin(), touches.end(), [](const Touch& t) {
        return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended;
    });
    const std::vector<UiElement> elements = looks ? uiElements(rt) : std::vector<UiElement>{};
    for (const Touch& t : touches) {
        UiTouchState::Finger* f = tracked(state, t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // Records button and scroll view together, since it is not yet known whether this is a
            // tap or a drag; followTouch settles that.
            const UiTouchState::Finger fresh{
                t.fingerId, uiButtonAt(elements, t.position),
                nearestEnabled<ScrollView>(topmostAt(elements, t.position)), t.position};
            if (f)
                *f = fresh;
            else
                state.fingers.push_back(fresh);
        } else if (f && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary)) {
            followTouch(rt, t, *f);
        } else if (f && t.phase == TouchPhase::Ended) {
            Button* b = f->button.get();
            f->button = nullptr;
            // The lookup repeats the hit test and canPress at the lift, so a button that was
            // covered or disabled meanwhile is not pressed.
            if (b && uiButtonAt(elements, t.position) == b) b->press();
        }
    }
    // Finished fingers go only after the loop, as erasing inside it would move the entries that
    // `f` points to. A canceled touch ends here without a press.
    std::erase_if(state.fingers, [&](const UiTouchState::Finger& f) {
        return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == f.id &&
                   (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
        });
    });
}

void Canvas::onFrame() { runUiTouchPass(runtime()); }

}  // namespace qv
