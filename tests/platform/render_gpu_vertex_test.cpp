#include <gtest/gtest.h>

#include <functional>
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

// Positions and colours go to the GL exactly; the tiles only by whole tiles, which sample the
// same texels, and the surface comes back from u.
TEST(GpuVertex, PackedVerticesKeepEverythingButTheNormalsAndWholeTilesExactly) {
    Vertex v;
    v.position = {1.25f, -3.5f, 700.125f};
    v.normal = {0, 1, 0};
    v.color = {10, 20, 30, 40};
    v.uv = {13.75f, 513.5f};  // the road runs its tiles round the whole circuit
    v.surface = Surface::Paint;
    MeshData m;
    m.vertices = {v, v, v};
    m.vertices[1].position.x += 1;
    m.vertices[2].position.z += 1;
    m.indices = {0, 1, 2};
    const PackedMesh packed = packMesh(m);
    ASSERT_EQ(packed.vertices.size(), 3u);
    const GpuVertex& p = packed.vertices[0];
    EXPECT_EQ(p.position, v.position);
    EXPECT_EQ(p.color, v.color);
    EXPECT_EQ(unpackNormal(p.normal), glm::vec3(0, 1, 0));
    EXPECT_EQ(packed.layerSpan, 2) << "0.75 of a tile, and one for rounding";
    EXPECT_EQ(packedLayer(p, packed.layerSpan), static_cast<int>(Surface::Paint));
    EXPECT_EQ(packedTiles(p, packed.layerSpan), glm::vec2(0.75f, 0.5f));
}

// Each triangle the mesh keeps is drawn from the corners it had, in their order: the same
// positions, normals and colours, the surface of its last corner (the one the GL takes for a
// face), and its tiles all moved by the same whole tiles. Corners that differ in anything the
// GL reads stay apart, and those that match are one.
TEST(GpuVertex, PackedMeshesKeepEachDistinctVertexOnceAndEveryTriangleAsItWas) {
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    struct Case {
        const char* what;
        MeshData mesh;
        size_t vertices;  // after packing
        size_t triangles;
        float layerSpan = 0;  // when it matters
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
        for (int i = 0; i < 4; ++i) addQuad(m, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}, red);
        coverSurface(m, 4, Surface::Grass, 1);
        coverSurface(m, 12, Surface::Rock, 1);
        for (size_t i = 8; i < 12; ++i) m.vertices[i].uv.y += 1;
        cases.push_back({"tiles and surfaces", m, 16, 8});
    }
    {
        MeshData m;  // a strip of faces far along its tiles, joined corner to corner
        for (int i = 0; i < 40; ++i) {
            const auto z = static_cast<float>(i);
            addQuad(m, {0, 0, z}, {0, 0, z + 1}, {1, 0, z + 1}, {1, 0, z}, red);
        }
        coverSurface(m, 0, Surface::Asphalt, 0.25f);  // 160 tiles along, 4 across
        for (Vertex& v : m.vertices) v.uv += glm::vec2(-1000.5f, 700);
        cases.push_back({"a long run", m, 82, 80, 8});
    }
    {
        MeshData m;  // a run longer than 128 tiles across u: the layers lie farther apart
        for (int i = 0; i < 40; ++i) {
            const auto x = static_cast<float>(i);
            addQuad(m, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, red);
        }
        coverSurface(m, 0, Surface::Metal, 0.25f);
        cases.push_back({"a run wider than the span", m, 82, 80, 256});
    }
    {
        MeshData m;  // a triangle whose corners lie on two surfaces, sharing one with another
        addTriangle(m, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, red);
        coverSurface(m, 0, Surface::Rock, 1);
        m.vertices[2].surface = Surface::Bark;         // the last corner: the whole face is bark
        m.indices.insert(m.indices.end(), {2, 1, 0});  // the back, all rock
        cases.push_back({"mixed surfaces", m, 6, 2});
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
        const PackedMesh packed = packMesh(c.mesh);
        EXPECT_EQ(packed.vertices.size(), c.vertices);
        if (c.layerSpan > 0) {
            EXPECT_EQ(packed.layerSpan, c.layerSpan);
        }
        ASSERT_EQ(packed.indices.size(), 3 * c.triangles);
        for (size_t t = 0; t < packed.indices.size(); t += 3) {
            SCOPED_TRACE(testing::Message() << "triangle " << t / 3);
            const Vertex& last = c.mesh.vertices[c.mesh.indices[t + 2]];
            glm::vec2 moved(0);
            for (size_t k = 0; k < 3; ++k) {
                ASSERT_LT(packed.indices[t + k], packed.vertices.size());
                const GpuVertex& p = packed.vertices[packed.indices[t + k]];
                const Vertex& v = c.mesh.vertices[c.mesh.indices[t + k]];
                EXPECT_EQ(p.position, v.position);
                EXPECT_EQ(p.normal, packNormal(v.normal));
                EXPECT_EQ(p.color, v.color);
                EXPECT_EQ(packedLayer(p, packed.layerSpan), static_cast<int>(last.surface));
                const glm::vec2 tiles = packedTiles(p, packed.layerSpan);
                EXPECT_GE(tiles.x, 0);
                EXPECT_LT(tiles.x, packed.layerSpan);
                const glm::vec2 by = tiles - v.uv;
                EXPECT_EQ(by, glm::round(by)) << "whole tiles";
                if (k == 0) moved = by;
                EXPECT_EQ(by, moved) << "every corner by the same tiles";
            }
        }
    }
}
// Beyond a table's worth of vertices, packing stays exact: a ground of many flat rings shares
// each inner corner between its neighbours.
TEST(GpuVertex, FacesAreUniformOnlyWhenEveryCornerOfEachTriangleAgrees) {
    const glm::vec4 red(1, 0, 0, 1);
    const auto flatCard = [&] {
        MeshData m;
        addQuad(m, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, red);
        return m;
    };
    struct Case {
        const char* what;
        std::function<void(MeshData&)> change;
        bool uniform;
    };
    const Case cases[] = {
        {"a flat face", [](MeshData&) {}, true},
        {"a box, each side its own normal", [&](MeshData& m) { addBox(m, {}, glm::vec3(1), red); },
         true},
        {"one corner another colour", [](MeshData& m) { m.vertices[1].color[2] = 9; }, false},
        {"one corner's alpha", [](MeshData& m) { m.vertices[3].color[3] = 0; }, false},
        {"one corner bent",
         [](MeshData& m) { m.vertices[0].normal = glm::normalize(glm::vec3(0.3f, 1, 0)); }, false},
        {"a normal off by less than a packed step",
         [](MeshData& m) { m.vertices[2].normal = glm::normalize(glm::vec3(1e-5f, 1, 0)); }, true},
        {"no triangles", [](MeshData& m) { m = {}; }, true},
    };
    for (const Case& c : cases) {
        MeshData m = flatCard();
        c.change(m);
        EXPECT_EQ(facesAreUniform(packMesh(m)), c.uniform) << c.what;
    }
}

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
        ASSERT_EQ(packed.vertices[packed.indices[i]].position, m.vertices[m.indices[i]].position);
}

}  // namespace
}  // namespace qv::render
