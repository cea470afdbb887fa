/*
 * Bakes TrueType faces into one 8-bit coverage page and answers glyph, kerning and face lookups
 * from the result. FontAtlas::bake loads each distinct font file once into a cache, packs all the
 * faces together on ever larger pages until they fit, trims the page, then converts the packed
 * rectangles and font-unit metrics to pixels. One table of code point ranges drives kerning,
 * packing and glyph conversion, so a slot index means the same character in each. The cached fonts
 * are needed only during the bake: a finished FontFace holds its own maps.
 */
#include "platform/common/font_atlas.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>

namespace qv {
namespace {

constexpr int kMaxAtlasSide = 4096;
constexpr int kRowStep = 4;  // the page's height is a whole number of these rows

struct CodeRange {
    int first, count;
};
// Code points 32..126 and 160..255, 191 in all; the control codes between them are left out. The
// ranges must not overlap, or a glyph would be packed twice and the second copy ignored by
// emplace.
constexpr std::array<CodeRange, 2> kRanges{CodeRange{32, 95}, CodeRange{160, 96}};

// The left character fills the high 32 bits, so order matters: "AV" gives 0x41 << 32 | 0x56, a
// different key from "VA".
uint64_t pairKey(char32_t a, char32_t b) { return static_cast<uint64_t>(a) << 32 | b; }

std::optional<std::vector<unsigned char>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
}

// info points into bytes, so bytes must stay unchanged and alive for as long as info is used.
struct LoadedFont {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    std::unordered_map<uint64_t, int> kerning;  // font units, shared by every size of the font
};

// Tries every ordered pair, 191 × 191 = 36,481 lookups, which is why it runs once per file and not
// once per size. Zero results are not stored; a missing pair later reads as zero.
void readKerning(LoadedFont& font) {
    std::vector<int> codes;
    for (const CodeRange r : kRanges) {
        for (int c = r.first; c < r.first + r.count; ++c) codes.push_back(c);
    }
    for (const int a : codes) {
        for (const int b : codes) {
            const int k = stbtt_GetCodepointKernAdvance(&font.info, a, b);
            if (k != 0)
                font.kerning.emplace(pairKey(static_cast<char32_t>(a), static_cast<char32_t>(b)), k);
        }
    }
}

// stb_truetype trusts its input: anything that does not even start like a font is kept from it.
bool looksLikeFont(const std::vector<unsigned char>& b) {
    if (b.size() < 12) return false;
    const std::string_view tag(reinterpret_cast<const char*>(b.data()), 4);
    // The explicit length matters: the first tag starts with a zero byte, and without it the view
    // would end there and be empty.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO";
}

using FontCache = std::map<std::string, LoadedFont>;

// The returned pointer stays good while more fonts are loaded, because a std::map never moves its
// entries. On failure the result is null, error is set and the path is not left in the cache.
const LoadedFont* loadFont(FontCache& cache, const std::string& path, std::string& error) {
    if (const auto it = cache.find(path); it != cache.end()) return &it->second;
    auto bytes = readFile(path);
    if (!bytes || bytes->empty()) {
        error = "cannot read font " + path;
        return nullptr;
    }
    if (!looksLikeFont(*bytes)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    LoadedFont& font = cache[path];
    // The bytes move to their final home before stbtt_InitFont, which records their address.
    font.bytes = std::move(*bytes);
    if (!stbtt_InitFont(&font.info, font.bytes.data(),
                        stbtt_GetFontOffsetForIndex(font.bytes.data(), 0))) {
        error = path + " is not a TrueType font";
        cache.erase(path);
        return nullptr;
    }
    readKerning(font);
    return &font;
}

using PackedFace = std::array<std::vector<stbtt_packedchar>, kRanges.size()>;

// Packs every face into a width × height bitmap; false when they do not all fit.
bool pack(const std::vector<FaceToBake>& wanted, const std::vector<const LoadedFont*>& fonts, int width,
          int height, std::vector<uint8_t>& pixels, std::vector<PackedFace>& packed) {
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, pixels.data(), width, height, 0, 1, nullptr)) return false;
    bool fits = true;
    // Clears what a smaller page left behind, so a retry starts afresh.
    packed.assign(wanted.size(), {});
    for (size_t f = 0; f < wanted.size() && fits; ++f) {
        std::array<stbtt_pack_range, kRanges.size()> ranges{};
        for (size_t r = 0; r < kRanges.size(); ++r) {
            // Sized before its address is taken below: stb_truetype writes one record per code
            // point through that pointer.
            packed[f][r].resize(static_cast<size_t>(kRanges[r].count));
            ranges[r].font_size = wanted[f].pixelSize;
            ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
            ranges[r].num_chars = kRanges[r].count;
            ranges[r].chardata_for_range = packed[f][r].data();
        }
        fits = stbtt_PackFontRanges(&context, fonts[f]->bytes.data(), 0, ranges.data(),
                                    static_cast<int>(ranges.size())) != 0;
    }
    stbtt_PackEnd(&context);
    return fits;
}

