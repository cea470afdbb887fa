#pragma once
// Text for the renderer: DejaVu faces baked at a few pixel sizes into one 8-bit coverage
// texture, their glyph metrics, and text measured and laid out into textured quads. No GL here:
// the renderer uploads pixels() once as a one-channel texture and draws the quads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"

namespace qv {

struct FaceToBake {
    std::string name;     // what text widgets ask for: "regular", "bold"
    std::string file;     // a TrueType file
    float pixelSize = 0;  // ascent to descent, in pixels
};

// Placement relative to the pen on the baseline, +y down, in pixels of the face's size.
struct Glyph {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v0 at the top
};

struct FontFace {
    std::string name;
    float pixelSize = 0;
    float ascent = 0;   // above the baseline, positive
    float descent = 0;  // below the baseline, negative
    float lineGap = 0;
    std::unordered_map<char32_t, Glyph> glyphs;   // printable ASCII and Latin-1
    std::unordered_map<uint64_t, float> kerning;  // pen adjustment between two code points

    float lineHeight() const { return ascent - descent + lineGap; }
    const Glyph* glyph(char32_t c) const;
    float kern(char32_t left, char32_t right) const;
};

enum class TextAlign { Left, Centre, Right };

struct TextLayoutOptions {
    float pixelSize = 0;  // 0: the face's own size; other sizes scale its glyphs
    float maxWidth = 0;   // wrap at spaces beyond this width; 0: lines break only at '\n'
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1;
};

// A glyph's rectangle on screen, +y down, relative to the top-left corner of the text box.
struct TextQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    Vec2 size;  // the text box: widest line (or maxWidth when wrapping) by the lines' height
    int lines = 0;
};

// UTF-8 text; a character the face lacks (or a malformed byte) is drawn as '?'.
TextLayout layoutText(const FontFace& face, std::string_view text,
                      const TextLayoutOptions& options = {});
Vec2 measureText(const FontFace& face, std::string_view text,
                 const TextLayoutOptions& options = {});

class FontAtlas {
public:
    // DejaVu Sans and Sans Bold from fonts-dejavu-core at the sizes the UI uses.
    static std::vector<FaceToBake> defaultFaces();

    // Fills `error` naming the file when a font cannot be read or the faces do not fit.
    static std::optional<FontAtlas> bake(const std::vector<FaceToBake>& faces, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // width × height, top row first
    // Frees the pixels once they are on the GPU; the faces (all text layout needs) stay, and
    // pixels() is empty from then on.
    void dropPixels() { std::vector<uint8_t>().swap(pixels_); }
    const std::vector<FontFace>& faces() const { return faces_; }

    // The baked face of that name best for drawing at `pixelSize`: the smallest at least that
    // big, else the largest. Null for an unknown name.
    const FontFace* face(std::string_view name, float pixelSize) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<FontFace> faces_;
};

}  // namespace qv
