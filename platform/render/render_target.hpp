#pragma once
// An offscreen framebuffer (colour and depth) that frames are drawn into and read back from:
// screenshots, tests, the headless back end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_objects.hpp"

namespace qv::render {

class RenderTarget {
public:
    // Null, with the reason, if the framebuffer is incomplete.
    static std::unique_ptr<RenderTarget> create(const GlApi& gl, int width, int height,
                                                std::string& error);
    RenderTarget(const GlApi& gl, int width, int height);

    void bind() const;
    // RGBA, 4 bytes a pixel, the bottom row first (GL's order).
    std::vector<uint8_t> readPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    const GlApi* gl_;
    int width_, height_;
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_, depth_;
};

// The framebuffer bound now (a window's back buffer, say), in the same layout.
std::vector<uint8_t> readBoundPixels(const GlApi& gl, int width, int height);

}  // namespace qv::render
