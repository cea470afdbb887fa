// The cash placers: rows by waypoint number, side rows by the parity of the pattern read as each
// row is laid, one boost or slow-motion pickup in its range and any lane, the revive pickup
// beside or ahead of waypoint 4, layouts keyed on the lap itself, and offsets across the road
// whichever way it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/level_prefab.hpp"
#include "engine/runtime.hpp"
#include "game/items/CashPickUpManager.hpp"
#include "game/items/CashPickUpManager0.hpp"
#include "game/items/CashPickUpManagerL3.hpp"
#include "game/items/PickUpsManagerL3.hpp"

namespace qv::test {
namespace {

struct Item {
    int number;  // waypoint number
    float side;  // offset across the road
    float ahead;
    bool operator<(const Item& o) const {
        return std::tie(number, side, ahead) < std::tie(o.number, o.side, o.ahead);
    }
    bool operator==(const Item& o) const = default;
};

// A straight road of 150 waypoints, 20 apart; `heading` turns the whole road about the
// vertical (0: it runs along +z, so across is world x).
template <class Placer>
struct CashTrack {
    static constexpr float kSpacing = 20;
    Runtime rt;
    GameObject* path = nullptr;
    LapCountManager* counter = nullptr;
    Placer* placer = nullptr;
    Quat turn;

