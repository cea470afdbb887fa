/*
 * Measures one frame of a runtime filled with colliders on a ring, for 100 to 10000 of them. The
 * Circuit constructor lays the objects out and runs the first frames untimed; each timed iteration
 * then moves the kinematic cars through their transforms and advances the runtime. The physics
 * world's own counters are read once, after the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace qv;

// A circuit whose length grows with the number of colliders, so the density along it stays as
// in a level: nine in ten are pickup triggers on three lanes, one in twenty a road segment,
// one in twenty-five a kinematic car driving round, one in a hundred a loose crate.
struct Circuit {
    Runtime rt;
    float radius;
    // Index k means the same car here and in carAngles, so the two must grow together.
    std::vector<Transform*> cars;
    std::vector<float> carAngles;

    explicit Circuit(int colliders) : radius(static_cast<float>(colliders) * 0.1f) {
        // Pickups take what the other kinds leave, so the total equals `colliders`: 1000 gives 50
        // roads, 40 cars, 10 crates and 900 pickups on a radius of 100. The local `cars` is a
        // count that hides the member vector, which car() fills.
        const int roads = std::max(4, colliders / 20);
        const int cars = std::max(1, colliders / 25);
        const int crates = std::max(1, colliders / 100);
        const int pickups = colliders - roads - cars - crates;
        for (int i = 0; i < roads; ++i) road(i, roads);
        for (int i = 0; i < pickups; ++i) pickup(i, pickups);
        for (int i = 0; i < cars; ++i) car(i, cars);
        for (int i = 0; i < crates; ++i) crate(i, crates);
        for (int i = 0; i < 60; ++i) frame();  // crates land and settle
    }

    // Angle 0 is at +z and grows towards +x; a positive lane lies outside the centre line.
    Vec3 along(float angle, float lane, float height) const {
        const float r = radius + lane;
        return {r * std::sin(angle), height, r * std::cos(angle)};
    }
    static float share(int i, int n) { return 2 * kPi * static_cast<float>(i) / n; }
    // Cycles through -2.5, 0 and 2.5 as i grows.
    static float lane(int i) { return 2.5f * static_cast<float>(i % 3 - 1); }

    void road(int i, int n) {
        GameObject& o = rt.createObject("Road");
        const float a = share(i, n) + kPi / n;
        o.transform().setLocalPosition(along(a, 0, -0.5f));
        o.transform().setLocalRotation(Quat::euler({0, a * kRadToDeg + 90, 0}));
        o.add<BoxCollider>().size = {2 * kPi * radius / n + 0.5f, 1, 9};
    }
    void pickup(int i, int n) {
        GameObject& o = rt.createObject("Pickup");
        o.transform().setLocalPosition(along(share(i, n), lane(i), 0.5f));
        auto& c = o.add<BoxCollider>();
        c.isTrigger = true;
    }
    void car(int i, int n) {
        GameObject& o = rt.createObject("Car");
        o.add<Rigidbody>().isKinematic = true;
        o.add<BoxCollider>().size = {2, 1, 4};
        carAngles.push_back(share(i, n));
        cars.push_back(&o.transform());
        // Reads both vectors at the new index, so it has to follow the two pushes.
        place(cars.size() - 1);
    }
    void crate(int i, int n) {
        GameObject& o = rt.createObject("Crate");
        o.transform().setLocalPosition(along(share(i, n) + 0.01f, lane(i + 1), 2));
        o.add<Rigidbody>();
        o.add<BoxCollider>();
    }
    void place(size_t k) {
        const float a = carAngles[k];
        cars[k]->setLocalPosition(along(a, lane(static_cast<int>(k)), 0.5f));
        cars[k]->setLocalRotation(Quat::euler({0, a * kRadToDeg + 90, 0}));
    }
    void frame() {
        constexpr float kDt = 1.0f / 60, kSpeed = 20;
        for (size_t k = 0; k < cars.size(); ++k) {
            // Arc length over radius gives the angle, so cars keep one speed on any ring size: at
            // radius 100, a frame's 1/3 unit is about 0.0033 rad.
            carAngles[k] += kSpeed * kDt / radius;
            place(k);
        }
        rt.frame(kDt);
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    Circuit circuit(static_cast<int>(state.range(0)));
    for (auto _ : state) circuit.frame();
    const PhysicsWorld& world = PhysicsWorld::of(circuit.rt);
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["pairs"] = static_cast<double>(world.pairCount());
    // An average over the whole run, the 60 settling frames included.
    state.counters["steps/frame"] =
        static_cast<double>(world.stepCount()) / static_cast<double>(circuit.rt.time.frameCount());
}
BENCHMARK(BM_PhysicsFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
