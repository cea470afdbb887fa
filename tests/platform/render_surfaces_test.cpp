#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <set>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/draw_key.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/road.hpp"
#include "platform/render/scenery.hpp"
#include "platform/render/surfaces.hpp"
#include "ring_waypoints.hpp"

namespace qv::render {
namespace {

// Mean absolute difference between two rows (or columns) of a picture's colour channels.
double lineDifference(const Picture& p, bool rows, int a, int b) {
    double sum = 0;
    // The same count serves for walking along a row and down a column, so the picture must be
    // square. The caller asserts both sides before it calls this. Alpha is left out because k
    // stops at 2.
    for (int i = 0; i < p.width; ++i)
        for (int k = 0; k < 3; ++k) {
            const auto at = [&](int line) {
                const int x = rows ? i : line, y = rows ? line : i;
                return static_cast<double>(
                    p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) +
                            static_cast<size_t>(x)) *
                               4 +
                           static_cast<size_t>(k)]);
            };
            sum += std::abs(at(a) - at(b));
        }
    return sum / (p.width * 3);
}

TEST(Surfaces, EveryLayerIsAnOpaqueSeamlessTileAveragingMidGrey) {
    const std::vector<Picture> layers = paintSurfaces();
    ASSERT_EQ(layers.size(), static_cast<size_t>(kSurfaceLayers));
    for (size_t l = 0; l < layers.size(); ++l) {
        const Picture& p = layers[l];
        SCOPED_TRACE(p.name);
        ASSERT_EQ(p.width, kSurfaceSide);
        ASSERT_EQ(p.height, kSurfaceSide);
        glm::dvec3 sum(0);
        std::set<int> shades;
        // Pixels are four bytes each, red, green, blue and alpha. Only green goes into the set of
        // shades, which is enough to tell a flat tile from a detailed one.
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            ASSERT_EQ(p.rgba[i + 3], 255);
            sum += glm::dvec3(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]);
            shades.insert(p.rgba[i + 1]);
        }
        // Mid-grey on average keeps a surfaced face at its vertex colour from afar.
        const glm::dvec3 mean = sum / static_cast<double>(p.width * p.height);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(mean[k], 127.5, 2.5) << "channel " << k;
        // The cast relies on layers being stored in the order of the Surface values. The flat
        // layer leaves the loop here, since the checks below expect detail that it must not have.
        if (static_cast<Surface>(l) == Surface::None) {
            EXPECT_EQ(shades.size(), 1u) << "the flat layer has no detail";
            continue;
        }
        EXPECT_GT(shades.size(), 20u) << "detail to see";
        // Across the wrap, neighbouring texels differ no more than neighbours inside do.
        const int last = kSurfaceSide - 1;
        // The average step between neighbouring lines sets the scale for the step across the wrap,
        // so rough and smooth tiles are judged alike. With an average of 4, the last and first
        // lines may differ by up to 4 * 2.5 + 1 = 11. The added 1 leaves room for rounding on very
        // smooth tiles.
        for (const bool rows : {true, false}) {
            double inside = 0;
            for (int i = 0; i < last; ++i) inside += lineDifference(p, rows, i, i + 1);
            inside /= last;
            EXPECT_LE(lineDifference(p, rows, last, 0), inside * 2.5 + 1)
                << (rows ? "top and bottom" : "left and right") << " meet with a seam";
        }
    }
}

