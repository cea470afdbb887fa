/*
 * Exercises trails, camera choice and matrices, mesh building, render frame collection and
 * particle bursts through the engine's public calls. The scene tests build a fresh Runtime, add
 * components to objects, step it with rt.frame and then read back what the components or
 * collectRenderFrame report. Simulated time moves by the same fixed step throughout, so expected
 * counts and positions can be worked out by hand. The mesh tests check generated geometry
 * directly, without stepping frames.
 */
#include "engine/render.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace qv {
namespace {

// An eighth of a second is exact in binary, so ages add up without rounding: four frames are
// exactly 0.5. A step such as 0.1 would make the tests that land right on a time limit unreliable.
constexpr double kDt = 0.125;

// Compares component by component, so a failure names the axis that is off. A tolerance of 0
// demands equal values.
void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// ---------------------------------------------------------------- trails

struct TrailScene {
    // Must stay the first member: members initialise in declaration order, and the two references
    // below are bound to objects created through it.
    Runtime rt;
    GameObject& car = rt.createObject("Car");
    TrailRenderer& trail = rt.createObject("Skid", &car).add<TrailRenderer>();

    // Runs one frame at the origin and then clears the trail, so the tests start from an empty
    // trail and the first point they count comes from drive().
    TrailScene() {
        trail.time = 0.5f;
        rt.frame(kDt);
        trail.clear();
    }
    // Moves the car before stepping, so a point laid in that frame sits at the new position. With
    // the default step, frame n of a fresh scene leaves its point at x = n.
    void drive(int frames, float step = 1) {
        for (int i = 0; i < frames; ++i) {
            car.transform().setLocalPosition(car.transform().localPosition() + Vec3{step, 0, 0});
            rt.frame(kDt);
        }
    }
    float oldestX() const { return trail.points().front().position.x; }
};

TEST(Trail, KeepsPointsNoOlderThanItsTime) {
    TrailScene s;
    s.drive(10);
    ASSERT_EQ(s.trail.points().size(), 5u);  // ages 0 to 0.5
    // Ten frames reach x = 10. The point at x = 6 is four frames old, exactly 0.5, and is still
    // kept, so the age limit is inclusive.
    EXPECT_FLOAT_EQ(s.oldestX(), 6);
    EXPECT_FLOAT_EQ(s.trail.points().back().position.x, 10);

    s.trail.time = 0.25f;  // shortened while running: the excess goes at once
    s.drive(1);
    ASSERT_EQ(s.trail.points().size(), 3u);
    // The car is now at x = 11, and 0.25 covers two frames back, which leaves 9, 10 and 11.
    EXPECT_FLOAT_EQ(s.oldestX(), 9);

    s.rt.time.setTimeScale(0);  // a paused race keeps its skid marks
    s.drive(8);
    EXPECT_FLOAT_EQ(s.oldestX(), 9);
}

TEST(Trail, PausedEmissionStartsANewStrokeAndOldPointsStillFade) {
    TrailScene s;
    s.trail.time = 2;
    s.drive(3);
    s.trail.emitting = false;
    s.drive(2);
    // Moving with emission off adds nothing, and the limit of 2 is long enough that no point
    // expires before the strokes are compared.
    EXPECT_EQ(s.trail.points().size(), 3u);
    s.trail.emitting = true;
    s.drive(2);
    std::vector<bool> strokes;
    for (const auto& p : s.trail.points()) strokes.push_back(p.startsStroke);
    // Three points from before the gap and two after it. The flag on the fourth marks the break,
    // so the two runs are not one continuous stroke.
    EXPECT_EQ(strokes, (std::vector<bool>{true, false, false, true, false}));
    s.trail.emitting = false;
    // Twenty frames are 2.5 units of time, longer than the limit of 2, so even the newest point
    // has expired.
    s.drive(20);
    EXPECT_TRUE(s.trail.points().empty());
}

TEST(Trail, StandingStillAddsNoPoints) {
    TrailScene s;
    s.drive(1);
    // Three steps of 0.01 move the car 0.03 in total, too little for a new point. The larger step
    // then brings it 0.23 from the last point, which is enough.
    s.drive(3, 0.01f);
    EXPECT_EQ(s.trail.points().size(), 1u);
    s.drive(1, 0.2f);
    EXPECT_EQ(s.trail.points().size(), 2u);
}

// ---------------------------------------------------------------- cameras

TEST(Cameras, ActiveCameraIsTheHighestDepthThatIsOn) {
    struct Cam {
        const char* name;
        float depth;
        bool enabled = true;
        bool active = true;
    };
    struct Case {
        const char* name;
        std::vector<Cam> cams;
        const char* want;  // null: none
    };
    const std::vector<Case> cases = {
        {"single", {{"Main", 0}}, "Main"},
        {"highest depth wins", {{"Rear", 5}, {"Main", 0}, {"Map", 2}}, "Rear"},
        {"disabled skipped", {{"Rear", 5, false}, {"Main", 0}}, "Main"},
        {"inactive skipped", {{"Rear", 5, true, false}, {"Main", 0}}, "Main"},
        {"tie goes to the later one", {{"A", 1}, {"B", 1}}, "B"},
        {"none on", {{"Main", 0, false}}, nullptr},
        {"no cameras", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        for (const Cam& cam : c.cams) {
            GameObject& o = rt.createObject(cam.name);
            auto& k = o.add<Camera>();
            k.depth = cam.depth;
            k.setEnabled(cam.enabled);
            // Switches off the object rather than the component, so the two ways of turning a
            // camera off are covered separately.
            o.setActive(cam.active);
        }
        rt.frame(kDt);
        const Camera* got = activeCamera(rt);
        if (!c.want) {
            EXPECT_EQ(got, nullptr);
            // With no camera to supply a background, the frame falls back to the sky colour from
            // the render settings.
            EXPECT_EQ(collectRenderFrame(rt).clearColor, renderSettings(rt).skyColor);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->object().name, c.want);
            EXPECT_EQ(collectRenderFrame(rt).camera, got);
        }
    }
}

TEST(Cameras, ViewAndProjectionPutWhatIsAheadInTheMiddle) {
    Runtime rt;
    GameObject& o = rt.createObject("Main");
    auto& cam = o.add<Camera>();
    o.transform().setLocalPosition({10, 2, 0});
    o.transform().setEulerAngles({0, 90, 0});  // facing +x
    // The view matrix applies first, then the projection, so vp takes world points to clip space,
    // where visible depth runs from -1 to 1.
    const Mat4 vp = cam.projectionMatrix(16.0f / 9) * cam.viewMatrix();

    const Vec3 ahead = vp.transformPoint({30, 2, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(vp.transformPoint({30, 2, -5}).x, 0);  // the camera's right is -z here
    EXPECT_GT(vp.transformPoint({30, 6, 0}).y, 0);
    // The camera stands at x = 10 looking along +x, so 10.3 is 0.3 ahead of it and 1010 is 1000
    // ahead.
    EXPECT_NEAR(vp.transformPoint({10.3f, 2, 0}).z, -1, 1e-3f);  // on the near plane
    EXPECT_NEAR(vp.transformPoint({1010, 2, 0}).z, 1, 1e-3f);    // on the far plane

    rt.frame(kDt);
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 0, 1};
    EXPECT_EQ(collectRenderFrame(rt).clearColor, (Color{0, 0, 0, 1}));
}

// ---------------------------------------------------------------- meshes

// Every triangle faces the way its vertices' normals say, and nothing pokes out of the
// half-unit box a unit primitive must fit.
void expectOutwardAndInBounds(const MeshData& m, float bound) {
    // Has to come before the loops, which use the mesh's indices unchecked. A failed ASSERT leaves
    // only this helper; the calling test carries on.
    ASSERT_EQ(meshProblem(m), "");
    for (const Vec3& v : m.vertices) {
        EXPECT_LE(std::abs(v.x), bound + 1e-5f);
        EXPECT_LE(std::abs(v.y), bound + 1e-5f);
        EXPECT_LE(std::abs(v.z), bound + 1e-5f);
    }
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
                   c = m.vertices[m.indices[t + 2]];
        const Vec3 face = cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, so a collapsed triangle has no
        // direction to compare.
        if (face.length() < 1e-7f) continue;  // the sphere's poles
        // The sum is not normalised because only the sign of the dot product matters.
        const Vec3 n =
            m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(dot(face, n), 0) << "triangle " << t / 3;
    }
}

TEST(Meshes, PrimitivesAndRibbonsFaceOutwards) {
    // Both paths stay within 0.4 of the origin on every axis, leaving room for the ribbon's width
    // inside the 0.5 bound.
    const std::vector<Vec3> bend = {{0, 0, 0}, {0, 0, 0.2f}, {0.1f, 0, 0.35f}, {0.3f, 0, 0.4f}};
    const std::vector<Vec3> loop = {{0.3f, 0, 0}, {0, 0, 0.3f}, {-0.3f, 0, 0}, {0, 0, -0.3f}};
    struct Case {
        const char* name;
        MeshData mesh;
        float bound;
        size_t triangles;
    };
    // Ribbons use two triangles per segment: four points give three segments when open and four
    // when closed, hence 6 and 8. The sphere's 6 by 8 grid gives 96, collapsed pole triangles
    // included.
    const std::vector<Case> cases = {
        {"box", makeBox(), 0.5f, 12},
        {"plane", makePlane(), 0.5f, 2},
        {"cylinder", makeCylinder(8), 0.5f, 32},
        {"sphere", makeSphere(6, 8), 0.5f, 96},
        {"open ribbon", makeRoadRibbon(bend, 0.1f, false, {}), 0.5f, 6},
        {"closed ribbon", makeRoadRibbon(loop, 0.1f, true, {}), 0.5f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectOutwardAndInBounds(c.mesh, c.bound);
        EXPECT_EQ(c.mesh.indices.size(), c.triangles * 3);
    }
    // A single point has no segment to span, so the result is an empty mesh.
    EXPECT_TRUE(makeRoadRibbon(std::vector<Vec3>{{0, 0, 0}}, 1, false, {}).vertices.empty());
}

TEST(Meshes, LibraryRefusesMeshesABackEndCannotDraw) {
    Runtime rt;
    MeshLibrary& lib = meshes(rt);
    MeshData bad = makePlane();
    bad.indices.back() = 9;
    EXPECT_NE(lib.add("Kerb", bad).find("index 9"), std::string::npos);
    bad = makePlane();
    bad.colors.resize(1);
    EXPECT_NE(lib.add("Kerb", bad).find("colours"), std::string::npos);
    // A refused mesh leaves nothing stored under its name.
    EXPECT_EQ(lib.find("Kerb"), nullptr);

    EXPECT_EQ(lib.add("Kerb", makePlane()), "");
    const uint64_t first = lib.version("Kerb");
    EXPECT_EQ(lib.add("Kerb", makeBox()), "");
    // Adding under an existing name replaces the mesh and raises its version, so a holder of the
    // old number can tell that its copy is stale.
    EXPECT_GT(lib.version("Kerb"), first);
    EXPECT_EQ(lib.find("Kerb")->indices.size(), 36u);
}

// ---------------------------------------------------------------- the frame

TEST(RenderFrame, CollectsWhatIsOnWithWorldMatrices) {
    Runtime rt;
    meshes(rt).add("Road", makeRoadRibbon(std::vector<Vec3>{{0, 0, 0}, {0, 0, 5}}, 4, false, {}));
    GameObject& car = rt.createObject("Car");
    car.transform().setLocalPosition({5, 0, 0});
    car.transform().setEulerAngles({0, 90, 0});
    car.transform().setLocalScale({2, 2, 2});
    GameObject& wheel = rt.createObject("Wheel", &car);
    wheel.transform().setLocalPosition({0, 0, 1});
    wheel.add<MeshRenderer>().mesh = MeshKind::Cylinder;
    GameObject& road = rt.createObject("Road");
    auto& ribbon = road.add<MeshRenderer>();
    ribbon.mesh = MeshKind::RoadRibbon;
    ribbon.meshName = "Road";
    auto& missing = rt.createObject("Scenery").add<MeshRenderer>();
    missing.mesh = MeshKind::Custom;
    missing.meshName = "Tree";
    rt.createObject("Hidden").add<MeshRenderer>().setEnabled(false);
    GameObject& off = rt.createObject("Off");
    off.add<SpriteRenderer>();
    off.setActive(false);
    rt.createObject("Logo").add<SpriteRenderer>().sprite = "logo";
    rt.frame(kDt);

    const RenderFrame f = collectRenderFrame(rt);
    ASSERT_EQ(f.meshes.size(), 2u);
    EXPECT_EQ(f.meshes[0].renderer, wheel.get<MeshRenderer>());
    EXPECT_EQ(f.meshes[0].mesh, &meshes(rt).primitive(MeshKind::Cylinder));
    expectNear(f.meshes[0].world.transformPoint({0, 0, 0}), wheel.transform().position());
    // The car's yaw turns local +z into world +x and its scale doubles the offset of 1, so the
    // wheel lands at 5 + 2 = 7.
    expectNear(f.meshes[0].world.transformPoint({0, 0, 0}), {7, 0, 0});
    expectNear(f.meshes[0].world.transformPoint({0, 0.5f, 0}), {7, 1, 0});  // scaled by the car
    EXPECT_EQ(f.meshes[1].mesh, meshes(rt).find("Road"));
    ASSERT_EQ(f.models.size(), 1u) << "a model only the back end knows";
    EXPECT_EQ(f.models[0].renderer, &missing);
    EXPECT_EQ(f.models[0].mesh, nullptr);
    ASSERT_EQ(f.sprites.size(), 1u);
    EXPECT_EQ(f.sprites[0].renderer->sprite, "logo");
    EXPECT_EQ(f.camera, nullptr);
}

TEST(Particles, SpawnedEffectBurstsAtItsPlaceThenGoes) {
    Runtime rt;
    GameObject& spark = rt.createObject("Spark");
    auto& burst = spark.add<ParticleBurst>();
    burst.count = 8;
    burst.lifetime = 0.5f;
    // The template is switched off before the first frame so that it does not burst itself; the
    // copy made by spawnEffect has to come alive regardless.
    spark.setActive(false);
    rt.frame(kDt);
    const Random before = rt.random;

    GameObject& fx = spawnEffect(rt, spark, {3, 1, 4}, 1.0f);
    // The handle can be asked whether the object still exists, which the plain reference fx cannot
    // once the object is destroyed.
    const Handle<GameObject> h(fx);
    rt.frame(kDt);
    const auto* live = fx.get<ParticleBurst>();
    ASSERT_EQ(live->particles().size(), 8u);
    EXPECT_EQ(collectRenderFrame(rt).particles, std::vector<const ParticleBurst*>{live});
    // The furthest a particle can get in one frame: its launch speed plus one step of gravity,
    // both applied for 0.125.
    const float reach = burst.speed * 0.125f + burst.gravity * 0.125f * 0.125f;
    for (const auto& p : live->particles()) EXPECT_LT(distance(p.position, {3, 1, 4}), reach);
    EXPECT_EQ(rt.random.next(), Random(before).next());  // the game's numbers are untouched

    // With the frame above this makes four, exactly the particle lifetime of 0.5. The object
    // itself still exists, so live may be read.
    for (int i = 0; i < 3; ++i) rt.frame(kDt);
    EXPECT_FALSE(live->isAlive());
    // Eight frames in total reach the 1.0 passed to spawnEffect, and the object is gone. Neither
    // fx nor live may be used from here on.
    for (int i = 0; i < 4; ++i) rt.frame(kDt);
    EXPECT_FALSE(h);
}

TEST(Particles, SameSeedGivesTheSameBurst) {
    Runtime rt;
    auto& a = rt.createObject("A").add<ParticleBurst>();
    auto& b = rt.createObject("B").add<ParticleBurst>();
    rt.frame(kDt);
    // Without this, an empty burst would let the loop below pass without comparing anything.
    ASSERT_FALSE(a.particles().empty());
    for (size_t i = 0; i < a.particles().size(); ++i)
        expectNear(a.particles()[i].velocity, b.particles()[i].velocity, 0);
}

}  // namespace
}  // namespace qv
