/*
 * Wraps a GL object name in an owner whose kind is a template argument, so the matching create and
 * delete calls are chosen at compile time. Building one from a GlApi creates the name at once; a
 * default-built or moved-from owner holds 0 and deletes nothing. The owner keeps a pointer to the
 * GlApi, so that table must outlive it, and the GL context must still be current when the owner is
 * destroyed or assigned over.
 */
#pragma once
// Owners of GL object names: each deletes its object when it goes, and moves but never copies.
#include <utility>

#include "platform/render/gl_api.hpp"

namespace qv::render {

enum class GlKind { Buffer, VertexArray, Texture, Program, Framebuffer, Renderbuffer };

template <GlKind Kind>
class GlObject {
public:
    GlObject() = default;
    explicit GlObject(const GlApi& gl) : gl_(&gl) { id_ = make(gl); }
    // The source keeps its gl_ pointer, but its id becomes 0, so its destructor returns early and
    // the name is deleted once.
    GlObject(GlObject&& o) noexcept : gl_(o.gl_), id_(std::exchange(o.id_, 0)) {}
    GlObject& operator=(GlObject&& o) noexcept {
        if (this != &o) {
            // Has to run before gl_ changes, because the old name must go through the table that
            // made it. Without the self check above, this would delete the very name being moved.
            reset();
            gl_ = o.gl_;
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { reset(); }

    GLuint id() const { return id_; }

private:
    static GLuint make(const GlApi& gl) {
        GLuint id = 0;
        if constexpr (Kind == GlKind::Buffer)
            gl.GenBuffers(1, &id);
        else if constexpr (Kind == GlKind::VertexArray)
            gl.GenVertexArrays(1, &id);
        else if constexpr (Kind == GlKind::Texture)
            gl.GenTextures(1, &id);
        else if constexpr (Kind == GlKind::Program)
            id = gl.CreateProgram();
        else if constexpr (Kind == GlKind::Framebuffer)
            gl.GenFramebuffers(1, &id);
        else
            gl.GenRenderbuffers(1, &id);
        return id;
    }
    void reset() {
        if (!id_ || !gl_) return;
        if constexpr (Kind == GlKind::Buffer)
            gl_->DeleteBuffers(1, &id_);
        else if constexpr (Kind == GlKind::VertexArray)
            gl_->DeleteVertexArrays(1, &id_);
        else if constexpr (Kind == GlKind::Texture)
            gl_->DeleteTextures(1, &id_);
        else if constexpr (Kind == GlKind::Program)
            gl_->DeleteProgram(id_);
        else if constexpr (Kind == GlKind::Framebuffer)
            gl_->DeleteFramebuffers(1, &id_);
        else
            gl_->DeleteRenderbuffers(1, &id_);
        // Marks the owner as empty, so a later reset returns at the first test.
        id_ = 0;
    }

    const GlApi* gl_ = nullptr;
    GLuint id_ = 0;
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlProgram = GlObject<GlKind::Program>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;

}  // namespace qv::render
