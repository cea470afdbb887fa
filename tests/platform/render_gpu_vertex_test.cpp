#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv::render