    explicit CashTrack(uint32_t seed = 1, float heading = 0)
        : rt(SceneCatalogue{}, seed), turn(Quat::euler({0, heading, 0})) {
        path = &rt.createObject("Player", &rt.createObject("Waypoint Manager"));
        for (int i = 0; i < 150; ++i) {
            Transform& t = rt.createObject("Waypoint " + std::to_string(i), path).transform();
            t.setLocalPosition(turn * Vec3{0, 1, kSpacing * static_cast<float>(i)});
            t.setLocalRotation(turn);
        }
        GameObject& parked = rt.createObject("Templates");
        parked.transform().setLocalPosition({0, -500, 0});
        counter = &rt.createObject("FinishLine").add<LapCountManager>();
        placer = &rt.createObject("Placer").template add<Placer>();
        placer->PathParent = path;
        placer->LCM = counter;
        const char* tags[] = {"CashPickUp", "BoostPickUp", "MotionPickUp", "RevivePickUp"};
        Handle<GameObject>* slots[] = {&placer->CashPack, &placer->BoostPack,
                                       &placer->SlowMotionPack, &placer->RevivePack};
        for (int k = 0; k < 4; ++k) {
            GameObject& o = rt.createObject(tags[k], &parked);
            o.tag = tags[k];
            *slots[k] = &o;
        }
    }
    void pattern(int p) { rt.store.setInt("CARS_PATTERN", p); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60.0);
    }
    void lap(int l) {
        counter->CurrentLap = l;
        frames(2);
    }
    std::vector<Item> items(const char* tag) {
        std::vector<Item> out;
        const Quat back = turn.inverse();
        for (GameObject* o : rt.findAllWithTag(tag)) {
            const Vec3 p = back * o->transform().position();
            if (p.y < -100) continue;
            const float z = p.z / kSpacing;
            const int index = static_cast<int>(std::lround(z));
            const float ahead = (z - static_cast<float>(index)) * kSpacing;
            out.push_back({index + 1, std::round(p.x * 10) / 10, std::round(ahead * 10) / 10});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::vector<Item> row(int first, int last, int step, float side) {
    std::vector<Item> out;
    for (int n = first; n <= last; n += step) out.push_back({n, side, 0});
    return out;
}

std::vector<Item> join(std::initializer_list<std::vector<Item>> parts) {
    std::vector<Item> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    std::sort(out.begin(), out.end());
    return out;
}

constexpr float S = 14.5f;

// Lap 1 of the eight-lap placer with every kind of pattern: the middle rows always, the side
// row only for a pattern from 1 to 10, on the side its parity names.
TEST(CashRows, SideRowsFollowTheParityOfThePattern) {
    const auto middle = join({row(6, 8, 1, 0), row(91, 97, 2, 0)});
    struct Case {
        int pattern;
        std::vector<Item> cash;
    };
    const Case cases[] = {
        {0, middle},
        {11, middle},
        {-1, middle},
        {3, join({middle, row(35, 41, 2, S)})},
        {7, join({middle, row(35, 41, 2, S)})},
        {2, join({middle, row(35, 41, 2, -S)})},
        {10, join({middle, row(35, 41, 2, -S)})},
    };
    for (const Case& c : cases) {
        CashTrack<CashPickUpManagerL3> track;
        track.pattern(c.pattern);
        track.frames(2);
        EXPECT_EQ(track.items("CashPickUp"), c.cash) << "pattern " << c.pattern;
        // The lap's slow-motion pickup is laid whatever the pattern.
        EXPECT_EQ(track.items("MotionPickUp").size(), 1u) << "pattern " << c.pattern;
    }
}

// The four-lap placer's side rows are not mirror images: each parity gets rows of its own.
TEST(CashRows, TheFourLapLayoutGivesEachParityItsOwnRows) {
    const auto middle1 = join({row(7, 9, 1, 0), row(28, 30, 1, 0), row(68, 70, 1, 0),
                               row(91, 93, 1, 0), row(105, 109, 2, 0)});
    const auto middle2 =
        join({row(17, 20, 1, 0), row(55, 59, 2, 0), row(78, 80, 1, 0), row(102, 104, 1, 0)});
    struct Case {
        int pattern, lap;
        std::vector<Item> cash;
    };
    const Case cases[] = {
        {5, 1, join({middle1, row(38, 48, 2, S)})},
        {4, 1, join({middle1, row(38, 48, 2, -S), row(91, 95, 2, S)})},
        {9, 2, join({middle2, row(38, 40, 1, -S), row(101, 105, 2, -S)})},
        {6, 2, join({middle2, row(38, 40, 1, S), row(85, 89, 2, S)})},
    };
    for (const Case& c : cases) {
        CashTrack<CashPickUpManager0> track;
        track.pattern(c.pattern);
        track.lap(c.lap);
        EXPECT_EQ(track.items("CashPickUp"), c.cash)
            << "pattern " << c.pattern << ", lap " << c.lap;
    }
}

// The pattern is read as each row is laid: a change between laps moves the next lap's rows.
TEST(CashRows, ThePatternIsReadWhenEachRowIsLaid) {
    CashTrack<CashPickUpManager> track;
    track.pattern(1);
    track.frames(2);
    track.pattern(2);
    track.lap(2);
    const auto cash = track.items("CashPickUp");
    const auto has = [&](Item i) { return std::find(cash.begin(), cash.end(), i) != cash.end(); };
    EXPECT_TRUE(has({40, S, 0}));    // lap 1, odd: 38-48 step 2 at +14.5
    EXPECT_TRUE(has({136, -S, 0}));  // lap 1, odd: 136-138 at -14.5
    EXPECT_TRUE(has({39, S, 0}));    // lap 2, even: 38-40 at +14.5
    EXPECT_FALSE(has({39, -S, 0}));
    EXPECT_TRUE(has({127, S, 0}));  // lap 2, even: 127-129 at +14.5
    EXPECT_FALSE(has({127, -S, 0}));
}

// Layouts follow the lap counter by equality, each at most once.
TEST(CashRows, AJumpedLapIsSkippedAndNoLayoutIsLaidTwice) {
    CashTrack<CashPickUpManager> track;
    track.pattern(0);
    track.frames(5);
    const size_t lap1 = track.items("CashPickUp").size();
    EXPECT_EQ(lap1, 15u);
    track.lap(3);  // lap 2 never comes
    track.frames(30);
    const auto cash = track.items("CashPickUp");
    EXPECT_EQ(cash.size(), lap1 + 3 + 3);  // lap 3's middle rows: 2-4 and 78-82 step 2
    EXPECT_TRUE(std::none_of(cash.begin(), cash.end(), [](Item i) { return i.number == 17; }));
    EXPECT_EQ(track.items("BoostPickUp").size(), 1u);
    track.lap(7);  // past the layout's laps: nothing
    EXPECT_EQ(track.items("CashPickUp").size(), cash.size());
}

// The boost or slow-motion pickup lies in its range, in any of the three lanes.
TEST(CashExtras, TheBoostOrSlowMotionPickupLiesInItsRangeInAnyLane) {
    struct Case {
        int lap;
        const char* tag;
        int low, high;
    };
    const Case cases[] = {{1, "MotionPickUp", 21, 25},
                          {3, "BoostPickUp", 10, 11},
                          {6, "MotionPickUp", 25, 25},
                          {7, "BoostPickUp", 121, 128}};
    for (const Case& c : cases) {
        std::set<float> lanes;
        std::set<int> numbers;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            CashTrack<CashPickUpManagerL3> track(seed);
            track.pattern(seed % 10 + 1);
            track.lap(c.lap);
            const auto got = track.items(c.tag);
            ASSERT_EQ(got.size(), 1u) << "lap " << c.lap;
            EXPECT_GE(got[0].number, c.low);
            EXPECT_LE(got[0].number, c.high);
            lanes.insert(got[0].side);
            numbers.insert(got[0].number);
        }
        EXPECT_EQ(lanes, (std::set<float>{-S, 0, S})) << "lap " << c.lap;
        EXPECT_EQ(static_cast<int>(numbers.size()), c.high - c.low + 1) << "lap " << c.lap;
    }
}

// The revive pickup: 14 beside waypoint 4 for the eight- and six-lap placers, 5 ahead of it in
// the middle for the four-lap one; each on its own lap only.
TEST(CashExtras, TheRevivePickupLiesBesideOrAheadOfWaypointFour) {
    CashTrack<CashPickUpManagerL3> l3;
    CashTrack<CashPickUpManager> six;
    CashTrack<CashPickUpManager0> four;
    for (int lap = 1; lap <= 3; ++lap) {
        l3.lap(lap);
        six.lap(lap);
    }
    four.lap(1);
    EXPECT_TRUE(l3.items("RevivePickUp").empty());
    EXPECT_TRUE(six.items("RevivePickUp").empty());
    EXPECT_TRUE(four.items("RevivePickUp").empty());
    l3.lap(4);
    six.lap(4);
    four.lap(2);
    EXPECT_EQ(l3.items("RevivePickUp"), (std::vector<Item>{{4, 14, 0}}));
    EXPECT_EQ(six.items("RevivePickUp"), (std::vector<Item>{{4, 14, 0}}));
    EXPECT_EQ(four.items("RevivePickUp"), (std::vector<Item>{{4, 0, 5}}));
}

// On a road that runs along x, "beside" is along z: the offsets follow the waypoint's own
// sideways axis, for cash and for the lap packs alike.
TEST(CashOffsets, SideOffsetsRunAcrossTheRoadWhicheverWayItHeads) {
    for (const float heading : {0.0f, 90.0f, 215.0f}) {
        CashTrack<CashPickUpManagerL3> track(1, heading);
        track.pattern(1);
        track.frames(2);
        const auto cash = track.items("CashPickUp");
        EXPECT_EQ(std::count_if(cash.begin(), cash.end(), [](Item i) { return i.side == S; }), 4)
            << heading;
        EXPECT_TRUE(std::all_of(cash.begin(), cash.end(), [](Item i) { return i.ahead == 0; }))
            << heading;
    }
    // The lap packs: a mine laid on the right lane of a road heading along +x lies at -z.
    CashTrack<CashPickUpManagerL3> track(1, 90);
    auto& packs = track.rt.createObject("Packs").add<PickUpsManagerL3>();
    packs.PathParent = track.path;
    packs.LandMine = track.placer->CashPack;
    packs.InstantiateMinePackOnRightLane(10);
    const Vec3 wp = track.path->children()[10]->transform().position();
    bool found = false;
    for (GameObject* o : track.rt.findAllWithTag("CashPickUp")) {
        const Vec3 d = o->transform().position() - wp;
        if (std::fabs(d.x) < 1e-3f && std::fabs(d.z + 14.5f) < 1e-3f) found = true;
    }
    EXPECT_TRUE(found);
}

// The level's path faces along the road at every waypoint, so its sideways axis crosses it.
TEST(CashOffsets, TheLevelPathFacesAlongTheRoad) {
    Runtime rt(SceneCatalogue{}, 1);
    Scene scene(rt, "t", 0);
    Circuit c;
    for (int i = 0; i < 40; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 40;
        c.waypoints.push_back({100 * std::cos(a), 0, 60 * std::sin(a)});
    }
    GameObject& path = buildWaypointPath(scene, c);
    const auto& points = path.children();
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 along = c.waypoints[(i + 1) % 40] - c.waypoints[(i + 39) % 40];
        EXPECT_NEAR(dot(points[i]->transform().right(), along.normalized()), 0, 1e-4f) << i;
        EXPECT_GT(dot(points[i]->transform().forward(), along), 0) << i;
    }
}

}  // namespace
}  // namespace qv::test