// The texture runs on along the road from one segment into the next, and the circuit holds a
// whole number of tiles, so no seam shows at the start line either.
TEST(Surfaces, TheRoadsTextureRunsOnUnbrokenRoundTheCircuit) {
    const std::vector<glm::vec3> w = ring(300, 120);
    const MeshData all = roadRibbon(w);
    // Each of these builds a single segment: the first, its neighbour, and the one that closes the
    // circuit back to the first waypoint. The size checks below show that every segment has the
    // same number of vertices, so index 0 or 1 means the same corner in each.
    const MeshData first = roadRibbon(w, 0, 1), second = roadRibbon(w, 1, 1),
                   lastOne = roadRibbon(w, w.size() - 1, 1);
    ASSERT_EQ(first.vertices.size(), second.vertices.size());
    ASSERT_EQ(all.vertices.size(), first.vertices.size() * w.size());
    // The first band's quad: corners start, end, end, start.
    const float tilesRound = std::round(glm::two_pi<float>() * 300 / surface_tiles::kGravel);
    EXPECT_NEAR(first.vertices[1].uv.y, second.vertices[0].uv.y, 1e-4f);
    EXPECT_NEAR(first.vertices[0].uv.y, 0, 1e-6f);
    EXPECT_NEAR(lastOne.vertices[1].uv.y, tilesRound, 0.05f) << "a whole number of tiles";
    EXPECT_NEAR(first.vertices[0].uv.x, -kBarrierOffset / surface_tiles::kGravel, 1e-4f)
        << "across the road by the offset";

    // Each band and wall takes the surface its colour stands for.
    std::set<std::pair<uint32_t, Surface>> kinds;
    for (const Vertex& v : all.vertices) {
        const glm::vec4 c = unpackColor(v.color);
        // Rounding matters because the channel went through a float between 0 and 1, and cutting
        // off the fraction could turn 128 into 127 and miss the named colour.
        const uint32_t hex = static_cast<uint32_t>(std::lround(c.r * 255)) << 16 |
                             static_cast<uint32_t>(std::lround(c.g * 255)) << 8 |
                             static_cast<uint32_t>(std::lround(c.b * 255));
        kinds.insert({hex, v.surface});
    }
    using namespace road_colors;
    const std::set<std::pair<uint32_t, Surface>> expected = {
        {kAsphalt, Surface::Asphalt},    {kMarking, Surface::Paint}, {kKerbRed, Surface::Paint},
        {kKerbWhite, Surface::Paint},    {kVerge, Surface::Gravel},  {kBarrier, Surface::Concrete},
        {kBarrierStripe, Surface::Paint}};
    // The set drops repeats, so equality works both ways: each listed pair must occur somewhere on
    // the road, and a single vertex with another pairing, such as a kerb colour on gravel, fails
    // the test.
    EXPECT_EQ(kinds, expected);
}

TEST(Surfaces, AFaceTakesItsTextureFromTheSideItLooksTowards) {
    MeshData m;
    addBox(m, {10, 20, 30}, {2, 2, 2}, glm::vec4(1));
    coverSurface(m, 0, Surface::Rock, 4);
    for (const Vertex& v : m.vertices) {
        ASSERT_EQ(v.surface, Surface::Rock);
        // The tile is 4 units wide, so positions divided by 4 are texture coordinates. The
        // absolute normal gives opposite faces the same projection. On an upward face, a vertex at
        // x = 12 and z = 32 must have the coordinates (3, 8).
        const glm::vec3 p = v.position / 4.0f, n = glm::abs(v.normal);
        const glm::vec2 want = n.y > 0.5f   ? glm::vec2(p.x, p.z)
                               : n.x > 0.5f ? glm::vec2(p.z, p.y)
                                            : glm::vec2(p.x, p.y);
        EXPECT_NEAR(v.uv.x, want.x, 1e-5f);
        EXPECT_NEAR(v.uv.y, want.y, 1e-5f);
    }
    // Moving the piece into a bigger mesh keeps where its texture lies on it.
    MeshData into;
    append(into, m, glm::mat4(2), glm::vec4(0.5f));
    ASSERT_EQ(into.vertices.size(), m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        EXPECT_EQ(into.vertices[i].uv, m.vertices[i].uv);
        EXPECT_EQ(into.vertices[i].surface, Surface::Rock);
    }
}

// Nearly all of every piece has a surface; what glows (lamps, signal lights) stays flat.
TEST(Surfaces, SceneryPiecesAreSurfaced) {
    for (const auto& [name, mesh] :
         {std::pair{"tree", treeMesh(3)}, std::pair{"pine", treeMesh(4)},
          std::pair{"rock", rockMesh(3)}, std::pair{"shed", shedMesh(3)},
          std::pair{"containers", containerStackMesh(3)}, std::pair{"lamp", lampPostMesh()},
          std::pair{"gantry", startGantryMesh(60)}}) {
        SCOPED_TRACE(name);
        const auto surfaced =
            std::count_if(mesh.vertices.begin(), mesh.vertices.end(),
                          [](const Vertex& v) { return v.surface != Surface::None; });
        // This asks for more than three quarters in whole numbers, with no division to round the
        // answer. Of 100 vertices, 76 surfaced ones pass and 75 do not.
        EXPECT_GT(static_cast<size_t>(surfaced) * 4, mesh.vertices.size() * 3);
    }
}

