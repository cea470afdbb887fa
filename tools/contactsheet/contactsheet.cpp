// Lays screenshots of every scene side by side in one picture, each scene's desktop and phone
// shots one above the other under its name (tools/contact-sheet.sh takes the shots).
//   qv_contactsheet OUT.png DIR SCENE...
// reads DIR/SCENE-desktop.png and DIR/SCENE-phone.png; a missing shot leaves its place grey.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/font_atlas.hpp"

namespace {

// Sizes in pixels. kCell is the width that a shot is scaled to; the sheet comes to 5 * (360 + 12)
// + 12 = 1872 wide.
constexpr int kColumns = 5, kCell = 360, kGap = 12, kLabel = 30;

// Rows of RGB bytes from the top. An empty rgb stands for a shot that could not be loaded, which
// paste turns into a grey box.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Image load(const std::string& path) {
    Image img;
    int channels = 0;
    // The last argument asks stb for three channels whatever the file holds; channels receives the
    // file's own count and is not used. The pixels are copied so that stb's buffer can be freed
    // here.
    if (unsigned char* p = stbi_load(path.c_str(), &img.width, &img.height, &channels, 3)) {
        img.rgb.assign(p, p + static_cast<size_t>(img.width) * img.height * 3);
        stbi_image_free(p);
    }
    return img;
}

// An RGB canvas, dark grey at first, that keeps three bytes a pixel in row order; fill and text
// clip to its edges.
class Sheet {
public:
    Sheet(int w, int h) : w_(w), h_(h), rgb_(static_cast<size_t>(w) * h * 3, 24) {}

    void fill(int x0, int y0, int w, int h, unsigned char v) {
        for (int y = std::max(0, y0); y < std::min(h_, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x0 + w); ++x)
                for (int c = 0; c < 3; ++c) rgb_[(static_cast<size_t>(y) * w_ + x) * 3 + c] = v;
    }
    // The picture shrunk to `w` wide (its shape kept), each pixel the mean of those it covers.
    int paste(const Image& img, int x0, int y0, int w) {
        // The grey box is 16:9, and its height is returned like a picture's, so the caller can
        // place the next shot below it either way.
        if (img.rgb.empty()) {
            fill(x0, y0, w, w * 9 / 16, 60);
            return w * 9 / 16;
        }
        const int h = w * img.height / img.width;
        const float step = static_cast<float>(img.width) / static_cast<float>(w);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Each target pixel covers at least one source pixel, even when the picture is
                // enlarged. Shrinking 1280 to 360 gives a step of 3.56, so x = 1 averages columns
                // 3 to 6.
                const int sx0 = static_cast<int>(x * step),
                          sx1 = std::max(sx0 + 1, static_cast<int>((x + 1) * step));
                const int sy0 = static_cast<int>(y * step),
                          sy1 = std::max(sy0 + 1, static_cast<int>((y + 1) * step));
                int sum[3] = {0, 0, 0}, n = 0;
                for (int sy = sy0; sy < std::min(sy1, img.height); ++sy)
                    for (int sx = sx0; sx < std::min(sx1, img.width); ++sx, ++n)
                        for (int c = 0; c < 3; ++c)
                            sum[c] += img.rgb[(static_cast<size_t>(sy) * img.width + sx) * 3 + c];
                for (int c = 0; c < 3; ++c)
                    at(x0 + x, y0 + y)[c] = static_cast<unsigned char>(n ? sum[c] / n : 0);
            }
        }
        return h;
    }
    void text(const qv::FontAtlas& atlas, const qv::FontFace& face, const std::string& s, int x0,
              int y0) {
        for (const qv::TextQuad& q : qv::layoutText(face, s).quads) {
            const int w = static_cast<int>(q.x1 - q.x0), h = static_cast<int>(q.y1 - q.y0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Glyphs are copied one atlas pixel to one sheet pixel, so only the top left
                    // corner of the quad's texture range is needed.
                    const int ax = static_cast<int>(q.u0 * atlas.width()) + x;
                    const int ay = static_cast<int>(q.v0 * atlas.height()) + y;
                    const int cover = atlas.pixels()[static_cast<size_t>(ay) * atlas.width() + ax];
                    unsigned char* px =
                        at(x0 + static_cast<int>(q.x0) + x, y0 + static_cast<int>(q.y0) + y);
                    if (!px) continue;
                    // Blends towards light grey by the glyph's coverage: over 24, a cover of 128
                    // gives 24 + 211 * 128 / 255 = 129.
                    for (int c = 0; c < 3; ++c)
                        px[c] = static_cast<unsigned char>(px[c] + (235 - px[c]) * cover / 255);
                }
        }
    }
    bool write(const std::string& path) const {
        return stbi_write_png(path.c_str(), w_, h_, 3, rgb_.data(), w_ * 3) != 0;
    }

private:
    unsigned char* at(int x, int y) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return nullptr;
        return &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
    }
    int w_, h_;
    std::vector<unsigned char> rgb_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: qv_contactsheet OUT.png DIR SCENE...\n");
        return 2;
    }
    const std::string out = argv[1], dir = argv[2];
    const std::vector<std::string> scenes(argv + 3, argv + argc);
    std::string error;
    auto atlas = qv::FontAtlas::bake(
        {{"regular", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18}}, error);
    if (!atlas) {
        std::fprintf(stderr, "qv_contactsheet: %s\n", error.c_str());
        return 1;
    }
    // Name and size must match the entry baked above, as the result is dereferenced at once.
    const qv::FontFace& face = *atlas->face("regular", 18);
    // A cell: the name, the desktop shot (16:9) and the phone shot (844 x 390) under it.
    const int cellH = kLabel + kCell * 9 / 16 + kGap / 2 + kCell * 390 / 844 + kGap;
    // Rounds up, so 7 scenes take (7 + 4) / 5 = 2 rows. A cell is 30 + 202 + 6 + 166 + 12 = 416
    // high.
    const int rows = (static_cast<int>(scenes.size()) + kColumns - 1) / kColumns;
    Sheet sheet(kColumns * (kCell + kGap) + kGap, rows * cellH + kGap);
    for (size_t i = 0; i < scenes.size(); ++i) {
        const int x = kGap + static_cast<int>(i % kColumns) * (kCell + kGap);
        int y = kGap + static_cast<int>(i / kColumns) * cellH;
        sheet.text(*atlas, face, scenes[i], x, y + 2);
        y += kLabel;
        // paste returns the height it drew, so the phone shot follows the desktop shot's real
        // height and not the 16:9 that cellH assumes.
        y += sheet.paste(load(dir + "/" + scenes[i] + "-desktop.png"), x, y, kCell) + kGap / 2;
        sheet.paste(load(dir + "/" + scenes[i] + "-phone.png"), x, y, kCell);
    }
    if (!sheet.write(out)) {
        std::fprintf(stderr, "qv_contactsheet: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
