#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/constants.hpp>

#include "platform/render/gpu_vertex.hpp"

namespace qv::render {
namespace {

// Every field keeps its sign and lands within half a step of where it was, including the
// extremes, where a field off by one bit would wrap from +1 to -1.
TEST(GpuVertex, NormalsPackIntoTenBitFieldsAndBack) {
    const float s = glm::one_over_root_two<float>();
    const glm::vec3 normals[] = {{1, 0, 0},   {-1, 0, 0},       {0, 1, 0},   {0, -1, 0},
                                 {0, 0, 1},   {0, 0, -1},       {s, s, 0},   {-s, 0, s},
                                 {0, -s, -s}, {0.6f, -0.8f, 0}, {1.5f, 0, 0}};  // beyond unit
                                                                                // length: clamped
    for (const glm::vec3& n : normals) {
        SCOPED_TRACE(testing::Message() << n.x << " " << n.y << " " << n.z);
        const glm::vec3 back = unpackNormal(packNormal(n));
        const glm::vec3 want = glm::clamp(n, -1.0f, 1.0f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], want[i], 0.5f / 511);
    }
    EXPECT_EQ(packNormal({0, 0, 0}), 0u);
    EXPECT_EQ(packNormal({1, 1, 1}) >> 30, 0u);  // the two spare bits stay clear
}

TEST(GpuVertex, PackedVerticesKeepEverythingButTheNormalsExactly) {
    Vertex v;
    v.position = {1.25f, -3.5f, 700.125f};
    v.normal = {0, 1, 0};
    v.color = {10, 20, 30, 40};
    v.uv = {513.75f, 0.5f};  // the road runs its tiles round the whole circuit
    v.surface = Surface::Paint;
    const std::vector<GpuVertex> packed = packVertices({v, v});
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[1].position, v.position);
    EXPECT_EQ(packed[1].color, v.color);
    EXPECT_EQ(packed[1].uv, v.uv);
    EXPECT_EQ(packed[1].surface, static_cast<uint8_t>(Surface::Paint));
    EXPECT_EQ(unpackNormal(packed[1].normal), glm::vec3(0, 1, 0));
}


bool sameBytes(const GpuVertex& a, const GpuVertex& b) {
    return std::memcmp(&a, &b, sizeof(GpuVertex)) == 0;
}

// Each triangle the mesh keeps is drawn from exactly the corners it had, in their order, and
// corners that differ in anything the GL reads stay apart.
TEST(GpuVertex, PackedMeshesKeepEachDistinctVertexOnceAndEveryTriangleAsItWas) {
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    struct Case {
        const char* what;
        MeshData mesh;
        size_t vertices;  // after packing
        size_t triangles;
    };
    std::vector<Case> cases;
    {
        MeshData m;  // one flat face: the second triangle's corners are the first's
        addTriangle(m, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, red);
        addTriangle(m, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}, red);
        cases.push_back({"a face in two triangles", m, 4, 2});
    }
    {
        MeshData m;  // two faces side by side on one plane share their edge
        addQuad(m, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, red);
        addQuad(m, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}, red);
        cases.push_back({"two quads along a plane", m, 6, 4});
    }
    {
        MeshData m;  // the same edge, but another colour: nothing is shared
        addQuad(m, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, red);
        addQuad(m, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}, blue);
        cases.push_back({"two colours", m, 8, 4});
    }
    {
        MeshData m;  // a box: its corners meet at other normals
        addBox(m, glm::vec3(0), glm::vec3(1), red);
        cases.push_back({"a box", m, 24, 12});
    }
    {
        MeshData m;  // one face four times: bare, on grass, on grass a tile on, on rock
        for (int i = 0; i < 4; ++i)
            addQuad(m, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}, red);
        coverSurface(m, 4, Surface::Grass, 1);
        coverSurface(m, 12, Surface::Rock, 1);
        for (size_t i = 8; i < 12; ++i) m.vertices[i].uv.y += 1;
        cases.push_back({"tiles and surfaces", m, 16, 8});
    }
    {
        MeshData m;  // vertices no triangle names, and a triangle naming one the mesh lacks
        addQuad(m, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, red);
        m.vertices.push_back(m.vertices[0]);
        m.vertices.push_back({{5, 5, 5}, {0, 1, 0}, packColor(red)});
        m.indices.insert(m.indices.end(), {0, 2, 9});
        m.indices.push_back(1);  // not a whole triangle
        cases.push_back({"unnamed vertices and a bad triangle", m, 4, 2});
    }
    cases.push_back({"no triangles", MeshData{}, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<GpuVertex> before = packVertices(c.mesh.vertices);
        const PackedMesh packed = packMesh(c.mesh);
        EXPECT_EQ(packed.vertices.size(), c.vertices);
        ASSERT_EQ(packed.indices.size(), 3 * c.triangles);
        for (size_t i = 0; i < packed.vertices.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(sameBytes(packed.vertices[i], packed.vertices[j])) << i << " " << j;
        for (size_t t = 0; t < packed.indices.size(); t += 3)
            for (size_t k = 0; k < 3; ++k) {
                ASSERT_LT(packed.indices[t + k], packed.vertices.size());
                EXPECT_TRUE(sameBytes(packed.vertices[packed.indices[t + k]],
                                      before[c.mesh.indices[t + k]]))
                    << "triangle " << t / 3 << " corner " << k;
            }
    }
}

// Beyond a table's worth of vertices, packing stays exact: a ground of many flat rings shares
// each inner corner between its neighbours.
TEST(GpuVertex, PackingALargeFlatGridSharesEveryInnerCorner) {
    MeshData m;
    constexpr int kSide = 300;  // 90 000 quads, 360 000 corners as built
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z) {
            const float fx = static_cast<float>(x), fz = static_cast<float>(z);
            addQuad(m, {fx, 0, fz}, {fx, 0, fz + 1}, {fx + 1, 0, fz + 1}, {fx + 1, 0, fz},
                    glm::vec4(1));
        }
    const PackedMesh packed = packMesh(m);
    EXPECT_EQ(packed.vertices.size(), static_cast<size_t>((kSide + 1) * (kSide + 1)));
    ASSERT_EQ(packed.indices.size(), m.indices.size());
    for (size_t i = 0; i < m.indices.size(); ++i)
        ASSERT_EQ(packed.vertices[packed.indices[i]].position,
                  m.vertices[m.indices[i]].position);
}

}  // namespace
}  // namespace qv::render
