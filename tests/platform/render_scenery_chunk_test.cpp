#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/scenery.hpp"

namespace qv::render {
namespace {

// A circuit made one stretch at a time must look exactly like one made whole: every chunk's
// placements come from its own waypoints' seeds, never from what earlier chunks drew.
TEST(CircuitScenery, AChunkMadeAloneIsTheChunkOfTheWholeCircuit) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < 160; ++i) {
        const float a = static_cast<float>(i) / 160.0f * 6.2831853f;
        ring.push_back({std::cos(a) * 400.0f, 0, std::sin(a) * 260.0f});
    }
    for (const size_t perChunk : {size_t{25}, size_t{40}, size_t{7}}) {
        const SceneryOptions options{11, perChunk};
        const std::vector<MeshData> whole = circuitScenery(ring, options);
        ASSERT_EQ(whole.size(), (ring.size() + perChunk - 1) / perChunk);
        size_t filled = 0;
        for (size_t c = 0; c < whole.size(); ++c) {
            const MeshData alone = circuitSceneryChunk(ring, c * perChunk, options);
            ASSERT_EQ(alone.vertices.size(), whole[c].vertices.size()) << perChunk << " " << c;
            EXPECT_EQ(alone.indices, whole[c].indices) << perChunk << " " << c;
            for (size_t v = 0; v < alone.vertices.size(); ++v) {
                EXPECT_EQ(alone.vertices[v].position, whole[c].vertices[v].position);
                EXPECT_EQ(alone.vertices[v].color, whole[c].vertices[v].color);
            }
            filled += alone.vertices.empty() ? 0 : 1;
        }
        EXPECT_GT(filled, whole.size() / 2) << "the ring has scenery along most of it";
    }
}

}  // namespace
}  // namespace qv::render
