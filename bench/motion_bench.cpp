/*
 * Times two kinds of per-frame motion: cars following a waypoint path, and car bodies swapping
 * lanes through cross-faded clips. Each benchmark builds its objects in a fresh runtime before the
 * timed loop, so scene building stays out of the time, and each iteration then advances one frame
 * of 1/60 s. Items processed are frames times cars, which makes runs with different car counts
 * comparable per car.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"

namespace {

constexpr double kDt = 1.0 / 60;

// A round track with as many waypoints as a long circuit.
qv::GameObject& makeTrack(qv::Runtime& rt, int waypoints = 280) {
    qv::GameObject& track = rt.createObject("Track");
    const float radius = 400;
    for (int i = 0; i < waypoints; ++i) {
        // Index 0 lies at +z and the order runs towards +x: waypoint 70 of 280 has a = pi/2 and
        // stands at (400, 0, 0).
        const float a = 2 * qv::kPi * static_cast<float>(i) / static_cast<float>(waypoints);
        rt.createObject("W" + std::to_string(i), &track)
            .transform()
            .setLocalPosition({radius * std::sin(a), 0, radius * std::cos(a)});
    }
    rt.awaken(track);
    return track;
}

// Per-frame cost of N cars racing round the track, at racing speed and at ten times it.
void BM_PathMovers(benchmark::State& state) {
    qv::Runtime rt;
    qv::GameObject& track = makeTrack(rt);
    for (int i = 0; i < state.range(0); ++i) {
        qv::GameObject& car = rt.createObject("Car" + std::to_string(i));
        qv::PathMover& m = car.add<qv::PathMover>();
        m.path = &track;
        m.speed = static_cast<float>(150 * state.range(1));
        // 280 repeats makeTrack's default count; change the two together, or a start index may
        // point past the last waypoint.
        m.startWaypoint = i % 280;
        rt.awaken(car);
    }
    for (auto _ : state) rt.frame(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PathMovers)->ArgsProduct({{1, 16, 128}, {1, 10}});

qv::AnimationClip laneChange(const char* name, float from, float to) {
    qv::AnimationClip c;
    c.name = name;
    c.position("Body", {{0, {from, 0, 0}}, {0.5f, {to, 0.2f, 0}}, {1, {to, 0, 0}}});
    c.rotation("Body", {{0, {0, 0, 0}}, {0.5f, {0, 8, 0}}, {1, {0, 0, 0}}});
    return c;
}

// Per-frame cost of N car bodies changing lanes back and forth with a cross-fade each time.
void BM_LaneChangeClips(benchmark::State& state) {
    qv::Runtime rt;
    std::vector<qv::Animation*> players;
    for (int i = 0; i < state.range(0); ++i) {
        qv::GameObject& car = rt.createObject("Car" + std::to_string(i));
        rt.createObject("Body", &car);
        qv::Animation& a = car.add<qv::Animation>();
        a.playAutomatically = false;
        a.addClip(laneChange("Right", 0, 3));
        a.addClip(laneChange("Left", 3, 0));
        a.setSpeed("Right", 1.75f);
        a.setSpeed("Left", 1.75f);
        rt.awaken(car);
        players.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        // A clip of 1 s at speed 1.75 lasts about 34 frames, so a swap every 20 frames comes while
        // one is still running, and the 0.2 s fade (12 frames) is over before the next swap.
        if (frame++ % 20 == 0)
            for (qv::Animation* a : players)
                a->crossFade(a->isPlaying("Right") ? "Left" : "Right", 0.2f);
        rt.frame(kDt);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LaneChangeClips)->Arg(1)->Arg(16)->Arg(128);

}  // namespace
