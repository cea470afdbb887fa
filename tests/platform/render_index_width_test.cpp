#include <gtest/gtest.h>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/renderer.hpp"

namespace qv::render {
namespace {

// Indices go to the driver as 16-bit numbers only when every vertex fits them: a mesh with
// more vertices than that must still reach its last ones. A white card straight ahead, made of
// a mesh's last four vertices (the rest all sit at one point in front of it, each named by a
// triangle of no area and each of its own colour, so none is merged away or left out as
// unused, and an index cut to 16 bits names them and draws nothing), must cover the middle of
// a black screen.
TEST(IndexWidth, MeshesOfAnySizeDrawTheVerticesTheirIndicesName) {
    std::string error;
    const auto egl = headless::EglSurfaceless::create(error);
    if (!egl) GTEST_SKIP() << "no EGL: " << error;
    const auto renderer = Renderer::create(&headless::EglSurfaceless::procAddress, error);
    ASSERT_TRUE(renderer) << error;
    constexpr int kSide = 64;
    const auto target = RenderTarget::create(renderer->gl(), kSide, kSide, error);
    ASSERT_TRUE(target) << error;
    for (const size_t filler : {size_t{0}, size_t{1000}, size_t{65533}, size_t{70000}}) {
        MeshData card;
        for (uint32_t i = 0; i < filler; ++i) {
            const auto byte = [i](int shift) { return static_cast<uint8_t>(i >> shift); };
            card.vertices.push_back({{0, 0, 4}, {0, 0, -1}, {byte(0), byte(8), byte(16), 255}});
            card.indices.insert(card.indices.end(), {i, i, i});
        }
        addQuad(card, {-3, -3, 5}, {-3, 3, 5}, {3, 3, 5}, {3, -3, 5}, glm::vec4(1));
        ASSERT_EQ(card.indices[3 * filler], filler);
        DrawList list;
        list.skyColor = glm::vec3(0);
        list.fog = {true, glm::vec3(0), 5000, 6000};
        list.lighting.ambientSky = list.lighting.ambientGround = glm::vec3(1);
        list.meshes.push_back({renderer->addMesh(card)});
        target->bind();
        renderer->render(list, kSide, kSide);
        const std::vector<uint8_t> pixels = target->readPixels();
        const size_t middle = (static_cast<size_t>(kSide / 2) * kSide + kSide / 2) * 4;
        EXPECT_GT(pixels[middle], 200) << card.vertices.size() << " vertices";
    }
}

}  // namespace
}  // namespace qv::render
