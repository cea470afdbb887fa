#pragma once
// Geometry on the CPU side and the shapes every procedural model is made of. Faces are flat
// (each face has its own vertices) for the low-poly look; a face's front is the side its
// normal points to, and triangles wind so that cross(b - a, c - a) points the same way.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/surface.hpp"

namespace qv::render {

// A vertex as meshes are built; gpu_vertex.hpp gives the packed form the GL keeps.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::array<uint8_t, 4> color;
    glm::vec2 uv{0};  // in tiles of the surface's texture
    Surface surface = Surface::None;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    size_t triangleCount() const { return indices.size() / 3; }
};

std::array<uint8_t, 4> packColor(glm::vec4 c);
glm::vec4 unpackColor(const std::array<uint8_t, 4>& c);
glm::vec4 rgb(uint32_t hex, float alpha = 1);  // 0xRRGGBB

// One flat face; corners go round so that cross(b - a, c - a) is the front.
void addTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);

// A convex six-sided solid. Corners: the bottom four, then the top four, each going
// (-x -z), (+x -z), (+x +z), (-x +z) in the solid's own frame. Faces turn outwards by
// themselves, so wedges and tapers are just moved corners.
using HullCorners = std::array<glm::vec3, 8>;
void addHull(MeshData& m, const HullCorners& corners, glm::vec4 color);

void addBox(MeshData& m, glm::vec3 centre, glm::vec3 size, glm::vec4 color);

// A box whose top face is narrower by `inset` on each side and shorter at the front and back:
// cabins, noses and wedges.
struct Taper {
    float sides = 0;  // each side of the top face moves in by this much
    float front = 0;  // the top front edge moves back (towards -z)
    float back = 0;   // the top rear edge moves forward
};
void addTaperedBox(MeshData& m, glm::vec3 centre, glm::vec3 size, Taper taper, glm::vec4 color);

// A frustum (a cylinder when both radii match, a cone when one is 0) along `axis`.
void addCylinder(MeshData& m, glm::vec3 base, glm::vec3 axis, float length, float radiusBase,
                 float radiusTop, int segments, glm::vec4 color);

void addSphere(MeshData& m, glm::vec3 centre, glm::vec3 radii, int rings, int segments,
               glm::vec4 color);

// Gives the vertices from `first` on a surface, its texture laid on each face from the side
// the face looks most towards, one tile every `tile` units. Faces are flat, so a face's
// corners all take the same side and the texture runs on unbroken across it.
void coverSurface(MeshData& m, size_t first, Surface surface, float tile);
bool hasSurface(const MeshData& m);

// Puts the mesh's parts (runs of triangles joined by shared corners: each box, hull or sphere
// a builder added) in order of size, the smallest first. Small parts sit on the outside of
// the large ones, so where they overlap on screen they are in front: drawn first, they keep
// the large part's hidden pixels from being shaded only to be covered. Within a part the
// triangles keep their order.
void orderPartsSmallestFirst(MeshData& m);

// Leaves out the faces that look straight down from no higher than `floor`: with their backs to
// every eye above it, they are culled wherever the mesh is seen from, and only fill the GL's
// copy. The bottoms of the things that stand on the ground go; an awning's underside stays.
void dropUndersidesBelow(MeshData& m, float floor);

// Sets of 0..n-1 joined pair by pair: root names a set by one of its members.
class UnionFind {
public:
    explicit UnionFind(size_t n);
    uint32_t root(uint32_t i);
    void join(uint32_t a, uint32_t b) { parent_[root(a)] = root(b); }

private:
    std::vector<uint32_t> parent_;
};

// Copies `from` into `into`, moved by `transform`; a tint multiplies the colours.
void append(MeshData& into, const MeshData& from, const glm::mat4& transform,
            glm::vec4 tint = glm::vec4(1));

}  // namespace qv::render
