#pragma once
// A mesh's triangle indices into the bound element buffer, as 16-bit numbers when every vertex
// they name fits: half the driver's copy for every mesh but the very largest.
#include <cstdint>
#include <vector>

#include "platform/render/gl_api.hpp"

namespace qv::render {

// Returns the type to draw them with: GL_UNSIGNED_SHORT or GL_UNSIGNED_INT.
GLenum uploadIndices(const GlApi& gl, const std::vector<uint32_t>& indices, size_t vertexCount);

}  // namespace qv::render
