// The lap pickup placer: each lap's packs land inside their range pairs and lanes, a waypoint
// number n is the path's child n - 1, sets follow the lap counter by equality, and the mine
// trail never closes a waypoint.
#include <algorithm>
#include <map>
#include <set>

#include "items_fixture.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

// Fuel pairs (5,7) (25,27) (45,47) and health pairs (12,13) (32,33) (52,53): a run of five
// reaches four waypoints further, a falling one four back.
const LapSet kWideSets[] = {
    {1, {{5, 12, 4, M}, {25, 32, 4, M}}, {{12, 13, 1, Any}, {32, 33, 1, M}}},
    {2,
     {{5, 7, 1, Sides}, {25, 31, 5, M}, {45, 51, 5, M}},
     {{12, 13, 1, Any}, {32, 33, 1, Any}, {52, 53, 1, M}}},
    {3,
     {{5, 11, 5, M}, {25, 27, 1, Any}, {45, 51, 5, M}},
     {{12, 13, 1, M}, {32, 33, 1, M}, {52, 53, 1, M}}},
    {4,
     {{5, 11, 5, M}, {25, 31, 5, M}, {45, 51, 5, M}},
     {{12, 13, 1, M}, {32, 33, 1, Any}, {52, 53, 1, M}}},
    {5,
     {{5, 11, 5, M}, {25, 27, 1, Any}, {45, 51, 5, M}},
     {{12, 13, 1, M}, {32, 33, 1, M}, {52, 53, 1, M}}},
    {6,
     {{5, 11, 5, M}, {25, 31, 5, M}, {41, 47, 5, M}},
     {{12, 13, 1, M}, {32, 33, 1, Any}, {52, 53, 1, Any}}},
    {7,
     {{5, 11, 5, M}, {25, 31, 5, M}, {45, 51, 5, M}},
     {{12, 13, 1, M}, {32, 33, 1, Sides}, {52, 53, 1, Any}}},
    {8,
     {{5, 7, 1, Sides}, {25, 31, 5, M}, {45, 48, 6, Any}},
     {{12, 13, 1, M}, {32, 33, 1, M}, {52, 53, 1, R}}},
};

TEST(LapPickups, EveryLapsPacksStayInTheirRangePairsAndLanes) {
    for (const LapSet& set : kWideSets)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            PickupTrack t(seed);
            // Every lap gets the same pairs, so the rows of kWideSets differ only in how many
            // packs a lap lays, in which lanes and in which direction a run goes.
            t.setPairs("Fuel", {{5, 7}, {25, 27}, {45, 47}});
            t.setPairs("Health", {{12, 13}, {32, 33}, {52, 53}});
            // The lap is set before the first frame. Otherwise lap 1's set would be laid as well
            // and its packs would be counted against this lap's windows.
            t.counter->CurrentLap = set.lap;
            t.frames(1);
            const std::string what = "lap " + std::to_string(set.lap);
            expectInWindows(t.dropped("FuelPickUp"), set.fuel, what + " fuel");
            expectInWindows(t.dropped("HealthPickUp"), set.health, what + " health");
        }
}

// Each seed gives one draw from 20-23 and one lane. Sixty fixed seeds are enough for even draws to
// show all four numbers and all three lanes, and the outcome repeats from run to run.
TEST(LapPickups, DrawsReachBothEndsOfARangePairAndEveryAllowedLane) {
    std::set<int> numbers;
    std::set<float> offsets;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        PickupTrack t(seed);
        t.placer->InstantiateHealthPack(20, 23);
        // Equal ends pin this pack to waypoint 40, so its number tells it apart from the direct
        // draw above and only its lane varies.
        t.placer->Lap1_HealthPoint1 = 40;
        t.placer->Lap1_HealthPoint2 = 40;
        t.frames(1);  // lap 1: its first health pack is 3-way
        // Packs at 40 give their lane, the others their number. The two inserts return different
        // types, so the ", 0" makes both branches of the conditional an int.
        for (const Dropped& d : t.dropped("HealthPickUp"))
            (d.number == 40 ? offsets.insert(d.dx), 0 : (numbers.insert(d.number), 0));
    }
    EXPECT_EQ(numbers, (std::set<int>{20, 21, 22, 23}));
    EXPECT_EQ(offsets, (std::set<float>{-kSideLane, 0, kSideLane}));
}

