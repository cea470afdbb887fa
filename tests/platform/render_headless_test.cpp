#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <set>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/road.hpp"
#include "ring_waypoints.hpp"

namespace qv::render {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// In bytes the red is 51 and the green 102, far from the pure reds, greens and yellows the tests
// draw, so a bare pixel can't pass for a painted one.
const glm::vec3 kSky(0.2f, 0.4f, 0.9f);

struct Rgb {
    int r, g, b;
};

// Renders draw lists offscreen; every test skips when the machine has no surfaceless EGL.
class HeadlessRender : public ::testing::Test {
protected:
    // The order matters: the renderer loads its functions through EGL, and the target needs the
    // renderer's gl(). A skip or a failed assertion in here also keeps the test body from running,
    // so the bodies use the pointers without checking them.
    void SetUp() override {
        std::string error;
        egl_ = headless::EglSurfaceless::create(error);
        if (!egl_) GTEST_SKIP() << "no EGL: " << error;
        renderer_ = Renderer::create(&headless::EglSurfaceless::procAddress, error);
        ASSERT_TRUE(renderer_) << error;
        target_ = RenderTarget::create(renderer_->gl(), kWidth, kHeight, error);
        ASSERT_TRUE(target_) << error;
    }

    // Sky of one colour (the fog is the sky's colour and far away), sun from above.
    DrawList baseList() const {
        DrawList list;
        list.skyColor = kSky;
        // Fog begins at 5000 units, far beyond the meshes these tests place, so it leaves their
        // colours alone.
        list.fog = {true, kSky, 5000, 6000};
        list.lighting.directional.push_back({{0, -1, 0}, glm::vec3(1), 0.6f});
        return list;
    }

    void render(const DrawList& list) {
        target_->bind();
        renderer_->render(list, kWidth, kHeight);
        pixels_ = target_->readPixels();
    }

    // Pixels count from the bottom left, as UI positions do.
    Rgb at(int x, int y) const {
        // Four bytes a pixel, rows from the bottom up: at(80, 60) starts at byte (60 * 160 + 80) *
        // 4 = 38720. There is no range check, so x must stay below kWidth and y below kHeight.
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // Compares in byte steps, channel by channel; the default slack of 3 absorbs rounding on the
    // way to 8 bits. Callers raise it for glyph edges, which blend with what lies behind them.
    static bool near(Rgb p, glm::vec3 c, int tolerance = 3) {
        return std::abs(p.r - static_cast<int>(std::lround(c.r * 255))) <= tolerance &&
               std::abs(p.g - static_cast<int>(std::lround(c.g * 255))) <= tolerance &&
               std::abs(p.b - static_cast<int>(std::lround(c.b * 255))) <= tolerance;
    }

    // Members are destroyed in reverse order, so the target and then the renderer go while the EGL
    // context still exists. Keep egl_ declared first.
    std::unique_ptr<headless::EglSurfaceless> egl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
    std::vector<uint8_t> pixels_;
};

TEST_F(HeadlessRender, LooksDownTheRoadWithSkyAbove) {
    const std::vector<glm::vec3> waypoints = ring(300, 126);
    DrawList list = baseList();
    list.meshes.push_back({renderer_->addMesh(roadRibbon(waypoints))});
    const RoadFrame f = roadFrame(waypoints, 0);
    list.camera.position = f.centre + glm::vec3(0, 6, 0);
    // Dropping 0.25 for each unit forward tilts the view about 14 degrees down, which puts road at
    // the bottom of the frame and still leaves sky at the top.
    list.camera.rotation = lookRotation(f.forward - glm::vec3(0, 0.25f, 0));
    render(list);

    std::set<int> colours;
    // Packs red, green and blue into one integer so that a set can count distinct colours; alpha
    // is left out.
    for (size_t i = 0; i < pixels_.size(); i += 4)
        colours.insert(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2]);
    EXPECT_GT(colours.size(), 8u) << "a blank or flat frame";