TEST(Surfaces, TheDrawKeyPicksTheProgramAndHowTheTextureLies) {
    MeshInstance plain, ground;
    ground.surface = Surface::Grass;
    struct Case {
        const char* what;
        const MeshInstance& instance;
        bool meshHasSurface;
        float distance;
        DrawKey key;
    };
    // An empty key means flat drawing. A mesh with surfaced vertices brings its own coordinates
    // and layers, so its key holds zeros for both. The ground's surface comes from the instance
    // instead, so its key must carry the tiling scale and the layer, even though the mesh itself
    // has none.
    const Case cases[] = {
        {"a flat mesh", plain, false, 0, {}},
        {"a surfaced mesh near", plain, true, 20, {true, 0, 0}},
        {"a surfaced mesh far off", plain, true, kSurfaceReach + 1, {}},
        {"the ground's grass",
         ground,
         false,
         0,
         {true, 1 / surface_tiles::kGrass, surfaceLayer(Surface::Grass)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawKey(c.instance, c.meshHasSurface, c.distance), c.key) << c.what;
}

// Renders one face straight on, lit evenly, and reads it back.
class SurfaceRender : public ::testing::Test {
protected:
    static constexpr int kSide = 64;
    void SetUp() override {
        std::string error;
        egl_ = headless::EglSurfaceless::create(error);
        if (!egl_) GTEST_SKIP() << "no EGL: " << error;
        renderer_ = Renderer::create(&headless::EglSurfaceless::procAddress, error);
        ASSERT_TRUE(renderer_) << error;
        target_ = RenderTarget::create(renderer_->gl(), kSide, kSide, error);
        ASSERT_TRUE(target_) << error;
        if (surfacesAtStart()) uploadSurfaces(*renderer_, paintSurfaces());
    }
    virtual bool surfacesAtStart() const { return true; }

    // A square 8 units a side facing the camera `distance` away; its pixels' green values.
    std::vector<int> face(Surface surface, float distance) {
        return draw(faceMesh(surface), distance);
    }
    // The square, one tile across each way, its corners on whole tiles.
    static MeshData faceMesh(Surface surface) {
        MeshData m;
        addQuad(m, {-4, -4, 0}, {-4, 4, 0}, {4, 4, 0}, {4, -4, 0}, {0.5f, 0.5f, 0.5f, 1});
        if (surface != Surface::None) coverSurface(m, 0, surface, 8);
        return m;
    }
    std::vector<int> draw(const MeshData& m, float distance) {
        DrawList list;
        list.lighting.ambientSky = list.lighting.ambientGround = glm::vec3(1);
        list.camera.position = {0, 0, -distance};
        list.camera.fovY = 2 * glm::degrees(std::atan(3.5f / distance));  // the face fills it
        list.camera.farPlane = distance * 2;
        list.meshes.push_back({renderer_->addMesh(m)});
        target_->bind();
        renderer_->render(list, kSide, kSide);
        const std::vector<uint8_t> px = target_->readPixels();
        std::vector<int> green;
        for (size_t i = 0; i < px.size(); i += 4) green.push_back(px[i + 1]);
        return green;
    }

    // The list must not be empty, or the division gives NaN.
    static double mean(const std::vector<int>& v) {
        double s = 0;
        for (const int x : v) s += x;
        return s / static_cast<double>(v.size());
    }

    // Members are destroyed in reverse order, so the target and the renderer go before the EGL
    // object whose context they were made with. Keep this order.
    std::unique_ptr<headless::EglSurfaceless> egl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
};

TEST_F(SurfaceRender, ASurfacedFaceShowsDetailAroundItsOwnColour) {
    const std::vector<int> flat = face(Surface::None, 10);
    EXPECT_EQ(std::set<int>(flat.begin(), flat.end()).size(), 1u);
    for (const Surface s : {Surface::Asphalt, Surface::Concrete, Surface::Siding}) {
        SCOPED_TRACE(static_cast<int>(s));
        const std::vector<int> textured = face(s, 10);
        EXPECT_GT(std::set<int>(textured.begin(), textured.end()).size(), 10u);
        EXPECT_NEAR(mean(textured), mean(flat), 6) << "the texture keeps the colour on average";
    }
    // Far off, the same face is drawn flat, at the colour it averaged near.
    const std::vector<int> far = face(Surface::Asphalt, kSurfaceReach + 20);
    EXPECT_EQ(std::set<int>(far.begin(), far.end()).size(), 1u);
    EXPECT_NEAR(mean(far), mean(flat), 1);
}

// Surfaced faces of one colour take it from one corner; a face whose corners differ must still
// blend from its dark side to its light one under its texture.
TEST_F(SurfaceRender, ASurfacedFaceWhoseCornersDifferBlendsAcrossIt) {
    const auto sides = [&](const MeshData& m) {
        const std::vector<int> green = draw(m, 10);
        double left = 0, right = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide / 4; ++x) {
                left += green[static_cast<size_t>(y * kSide + x)];
                right += green[static_cast<size_t>(y * kSide + kSide - 1 - x)];
            }
        return std::pair{left / (kSide * kSide / 4), right / (kSide * kSide / 4)};
    };
    const auto [evenLeft, evenRight] = sides(faceMesh(Surface::Concrete));
    EXPECT_NEAR(evenLeft, evenRight, 12);
    MeshData shaded = faceMesh(Surface::Concrete);
    for (Vertex& v : shaded.vertices)
        v.color = packColor(v.position.x > 0 ? glm::vec4(0.9f, 0.9f, 0.9f, 1)
                                             : glm::vec4(0.1f, 0.1f, 0.1f, 1));
    const auto [darkSide, lightSide] = sides(shaded);
    EXPECT_GT(std::abs(lightSide - darkSide), 80) << darkSide << " " << lightSide;
}

// Each face samples its own layer, whether its tiles lie far round a circuit or the mesh has
// a run of faces far longer than the face (one behind the camera here), as long as a circuit.
TEST_F(SurfaceRender, EachFaceSamplesItsOwnLayerWhereverItsTilesLie) {
    std::vector<std::vector<int>> seen;
    for (int layer = 1; layer < kSurfaceLayers; ++layer) {
        const auto surface = static_cast<Surface>(layer);
        SCOPED_TRACE(layer);
        const std::vector<int> near = draw(faceMesh(surface), 10);
        MeshData along = faceMesh(surface);
        for (Vertex& v : along.vertices) v.uv += glm::vec2(-37, 513);
        EXPECT_EQ(draw(along, 10), near) << "tiles far along";
        MeshData behind = faceMesh(surface);
        for (int i = 0; i < 300; ++i) {
            const auto x = static_cast<float>(i);
            addQuad(behind, {x, -1, -30}, {x, 1, -30}, {x + 1, 1, -30}, {x + 1, -1, -30},
                    glm::vec4(1));
        }
        coverSurface(behind, 4, Surface::Rock, 1);
        // Its tiles wider apart, the GL works the texels out a little less finely.
        const std::vector<int> run = draw(behind, 10);
        ASSERT_EQ(run.size(), near.size());
        for (size_t i = 0; i < run.size(); ++i)
            ASSERT_NEAR(run[i], near[i], 2) << "a long run of faces in the mesh, pixel " << i;
        for (const std::vector<int>& other : seen) EXPECT_NE(near, other) << "a layer of its own";
        seen.push_back(near);
    }
}

class SurfacesInSlicesRender : public SurfaceRender {
protected:
    bool surfacesAtStart() const override { return false; }
};

// Painted a layer at a time, the surfaces reach the renderer only with the last layer: until
// then a surfaced face is drawn flat, and from then on just as if they had been there at
// start-up.
TEST_F(SurfacesInSlicesRender, SurfacedFacesDrawFlatUntilTheLastSliceThenAsPaintedAtStart) {
    const std::vector<int> flat = face(Surface::None, 10);
    SurfacesInSlices slices;
    for (int layer = 0; layer + 1 < kSurfaceLayers; ++layer) {
        ASSERT_FALSE(slices.paintNext(*renderer_)) << "done after layer " << layer;
        EXPECT_EQ(face(Surface::Metal, 10), flat) << "drawn with a part of the layers, " << layer;
    }
    EXPECT_TRUE(slices.paintNext(*renderer_));
    EXPECT_TRUE(slices.done());
    const std::vector<int> sliced = face(Surface::Metal, 10), road = face(Surface::Asphalt, 10);
    EXPECT_TRUE(slices.paintNext(*renderer_)) << "stays done";
    EXPECT_EQ(face(Surface::Metal, 10), sliced) << "nothing changes once done";

    // A renderer given the surfaces at start-up; the target reads through its GL functions.
    std::string error;
    target_.reset();
    renderer_ = Renderer::create(&headless::EglSurfaceless::procAddress, error);
    ASSERT_TRUE(renderer_) << error;
    target_ = RenderTarget::create(renderer_->gl(), kSide, kSide, error);
    ASSERT_TRUE(target_) << error;
    uploadSurfaces(*renderer_, paintSurfaces());
    EXPECT_NE(sliced, flat);
    EXPECT_EQ(sliced, face(Surface::Metal, 10));
    EXPECT_EQ(road, face(Surface::Asphalt, 10));
}

}  // namespace
}  // namespace qv::render
