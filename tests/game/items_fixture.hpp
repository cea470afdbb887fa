#pragma once
// A bare track for the pickup placers: a straight path whose waypoint i stands at z = 10 i and
// x = 0, so a copy's z names its waypoint and its x is its lane offset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime.hpp"
#include "game/items/PickUpsManager.hpp"
#include "game/items/PickUpsManager2.hpp"
#include "game/items/PickUpsManagerL2.hpp"
#include "game/items/PickUpsManagerL3.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv::test {

struct Dropped {
    int number;  // waypoint number: index + 1
    float dx;
};

template <class Placer>
struct PickupTrackOf {
    static constexpr int kWaypoints = 70;
    static constexpr float kSpacing = 10;

    Runtime rt;
    GameObject* path = nullptr;
    GameObject* templates = nullptr;
    LapCountManager* counter = nullptr;
    Placer* placer = nullptr;

    explicit PickupTrackOf(uint32_t seed = 1, [[maybe_unused]] bool withMine = true)
        : rt(SceneCatalogue{}, seed) {
        path = &rt.createObject("Player", &rt.createObject("Waypoint Manager"));
        for (int i = 0; i < kWaypoints; ++i)
            rt.createObject("Waypoint " + std::to_string(i), path)
                .transform()
                .setLocalPosition({0, 1, kSpacing * static_cast<float>(i)});
        templates = &rt.createObject("Templates");
        templates->transform().setLocalPosition({0, -500, 0});
        counter = &rt.createObject("FinishLine").add<LapCountManager>();
        placer = &rt.createObject("Placer").template add<Placer>();
        placer->PathParent = path;
        placer->LCM = counter;
        placer->FuelPackk = &parked("Fuel", "FuelPickUp");
        placer->HealthPackk = &parked("Health", "HealthPickUp");
        if constexpr (requires { placer->LandMine; })
            if (withMine) placer->LandMine = &parked("Mine", "LandMine");
    }
    GameObject& parked(const char* name, const char* tag) {
        GameObject& o = rt.createObject(name, templates);
        o.tag = tag;
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60.0);
    }
    // The copies on the track with that tag (the parked template left out).
    std::vector<Dropped> dropped(const char* tag) {
        std::vector<Dropped> out;
        for (GameObject* o : rt.findAllWithTag(tag)) {
            const Vec3 p = o->transform().position();
            if (p.y < -100) continue;
            out.push_back({static_cast<int>(std::lround(p.z / kSpacing)) + 1, p.x});
        }
        return out;
    }
    // Every range pair of every lap set to `pairs` (names a placer lacks are ignored).
    void setPairs(const char* kind, const std::vector<std::pair<int, int>>& pairs) {
        for (int lap = 1; lap <= 8; ++lap)
            for (size_t p = 0; p < pairs.size(); ++p) {
                const std::string stem = "Lap" + std::to_string(lap) + "_" + kind + "Point";
                placer->set(stem + std::to_string(2 * p + 1), Value(pairs[p].first));
                placer->set(stem + std::to_string(2 * p + 2), Value(pairs[p].second));
            }
    }
};

constexpr unsigned M = 1, L = 2, R = 4, Sides = L | R, Any = M | L | R;

inline unsigned laneOf(float dx, float side = kSideLane) {
    if (dx == 0) return M;
    if (dx == -side) return L;
    if (dx == side) return R;
    return 0;  // not a lane at all
}

// Packs that must fall in [first, last] (waypoint numbers), `count` of them, lanes in `lanes`.
struct Window {
    int first, last, count;
    unsigned lanes;
};
struct LapSet {
    int lap;
    std::vector<Window> fuel, health;
};

inline void expectInWindows(const std::vector<Dropped>& got, const std::vector<Window>& windows,
                            const std::string& what, float side = kSideLane) {
    std::vector<int> counts(windows.size(), 0);
    for (const Dropped& d : got) {
        size_t w = 0;
        while (w < windows.size() && (d.number < windows[w].first || d.number > windows[w].last))
            ++w;
        ASSERT_LT(w, windows.size()) << what << ": a pack at waypoint " << d.number;
        EXPECT_TRUE(laneOf(d.dx, side) & windows[w].lanes) << what << ": x offset " << d.dx;
        ++counts[w];
    }
    for (size_t w = 0; w < windows.size(); ++w)
        EXPECT_EQ(counts[w], windows[w].count) << what << ", window " << windows[w].first;
}

using PickupTrack = PickupTrackOf<PickUpsManagerL3>;

}  // namespace qv::test
