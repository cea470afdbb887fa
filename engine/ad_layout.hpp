#pragma once
// Where the ads of the local network sit on screen, in screen pixels with the origin at the
// bottom left (as touches and UI rectangles are). The front ends draw them there, the touch
// guard sends taps there to the ad, and the screens' layouts keep their buttons and read-outs
// out of these rectangles.
#include "engine/ads.hpp"
#include "engine/input.hpp"
#include "engine/ui.hpp"

namespace qv {

// Screen pixels per density-independent unit: a landscape phone of 844 x 390 units is the
// unit screen, a bigger screen scales up, never below one pixel a unit.
float adPixelsPerDp(Screen screen);

Rect bannerRect(AdPosition position, AdSize size, Screen screen);

// The rectangle banner's size (the ad manager's custom size) and the largest banner a screen
// must leave room for.
constexpr AdSize kRectangleBanner{240, 200};

// A full-screen ad covers the whole screen; its close control sits in the top-right corner.
struct FullScreenAdLayout {
    Rect screen;
    Rect card;   // the ad's picture and words
    Rect close;  // a tap here closes the ad; anywhere else is the ad's click
};
FullScreenAdLayout fullScreenAdLayout(Screen screen);

}  // namespace qv
