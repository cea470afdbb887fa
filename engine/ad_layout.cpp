/*
 * Turns ad sizes in density-independent units into screen-pixel rectangles, keeping no state, so a
 * front end and the touch test agree as long as both pass the same screen.
 */
#include "engine/ad_layout.hpp"

#include <algorithm>

namespace qv {

namespace {
constexpr float kUnitWidth = 844, kUnitHeight = 390;
}

float adPixelsPerDp(Screen screen) {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // The tighter axis decides: 1280 x 720 gives min(1.52, 1.85) = 1.52, while 640 x 360 gives
    // 0.76, which is raised to 1.
    return std::max(1.0f, std::min(w / kUnitWidth, h / kUnitHeight));
}

Rect bannerRect(AdPosition position, AdSize size, Screen screen) {
    const float k = adPixelsPerDp(screen);
    const float w = static_cast<float>(size.width) * k, h = static_cast<float>(size.height) * k;
    const float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    const float left = 0, centre = (sw - w) * 0.5f, right = sw - w;
    const float top = sh - h, bottom = 0;
    switch (position) {
        case AdPosition::Top:
            return {centre, top, w, h};
        case AdPosition::Bottom:
            return {centre, bottom, w, h};
        case AdPosition::TopLeft:
            return {left, top, w, h};
        case AdPosition::TopRight:
            return {right, top, w, h};
        case AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdPosition::BottomRight:
            return {right, bottom, w, h};
    }
    // Reached only with a value outside the enum.
    return {centre, bottom, w, h};
}

FullScreenAdLayout fullScreenAdLayout(Screen screen) {
    const float k = adPixelsPerDp(screen);
    const float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    FullScreenAdLayout l;
    l.screen = {0, 0, sw, sh};
    const float margin = 24 * k, closeSide = 44 * k;
    l.close = {sw - margin * 0.5f - closeSide, sh - margin * 0.5f - closeSide, closeSide,
               closeSide};
    // The side inset keeps the card off the close control: on an 844 x 390 screen the card ends at
    // x = 68 + 708 = 776 and the control starts at 788.
    l.card = {margin + closeSide, margin, sw - 2 * (margin + closeSide), sh - 2 * margin};
    return l;
}

}  // namespace qv
