/*
 * Makes the smaller levels of a picture on the CPU with a 2 × 2 box filter and uploads them to the
 * texture the caller has bound. Storage for the whole chain is allocated first; then level 0 goes
 * up from the caller's pixels and each further level is halved from the one just made.
 * mipLevelCount and the upload loops both halve rounding down and stop at 1, so they agree on the
 * number of levels and must change together. GL_UNPACK_ALIGNMENT is left at 1.
 */
#include "platform/render/mip_chain.hpp"

#include <algorithm>

namespace qv::render {

MipLevel halveRgba(const uint8_t* rgba, int width, int height) {
    MipLevel out{std::max(width / 2, 1), std::max(height / 2, 1), {}};
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const auto texel = [&](int x, int y) {
        return rgba +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    };
    for (int y = 0; y < out.height; ++y) {
        // With a height of 1 both rows are row 0, averaged with itself; with a height of 5, y
        // stops at 1 and row 4 is never read.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const uint8_t *a = texel(x0, y0), *b = texel(x1, y0), *c = texel(x0, y1),
                          *d = texel(x1, y1);
            uint8_t* o = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                                    static_cast<size_t>(x)) *
                                   4];
            // The sum is an int of at most 4 * 255 + 2, so it cannot overflow; the 2 rounds halves
            // up: 1, 1, 0, 0 gives 4 / 4 = 1.
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

namespace {
// How many levels a picture of this size has, from itself down to 1 × 1.
int mipLevelCount(int width, int height) {
    int levels = 1;
    // A 240 × 64 picture goes 240, 120, 60, 30, 15, 7, 3, 1: eight levels.
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

void allocateTexture(const GlApi& gl, GLenum format, int width, int height, int levels) {
    gl.TexStorage2D(GL_TEXTURE_2D, levels, format, std::max(width, 1), std::max(height, 1));
}
}  // namespace

void uploadOneLevel(const GlApi& gl, GLenum internalFormat, GLenum format, int width, int height,
                    const uint8_t* pixels) {
    // By default GL expects rows to start on 4-byte boundaries, which tight rows of a narrow
    // format need not do.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    allocateTexture(gl, internalFormat, width, height, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
}

void uploadMipmapped(const GlApi& gl, int width, int height, const uint8_t* rgba) {
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    allocateTexture(gl, GL_RGBA8, width, height, mipLevelCount(width, height));
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    MipLevel level{width, height, {}};
    const uint8_t* above = rgba;
    for (int i = 1; level.width > 1 || level.height > 1; ++i) {
        // The new level is finished before the assignment frees the old pixels that `above` may
        // point into.
        level = halveRgba(above, level.width, level.height);
        gl.TexSubImage2D(GL_TEXTURE_2D, i, 0, 0, level.width, level.height, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.rgba.data());
        above = level.rgba.data();
    }
}

void uploadMipmappedLayers(const GlApi& gl, int side, int layers, const uint8_t* rgba) {
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexStorage3D(GL_TEXTURE_2D_ARRAY, mipLevelCount(side, side), GL_RGBA8, side, side, layers);
    gl.TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, side, side, layers, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
    // Each level is halved from the one above it: the caller's pictures first, then the last
    // level made.
    std::vector<uint8_t> made;
    const uint8_t* above = rgba;
    for (int i = 1; side > 1; ++i) {
        // Taken before `side` is halved: the bytes of one layer in the level above.
        const size_t layerBytes = static_cast<size_t>(side) * side * 4;
        std::vector<uint8_t> level;
        level.reserve(layerBytes / 4 * static_cast<size_t>(layers));
        for (int l = 0; l < layers; ++l) {
            const MipLevel half = halveRgba(above + layerBytes * static_cast<size_t>(l), side, side);
            level.insert(level.end(), half.rgba.begin(), half.rgba.end());
        }
        side = std::max(side / 2, 1);
        gl.TexSubImage3D(GL_TEXTURE_2D_ARRAY, i, 0, 0, 0, side, side, layers, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.data());
        made = std::move(level);
        above = made.data();
    }
}

}  // namespace qv::render
