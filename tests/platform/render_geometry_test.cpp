#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/draw_list.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/vehicles.hpp"

namespace qv::render {
namespace {

// Every face of a convex solid must wind so that it faces away from the solid's middle;
// a face that winds the other way disappears once back faces are culled.
void expectOutwardFaces(const MeshData& m, glm::vec3 middle) {
    // Without this check an empty mesh would pass, since the loop would have nothing to look at.
    ASSERT_FALSE(m.indices.empty());
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.indices[t]].position;
        const glm::vec3 b = m.vertices[m.indices[t + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[t + 2]].position;
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the area. A zero-area triangle, such as a builder might leave at a
        // cone's tip or a sphere's pole, gives 0 and fails the strict comparisons below.
        const glm::vec3 wound = glm::cross(b - a, c - a);
        // For a convex solid, the line from an inside point to a face's centroid leaves through
        // that face, so a positive dot product means outward. The stored normal is then checked to
        // agree with the winding, because lighting and culling rely on them separately.
        EXPECT_GT(glm::dot(wound, (a + b + c) / 3.0f - middle), 0.0f) << "triangle " << t / 3;
        EXPECT_GT(glm::dot(wound, m.vertices[m.indices[t]].normal), 0.0f) << "triangle " << t / 3;
    }
}

TEST(MeshShapes, ConvexShapesFaceOutwards) {
    struct Case {
        const char* name;
        std::function<void(MeshData&)> build;
        glm::vec3 middle;
    };
    const glm::vec4 white(1);
    // Each middle only has to lie inside its solid; it need not be the exact centre. The ridge and
    // the cone's tip are here because part of the shape collapses to a line or a point.
    const Case cases[] = {
        {"box", [&](MeshData& m) { addBox(m, {1, 2, 3}, {2, 1, 4}, white); }, {1, 2, 3}},
        {"wedge with a ridge", [&](MeshData& m) {
             addTaperedBox(m, {0, 1, 0}, {4, 2, 6}, {2, 0, 0}, white);
         }, {0, 0.7f, 0}},
        {"nose taper", [&](MeshData& m) {
             addTaperedBox(m, {0, 1, 0}, {4, 2, 6}, {0.5f, 3, 1}, white);
         }, {0, 0.8f, -0.5f}},
        {"cylinder on x", [&](MeshData& m) {
             addCylinder(m, {-1, 0, 0}, {1, 0, 0}, 2, 1, 1, 9, white);
         }, {0, 0, 0}},
        {"cone", [&](MeshData& m) { addCylinder(m, {0, 0, 0}, {0, 1, 0}, 3, 1, 0, 7, white); },
         {0, 1, 0}},
        {"ellipsoid", [&](MeshData& m) { addSphere(m, {0, 2, 0}, {3, 1, 5}, 5, 8, white); },
         {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData m;
        c.build(m);
        expectOutwardFaces(m, c.middle);
    }
}

TEST(MeshShapes, AppendingThroughAMirrorKeepsFacesOutwards) {
    MeshData box;
    addBox(box, {0, 0, 0}, {1, 1, 1}, glm::vec4(1));
    MeshData mirrored;
    // The scale of -1 on x reverses winding: (0,0,0), (1,0,0), (0,1,0) winds towards +z, but its
    // mirror image winds towards -z. append() has to turn the index order round to keep faces
    // outward. The scale applies before the move, so the box ends up centred on x = 5.
    append(mirrored, box, glm::scale(glm::translate(glm::mat4(1), {5, 0, 0}), {-1, 1, 1}));
    expectOutwardFaces(mirrored, {5, 0, 0});
    for (const Vertex& v : mirrored.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
}

TEST(MeshShapes, ShadowBlobFacesUpAndFadesToItsRim) {
    const MeshData blob = shadowBlobMesh();
    for (size_t t = 0; t + 2 < blob.indices.size(); t += 3) {
        const glm::vec3 a = blob.vertices[blob.indices[t]].position;
        const glm::vec3 b = blob.vertices[blob.indices[t + 1]].position;
        const glm::vec3 c = blob.vertices[blob.indices[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    // This relies on vertex order: the first vertex is taken as the visible middle and the last as
    // a point on the rim, where alpha must be exactly 0.
    EXPECT_GT(blob.vertices[0].color[3], 0);
    EXPECT_EQ(blob.vertices.back().color[3], 0);
}

// A car seen from behind: the hull is added first, then a cabin on it, a stripe on the
// cabin's roof and, apart, a small light. Drawn smallest first, the parts on the outside come
// before what they cover.
TEST(MeshShapes, PartsGoSmallestFirstEachInOnePiece) {
    MeshData m;
    addBox(m, {0, 1, 0}, {8, 2, 18}, glm::vec4(1, 0, 0, 1));              // hull
    addBox(m, {0, 2.75f, 0}, {6, 1.5f, 7}, glm::vec4(0, 0, 1, 1));        // cabin, on the hull
    addBox(m, {0, 3.6f, 0}, {1, 0.2f, 7}, glm::vec4(1));                  // stripe, on the cabin
    addBox(m, {3, 1.5f, -9.1f}, {1, 0.4f, 0.2f}, glm::vec4(1, 1, 0, 1));  // light
    const MeshData before = m;
    orderPartsSmallestFirst(m);

    ASSERT_EQ(m.indices.size(), before.indices.size());
    // Each triangle's first corner tells its part by colour; the parts follow one another
    // whole, light, stripe, cabin, hull.
    std::vector<glm::vec4> runs;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec4 c = unpackColor(m.vertices[m.indices[t]].color);
        if (runs.empty() || runs.back() != c) runs.push_back(c);
    }
    const std::vector<glm::vec4> expected = {glm::vec4(1, 1, 0, 1), glm::vec4(1),
                                             glm::vec4(0, 0, 1, 1), glm::vec4(1, 0, 0, 1)};
    EXPECT_EQ(runs, expected);
    // The same triangles, each wound as before.
    auto triangles = [](const MeshData& mesh) {
        std::vector<std::array<uint32_t, 3>> out;
        for (size_t t = 0; t < mesh.indices.size(); t += 3)
            out.push_back({mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(triangles(m), triangles(before));
}

// Only a face whose back is to every eye above the floor goes: one looking straight down from
// the floor or under it. Everything else stays, in its order.
TEST(MeshShapes, UndersidesOnOrBelowTheFloorAreLeftOut) {
    const glm::vec4 white(1);
    struct Case {
        const char* what;
        std::function<void(MeshData&)> build;
        size_t trianglesLeft;
    };
    const float s = glm::sin(glm::radians(1.0f)), c = glm::cos(glm::radians(1.0f));
    const Case cases[] = {
        {"a box standing on the floor loses its bottom",
         [&](MeshData& m) { addBox(m, {0, 1, 0}, {2, 2, 2}, white); }, 10},
        {"a box sunk into the floor too",
         [&](MeshData& m) { addBox(m, {0, 0.5f, 0}, {2, 2, 2}, white); }, 10},
        {"a box held above the floor keeps it",
         [&](MeshData& m) { addBox(m, {0, 1.5f, 0}, {2, 2, 2}, white); }, 12},
        {"a face on the floor looking up stays",
         [&](MeshData& m) { addQuad(m, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, white); }, 2},
        {"a face a degree off straight down stays",
         [&](MeshData& m) {
             addQuad(m, {0, 0, 0}, {1, 0, 0}, {1, -s / c, 1}, {0, -s / c, 1}, white);
         },
         2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MeshData m;
        k.build(m);
        const MeshData before = m;
        dropUndersidesBelow(m, 0);
        ASSERT_EQ(m.indices.size(), 3 * k.trianglesLeft);
        EXPECT_EQ(m.vertices.size(), before.vertices.size());
        // The triangles left are the ones before, in their order, less the undersides.
        size_t next = 0;
        for (size_t t = 0; t < before.indices.size() && next < m.indices.size(); t += 3) {
            if (before.indices[t] != m.indices[next]) {
                EXPECT_LT(before.vertices[before.indices[t]].normal.y, -0.9999f) << t / 3;
                continue;
            }
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m.indices[next + i], before.indices[t + i]);
            next += 3;
        }
        EXPECT_EQ(next, m.indices.size());
    }
}

TEST(Vehicles, EveryModelStandsOnItsWheelsInsideALane) {
    for (const VehicleKind kind : {VehicleKind::Vortex, VehicleKind::Brute, VehicleKind::Streak,
                                   VehicleKind::Mudlark, VehicleKind::Orbit, VehicleKind::Hauler}) {
        const VehicleModel v = buildVehicle(kind);
        SCOPED_TRACE(v.name);
        ASSERT_GE(v.wheels.size(), 4u);
        // The bounds start inside out, so the first vertex sets both. Only the body is measured,
        // not the wheels.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Vertex& p : v.body.vertices) {
            lo = glm::min(lo, p.position);
            hi = glm::max(hi, p.position);
        }
        EXPECT_LT(hi.x - lo.x, 14.0f) << "wider than a lane";
        EXPECT_GT(lo.y, 0.0f) << "the body touches the road";
        int steering = 0;
        for (const WheelMount& w : v.wheels) {
            // The road is y = 0, so a wheel of radius 1.5 must have its centre at height 1.5 to
            // touch it.
            EXPECT_NEAR(w.centre.y, w.radius, 1e-4f) << "wheel not on the ground";
            steering += w.steers ? 1 : 0;
        }
        EXPECT_EQ(steering, 2);
    }
}

TEST(Vehicles, TheFiveRaceCarsHaveDifferentShapes) {
    // Distinct silhouettes: no two cars share their size in all three directions.
    std::vector<glm::vec3> extents;
    for (const VehicleKind kind : kRaceCars) {
        const VehicleModel v = buildVehicle(kind);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Vertex& p : v.body.vertices) {
            lo = glm::min(lo, p.position);
            hi = glm::max(hi, p.position);
        }
        // Each car is compared with the earlier ones before its own size is stored; otherwise it
        // would meet itself at distance 0 and fail.
        for (const glm::vec3& e : extents) EXPECT_GT(glm::length(e - (hi - lo)), 0.5f) << v.name;
        extents.push_back(hi - lo);
    }
}

TEST(Vehicles, WheelsRollForwardAndSteerRight) {
    const WheelMount front{{3, 1.5f, 5}, 1.5f, 1.2f, true};
    const WheelMount rear{{3, 1.5f, -5}, 1.5f, 1.2f, false};
    // The top of a wheel rolling forward moves towards +z.
    const glm::vec3 top = glm::vec3(wheelTransform(front, 90, 0) * glm::vec4(0, 1, 0, 1));
    // A quarter turn carries the top of the unit wheel to its front, so z becomes 5 + 1.5 = 6.5.
    EXPECT_NEAR(top.z, front.centre.z + front.radius, 1e-4f);
    // Steering right turns the wheel's forward (+z) towards +x; the rear wheel does not steer.
    const glm::vec3 ahead = glm::vec3(wheelTransform(front, 0, 30) * glm::vec4(0, 0, 1, 0));
    // The vector has w = 0, so the mount's position drops out and only the turn is left.
    EXPECT_GT(ahead.x, 0.0f);
    const glm::vec3 rearAhead = glm::vec3(wheelTransform(rear, 0, 30) * glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(rearAhead.x, 0.0f, 1e-6f);
}

TEST(CameraMatrices, TheWorldLooksAlongPlusZWithPlusXOnTheRight) {
    struct Case {
        const char* name;
        glm::vec3 forward;  // where the camera looks
        glm::vec3 right;    // what should appear on the right of the screen
    };
    // Each right is +y crossed with forward, up to length: facing +x, that gives -z.
    const Case cases[] = {
        {"identity", {0, 0, 1}, {1, 0, 0}},
        {"yawed right", {1, 0, 0}, {0, 0, -1}},
        {"looking back", {0, 0, -1}, {-1, 0, 0}},
        {"pitched down", glm::normalize(glm::vec3(0, -1, 2)), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera cam;
        cam.position = {10, 5, -3};
        cam.rotation = lookRotation(c.forward);
        const glm::mat4 vp = projectionMatrix(cam, 16.0f / 9.0f) * viewMatrix(cam);
        // Keeps clip w beside the divided position. Behind the camera w is negative and the
        // division flips the signs of x and y, so only w can tell front from back.
        auto ndc = [&](glm::vec3 p) {
            const glm::vec4 clip = vp * glm::vec4(p, 1);
            return glm::vec4(glm::vec3(clip) / clip.w, clip.w);
        };
        const glm::vec4 ahead = ndc(cam.position + c.forward * 20.0f);
        EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
        EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
        EXPECT_GT(ahead.w, 0.0f);
        EXPECT_LT(std::abs(ahead.z), 1.0f);
        EXPECT_GT(ndc(cam.position + c.forward * 20.0f + c.right * 3.0f).x, 0.1f);
        const glm::vec3 up = glm::cross(c.forward, c.right);  // +y for a level camera
        EXPECT_GT(ndc(cam.position + c.forward * 20.0f + up * 3.0f).y, 0.1f);
        EXPECT_LT(ndc(cam.position - c.forward * 20.0f).w, 0.0f) << "behind the camera";
    }
}

}  // namespace
}  // namespace qv::render
