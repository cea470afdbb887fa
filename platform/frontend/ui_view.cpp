/*
 * Lays out the UI as quads and text runs appended to list.ui: first the canvas elements, then the
 * GUI pass's commands. The order of the list matters, so a background goes in before the text that
 * belongs on it. Rectangles arrive as a corner and a size, while clips are kept as two corners,
 * and y grows upward. Canvas text is scaled by its canvas, while the GUI pass uses one fixed size.
 */
#include "platform/frontend/ui_view.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_gui.hpp"
#include "platform/frontend/mesh_conversion.hpp"

namespace qv::frontend {

namespace {

using render::TextRun;
using render::UiQuad;

// Below this many screen pixels the regular face reads better than the bold one.
constexpr float kBoldFrom = 26;

glm::vec4 edges(Rect r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

UiQuad plainQuad(Rect r, glm::vec4 color, glm::vec4 clip) {
    UiQuad q;
    q.position = {r.x, r.y};
    q.size = {r.width, r.height};
    q.color = color;
    q.clip = clip;
    return q;
}

// Takes the larger of the lower edges and the smaller of the upper ones: (0, 0, 10, 10) and (5, 2,
// 20, 8) give (5, 2, 10, 8). Rectangles that lie apart give a lower edge past the upper one.
glm::vec4 overlap(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// How far the object (with its parents) is turned about the screen axis, in turns clockwise:
// a dial turns with its object, so a wheel made of dials spins when its object does.
float turnsClockwise(const GameObject& obj) {
    const Vec3 right = obj.transform().rotation() * Vec3::right();
    constexpr float kTau = 6.2831853f;
    // atan2 counts anticlockwise, hence the minus: a quarter turn to the left makes right (0, 1)
    // and the result -0.25.
    return -std::atan2(right.y, right.x) / kTau;
}

// Straight fills cut the quad; a radial one is the renderer's dial, started at the origin's
// side (bottom, right, top, left: turns clockwise from twelve o'clock).
UiQuad imageQuad(const Image& img, Rect rect, glm::vec4 clip) {
    UiQuad q = plainQuad(rect, toGlm(img.color), clip);
    if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
        // Only the clip shrinks; the quad keeps its full size, so a picture is cut off and not
        // squeezed.
        q.clip = overlap(clip, edges(img.filledRect(rect)));
    } else if (img.fillMethod == FillMethod::Radial360) {
        constexpr float kStart[4] = {0.5f, 0.25f, 0, 0.75f};
        q.fill = render::Fill::Radial;
        q.fillAmount = img.fillAmount;
        q.fillReversed = !img.fillClockwise;
        // Origin 1 on an object turned a quarter anticlockwise starts at 0.25 - 0.25 = 0, the top.
        // The clamp keeps the table index in range, while the sum isn't wrapped and may fall
        // outside 0 to 1.
        q.fillStart = kStart[static_cast<size_t>(std::clamp(img.fillOrigin, 0, 3))] +
                      turnsClockwise(img.object());
    }
    // Alpha is scaled too, so a disabled button gets both darker and more see-through.
    if (const Button* b = img.object().get<Button>(); b && !b->interactable) q.color *= 0.55f;
    return q;
}

float canvasScale(const GameObject& obj) {
    // The nearest canvas up the chain decides; without one, text keeps its own size.
    for (const GameObject* o = &obj; o; o = o->parent())
        if (const Canvas* c = o->get<Canvas>()) return c->scaleFactor();
    return 1;
}

TextRun textRun(Rect rect, std::string text, float size, glm::vec4 color, render::FontId font) {
    TextRun t;
    t.text = std::move(text);
    t.position = {rect.x, rect.y};
    t.box = {rect.width, rect.height};
    t.size = size;
    t.color = color;
    t.font = font;
    // size is already scaled: a font size of 14 on a canvas scale of 2 is 28 and gets the bold
    // face.
    t.face = size >= kBoldFrom ? "bold" : "regular";
    t.wrap = true;
    return t;
}

TextAlign horizontalOf(TextAnchor a) {
    // Relies on TextAnchor running row by row from the top, left to right: value 5 is column 5 % 3
    // = 2, right, and in verticalOf row 5 / 3 = 1, the middle one. Reordering that enum would
    // break both functions.
    const int i = static_cast<int>(a);
    return i % 3 == 0 ? TextAlign::Left : i % 3 == 1 ? TextAlign::Centre : TextAlign::Right;
}

render::VerticalAlign verticalOf(TextAnchor a) {
    const int i = static_cast<int>(a);
    return i / 3 == 0   ? render::VerticalAlign::Top
           : i / 3 == 1 ? render::VerticalAlign::Middle
                        : render::VerticalAlign::Bottom;
}

TextRun labelRun(const Text& text, Rect rect, glm::vec4 clip, render::FontId font) {
    const float size = static_cast<float>(text.fontSize) * canvasScale(text.object());
    TextRun t = textRun(rect, text.text, size, toGlm(text.color), font);
    t.align = horizontalOf(text.alignment);
    t.vertical = verticalOf(text.alignment);
    t.clip = clip;
    return t;
}

void addCanvas(Runtime& rt, render::FontId font, render::DrawList& list,
               const PictureIndex* pictures) {
    for (const UiElement& e : uiElements(rt)) {
        const glm::vec4 clip = edges(e.clip);
        if (const Image* img = e.object->get<Image>(); img && img->isActiveAndEnabled()) {
            UiQuad q = imageQuad(*img, e.rect, clip);
            if (pictures && !img->sprite.empty())
                if (auto it = pictures->find(img->sprite); it != pictures->end())
                    q.texture = it->second;
            list.ui.push_back(q);
        }
        if (const Text* text = e.object->get<Text>();
            font.value && text && text->isActiveAndEnabled() && !text->text.empty())
            list.ui.push_back(labelRun(*text, e.rect, clip, font));
    }
}

// The GUI pass draws debug panels in one plain style: dark boxes, light text, all of it tinted
// by the GUI colour of the moment.
void addGuiCommand(const GuiCommand& c, render::FontId font, render::DrawList& list) {
    const glm::vec4 tint = toGlm(c.tint);
    // Multiplied channel by channel, alpha included: a tint alpha of 0.5 takes the panel from 0.8
    // to 0.4.
    const glm::vec4 panel = glm::vec4(0.08f, 0.1f, 0.14f, 0.8f) * tint,
                    face = glm::vec4(0.3f, 0.34f, 0.42f, 0.95f) * tint,
                    light = glm::vec4(0.92f, 0.94f, 0.97f, 1) * tint;
    const float textSize = 18;
    TextRun t = textRun(c.rect, c.text, textSize, light, font);
    switch (c.kind) {
        case GuiCommand::Kind::Label:
            if (c.style) {
                t.color = toGlm(c.style->textColor) * tint;
                t.align = horizontalOf(c.style->alignment);
                t.vertical = verticalOf(c.style->alignment);
            }
            break;
        case GuiCommand::Kind::Box:
            list.ui.push_back(plainQuad(c.rect, panel, render::kNoClip));
            t.align = TextAlign::Centre;
            break;
        case GuiCommand::Kind::Button:
            list.ui.push_back(plainQuad(c.rect, face, render::kNoClip));
            t.align = TextAlign::Centre;
            t.vertical = render::VerticalAlign::Middle;
            break;
        case GuiCommand::Kind::Window: {
            list.ui.push_back(plainQuad(c.rect, panel, render::kNoClip));
            if (c.text.empty()) break;  // an untitled window is all content
            const Rect bar{c.rect.x, c.rect.y + c.rect.height - Gui::kTitleBarHeight, c.rect.width,
                           Gui::kTitleBarHeight};
            list.ui.push_back(plainQuad(bar, face, render::kNoClip));
            // Starts over with the bar's box, since t was laid out for the whole window.
            t = textRun(bar, c.text, textSize, light, font);
            t.align = TextAlign::Centre;
            t.vertical = render::VerticalAlign::Middle;
            break;
        }
    }
    // Shared by all kinds; without a font the panels are still drawn.
    if (font.value && !c.text.empty()) list.ui.push_back(t);
}

}  // namespace

void addUi(Runtime& rt, render::FontId font, render::DrawList& list, const PictureIndex* pictures) {
    addCanvas(rt, font, list, pictures);
    for (const GuiCommand& c : rt.global<Gui>().commands()) addGuiCommand(c, font, list);
}

}  // namespace qv::frontend
