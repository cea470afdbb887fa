#pragma once
// What the local ad network has on screen, drawn over the game as the house ads of this build:
// banners at their positions and sizes, the rectangle banner, and the full-screen interstitials
// and rewarded video with their countdown and close control. Every one is labelled as an ad.
// Where they sit is engine/ad_layout.hpp, the same rectangles the network's touch guard uses.
#include "engine/ads.hpp"
#include "platform/render/draw_list.hpp"

namespace qv {
class Runtime;
}

namespace qv::frontend {

void addAds(Runtime& rt, render::FontId font, render::DrawList& list);

// The same for a given network and screen (tests draw a network of their own).
void addAds(const SimulatedAdNetwork& ads, Screen screen, render::FontId font,
            render::DrawList& list);

}  // namespace qv::frontend