    // Four rows above the bottom edge the view meets the road close by. Asphalt is tested as a
    // rough grey: channels close together, neither black nor bright, since lighting shifts the
    // exact value.
    const Rgb road = at(kWidth / 2, 4);
    EXPECT_LE(std::abs(road.r - road.g), 8);
    EXPECT_LE(std::abs(road.g - road.b), 12);
    EXPECT_GT(road.r, 40);
    EXPECT_LT(road.r, 170);
    EXPECT_TRUE(near(at(kWidth / 2, kHeight - 2), kSky)) << "sky at the top";
}

TEST_F(HeadlessRender, OnlyFrontFacesAreDrawnAndNearerMeshesHideFartherOnes) {
    DrawList list = baseList();
    // White ambient light from both sides and no sun make a lit face show its own colour, so the
    // pixels can be compared with pure red and green.
    list.lighting.ambientSky = list.lighting.ambientGround = glm::vec3(1);
    list.lighting.directional.clear();
    const MeshId box = renderer_->addMesh(boxMesh());
    // A blue card between the camera and the boxes, its front turned away: culled, unseen.
    MeshData card;
    addQuad(card, {-1, -1, 5}, {1, -1, 5}, {1, 1, 5}, {-1, 1, 5}, {0, 0, 1, 1});
    // Guards the setup: the camera looks along +z, so a normal with positive z faces away from it.
    // Were the corners wound the other way, the card would rightly be drawn and the test would
    // fail for the wrong reason.
    ASSERT_GT(card.vertices[0].normal.z, 0.0f);
    list.meshes.push_back({renderer_->addMesh(card)});
    // The nearer red box is listed before the larger green one. Painting in list order would leave
    // green in the middle, so red there shows that depth decides.
    list.meshes.push_back(
        {box, trs({0, 0, 10}, glm::quat(1, 0, 0, 0), glm::vec3(4)), {1, 0, 0, 1}});
    list.meshes.push_back(
        {box, trs({0, 0, 50}, glm::quat(1, 0, 0, 0), glm::vec3(60)), {0, 1, 0, 1}});
    render(list);
    // The middle pixel has both boxes behind it, while column 2 lies outside the red box and
    // inside the green one.
    const Rgb c = at(kWidth / 2, kHeight / 2), e = at(2, kHeight / 2);
    EXPECT_TRUE(near(c, {1, 0, 0})) << c.r << " " << c.g << " " << c.b;
    EXPECT_TRUE(near(e, {0, 1, 0})) << e.r << " " << e.g << " " << e.b;
}

// Faces of one colour and faces whose corners differ are drawn by different programs when
// there is no fog: a card red on its left and blue on its right must still blend across,
// beside a box of one colour, in frames with fog and without.
TEST_F(HeadlessRender, CornerColoursBlendAcrossAFaceBesideFacesOfOneColour) {
    MeshData card;
    addQuad(card, {-2, 2, 6}, {2, 2, 6}, {2, -2, 6}, {-2, -2, 6}, {1, 0, 0, 1});
    ASSERT_LT(card.vertices[0].normal.z, 0.0f);  // towards the camera
    for (Vertex& v : card.vertices)
        if (v.position.x > 0) v.color = packColor({0, 0, 1, 1});
    const MeshId cardId = renderer_->addMesh(card), box = renderer_->addMesh(boxMesh());
    for (const bool fog : {false, true, false}) {
        SCOPED_TRACE(fog ? "fog" : "no fog");
        DrawList list = baseList();
        list.fog.enabled = fog;
        list.lighting.ambientSky = list.lighting.ambientGround = glm::vec3(1);
        list.lighting.directional.clear();
        list.meshes.push_back({cardId});
        list.meshes.push_back(
            {box, trs({0, -3.2f, 6}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {0, 1, 0, 1}});
        render(list);
        const int y = kHeight / 2;
        const Rgb left = at(kWidth / 2 - 25, y), middle = at(kWidth / 2, y),
                  right = at(kWidth / 2 + 25, y), boxFace = at(kWidth / 2, 12);
        EXPECT_GT(left.r, left.b + 100);
        EXPECT_GT(right.b, right.r + 100);
        EXPECT_TRUE(near(middle, {0.5f, 0, 0.5f}, 12)) << middle.r << " " << middle.b;
        EXPECT_TRUE(near(boxFace, {0, 1, 0})) << boxFace.r << " " << boxFace.g << " " << boxFace.b;
    }
}

TEST_F(HeadlessRender, MeshesOutsideTheViewAreCulledNotDrawn) {
    DrawList list = baseList();
    const MeshId box = renderer_->addMesh(boxMesh());
    list.meshes.push_back({box, trs({0, 0, -50}, glm::quat(1, 0, 0, 0))});  // behind
    list.meshes.push_back({box, trs({0, 0, 50}, glm::quat(1, 0, 0, 0))});
    render(list);
    // The counts belong to the latest render() and together account for both boxes in the list.
    EXPECT_EQ(renderer_->lastFrame().meshesDrawn, 1);
    EXPECT_EQ(renderer_->lastFrame().meshesCulled, 1);
}

TEST_F(HeadlessRender, UiFillsCutQuadsFromTheBottomLeftOrigin) {
    DrawList list = baseList();
    // The bar spans x 0 to 80 and is half full from the left, so it paints 0 to 40: x = 10 is red
    // and x = 70 is bare.
    UiQuad bar;
    bar.position = {0, 0};
    bar.size = {80, 40};
    bar.color = {1, 0, 0, 1};
    bar.fill = Fill::Horizontal;
    bar.fillAmount = 0.5f;
    // The same bar moved to x 80 to 160 and filled from the right, so it paints 120 to 160: x =
    // 150 is green and x = 90 is bare.
    UiQuad fromRight = bar;
    fromRight.position = {80, 0};
    fromRight.color = {0, 1, 0, 1};
    fromRight.fillReversed = true;
    // The dial covers x 40 to 80 and y 60 to 100, with its centre at (60, 80). The four points
    // checked below lie one in each quarter, 10 pixels from the centre both ways.
    UiQuad dial;
    dial.position = {40, 60};
    dial.size = {40, 40};
    dial.color = {1, 1, 0, 1};
    dial.fill = Fill::Radial;
    dial.fillAmount = 0.25f;  // clockwise from twelve o'clock: the top right quarter
    list.ui = {bar, fromRight, dial};
    render(list);
    EXPECT_TRUE(near(at(10, 5), {1, 0, 0}));
    EXPECT_TRUE(near(at(70, 5), kSky));
    EXPECT_TRUE(near(at(150, 5), {0, 1, 0}));
    EXPECT_TRUE(near(at(90, 5), kSky));
    EXPECT_TRUE(near(at(70, 90), {1, 1, 0})) << "top right of the dial";
    for (const auto& [x, y] : {std::pair{50, 90}, std::pair{50, 70}, std::pair{70, 70}})
        EXPECT_TRUE(near(at(x, y), kSky)) << x << "," << y;
    EXPECT_TRUE(near(at(kWidth / 2, kHeight - 5), kSky)) << "nothing at the top";
}

TEST_F(HeadlessRender, TextIsDrawnFromTheFontAtlasCoverageInsideItsBox) {
    std::string error;
    auto atlas = FontAtlas::bake(FontAtlas::defaultFaces(), error);
    ASSERT_TRUE(atlas) << error;
    DrawList list = baseList();
    TextRun t;
    // Two capital I's are plain upright bars, so the ink they leave is easy to bound whatever the
    // exact shape of the face.
    t.text = "II";
    t.position = {20, 20};
    t.box = {120, 60};
    t.size = 56;
    t.color = {1, 1, 1, 1};
    // The atlas is moved into the renderer here and must not be used afterwards.
    t.font = renderer_->addFont(std::move(*atlas));
    t.face = "bold";
    t.vertical = VerticalAlign::Middle;
    list.ui.push_back(t);
    render(list);
    int inked = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The wide tolerance of 12 lets the faintest glyph edges count as sky, so a trace of
            // coverage isn't taken for ink.
            if (near(at(x, y), kSky, 12)) continue;
            // The box runs from 20 up to but not including 140 across, and from 20 up to 80 in
            // height: position plus size.
            const bool inBox = x >= 20 && x < 140 && y >= 20 && y < 80;
            ++(inBox ? inked : outside);
        }
    EXPECT_GT(inked, 300) << "two bold bars of ink";
    EXPECT_EQ(outside, 0);
    // Catches a glyph quad painted solid or text stretched over the box: the two narrow letters
    // end well before x = 100.
    EXPECT_TRUE(near(at(100, 50), kSky)) << "right of the text, in the box";
}

TEST_F(HeadlessRender, ClipsCutQuadsAndRadialFillsStartWhereTheyAreTold) {
    DrawList list = baseList();
    UiQuad cut;
    cut.position = {0, 0};
    cut.size = {80, 40};
    cut.color = {1, 0, 0, 1};
    // The clip holds left, bottom, right and top edges, not a size: x = 70 must be bare, though a
    // width of 60 from 20 would reach 80. What is left is x 20 to 60, y 0 to 20.
    cut.clip = {20, 0, 60, 20};
    UiQuad dial;
    dial.position = {100, 60};
    dial.size = {40, 40};
    dial.color = {1, 1, 0, 1};
    dial.fill = Fill::Radial;
    dial.fillAmount = 0.25f;
    // The start is a fraction of a full turn, so 0.5 is half way round. The dial's centre is (120,
    // 80), and a quarter turn clockwise from the bottom covers (110, 70).
    dial.fillStart = 0.5f;  // from six o'clock clockwise: the bottom left quarter
    list.ui = {cut, dial};
    render(list);
    EXPECT_TRUE(near(at(40, 10), {1, 0, 0}));
    // Points left of, right of and above the clip, all inside the quad itself, so it is the clip
    // that keeps them bare.
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{70, 10}, std::pair{40, 30}})
        EXPECT_TRUE(near(at(x, y), kSky)) << x << "," << y;
    EXPECT_TRUE(near(at(110, 70), {1, 1, 0})) << "bottom left of the dial";
    for (const auto& [x, y] : {std::pair{130, 70}, std::pair{110, 90}, std::pair{130, 90}})
        EXPECT_TRUE(near(at(x, y), kSky)) << x << "," << y;
}

