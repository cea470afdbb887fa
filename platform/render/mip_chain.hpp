#pragma once
// The smaller versions of a picture, made on the CPU. The driver's own mipmap generation is a
// blit through shaders of its own, which a software GL compiles for the purpose and then keeps
// for good: megabytes, for what a box filter does in a few milliseconds.
#include <cstdint>
#include <vector>

#include "platform/render/gl_api.hpp"

namespace qv::render {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The level under a width × height RGBA picture: half as wide and high (never below 1), each
// texel the rounded mean of the 2 × 2 block above it; where a side is odd its last row or
// column is left out, and a side of 1 stays 1.
MipLevel halveRgba(const uint8_t* rgba, int width, int height);

// The bound GL_TEXTURE_2D made to hold one level, `pixels` (rows packed tight, `format` and
// unsigned bytes), stored as `internalFormat`. Textures are allocated whole and for good:
// given level by level, a texture is first allocated as the driver guesses it will be (a whole
// chain, for a picture whose filter is set after it) and made again when the guess was wrong.
void uploadOneLevel(const GlApi& gl, GLenum internalFormat, GLenum format, int width, int height,
                    const uint8_t* pixels);

// Level 0 of the bound GL_TEXTURE_2D from `rgba`, then every level under it down to 1 × 1.
void uploadMipmapped(const GlApi& gl, int width, int height, const uint8_t* rgba);

// The same for the bound GL_TEXTURE_2D_ARRAY: `layers` square pictures of `side`, one after
// another in `rgba`, each halved on its own.
void uploadMipmappedLayers(const GlApi& gl, int side, int layers, const uint8_t* rgba);

}  // namespace qv::render
