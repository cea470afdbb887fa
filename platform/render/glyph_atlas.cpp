/*
 * Bakes characters 32 to 126 of a font into one coverage image and turns strings into quads that
 * sample it. bakeGlyphAtlas checks the font's table directory, lets stb_truetype draw the glyphs
 * and keeps their metrics at the baked pixel height. textWidth and layoutText then step through a
 * string by codepoint, look each one up with find and scale its metrics by size / pixelHeight.
 * Both skip a codepoint the atlas lacks, so the measured and the drawn width agree.
 */
#include "platform/render/glyph_atlas.hpp"

#include <stb_truetype.h>

#include <algorithm>

namespace qv::render {

namespace {
constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;

// Decodes one UTF-8 sequence; a malformed byte comes back as itself so it is simply not found.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    // The lead byte tells how many bytes follow: 0xe2 is at least 0xe0 but below 0xf0, so two. A
    // stray continuation byte (0x80 to 0xbf) gets 0 and is returned as its own value.
    const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    // A sequence cut short by the end of the string uses up its lead byte alone. The index still
    // moves, which the callers' loops need in order to end.
    if (extra && i + static_cast<size_t>(extra) >= s.size()) return byte(i++);
    // The mask keeps the lead's payload bits, and each later byte adds six more. For e2 82 ac this
    // gives 0x2, then 0x82, then 0x20ac.
    uint32_t cp = extra ? lead & (0x3fu >> extra) : lead;
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3fu);
    i += static_cast<size_t>(extra) + 1;
    return cp;
}
// Does no bounds check: the caller makes sure that at + bytes stays within d.
uint32_t bigEndian(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | d[at + static_cast<size_t>(k)];
    return v;
}

// stb_truetype trusts the file it is given; check the table directory before it reads any.
bool looksLikeFont(const std::vector<uint8_t>& d) {
    if (d.size() < 12) return false;
    const uint32_t tag = bigEndian(d, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4f54544fu /* OTTO */)
        return false;
    const size_t tables = bigEndian(d, 4, 2);
    // The header takes 12 bytes and each table record 16, so this test keeps the reads in the loop
    // inside the data.
    if (12 + tables * 16 > d.size()) return false;
    for (size_t t = 0; t < tables; ++t) {
        const size_t record = 12 + t * 16;
        // 64-bit sums, because two 32-bit values could wrap: 0xffffffff + 2 would become 1 and
        // pass the size test.
        const uint64_t offset = bigEndian(d, record + 8, 4), length = bigEndian(d, record + 12, 4);
        if (offset + length > d.size()) return false;
    }
    return true;
}
}  // namespace

// A binary search, so glyphs must stay sorted by codepoint. The pointer leads into that vector and
// holds until the vector changes.
const Glyph* GlyphAtlas::find(uint32_t codepoint) const {
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                     [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

std::optional<GlyphAtlas> bakeGlyphAtlas(const std::vector<uint8_t>& ttf, float pixelHeight,
                                         int atlasSize) {
    if (!looksLikeFont(ttf)) return std::nullopt;
    GlyphAtlas atlas;
    atlas.width = atlas.height = atlasSize;
    atlas.pixelHeight = pixelHeight;
    atlas.coverage.assign(static_cast<size_t>(atlasSize) * static_cast<size_t>(atlasSize), 0);
    std::vector<stbtt_bakedchar> baked(kCharCount);
    const int rows = stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, atlas.coverage.data(),
                                          atlasSize, atlasSize, kFirstChar, kCharCount,
                                          baked.data());
    if (rows <= 0) return std::nullopt;  // not a font, or not every glyph fitted
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        // Appended in rising codepoint order, which is the order find depends on.
        atlas.glyphs.push_back({static_cast<uint32_t>(kFirstChar + i), {b.x0, b.y0}, {b.x1, b.y1},
                                {b.xoff, b.yoff}, b.xadvance});
    }
    return atlas;
}

float textWidth(const GlyphAtlas& atlas, const std::string& text, float size) {
    const float scale = size / atlas.pixelHeight;
    float width = 0;
    for (size_t i = 0; i < text.size();)
        if (const Glyph* g = atlas.find(nextCodepoint(text, i))) width += g->advance * scale;
    return width;
}

std::vector<UiQuad> layoutText(const GlyphAtlas& atlas, TextureId texture, const TextRun& run) {
    const float scale = run.size / atlas.pixelHeight;
    const float width = textWidth(atlas, run.text, run.size);
    // The pen starts at the run's left end: a centred run 100 wide at x = 200 starts at 150.
    float penX = run.position.x - (run.align == TextAlign::Center  ? width * 0.5f
                                   : run.align == TextAlign::Right ? width
                                                                   : 0.0f);
    std::vector<UiQuad> quads;
    for (size_t i = 0; i < run.text.size();) {
        const Glyph* g = atlas.find(nextCodepoint(run.text, i));
        if (!g) continue;
        const glm::vec2 extent = (g->atlasMax - g->atlasMin) * scale;
        // A glyph with an empty box, such as a space, gives no quad but still moves the pen.
        if (extent.x > 0 && extent.y > 0) {
            UiQuad q;
            // The offset counts downwards while positions here count upwards, hence the minus.
            // Taking off the height as well turns the glyph's top into the quad's lower edge.
            q.position = {penX + g->offset.x * scale, run.position.y - g->offset.y * scale - extent.y};
            q.size = extent;
            q.color = run.color;
            q.texture = texture;
            q.alphaTexture = true;
            const glm::vec2 atlasSize(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
            // The atlas's first row is on top, and is also the texture's first row (v = 0).
            q.uv = {g->atlasMin.x / atlasSize.x, g->atlasMax.y / atlasSize.y,
                    g->atlasMax.x / atlasSize.x, g->atlasMin.y / atlasSize.y};
            quads.push_back(q);
        }
        penX += g->advance * scale;
    }
    return quads;
}

}  // namespace qv::render