// Plain quads, fills and glyphs are drawn by different programs; stacked on one another they
// must still be painted in the order they were listed.
TEST_F(HeadlessRender, UiQuadsOfEveryKindPaintInListOrder) {
    std::string error;
    auto atlas = FontAtlas::bake(FontAtlas::defaultFaces(), error);
    ASSERT_TRUE(atlas) << error;
    DrawList list = baseList();
    UiQuad base;  // red under everything
    base.position = {0, 0};
    base.size = {160, 40};
    base.color = {1, 0, 0, 1};
    // Copied from base, so it is 160 wide and its filled half ends at x = 80.
    UiQuad bar = base;  // green over the left half
    bar.color = {0, 1, 0, 1};
    bar.fill = Fill::Horizontal;
    bar.fillAmount = 0.5f;
    UiQuad cap = base;  // blue over the left quarter, on top of the bar
    cap.size = {40, 40};
    cap.color = {0, 0, 1, 1};
    UiQuad full = base;  // a fill that is full covers its whole quad
    full.position = {0, 60};
    full.size = {40, 40};
    full.color = {1, 1, 0, 1};
    full.fill = Fill::Radial;
    TextRun ink;  // bold bars of white over the yellow square and the sky beside it
    ink.text = "II";
    // The box starts with the yellow square but is 120 wide against 40, so the text may run past
    // the square.
    ink.position = {0, 60};
    ink.box = {120, 40};
    ink.size = 40;
    ink.color = {1, 1, 1, 1};
    ink.font = renderer_->addFont(std::move(*atlas));
    ink.face = "bold";
    // Being a copy of full it is also a radial fill, listed after the glyphs and laid over them.
    // With alpha 0 it must leave both the white and the yellow counted below.
    UiQuad over = full;  // a clear quad changes nothing under it
    over.color = {0, 0, 0, 0};
    over.size = {160, 60};
    list.ui = {base, bar, cap, full, ink, over};
    render(list);
    // The three points have different stacks under them: (20, 20) lies in base, bar and cap, (60,
    // 20) in base and bar, and (120, 20) in base and the unfilled half of the bar.
    EXPECT_TRUE(near(at(20, 20), {0, 0, 1})) << "the quad listed last is on top";
    EXPECT_TRUE(near(at(60, 20), {0, 1, 0})) << "the bar over the base";
    EXPECT_TRUE(near(at(120, 20), {1, 0, 0})) << "the bar's empty half shows the base";
    int white = 0, yellow = 0;
    for (int y = 60; y < 100; ++y)
        for (int x = 0; x < 40; ++x) {
            // A match adds one, as true converts to 1. White and yellow differ by the whole range
            // of blue, so no pixel counts for both.
            white += near(at(x, y), glm::vec3(1), 12);
            yellow += near(at(x, y), {1, 1, 0});
        }
    EXPECT_GT(white, 50) << "glyphs over the square";
    EXPECT_GT(yellow, 200) << "the square round the glyphs";
}

