#pragma once
// The vertex as the GL keeps it: 32 bytes instead of the CPU side's 40, the normal packed into
// one word of three signed 10-bit fields. Meshes are packed as they are uploaded, each vertex
// kept once however many corners share it.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/mesh_data.hpp"

namespace qv::render {

struct GpuVertex {
    glm::vec3 position;
    uint32_t normal;  // GL_INT_2_10_10_10_REV: x in the low ten bits, then y, then z
    std::array<uint8_t, 4> color;
    glm::vec2 uv;
    uint8_t surface;
    std::array<uint8_t, 3> unused{};
};
static_assert(sizeof(GpuVertex) == 32);

// Each component of a unit vector, clamped to -1..1, to the nearest of the 1023 steps.
uint32_t packNormal(glm::vec3 n);
// What a GLES or WebGL context reads back for a packed normal.
glm::vec3 unpackNormal(uint32_t packed);

std::vector<GpuVertex> packVertices(const std::vector<Vertex>& vertices);

// A mesh as it is uploaded: the vertices its triangles name, each packed vertex once, in the
// order the triangles first name them, and the triangles' indices into them. The builders add
// a face's corners anew even where the face next to it has the very same corner (the same
// normal, colour and tiles: two triangles of a flat face, a ground of flat rings, one surface
// band after another along a straight road); here they become one, and the triangles are
// drawn from exactly the vertices they were before.
struct PackedMesh {
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
};
PackedMesh packMesh(const MeshData& mesh);

}  // namespace qv::render
