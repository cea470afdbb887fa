/*
 * Fills the bound element buffer with a mesh's indices and returns the type the draw call has to
 * use.
 */
#include "platform/render/index_upload.hpp"

namespace qv::render {

GLenum uploadIndices(const GlApi& gl, const std::vector<uint32_t>& indices, size_t vertexCount) {
    // With 65536 vertices the highest index is 65535, which still fits 16 bits. Each index must be
    // below vertexCount, or narrowing would cut it.
    if (vertexCount > 65536) {
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                      GL_STATIC_DRAW);
        return GL_UNSIGNED_INT;
    }
    const std::vector<uint16_t> narrow(indices.begin(), indices.end());
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)), narrow.data(),
                  GL_STATIC_DRAW);
    return GL_UNSIGNED_SHORT;
}

}  // namespace qv::render
