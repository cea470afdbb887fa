#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/draw_order.hpp"

namespace qv::render {
namespace {

// Instances named by their mesh number, so an order reads as a list of numbers.
struct Scene {
    std::vector<MeshInstance> instances;
    std::vector<Sphere> bounds;

    enum Layer { Standing, Ground, Underlay };
    void add(uint32_t id, Sphere s, Layer layer = Standing) {
        MeshInstance m;
        m.mesh = MeshId{id};
        m.ground = layer == Ground;
        m.underlay = layer == Underlay;
        instances.push_back(m);
        bounds.push_back(s);
    }
    std::vector<Drawn> items() const {
        std::vector<Drawn> out;
        for (size_t i = 0; i < instances.size(); ++i) out.push_back({&instances[i], bounds[i]});
        return out;
    }
    static std::vector<uint32_t> ids(const std::vector<Drawn>& items) {
        std::vector<uint32_t> out;
        for (const Drawn& d : items) out.push_back(d.instance->mesh.value);
        return out;
    }
};

TEST(DrawOrder, OpaqueGoesByNearestPointWithTheTrackAndTheGroundLast) {
    const glm::vec3 eye(0, 2, 0);
    Scene s;
    s.add(1, {{0, 0, 0}, 2000}, Scene::Underlay);  // the ground, around the eye
    s.add(2, {{0, 0, 60}, 3});                     // a car ahead
    s.add(3, {{0, 0, 400}, 420}, Scene::Ground);   // a long stretch of road under the eye
    s.add(4, {{0, 0, 150}, 10});                   // a shed down the road
    s.add(5, {{0, 0, 8}, 3});                      // the player's car, just ahead
    s.add(6, {{0, 0, 900}, 100}, Scene::Ground);   // the next stretch, far off
    s.add(7, {{0, 0, 12}, 40});                    // a big prop the eye is inside of
    std::vector<Drawn> items = s.items();
    orderOpaque(items, eye);
    // The cars and the shed stand on the road: they go before it, so the road's pixels under
    // them are never shaded; of the stretches, the one under the eye first.
    EXPECT_EQ(Scene::ids(items), (std::vector<uint32_t>{7, 5, 2, 4, 3, 6, 1}));
}

TEST(DrawOrder, AmongMeshesAroundTheEyeTheNearerCentreGoesFirst) {
    const glm::vec3 eye(0);
    Scene s;
    s.add(1, {{0, 0, 300}, 400});
    s.add(2, {{0, 0, -50}, 100});
    std::vector<Drawn> items = s.items();
    orderOpaque(items, eye);
    EXPECT_EQ(Scene::ids(items), (std::vector<uint32_t>{2, 1}));
}

TEST(DrawOrder, BlendedGoesFarthestFirst) {
    const glm::vec3 eye(0);
    Scene s;
    s.add(1, {{0, 0, 10}, 1});
    s.add(2, {{0, 0, 90}, 1});
    s.add(3, {{30, 0, 0}, 1});
    std::vector<Drawn> items = s.items();
    orderBlended(items, eye);
    EXPECT_EQ(Scene::ids(items), (std::vector<uint32_t>{2, 3, 1}));
}

TEST(DrawOrder, WorldSphereFollowsTheMatrixAndItsLargestScale) {
    const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1), {5, 0, 0}), {1, 3, 2});
    const Sphere s = worldSphere(world, {{1, 1, 0}, 2});
    EXPECT_FLOAT_EQ(s.centre.x, 6);
    EXPECT_FLOAT_EQ(s.centre.y, 3);
    EXPECT_FLOAT_EQ(s.radius, 6);
    EXPECT_FLOAT_EQ(nearestDistance(s, {6, 3, 10}), 4);
    EXPECT_FLOAT_EQ(nearestDistance(s, {6, 3, 1}), 0);
}

TEST(DrawOrder, FrustumKeepsWhatReachesIntoView) {
    // GL's eye at the origin looking down -z, 90 degrees, planes at 1 and 100.
    const Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        const char* what;
        Sphere s;
        bool seen;
    } const cases[] = {
        {"ahead", {{0, 0, -50}, 1}, true},
        {"behind", {{0, 0, 20}, 5}, false},
        {"behind but reaching past the eye", {{0, 0, 3}, 5}, true},
        {"beyond the far plane", {{0, 0, -120}, 10}, false},
        {"straddling the far plane", {{0, 0, -105}, 10}, true},
        {"off to the side", {{-80, 0, -30}, 5}, false},
        {"touching the side plane", {{-34, 0, -30}, 5}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.sees(c.s), c.seen) << c.what;
}

}  // namespace
}  // namespace qv::render
