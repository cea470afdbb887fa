#pragma once
// A font as the renderer draws it: one 8-bit coverage image holding every glyph, and where
// each glyph sits in it. Text runs become one textured quad per glyph.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_list.hpp"

namespace qv::render {

struct Glyph {
    uint32_t codepoint = 0;
    glm::vec2 atlasMin{0};  // pixels in the atlas, rows counted from the top
    glm::vec2 atlasMax{0};
    glm::vec2 offset{0};    // from the pen on the baseline to the glyph's top-left, y downwards
    float advance = 0;
};

struct GlyphAtlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, first row on top
    float pixelHeight = 32;         // the em the glyphs were made at
    std::vector<Glyph> glyphs;      // sorted by codepoint

    const Glyph* find(uint32_t codepoint) const;
};

// Renders printable ASCII from a TrueType file into an atlas; nothing if the data is no font.
std::optional<GlyphAtlas> bakeGlyphAtlas(const std::vector<uint8_t>& ttf, float pixelHeight,
                                         int atlasSize = 512);

float textWidth(const GlyphAtlas& atlas, const std::string& text, float size);

// The quads of a run, in reading order, textured from `texture` (the atlas on the GPU).
std::vector<UiQuad> layoutText(const GlyphAtlas& atlas, TextureId texture, const TextRun& run);

}  // namespace qv::render