// The placer's methods are called directly and no frame runs, so lap 1's own set adds nothing to
// the counts.
TEST(LapPickups, AWaypointNumberIsTheChildBeforeItAndOutsideThePathNothingIsPlaced) {
    using Op = void (PickUpsManagerL3::*)(int, int);
    const struct {
        Op op;
        const char* tag;
        float dx;
    } kOps[] = {{&PickUpsManagerL3::InstantiateFuelPack, "FuelPickUp", 0},
                {&PickUpsManagerL3::InstantiateFuelPackOnRightLane, "FuelPickUp", 14.5f},
                {&PickUpsManagerL3::InstantiateFuelPackOnLeftLane, "FuelPickUp", -14.5f},
                {&PickUpsManagerL3::InstantiateHealthPack, "HealthPickUp", 0},
                {&PickUpsManagerL3::InstantiateHealthPackOnRightLane, "HealthPickUp", 14.5f},
                {&PickUpsManagerL3::InstantiateHealthPackOnLeftLane, "HealthPickUp", -14.5f}};
    for (const auto& c : kOps) {
        PickupTrack t;
        // Passing the same number as both ends leaves nothing to chance: 1 must give child 0 and
        // 70 must give child 69, the last one.
        for (const int n : {1, 17, PickupTrack::kWaypoints}) (t.placer->*c.op)(n, n);
        // These would be children -1, -4, 70 and 999, all off the path. Each call must return
        // without placing a copy, which keeps the count at three.
        for (const int n : {0, -3, PickupTrack::kWaypoints + 1, 1000}) (t.placer->*c.op)(n, n);
        const auto got = t.dropped(c.tag);
        ASSERT_EQ(got.size(), 3u) << c.tag << " " << c.dx;
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i].dx, c.dx);
        EXPECT_EQ(got[0].number, 1);
        EXPECT_EQ(got[1].number, 17);
        EXPECT_EQ(got[2].number, PickupTrack::kWaypoints);
        // The tag search also returns the parked template, but that was created before the copies,
        // so the last entry is the copy at waypoint 70.
        const GameObject* copy = t.rt.findAllWithTag(c.tag).back();
        EXPECT_EQ(copy->transform().position().y, 1);  // only x moves off the waypoint
        EXPECT_EQ(copy->transform().rotation(), Quat{});
    }
}

TEST(LapPickups, SetsFollowTheCounterByEqualityAndNeverTwice) {
    PickupTrack t;
    t.setPairs("Fuel", {{5, 5}, {25, 25}, {45, 45}});
    t.setPairs("Health", {{12, 12}, {32, 32}, {52, 52}});
    t.frames(1);  // the counter starts at lap 1
    // Lap 1 lays two runs of four. With starts no higher than 45 on a path of 70 waypoints no run
    // is cut short, so the counts are exact.
    EXPECT_EQ(t.dropped("FuelPickUp").size(), 8u);
    t.frames(5);
    EXPECT_EQ(t.dropped("FuelPickUp").size(), 8u);
    t.counter->CurrentLap = 3;  // lap 2 jumped over: its set is lost for good
    t.frames(3);
    // Lap 3 lays a run of five, a single pack and another run of five.
    EXPECT_EQ(t.dropped("FuelPickUp").size(), 8u + 11u);  // and packs left behind stay
    t.counter->CurrentLap = 9;                            // beyond the placer's laps
    t.frames(3);
    EXPECT_EQ(t.dropped("FuelPickUp").size(), 19u);
    // The counter goes down from 9 to 8 here, so a set depends on the lap's value and not on the
    // lap rising. Lap 8 lays 1 + 5 + 6 = 12 fuel packs.
    t.counter->CurrentLap = 8;  // past a three-lap level's finish, lap 8's set still comes
    t.frames(1);
    EXPECT_EQ(t.dropped("FuelPickUp").size(), 19u + 12u);
}

// Lanes mined per waypoint number, one bit per lane.
std::map<int, unsigned> minedLanes(PickupTrack& t, int& mines) {
    // Looking up a new number creates an entry of 0, so the first mine at a waypoint never counts
    // as a clash.
    std::map<int, unsigned> lanes;
    // Reset on each call, so a caller can pass the same variable again and get a fresh count.
    mines = 0;
    for (const Dropped& d : t.dropped("LandMine")) {
        EXPECT_FALSE(lanes[d.number] & laneOf(d.dx)) << "two mines in one lane at " << d.number;
        lanes[d.number] |= laneOf(d.dx);
        ++mines;
    }
    return lanes;
}

