/*
 * Builds an RGBA8 colour and 24-bit depth framebuffer from renderbuffers and copies its pixels
 * back to memory. Callers go through create, which checks completeness, then bind, draw and call
 * readPixels.
 */
#include "platform/render/render_target.hpp"

namespace qv::render {

RenderTarget::RenderTarget(const GlApi& gl, int width, int height)
    : gl_(&gl), width_(width), height_(height), framebuffer_(gl), color_(gl), depth_(gl) {
    gl.BindRenderbuffer(GL_RENDERBUFFER, color_.id());
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // Stays bound when the constructor ends: create's status check asks about the framebuffer
    // bound now, so it relies on this.
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.id());
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
}

std::unique_ptr<RenderTarget> RenderTarget::create(const GlApi& gl, int width, int height,
                                                   std::string& error) {
    auto target = std::make_unique<RenderTarget>(gl, width, height);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return target;
}

void RenderTarget::bind() const {
    gl_->BindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
}

std::vector<uint8_t> RenderTarget::readPixels() const {
    // Reading takes whatever is bound, so this target is bound first and stays bound afterwards.
    bind();
    return readBoundPixels(*gl_, width_, height_);
}

std::vector<uint8_t> readBoundPixels(const GlApi& gl, int width, int height) {
    // The sides are widened before multiplying, so the byte count isn't worked out in int; 2 x 3
    // pixels need 24 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace qv::render