// The height must be that of the trimmed page, since texture coordinates are fractions of it: a
// glyph edge at row 78 of 104 is 0.75.
FontFace makeFace(const FaceToBake& wanted, const LoadedFont& font, const PackedFace& packed, int width,
                  int height) {
    FontFace face;
    face.name = wanted.name;
    face.pixelSize = wanted.pixelSize;
    // Pixels per font unit: if ascent to descent spans 2000 units, an 18 pixel face has scale
    // 0.009, and a kerning of -100 units becomes -0.9 pixels.
    const float scale = stbtt_ScaleForPixelHeight(&font.info, wanted.pixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
    face.ascent = static_cast<float>(ascent) * scale;
    face.descent = static_cast<float>(descent) * scale;
    face.lineGap = static_cast<float>(lineGap) * scale;
    for (size_t r = 0; r < kRanges.size(); ++r) {
        for (int i = 0; i < kRanges[r].count; ++i) {
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            // The pen starts at 0 and the call moves it on, so x afterwards is the glyph's
            // advance. The final 0 turns off rounding to whole pixels.
            stbtt_GetPackedQuad(packed[r].data(), width, height, i, &x, &y, &q, 0);
            face.glyphs.emplace(static_cast<char32_t>(kRanges[r].first + i),
                                Glyph{x, q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1});
        }
    }
    for (const auto& [pair, units] : font.kerning)
        face.kerning.emplace(pair, static_cast<float>(units) * scale);
    return face;
}

}  // namespace

const Glyph* FontFace::glyph(char32_t c) const {
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

float FontFace::kern(char32_t left, char32_t right) const {
    const auto it = kerning.find(pairKey(left, right));
    return it == kerning.end() ? 0.0f : it->second;
}

std::vector<FaceToBake> FontAtlas::defaultFaces() {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    const std::string regular = dir + "DejaVuSans.ttf", bold = dir + "DejaVuSans-Bold.ttf";
    return {{"regular", regular, 18}, {"regular", regular, 28}, {"regular", regular, 44},
            {"bold", bold, 28},       {"bold", bold, 44},       {"bold", bold, 72}};
}

std::optional<FontAtlas> FontAtlas::bake(const std::vector<FaceToBake>& faces, std::string& error) {
    FontCache cache;
    std::vector<const LoadedFont*> fonts;
    for (const FaceToBake& face : faces) {
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(face.pixelSize >= 4 && face.pixelSize <= 256)) {
            error = face.name + ": pixel size " + std::to_string(face.pixelSize) + " out of 4..256";
            return std::nullopt;
        }
        const LoadedFont* font = loadFont(cache, face.file, error);
        if (!font) return std::nullopt;
        fonts.push_back(font);
    }
    FontAtlas atlas;
    std::vector<PackedFace> packed;
    // Grow the page, wider first, until every face fits.
    for (int w = 256, h = 256; w <= kMaxAtlasSide; (w == h ? w : h) *= 2) {
        if (!pack(faces, fonts, w, h, atlas.pixels_, packed)) continue;
        // The page ends a blank row below its lowest glyph (what the glyphs' bottom edges
        // filter against), not at the power of two it was packed in: the rest would only be
        // blank texture. Rows run top first, so the cut drops the blank ones at the end.
        int bottom = 0;
        for (const PackedFace& face : packed)
            for (const auto& range : face)
                for (const stbtt_packedchar& c : range) bottom = std::max(bottom, int{c.y1});
        // With bottom 301, one blank row makes 302, rounded up to 304. With no faces bottom stays
        // 0 and the page is 4 rows.
        const int rows = std::min(h, (bottom + 1 + kRowStep - 1) / kRowStep * kRowStep);
        // Shortening the buffer is enough because the width is unchanged, so the kept rows stay
        // where they were.
        atlas.pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(rows));
        atlas.pixels_.shrink_to_fit();
        atlas.width_ = w;
        atlas.height_ = rows;
        for (size_t f = 0; f < faces.size(); ++f) {
            atlas.faces_.push_back(makeFace(faces[f], *fonts[f], packed[f], w, rows));
        }
        return atlas;
    }
    error = "the font faces do not fit a " + std::to_string(kMaxAtlasSide) + " pixel atlas";
    return std::nullopt;
}

// One pass in any order of sizes. For 30 among 18, 28 and 44, best goes 18, 28, 44; for 50 it also
// ends at 44, the largest. Equal sizes keep the earlier face.
const FontFace* FontAtlas::face(std::string_view name, float pixelSize) const {
    const FontFace* best = nullptr;
    for (const FontFace& f : faces_) {
        if (f.name != name) continue;
        const bool bigEnough = f.pixelSize >= pixelSize;
        if (!best) {
            best = &f;
        } else if (bigEnough && (best->pixelSize < pixelSize || f.pixelSize < best->pixelSize)) {
            best = &f;
        } else if (!bigEnough && best->pixelSize < pixelSize && f.pixelSize > best->pixelSize) {
            best = &f;
        }
    }
    return best;
}

}  // namespace qv