TEST_F(HeadlessRender, TrailsAndParticlesBlendOverTheScene) {
    DrawList list = baseList();
    list.camera.position = {0, 20, 0};
    // The view points straight down, so z is given as the up direction; the y axis would be almost
    // parallel to the view and fix no roll.
    list.camera.rotation = lookRotation({0, -1, 0.001f}, {0, 0, 1});
    TrailStrip skid;
    skid.points = {{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}};
    skid.width = 2;
    skid.tailColor = skid.headColor = {0, 0, 0, 1};
    list.trails.push_back(skid);
    // Six units to the side of the strip, whose width is 2, so the puff is seen against the sky
    // and not over the black mark.
    const glm::vec3 puffAt(6, 0, 6);
    list.billboards.push_back({puffAt, 3, {1, 1, 1, 0.5f}});
    render(list);
    EXPECT_TRUE(near(at(kWidth / 2, kHeight / 2), {0, 0, 0})) << "the skid mark under the camera";
    // Projects the puff the way the renderer does: dividing by w gives -1 to 1, halving and adding
    // 0.5 gives 0 to 1, and the target's size turns that into pixels from the bottom left.
    const glm::vec4 clip = projectionMatrix(list.camera, static_cast<float>(kWidth) / kHeight) *
                           viewMatrix(list.camera) * glm::vec4(puffAt, 1);
    const glm::vec2 onScreen =
        (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight);
    const Rgb puff = at(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    // Half white over a red of 0.2 would give 0.6, or 153. The limit of 51 + 40 = 91 leaves room
    // for a sprite that is softer than that.
    EXPECT_GT(puff.r, static_cast<int>(kSky.r * 255) + 40) << "half-white particle over the sky";
}

// A road strip on the ground seen from a driver's height: the ground is nearest by any
// measure, yet only where the road leaves it bare may it be shaded.
TEST_F(HeadlessRender, EveryPixelOfTheGroundAndTheRoadOnItIsShadedOnce) {
    DrawList list = baseList();
    const MeshId plane = renderer_->addMesh(planeMesh());
    list.meshes.push_back({plane, trs({0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(100, 1, 100)),
                           glm::vec4(1), false, true});
    // Lies at the same height as the ground, y = 0, so depth alone can't tell which of the two
    // should show. The ground carries a true flag in its list entry that this strip lacks.
    list.meshes.push_back({plane, trs({0, 0, 200}, glm::quat(1, 0, 0, 0), glm::vec3(2, 1, 40))});
    list.camera.position = {0, 3, 0};
    list.camera.rotation = lookRotation({0, -0.1f, 1});
    target_->bind();
    const ShadingCount c = renderer_->countShading(list, kWidth, kHeight);
    // 160 * 120 = 19200 pixels. Opaque and sky shading must add up to just that; ground shaded
    // under the road would push the sum above it.
    EXPECT_EQ(c.pixels, static_cast<uint64_t>(kWidth * kHeight));
    EXPECT_GT(c.opaque, c.pixels / 3);
    EXPECT_GT(c.sky, 0u);
    EXPECT_EQ(c.opaque + c.sky, c.pixels) << "pixels shaded twice, or not at all";
    EXPECT_EQ(c.blended, 0u);
}

TEST_F(HeadlessRender, ShadingCountsBlendedMeshesAndUiApart) {
    DrawList list = baseList();
    const MeshId box = renderer_->addMesh(boxMesh());
    // The wall is large enough to fill the view, which is why the opaque count must equal the
    // pixel count and no sky is shaded.
    list.meshes.push_back(
        {box, trs({0, 0, 150}, glm::quat(1, 0, 0, 0), glm::vec3(200)), {0, 1, 0, 1}});
    // Two panes of glass, one behind the other, both over the wall: each shades its pixels.
    for (const float z : {10.0f, 12.0f})
        list.meshes.push_back(
            {box, trs({0, 0, z}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {1, 1, 1, 0.5f}});
    UiQuad bar;
    bar.size = {80, 40};
    UiQuad cut = bar;
    cut.clip = {0, 0, 10, 10};  // a quad mostly cut away counts only what shows
    list.ui = {bar, cut};
    target_->bind();
    const ShadingCount c = renderer_->countShading(list, kWidth, kHeight);
    EXPECT_EQ(c.opaque, c.pixels);
    EXPECT_EQ(c.sky, 0u);
    EXPECT_GT(c.blended, 0u);
    EXPECT_LT(c.blended, c.pixels / 4);
    // The cut quad lies over the bar, and the shared pixels count for both: 3200 + 100 = 3300.
    EXPECT_EQ(c.ui, 80u * 40u + 10u * 10u);
}

// The sky is drawn only where the screen looks up; a rolled camera must still get all of it.
TEST_F(HeadlessRender, TheSkyReachesDownToATiltedHorizon) {
    DrawList list;
    list.skyColor = {0.1f, 0.3f, 0.9f};  // no fog: the horizon is paler than the zenith
    // An up direction close to the x axis rolls the camera by nearly a quarter turn, so the
    // horizon runs steeply across the screen.
    list.camera.rotation = lookRotation({0.2f, -0.3f, 1}, {1, 0.1f, 0});
    render(list);
    // The colour expected at the horizon, 35 percent of the way from the sky colour to white: red
    // 0.1 becomes 0.415. A pixel the sky pass misses keeps this colour.
    const glm::vec3 horizon = glm::mix(list.skyColor, glm::vec3(1), 0.35f);
    const float tanY = std::tan(glm::radians(list.camera.fovY) * 0.5f);
    int risingPixels = 0, bare = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The world direction through the middle of the pixel: the half pixel centres it, the
            // result runs from -1 to 1, and the width is stretched by the 4 to 3 aspect. Column 0
            // gives -0.99375 before scaling.
            const glm::vec3 ray = list.camera.rotation *
                                  glm::vec3(((x + 0.5f) / kWidth * 2 - 1) * tanY * kWidth / kHeight,
                                            ((y + 0.5f) / kHeight * 2 - 1) * tanY, 1);
            // Just above the horizon the sky itself is nearly the horizon colour and can't be told
            // from a missed pixel, so shallow rays are left out.
            if (glm::normalize(ray).y < 0.05f) continue;
            ++risingPixels;
            if (near(at(x, y), horizon, 1)) ++bare;
        }
    // Makes sure that at least a fifth of the screen was tested; with no rising rays the check on
    // bare would pass without proving anything.
    EXPECT_GT(risingPixels, kWidth * kHeight / 5);
    EXPECT_EQ(bare, 0) << "pixels above the horizon left at the clear colour";
}

// Frames with fog and without are drawn by two builds of the lit program: each must be the one
// that shows what the list asks for.
TEST_F(HeadlessRender, FogVeilsTheFarBoxOnlyWhenItIsOn) {
    const glm::vec3 fogColour(0.9f, 0.2f, 0.8f);
    const MeshId box = renderer_->addMesh(boxMesh());
    // Going on, off and on again covers a switch in both directions within one renderer, so state
    // left by the previous frame would show.
    for (const bool fog : {true, false, true}) {
        DrawList list = baseList();
        list.lighting.ambientSky = list.lighting.ambientGround = glm::vec3(1);
        list.lighting.directional.clear();
        // Fog runs from 20 to 60 units. The near box stands at z = 10, before it starts, and the
        // far one at z = 100, where it has wholly replaced the box's green.
        list.fog = {fog, fogColour, 20, 60};
        list.meshes.push_back(
            {box, trs({-3, 0, 10}, glm::quat(1, 0, 0, 0), glm::vec3(4)), {0, 1, 0, 1}});
        list.meshes.push_back(
            {box, trs({40, 0, 100}, glm::quat(1, 0, 0, 0), glm::vec3(40)), {0, 1, 0, 1}});
        render(list);
        const Rgb nearBox = at(kWidth / 2 - 25, kHeight / 2),
                  farBox = at(kWidth / 2 + 40, kHeight / 2);
        EXPECT_TRUE(near(nearBox, {0, 1, 0})) << "fog " << fog;
        EXPECT_TRUE(near(farBox, fog ? fogColour : glm::vec3(0, 1, 0)))
            << "fog " << fog << ": " << farBox.r << " " << farBox.g << " " << farBox.b;
    }
}

}  // namespace
}  // namespace qv::render
