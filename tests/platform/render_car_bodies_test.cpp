// The five race cars as the game uses them: wheels where the models have them, and bodies a
// player can tell apart by their shape, not only their paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/car_bodies.hpp"
#include "platform/render/vehicles.hpp"

namespace qv::render {
namespace {

TEST(CarBodies, TheScenesPutEachCarsWheelsWhereItsModelHasThem) {
    for (int car = 1; car <= 5; ++car) {
        SCOPED_TRACE(car);
        const VehicleModel model = buildVehicle(kRaceCars[car - 1]);
        const CarBody& body = carBody(car);
        ASSERT_EQ(body.wheels.size(), model.wheels.size());
        for (size_t i = 0; i < model.wheels.size(); ++i) {
            const WheelMount& m = model.wheels[i];
            const WheelSpot& s = body.wheels[i];
            EXPECT_FLOAT_EQ(s.centre.x, m.centre.x) << i;
            EXPECT_FLOAT_EQ(s.centre.y, m.centre.y) << i;
            EXPECT_FLOAT_EQ(s.centre.z, m.centre.z) << i;
            EXPECT_FLOAT_EQ(s.radius, m.radius) << i;
            EXPECT_FLOAT_EQ(s.width, m.width) << i;
        }
    }
}

// The roof line and the plan: the highest point and the widest reach of the body in each of
// eight slices from tail to nose, so a copy in another paint shows up as the same shape.
constexpr size_t kSlices = 8;
using Profile = std::array<float, 2 * kSlices>;

Profile profileOf(const MeshData& m) {
    float lo = 1e9f, hi = -1e9f;
    for (const Vertex& v : m.vertices) {
        lo = std::min(lo, v.position.z);
        hi = std::max(hi, v.position.z);
    }
    Profile p{};
    for (const Vertex& v : m.vertices) {
        const auto slice =
            std::min(kSlices - 1, static_cast<size_t>((v.position.z - lo) / (hi - lo) * kSlices));
        p[slice] = std::max(p[slice], v.position.y);
        p[kSlices + slice] = std::max(p[kSlices + slice], std::abs(v.position.x));
    }
    return p;
}

TEST(CarBodies, EveryTwoCarsDifferInShapeNotOnlyInPaint) {
    Profile profiles[5];
    for (int i = 0; i < 5; ++i) profiles[i] = profileOf(buildVehicle(kRaceCars[i]).body);
    for (int a = 0; a < 5; ++a) {
        for (size_t k = kSlices; k < 2 * kSlices; ++k)
            EXPECT_LT(profiles[a][k], 5.5f) << "car " << a + 1 << " fits a 14-unit lane";
        for (int b = a + 1; b < 5; ++b) {
            float most = 0;
            for (size_t k = 0; k < 2 * kSlices; ++k)
                most = std::max(most, std::abs(profiles[a][k] - profiles[b][k]));
            EXPECT_GT(most, 1.0f) << "cars " << a + 1 << " and " << b + 1;
        }
    }
}

}  // namespace
}  // namespace qv::render
