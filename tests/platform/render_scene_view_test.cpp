/*
 * Checks how SceneView turns a runtime's scene into the renderer's draw list: meshes, camera, sky,
 * light, trails and particles. The tests build game objects in rt_, step it so components advance,
 * then ask view_ for a frame and inspect the list; the list itself is never rendered to pixels
 * here. Mesh ids are looked up in the same renderer and mesh library that the view was given,
 * which lets tests recognise vehicle parts, count triangles and see when a mesh was reused or
 * replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "platform/frontend/scene_view.hpp"
#include "platform/headless/egl_surfaceless.hpp"

namespace qv::frontend {
namespace {

constexpr double kDt = 1.0 / 60;

// A runtime and the scene view over a renderer on surfaceless EGL; skipped without EGL.
class SceneViewTest : public ::testing::Test {
protected:
    // Builds the chain in order of need: EGL, the renderer over it, the mesh library over that,
    // and the view over both. A skip or a failed assertion here keeps the test body from running,
    // so the tests use these pointers unchecked.
    void SetUp() override {
        std::string error;
        egl_ = headless::EglSurfaceless::create(error);
        if (!egl_) GTEST_SKIP() << "no EGL: " << error;
        renderer_ = render::Renderer::create(&headless::EglSurfaceless::procAddress, error);
        ASSERT_TRUE(renderer_) << error;
        library_ = std::make_unique<render::MeshLibrary>(*renderer_);
        view_ = std::make_unique<SceneView>(*renderer_, *library_, render::FontId{});
    }

    // Adds an object whose mesh is found by name rather than by a built-in kind. The component is
    // returned by reference so a test can tint it, disable it or destroy its object later.
    MeshRenderer& model(const std::string& name, const std::string& meshName,
                        GameObject* parent = nullptr) {
        auto& r = rt_.createObject(name, parent).add<MeshRenderer>();
        r.mesh = MeshKind::Custom;
        r.meshName = meshName;
        return r;
    }

    // The meshes drawn besides the ground (the underlay, near and far), which comes first.
    std::vector<render::MeshInstance> drawn() {
        // The runtime steps first so the view sees the scene after this frame's updates. Each call
        // therefore advances time by one frame, and two calls in a row show what persists between
        // frames.
        rt_.frame(kDt);
        const render::DrawList list = view_->frame(rt_);
        std::vector<render::MeshInstance> out;
        std::copy_if(list.meshes.begin(), list.meshes.end(), std::back_inserter(out),
                     [](const render::MeshInstance& m) { return !m.underlay; });
        return out;
    }

    static size_t count(const std::vector<render::MeshInstance>& m, render::MeshId id) {
        return static_cast<size_t>(std::count_if(
            m.begin(), m.end(), [&](const render::MeshInstance& i) { return i.mesh == id; }));
    }

    // A ring of waypoints under `path`, radius 300 (a circuit the road can follow).
    GameObject& circuit(int waypoints) {
        GameObject& path = rt_.createObject("Path");
        for (int i = 0; i < waypoints; ++i) {
            // The index stops short of the count, so the first waypoint is not repeated at the
            // end. With 150 waypoints the steps are 2.4 degrees, or about 12.6 units along the
            // circle.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(waypoints);
            rt_.createObject("W", &path)
                .transform()
                .setLocalPosition({300 * std::cos(a), 0, 300 * std::sin(a)});
        }
        return path;
    }

    Runtime rt_;
    // Declared in the order they are built, so destruction runs backwards: the view goes before
    // the library and renderer it was given, and the EGL context goes last.
    std::unique_ptr<headless::EglSurfaceless> egl_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::MeshLibrary> library_;
    std::unique_ptr<SceneView> view_;
};

TEST_F(SceneViewTest, ModelNamesBecomeTheRenderersVehiclesAndUnknownNamesNothing) {
    using render::VehicleKind;
    struct Case {
        const char* name;
        VehicleKind kind;
    };
    const Case cases[] = {{"car1", VehicleKind::Vortex}, {"car2", VehicleKind::Brute},
                          {"car3", VehicleKind::Streak}, {"car4", VehicleKind::Mudlark},
                          {"car5", VehicleKind::Orbit},  {"truck", VehicleKind::Hauler}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& r = model("Vehicle", c.name);
        r.color = {0.5f, 0.5f, 1, 1};
        // The test asks the library for the same vehicle the view should pick, so comparing ids
        // shows that the name led to the right kind and not just to some car.
        const render::VehicleMeshes& v = library_->vehicle(c.kind);
        const auto m = drawn();
        ASSERT_EQ(count(m, v.body), 1u);
        EXPECT_EQ(count(m, v.wheel), v.wheels.size()) << "its own wheels";
        EXPECT_EQ(count(m, v.shadow), 1u);
        // Relies on the body being the first mesh after the ground; wheels and shadow come later
        // in the list.
        EXPECT_EQ(m.front().color, glm::vec4(0.5f, 0.5f, 1, 1)) << "the body takes the tint";
        // Removes this vehicle so that the next pass counts one car only. The empty list expected
        // after the loop also depends on the last one being gone.
        rt_.destroy(r.object());
    }
    model("Mystery", "spaceship");
    EXPECT_TRUE(drawn().empty());
}

TEST_F(SceneViewTest, ACarWithWheelsOfItsOwnInTheSceneDrawsOnlyThose) {
    GameObject& car = rt_.createObject("PlayerCar");
    model("Car1", "car1", &car);
    // The wheels are siblings of the body model, both under the car, so the view has to look
    // beyond the body's own children to find them. They are expected to use the Vortex's wheel
    // mesh, which is why one id counts them all.
    for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) model(w, "wheel", &car);
    const render::VehicleMeshes& v = library_->vehicle(render::VehicleKind::Vortex);
    const auto m = drawn();
    EXPECT_EQ(count(m, v.body), 1u);
    EXPECT_EQ(count(m, v.wheel), 4u) << "the scene's four, not eight";
}

TEST_F(SceneViewTest, PrimitivesAndLibraryMeshesUploadOnceAndAgainWhenTheyChange) {
    rt_.createObject("Crate").add<MeshRenderer>().mesh = MeshKind::Box;
    MeshRenderer& ramp = model("Ramp", "ramp");
    // The name is resolved when the view draws, so the mesh may be added after the renderer that
    // refers to it.
    meshes(rt_).add("ramp", makeBox());
    // The list follows creation order here: index 0 is the crate and index 1 the ramp. A box has
    // six faces of two triangles, hence 12.
    const auto first = drawn();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(renderer_->triangleCount(first[0].mesh), 12u);
    EXPECT_EQ(drawn()[1].mesh, first[1].mesh) << "uploaded once";
    // Adding under a name already taken replaces the mesh. The view must notice this, upload the
    // sphere under a new id and free the old box, while the crate keeps its id.
    meshes(rt_).add("ramp", makeSphere());
    const auto changed = drawn();
    EXPECT_EQ(changed[0].mesh, first[0].mesh);
    EXPECT_NE(changed[1].mesh, first[1].mesh);
    EXPECT_EQ(renderer_->triangleCount(first[1].mesh), 0u) << "the old one was freed";
    EXPECT_GT(renderer_->triangleCount(changed[1].mesh), 12u);
    ramp.setEnabled(false);
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(SceneViewTest, TheTrackIsBuiltOnceAlongItsPathsWaypoints) {
    GameObject& path = circuit(150);
    // The track's renderer sits on the path object itself, and the waypoints are that object's
    // children.
    auto& track = path.add<MeshRenderer>();
    track.mesh = MeshKind::Custom;
    track.meshName = "track";
    const auto first = drawn();
    ASSERT_GE(first.size(), 6u) << "stretches of road and scenery, and the gantry";
    size_t triangles = 0;
    for (const render::MeshInstance& m : first) triangles += renderer_->triangleCount(m.mesh);
    EXPECT_GT(triangles, 5000u);
    const auto again = drawn();
    ASSERT_EQ(again.size(), first.size());
    // Equal ids in the same order mean that no stretch was rebuilt or uploaded again on the second
    // frame.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].mesh, first[i].mesh);
}

TEST_F(SceneViewTest, TheActiveCameraSkyAndSunComeFromTheScene) {
    GameObject& eye = rt_.createObject("Main Camera");
    eye.transform().setLocalPosition({4, 9, -22});
    // Both pitch and yaw are non-zero, so a swapped axis or a flipped sign in the conversion would
    // turn the forward direction away from the expected one.
    eye.transform().setEulerAngles({12, 30, 0});
    Camera& cam = eye.add<Camera>();
    cam.fieldOfView = 50;
    cam.farClipPlane = 800;
    renderSettings(rt_).skyColor = {0.1f, 0.2f, 0.9f, 1};
    renderSettings(rt_).fog = true;
    renderSettings(rt_).fogEndDistance = 700;
    rt_.frame(kDt);
    render::DrawList list = view_->frame(rt_);
    EXPECT_NEAR(glm::distance(list.camera.position, glm::vec3(4, 9, -22)), 0, 1e-4);
    const glm::vec3 ahead = list.camera.rotation * glm::vec3(0, 0, 1);
    const Vec3 want = eye.transform().forward();
    EXPECT_NEAR(glm::distance(ahead, glm::vec3(want.x, want.y, want.z)), 0, 1e-4);
    EXPECT_EQ(list.camera.fovY, 50);
    EXPECT_EQ(list.camera.farPlane, 800);
    EXPECT_EQ(list.skyColor, glm::vec3(0.1f, 0.2f, 0.9f));
    EXPECT_TRUE(list.fog.enabled);
    EXPECT_EQ(list.fog.end, 700);
    // The test adds no light of its own, yet expects exactly one directional light in the list.
    ASSERT_EQ(list.lighting.directional.size(), 1u);
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {1, 0, 0, 1};
    // Asks for a new list without stepping the runtime, so the camera's changed flags and colour
    // must be read afresh. The solid colour then takes the place of the scene's sky colour.
    EXPECT_EQ(view_->frame(rt_).skyColor, glm::vec3(1, 0, 0));
}

TEST_F(SceneViewTest, TrailsSplitAtBreaksAndParticlesFadeWithAge) {
    GameObject& car = rt_.createObject("Car");
    auto& trail = car.add<TrailRenderer>();
    trail.color = {0, 0, 0, 0.8f};
    for (int f = 0; f < 4; ++f) {
        car.transform().setLocalPosition({0, 0, static_cast<float>(f)});
        rt_.frame(kDt);
    }
    // One frame without emitting ends the first stroke at z = 3. The second runs from z = 10 to
    // 12, and without this break a single strip would bridge the gap between them.
    trail.emitting = false;
    rt_.frame(kDt);
    trail.emitting = true;
    for (int f = 10; f < 13; ++f) {
        car.transform().setLocalPosition({0, 0, static_cast<float>(f)});
        rt_.frame(kDt);
    }
    auto& burst = rt_.createObject("Sparks").add<ParticleBurst>();
    burst.color = {1, 0.5f, 0, 1};
    rt_.frame(kDt);
    rt_.frame(kDt);
    const render::DrawList list = view_->frame(rt_);
    ASSERT_EQ(list.trails.size(), 2u) << "two strokes";
    EXPECT_EQ(list.trails[0].headColor, glm::vec4(0, 0, 0, 0.8f));
    // Only the tail's alpha is zero, so a strip fades out from the head's 0.8 towards its oldest
    // end.
    EXPECT_EQ(list.trails[0].tailColor.a, 0);
    ASSERT_EQ(list.billboards.size(), static_cast<size_t>(burst.count));
    for (const render::Billboard& b : list.billboards) {
        // Two frames are about 0.033 seconds: enough for the particles to have begun fading from
        // full alpha, but too little for them to drop to 0.8 or for any to have gone.
        EXPECT_LT(b.color.a, 1);
        EXPECT_GT(b.color.a, 0.8f);
    }
}

// The emitter's height above its parent tells a tyre mark from smoke given off higher up.
TEST_F(SceneViewTest, MarksFromTheTyresLieOnTheRoadAndSmokeFromHigherUpFacesTheCamera) {
    GameObject& car = rt_.createObject("Car");
    GameObject& tyre = rt_.createObject("Mark", &car);
    // Five hundredths above the car counts as a mark on the road, while the exhaust at 4 units
    // counts as smoke. The car moves over four frames so that both leave a strip.
    tyre.transform().setLocalPosition({0, 0.05f, -6});
    tyre.add<TrailRenderer>();
    GameObject& exhaust = rt_.createObject("Smoke", &car);
    exhaust.transform().setLocalPosition({0, 4, -8});
    exhaust.add<TrailRenderer>().color = {0.85f, 0.85f, 0.85f, 0.3f};
    for (int f = 0; f < 4; ++f) {
        car.transform().setLocalPosition({0, 0, static_cast<float>(f)});
        rt_.frame(kDt);
    }
    const render::DrawList list = view_->frame(rt_);
    ASSERT_EQ(list.trails.size(), 2u);
    for (const render::TrailStrip& t : list.trails) {
        // Tells the strips apart by colour, not by their place in the list: smoke has a red of
        // 0.85, while the mark keeps the default trail colour, which must be darker than 0.5.
        const bool smoke = t.headColor.r > 0.5f;
        EXPECT_EQ(t.onGround, !smoke) << (smoke ? "smoke" : "the mark");
    }
}

// The grass near the camera takes the grass surface; the ground beyond is drawn flat.
TEST_F(SceneViewTest, TheGroundNearTheCameraIsGrassAndTheRestFlat) {
    rt_.frame(kDt);
    const render::DrawList list = view_->frame(rt_);
    std::vector<render::Surface> ground;
    for (const render::MeshInstance& m : list.meshes)
        if (m.underlay) ground.push_back(m.surface);
    // The order matters as well: the near grass comes first, then the flat ground beyond it. The
    // scene has no camera object, so the ground must be drawn without one.
    EXPECT_EQ(ground, (std::vector{render::Surface::Grass, render::Surface::None}));
}

}  // namespace
}  // namespace qv::frontend
