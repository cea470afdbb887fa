// Measuring and laying out text with a baked face (declared in font_atlas.hpp).
#include <algorithm>

#include "platform/common/font_atlas.hpp"

namespace qv {
namespace {

constexpr char32_t kReplacement = '?';

// Decodes UTF-8; a malformed or cut sequence yields one replacement per bad byte.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a byte that cannot start a
        // character. For "é", C3 A9: one byte follows, C3 leaves 3, and 3 << 6 | 0x29 gives 233.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        char32_t c = extra == 0   ? lead
                     : extra == 1 ? (lead & 0x1F)
                     : extra == 2 ? (lead & 0x0F)
                                  : (lead & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        out.push_back(ok ? c : kReplacement);
        // After a bad sequence only one byte is skipped, so C3 41 yields '?' and then 'A' instead
        // of losing the letter.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

struct Placed {
    const Glyph* glyph;
    float x;  // pen position in face pixels from the line's start
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
};

// Breaks paragraphs into lines, working in the face's own pixels throughout; layoutText() scales
// afterwards. paragraph() must come before place(), which appends to the last line, and finish()
// moves the lines out, so it comes last.
class LineBuilder {
public:
    LineBuilder(const FontFace& face, float maxWidth) : face_(face), maxWidth_(maxWidth) {}

    void paragraph(const std::u32string& text);
    std::vector<Line> finish() { return std::move(lines_); }

private:
    const Glyph& glyphFor(char32_t c) const;
    float wordWidth(const std::u32string& word) const;
    void place(const std::u32string& word);
    void newLine() { lines_.emplace_back(); }

    const FontFace& face_;
    const float maxWidth_;
    std::vector<Line> lines_;
    // The last character placed, kept across words so that kerning also applies around spaces.
    char32_t previous_ = 0;
};

// Returns references to stored glyphs, not copies: Placed keeps their addresses, and paragraph()
// recognises a space by comparing them.
const Glyph& LineBuilder::glyphFor(char32_t c) const {
    if (const Glyph* g = face_.glyph(c)) return *g;
    if (const Glyph* g = face_.glyph(kReplacement)) return *g;
    static const Glyph none{};  // a face baked without '?' still lays out, as blank space
    return none;
}

float LineBuilder::wordWidth(const std::u32string& word) const {
    float w = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        w += glyphFor(word[i]).advance + (i ? face_.kern(word[i - 1], word[i]) : 0.0f);
    }
    return w;
}

// With a limit of 30 and letters 10 wide, "abcd" puts three letters on the line, since 30 is not
// beyond 30, and moves 'd' to the next. A line's first glyph is accepted whatever its width, so a
// narrow limit cannot produce endless empty lines.
void LineBuilder::place(const std::u32string& word) {
    for (const char32_t c : word) {
        Line& line = lines_.back();
        const Glyph& g = glyphFor(c);
        const float kern = line.glyphs.empty() ? 0.0f : face_.kern(previous_, c);
        // A word longer than a whole line is broken between its letters.
        if (maxWidth_ > 0 && !line.glyphs.empty() && line.width + kern + g.advance > maxWidth_ &&
            c != ' ') {
            // Adding a line may move the others in memory, so `line` must not be used after this;
            // the new line is reached through back().
            newLine();
            lines_.back().glyphs.push_back({&g, 0});
            lines_.back().width = g.advance;
        } else {
            line.glyphs.push_back({&g, line.width + kern});
            line.width += kern + g.advance;
        }
        previous_ = c;
    }
}

// Opens a line even for empty text, so blank lines keep their height.
void LineBuilder::paragraph(const std::u32string& text) {
    newLine();
    std::u32string word;
    auto flush = [&](bool spaceAfter) {
        Line& line = lines_.back();
        // With a limit of 40 and glyphs 10 wide, "ab cd" has 30 used when "cd" needs 20 more: it
        // wraps, and the first line shrinks back to 20.
        const bool wraps =
            maxWidth_ > 0 && !line.glyphs.empty() && line.width + wordWidth(word) > maxWidth_;
        if (wraps) {
            // The spaces that led up to the break do not count towards the old line's width.
            while (!line.glyphs.empty() && line.glyphs.back().glyph == &glyphFor(' ')) {
                line.width = line.glyphs.back().x;
                line.glyphs.pop_back();
            }
            newLine();
        }
        place(word);
        if (spaceAfter) place(U" ");
        word.clear();
    };
    for (const char32_t c : text) {
        if (c == ' ' || c == '\t') {
            flush(true);
            // With the space flush() has just placed, a tab counts as four spaces.
            if (c == '\t')
                for (int k = 0; k < 3; ++k) place(U" ");
        } else if (c != '\r') {
            word.push_back(c);
        }
    }
    flush(false);
}

}  // namespace

TextLayout layoutText(const FontFace& face, std::string_view text, const TextLayoutOptions& options) {
    const float scale = options.pixelSize > 0 ? options.pixelSize / face.pixelSize : 1.0f;
    // The limit is converted to face pixels: a 28 pixel face drawn at 14 has scale 0.5, so a width
    // of 100 wraps at 200 and is halved again on output.
    LineBuilder builder(face, options.maxWidth / scale);
    const std::u32string chars = decodeUtf8(text);
    // Each '\n' starts another paragraph, even at the very end: "a\n" gives two lines, and empty
    // text gives one.
    for (size_t start = 0;;) {
        const size_t end = chars.find(U'\n', start);
        builder.paragraph(
            chars.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    const std::vector<Line> lines = builder.finish();

    TextLayout layout;
    layout.lines = static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // When wrapping, lines are aligned within the whole limit, not within the widest line.
    const float boxWidth = options.maxWidth > 0 ? options.maxWidth / scale : widest;
    const float advance = face.lineHeight() * options.lineSpacing;
    for (size_t l = 0; l < lines.size(); ++l) {
        // In a box of 100, a line of 60 leaves 40: it starts at 20 when centred and at 40 when
        // right-aligned.
        const float slack = boxWidth - lines[l].width;
        const float x0 = options.align == TextAlign::Left     ? 0
                         : options.align == TextAlign::Centre ? slack / 2
                                                              : slack;
        const float baseline = face.ascent + advance * static_cast<float>(l);
        for (const Placed& p : lines[l].glyphs) {
            const Glyph& g = *p.glyph;
            if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;  // spaces draw nothing
            const float x = x0 + p.x;
            layout.quads.push_back({(x + g.x0) * scale, (baseline + g.y0) * scale, (x + g.x1) * scale,
                                    (baseline + g.y1) * scale, g.u0, g.v0, g.u1, g.v1});
        }
    }
    // Only the steps between lines include the gap and spacing. With ascent 15, descent -5, gap 2
    // and spacing 1, three lines take 20 + 2 × 22 = 64.
    const float height =
        lines.empty() ? 0 : face.ascent - face.descent + advance * static_cast<float>(lines.size() - 1);
    layout.size = {boxWidth * scale, height * scale};
    return layout;
}

// Runs the full layout, so a measured size matches what layoutText() gives for the same options,
// at the same cost.
Vec2 measureText(const FontFace& face, std::string_view text, const TextLayoutOptions& options) {
    return layoutText(face, text, options).size;
}

}  // namespace qv
