#pragma once
// Small builders for the screens' widgets, laid out against the 1280 x 720 reference canvas.
#include <string>

#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace qv::ui {

struct Place {
    Vec2 anchor{0.5f, 0.5f};  // where on the parent (fractions)
    Vec2 offset;              // reference pixels from there
    Vec2 size{100, 100};
};

inline constexpr Place kFill{{0.5f, 0.5f}, {0, 0}, {0, 0}};  // stretches over the parent

// Every screen keeps a band this tall (reference pixels) clear along its top and bottom edges:
// the ad network's banners come and go there, at any of their six positions.
inline constexpr float kBannerBand = 80;
// The pause and end screens also keep the top-right corner clear for the rectangle banner, so
// their content stands in a column left of it, centred here (fraction of the width).
inline constexpr float kBesideRectBanner = 0.36f;

// One type scale for every screen.
inline constexpr int kTitleSize = 64;    // a screen's title
inline constexpr int kHeadingSize = 40;  // read-outs and headings within a screen
inline constexpr int kBodySize = 28;     // sentences
inline constexpr int kCaptionSize = 24;  // hints and small print

// Places measured from the top or bottom edge of the parent, past the banner band: `gap` is the
// room between the band and the widget's near edge.
Place belowTopBand(float x, float gap, Vec2 size);
Place aboveBottomBand(float x, float gap, Vec2 size);

// The largest font size at which `text` (lines split at '\n') fits a box that wide, using at
// most `heightShare` of its height.
int fittedFontSize(const std::string& text, Vec2 box, float heightShare);

GameObject& canvas(Scene& s, const std::string& name);
GameObject& group(Scene& s, GameObject& parent, const std::string& name, Place at = kFill);
Image& panel(Scene& s, GameObject& parent, const std::string& name, Place at, Color color);
Text& label(Scene& s, GameObject& parent, const std::string& name, const std::string& text,
            Place at, int fontSize, Color color = {1, 1, 1, 1},
            TextAnchor align = TextAnchor::MiddleCenter);
// A button with a caption; pressing it calls `op` ("Type.Operation") at `path`.
Button& button(Scene& s, GameObject& parent, const std::string& name, const std::string& caption,
               Place at, const std::string& path, const std::string& op);

}  // namespace qv::ui
