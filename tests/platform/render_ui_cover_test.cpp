/*
 * Checks coveredQuads, which takes quads in drawing order and returns one flag per quad, true
 * where a later quad hides it completely. One test lays a single candidate at a time over the same
 * track; the other checks drawing order and stacking. Both compare the whole flag vector, so a
 * flag wrongly set on the covering quad fails too.
 */
#include <gtest/gtest.h>

#include "platform/render/ui_cover.hpp"

namespace qv::render {
namespace {

UiQuad quad(glm::vec2 at, glm::vec2 size, float alpha = 1) {
    UiQuad q;
    q.position = at;
    q.size = size;
    q.color = glm::vec4(0.2f, 0.8f, 0.3f, alpha);
    return q;
}

// A health bar's track, 260 by 24, then what is drawn over it.
TEST(UiCover, OnlyAPlainOpaqueQuadOverTheWholeOfAnEarlierOneHidesIt) {
    const UiQuad track = quad({254, 606}, {260, 24}, 0.45f);
    struct Case {
        const char* name;
        UiQuad over;
        bool hidden;
    };
    UiQuad textured = quad({254, 606}, {260, 24});
    textured.texture = TextureId{3};
    UiQuad glyph = quad({254, 606}, {260, 24});
    glyph.alphaTexture = true;
    UiQuad draining = quad({254, 606}, {260, 24});
    draining.fill = Fill::Horizontal;
    draining.fillAmount = 0.6f;
    UiQuad fullFill = draining;
    fullFill.fillAmount = 1;
    UiQuad clipped = quad({200, 600}, {400, 40});
    // Unclipped, the quad spans x 200 to 600 and would contain the track's 254 to 514; a clip
    // starting at x 300 leaves the track's first 46 units showing.
    clipped.clip = {300, 0, 2000, 2000};
    const Case cases[] = {
        {"the full bar, same size", quad({254, 606}, {260, 24}), true},
        {"a larger panel", quad({0, 500}, {600, 200}), true},
        {"a bar that is not full", quad({254, 606}, {200, 24}), false},
        {"a fill cut short", draining, false},
        {"a fill that is full", fullFill, true},
        {"translucent", quad({254, 606}, {260, 24}, 0.99f), false},
        {"textured", textured, false},
        {"a glyph's coverage", glyph, false},
        {"larger but clipped short of the track", clipped, false},
    };
    for (const Case& c : cases) {
        const std::vector<bool> covered = coveredQuads({track, c.over});
        EXPECT_EQ(covered, (std::vector<bool>{c.hidden, false})) << c.name;
    }
}

TEST(UiCover, WhatComesAfterTheCoverStaysAndCoversChain) {
    const UiQuad panel = quad({0, 0}, {100, 100});
    const UiQuad icon = quad({10, 10}, {20, 20}, 0.5f);
    // Drawn after the panel, the icon shows; drawn before it, the panel hides it, and a
    // quad hidden under the panel is hidden whatever lies between.
    EXPECT_EQ(coveredQuads({panel, icon}), (std::vector<bool>{false, false}));
    // The 0.3 quad contains the icon but is translucent, so only the panel can account for both
    // flags.
    EXPECT_EQ(coveredQuads({icon, quad({5, 5}, {40, 40}, 0.3f), panel}),
              (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace qv::render