TEST(LapPickups, MinesNeverCloseEveryLaneOfAWaypointEvenWhenGapsAreZero) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        PickupTrack t(seed);
        // One entry per step. Thirty steps of at most 2 from index 3 end no further than 63, so
        // every index stays on the 70-waypoint path.
        t.placer->minesLocation.assign(30, -1);
        t.placer->minDis = 0;  // steps often land on the waypoint before
        t.placer->maxDis = 2;
        t.placer->val = 3;
        t.placer->DoubleLane = true;
        t.frames(1);
        int mines = 0;
        for (const auto& [number, lanes] : minedLanes(t, mines))
            EXPECT_NE(lanes, Any) << "seed " << seed << ", waypoint " << number;
        // Steps that share a waypoint may find its lanes used up, so fewer mines than steps is
        // allowed. The floor of 10 keeps the lane check from passing on an almost empty track.
        EXPECT_GE(mines, 30 / 3);
        // A step of 0 repeats the index before it, so entries may be equal but must not fall.
        for (size_t i = 1; i < t.placer->minesLocation.size(); ++i)
            EXPECT_GE(t.placer->minesLocation[i], t.placer->minesLocation[i - 1]);
    }
}

TEST(LapPickups, WithoutDoubleLaneEachStepLaysOneMineAtTheRunningIndex) {
    PickupTrack t;
    t.placer->minesLocation.assign(6, -1);
    t.placer->minDis = 4;
    t.placer->maxDis = 4;
    t.placer->val = 2;
    t.frames(1);
    // Equal distances fix the gap at 4, and it is added before the index is stored: 2 + 4 = 6
    // comes first, and 2 itself is never mined.
    EXPECT_EQ(t.placer->minesLocation, (std::vector<int>{6, 10, 14, 18, 22, 26}));
    int mines = 0;
    const auto lanes = minedLanes(t, mines);
    EXPECT_EQ(mines, 6);
    // A mine takes the index itself, not a waypoint number: index 6 is waypoint number 7.
    EXPECT_EQ(lanes.begin()->first, 7);
    t.frames(10);  // laid once only
    minedLanes(t, mines);
    EXPECT_EQ(mines, 6);
}

TEST(LapPickups, MinesStopAtTheLimitAndLaterEntriesKeepTheirValues) {
    PickupTrack t;
    t.placer->minesLocation.assign(5, -1);
    t.placer->minDis = 100;
    t.placer->maxDis = 100;
    t.placer->val = 30;
    t.frames(1);
    // From 30 the steps reach 130, 230 and 330. The third ends the laying before it is stored, so
    // the -1 marks the entries that were never written.
    EXPECT_EQ(t.placer->minesLocation, (std::vector<int>{130, 230, -1, -1, -1}));
    EXPECT_EQ(t.placer->val, 330);               // the step that stopped still counted
    EXPECT_TRUE(t.dropped("LandMine").empty());  // beyond this short path: nothing laid
}

TEST(LapPickups, WithoutAMineTemplateNoMinesAndThePacksStillCome) {
    // The second argument leaves LandMine unset, while the distances below would otherwise allow
    // five mines.
    PickupTrack t(1, false);
    t.placer->minesLocation.assign(5, -1);
    t.placer->minDis = t.placer->maxDis = 3;
    t.setPairs("Fuel", {{5, 5}, {25, 25}, {45, 45}});
    t.frames(1);
    // The locations must stay untouched too: without a template the steps are not even recorded.
    EXPECT_EQ(t.placer->minesLocation, (std::vector<int>(5, -1)));
    EXPECT_EQ(t.dropped("FuelPickUp").size(), 8u);
}

TEST(LapPickups, ALevelSceneLaysLapOnesPacksOnItsTrackAtOnce) {
    LevelRun run("level1");
    GameObject* placerObj = run.rt.find("LapPickUps");
    ASSERT_NE(placerObj, nullptr);
    const auto* placer = placerObj->get<PickUpsManagerL3>();
    ASSERT_NE(placer, nullptr);
    // The placer must be wired to this level's own path and lap counter, since its waypoint
    // numbers and its choice of set come from them.
    EXPECT_EQ(placer->PathParent.get(), run.rt.find("Waypoint Manager/Player"));
    EXPECT_EQ(placer->LCM.get(), &run.laps());
    const GameObject* path = placer->PathParent.get();
    int onTrack = 0;
    for (GameObject* o : run.rt.findAllWithTag("FuelPickUp")) {
        const Vec3 at = o->transform().position();
        if (at.y < -100) continue;
        const auto& points = path->children();
        // Only height and z are compared, and exactly, so a pack must take both over from a
        // waypoint unchanged.
        const bool onAWaypoint = std::any_of(points.begin(), points.end(), [&](GameObject* w) {
            const Vec3 p = w->transform().position();
            return p.y == at.y && p.z == at.z;
        });
        EXPECT_TRUE(onAWaypoint);
        ++onTrack;
    }
    // Eight is lap 1's two runs of four, so a set from another lap laid early would show here.
    EXPECT_EQ(onTrack, 8);
    EXPECT_EQ(run.rt.findAllWithTag("HealthPickUp").size(), 3u);  // two and the template
}

}  // namespace
}  // namespace qv::test
