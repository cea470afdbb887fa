#pragma once
// The vertex as the GL keeps it: 28 bytes instead of the CPU side's 40, the normal packed into
// one word of three signed 10-bit fields and the surface carried by the texture's u. Meshes are
// packed as they are uploaded, each vertex kept once however many corners share it.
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
    // In tiles of the surface's texture, moved by whole tiles (which sample the same texels),
    // and u a further layerSpan tiles on for each layer of the surface: the layer is
    // floor(u / layerSpan).
    glm::vec2 uv;
};
static_assert(sizeof(GpuVertex) == 28);

// Each component of a unit vector, clamped to -1..1, to the nearest of the 1023 steps.
uint32_t packNormal(glm::vec3 n);
// What a GLES or WebGL context reads back for a packed normal.
glm::vec3 unpackNormal(uint32_t packed);

// A mesh as it is uploaded: the vertices its triangles name, each packed vertex once, in the
// order the triangles first name them, and the triangles' indices into them. The builders add
// a face's corners anew even where the face next to it has the very same corner (the same
// normal, colour and tiles: two triangles of a flat face, a ground of flat rings, one surface
// band after another along a straight road); here they become one, and the triangles are
// drawn from exactly the vertices they were before.
//
// The texture of a run of triangles joined by shared corners is moved by whole tiles to start
// within a tile of 0, and layerSpan is the least power of two of tiles that every run spans
// less of: the numbers stay as small as they can, so the GL works the texels out as finely as
// the tiles were laid. A triangle's surface is the one its last corner has (the one the GL
// takes for the whole face), and a mesh with no surface at all keeps no tiles.
struct PackedMesh {
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    float layerSpan = 1;
};
PackedMesh packMesh(const MeshData& mesh);

// Whether the three corners of every triangle carry the same normal and colour: lit without
// fog, each face of such a mesh is one colour, which the GL can take from one corner instead
// of blending all three across the face's pixels.
bool facesAreUniform(const PackedMesh& mesh);

// The layer of the surface a packed vertex is on, and its tiles brought back by whole tiles to
// within [0, layerSpan) of u.
int packedLayer(const GpuVertex& v, float layerSpan);
glm::vec2 packedTiles(const GpuVertex& v, float layerSpan);

}  // namespace qv::render
