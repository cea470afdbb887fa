/*
 * Builds widgets by creating a scene object under a parent, giving it a rectangle and then adding
 * the component that draws or reacts. The calls nest: button goes through panel and label, both of
 * these through group, and group hands the placement to placeOn. A canvas is the exception, made
 * with no parent and no placement.
 */
#include "content/ui_kit.hpp"

#include <algorithm>

namespace qv::ui {

namespace {
RectTransform& placeOn(GameObject& obj, Place at) {
    auto& rect = obj.add<RectTransform>();
    // A size of exactly {0, 0} means stretch: the anchor is then ignored, while the offset still
    // shifts the result.
    if (at.size == Vec2{0, 0}) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
    } else {
        rect.anchorMin = rect.anchorMax = at.anchor;
        rect.sizeDelta = at.size;
    }
    rect.anchoredPosition = at.offset;
    return rect;
}
}  // namespace

Place belowTopBand(float x, float gap, Vec2 size) {
    // Half the height turns the near edge's distance into the centre's: height 100 and gap 20 give
    // -(80 + 20 + 50) = -150.
    return {{x, 1}, {0, -(kBannerBand + gap + size.y * 0.5f)}, size};
}

Place aboveBottomBand(float x, float gap, Vec2 size) {
    return {{x, 0}, {0, kBannerBand + gap + size.y * 0.5f}, size};
}

int fittedFontSize(const std::string& text, Vec2 box, float heightShare) {
    // longest starts at 1 so that empty text does not divide by zero.
    size_t longest = 1, lines = 1, run = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            run = 0;
            continue;
        }
        longest = std::max(longest, ++run);
    }
    // A bold glyph is about 0.72 of the font size wide; lines stand 1.2 sizes apart.
    const float byWidth = box.x * 0.9f / (0.72f * static_cast<float>(longest));
    // "PLAY" in a 200 x 60 box at share 0.45: the width allows 180 / 2.88 = 62.5, the height 27,
    // so the size is 27.
    const float byHeight = box.y * heightShare / (1.0f + 1.2f * static_cast<float>(lines - 1));
    return static_cast<int>(std::min(byWidth, byHeight));
}

GameObject& canvas(Scene& s, const std::string& name) {
    GameObject& c = s.create(name);
    c.add<Canvas>();
    return c;
}

GameObject& group(Scene& s, GameObject& parent, const std::string& name, Place at) {
    GameObject& g = s.create(name, &parent);
    placeOn(g, at);
    return g;
}

Image& panel(Scene& s, GameObject& parent, const std::string& name, Place at, Color color) {
    GameObject& p = group(s, parent, name, at);
    auto& img = p.add<Image>();
    img.color = color;
    return img;
}

Text& label(Scene& s, GameObject& parent, const std::string& name, const std::string& text,
            Place at, int fontSize, Color color, TextAnchor align) {
    GameObject& l = group(s, parent, name, at);
    auto& t = l.add<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    return t;
}

Button& button(Scene& s, GameObject& parent, const std::string& name, const std::string& caption,
               Place at, const std::string& path, const std::string& op) {
    Image& face = panel(s, parent, name, at, {0.95f, 0.55f, 0.1f, 1});
    GameObject& obj = face.object();
    // The caption is fitted to at.size, so a button needs a real size; kFill would give font size
    // 0.
    label(s, obj, "Caption", caption, kFill, fittedFontSize(caption, at.size, 0.45f));
    auto& b = obj.add<Button>();
    b.bind(path, op);
    return b;
}

}  // namespace qv::ui
