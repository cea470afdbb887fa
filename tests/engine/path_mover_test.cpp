#include "engine/path_mover.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using qv::GameObject;
using qv::PathMover;
using qv::Vec3;

// A frame of 1/8 s keeps every distance below an exact binary fraction.
constexpr double kDt = 0.125;

// A 10 x 10 square with a waypoint every 5 units (8 waypoints, 40 units a lap), placed away
// from the origin so that waypoints are read in world space.
const std::vector<Vec3> kSquare = {{0, 0, 0},   {0, 0, 5},  {0, 0, 10}, {5, 0, 10},
                                   {10, 0, 10}, {10, 0, 5}, {10, 0, 0}, {5, 0, 0}};
constexpr Vec3 kTrackOrigin{100, 0, -50};

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Counts the passes of one index during "each frame", as a lap counter would.
class WaypointWatcher : public qv::ComponentOf<WaypointWatcher> {
public:
    static constexpr std::string_view kTypeName = "WaypointWatcher";
    static void describe(qv::SchemaBuilder<WaypointWatcher>&) {}
    qv::Handle<PathMover> mover;
    int watched = 3;
    int seen = 0;
    void onFrame() override {
        if (!mover) return;
        for (const int i : mover->passedThisFrame()) seen += i == watched;
    }
};

// The square track, and a car with its watcher; the one awakened first runs first each frame.
struct TrackScene {
    TrackScene() {
        track = &rt.createObject("Track");
        track->transform().setLocalPosition(kTrackOrigin);
        for (size_t i = 0; i < kSquare.size(); ++i) {
            GameObject& wp = rt.createObject("Waypoint" + std::to_string(i), track);
            wp.transform().setLocalPosition(kSquare[i]);
        }
        rt.awaken(*track);
    }

    PathMover& makeMover(float speed, bool watcherFirst = false) {
        GameObject& watcherObj = rt.createObject("Watcher");
        watcher = &watcherObj.add<WaypointWatcher>();
        GameObject& car = rt.createObject("Car");
        PathMover& m = car.add<PathMover>();
        m.path = track;
        m.speed = speed;
        watcher->mover = &m;
        rt.awaken(watcherFirst ? watcherObj : car);
        rt.awaken(watcherFirst ? car : watcherObj);
        return m;
    }

    // Every index of passedThisFrame(), in order, over `frames` frames.
    std::vector<int> run(PathMover& m, int frames) {
        std::vector<int> all;
        for (int i = 0; i < frames; ++i) {
            rt.frame(kDt);
            all.insert(all.end(), m.passedThisFrame().begin(), m.passedThisFrame().end());
        }
        return all;
    }

    static Vec3 world(int index) { return kTrackOrigin + kSquare[static_cast<size_t>(index)]; }

    qv::Runtime rt;
    GameObject* track = nullptr;
    WaypointWatcher* watcher = nullptr;
};

class PathMoverTest : public ::testing::Test, public TrackScene {};

TEST_F(PathMoverTest, StartsAtWaypointZeroFacingTheNext) {
    PathMover& m = makeMover(8);
    expectNear(m.transform().position(), world(0));
    expectNear(m.transform().forward(), {0, 0, 1});
    EXPECT_EQ(m.currentWaypoint(), 0);
    EXPECT_FLOAT_EQ(m.loop().length(), 40);
}

TEST_F(PathMoverTest, WrapsToZeroAndCountsTheLapAtTheFinishLine) {
    PathMover& m = makeMover(8);  // one unit a frame
    run(m, 39);
    EXPECT_EQ(m.currentWaypoint(), 7);
    EXPECT_EQ(m.lapsCompleted(), 0);
    expectNear(m.transform().position(), world(0) + Vec3{1, 0, 0});

    rt.frame(kDt);
    EXPECT_EQ(m.currentWaypoint(), 0);
    EXPECT_EQ(m.lapsCompleted(), 1);
    EXPECT_EQ(m.passedThisFrame(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(m.distanceAlongLap(), 0);
    EXPECT_EQ(m.get("currentWaypoint"), qv::Value(0));
    EXPECT_EQ(m.get("lapsCompleted"), qv::Value(1));
}

// Whatever the speed, the passes read back as an unbroken run 1, 2, …, 7, 0, 1, … and the watcher
// of one index sees it once a lap, whichever of the two components runs first in the frame.
TEST_F(PathMoverTest, RecordsEveryWaypointPassedInOrderAtAnySpeed) {
    struct Case {
        const char* what;
        float speed;  // units per second; 8 is one unit a frame
        bool watcherFirst;
        int frames;
    };
    const Case cases[] = {
        {"racing speed", 8, false, 100},
        {"ten times racing speed", 80, false, 25},  // two waypoints a frame
        {"ten times, watcher runs first", 80, true, 25},
        {"uneven steps across waypoints", 56, true, 30},  // 7 units a frame
        {"more than a lap a frame", 400, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackScene scene;
        PathMover& m = scene.makeMover(c.speed, c.watcherFirst);
        const std::vector<int> passes = scene.run(m, c.frames);

        const int expected = static_cast<int>(c.speed * kDt * c.frames / 5);
        ASSERT_EQ(static_cast<int>(passes.size()), expected);
        for (size_t i = 0; i < passes.size(); ++i) ASSERT_EQ(passes[i], int(i + 1) % 8) << i;
        EXPECT_EQ(m.lapsCompleted(), expected / 8);
        EXPECT_EQ(m.currentWaypoint(), passes.back());
        // One more frame without moving lets a watcher that runs first read the latest move.
        m.setSpeed(0);
        scene.rt.frame(kDt);
        EXPECT_EQ(scene.watcher->seen, std::count(passes.begin(), passes.end(), 3));
    }
}

TEST_F(PathMoverTest, HoldsStillAtSpeedZeroOrTimeScaleZero) {
    PathMover& stopped = makeMover(0);
    stopped.moveToWaypoint(2);
    EXPECT_TRUE(run(stopped, 20).empty());
    expectNear(stopped.transform().position(), world(2));

    stopped.setSpeed(8);
    rt.time.setTimeScale(0);
    EXPECT_TRUE(run(stopped, 20).empty());
    expectNear(stopped.transform().position(), world(2));
    EXPECT_EQ(stopped.currentWaypoint(), 2);

    rt.time.setTimeScale(1);
    run(stopped, 5);
    EXPECT_EQ(stopped.currentWaypoint(), 3);
}

TEST_F(PathMoverTest, MoveToWaypointTeleportsWithoutRecordingAPass) {
    PathMover& m = makeMover(8);
    run(m, 3);
    m.moveToWaypoint(5);
    EXPECT_EQ(m.currentWaypoint(), 5);
    expectNear(m.transform().position(), world(5));
    expectNear(m.transform().forward(), {0, 0, -1});  // towards waypoint 6
    EXPECT_FLOAT_EQ(m.distanceAlongLap(), 25);

    EXPECT_EQ(run(m, 5), std::vector<int>{6});
    m.call("MoveToWaypoint", qv::Value(0));
    EXPECT_EQ(m.currentWaypoint(), 0);
    EXPECT_EQ(m.lapsCompleted(), 0) << "a teleport to the start is not a lap";

    m.moveToWaypoint(8);
    m.moveToWaypoint(-1);
    EXPECT_EQ(m.currentWaypoint(), 0);
    EXPECT_TRUE(rt.log.contains("no waypoint 8 of 8"));
}

TEST_F(PathMoverTest, AStartWaypointPlacesTheMoverBeforeItsFirstMove) {
    GameObject& car = rt.createObject("Car");
    PathMover& m = car.add<PathMover>();
    m.path = track;
    m.startWaypoint = 4;
    m.speed = 8;
    rt.awaken(car);
    expectNear(car.transform().position(), world(4));
    EXPECT_EQ(run(m, 5), std::vector<int>{5});
}

// A disabled mover does not move, so its last record must not be seen again.
TEST_F(PathMoverTest, StoppingTheMoverClearsItsRecord) {
    PathMover& m = makeMover(40);  // a waypoint every frame
    run(m, 2);
    ASSERT_FALSE(m.passedThisFrame().empty());
    m.setEnabled(false);
    EXPECT_TRUE(m.passedThisFrame().empty());
    const int seen = watcher->seen;
    watcher->watched = m.currentWaypoint();
    run(m, 5);
    EXPECT_EQ(watcher->seen, seen);
}

TEST_F(PathMoverTest, LookAheadTurnsBeforeTheCorner) {
    PathMover& sharp = makeMover(8);
    sharp.lookAhead = 0;
    PathMover& smooth = makeMover(8);
    smooth.lookAhead = 2;
    run(sharp, 9);  // both now one unit before the corner at waypoint 2
    expectNear(sharp.transform().forward(), {0, 0, 1});
    const Vec3 f = smooth.transform().forward();
    EXPECT_GT(f.x, 0.1f);
    EXPECT_GT(f.z, 0.1f);
}

// A mover keeps the turn it made while the direction ahead stays the same to the bit: every
// frame it must still face exactly as a fresh turn towards the point ahead would, on the
// straights, through the corners, held still, and after a waypoint ahead was moved under it.
TEST_F(PathMoverTest, FacesExactlyTheWayAheadEveryFrame) {
    PathMover& m = makeMover(3);
    m.lookAhead = 2.5f;
    auto expectFacing = [&](int frame) {
        const qv::WaypointLoop& loop = m.loop();
        const float d = m.distanceAlongLap();
        const Vec3 ahead = loop.pointAt(d + m.lookAhead) - loop.pointAt(d);
        const qv::Quat want = qv::Quat::lookRotation(ahead).normalized();
        const qv::Quat got = m.transform().rotation();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "frame " << frame;
    };
    for (int i = 0; i < 40; ++i) {
        if (i == 20) m.speed = 0;
        if (i == 25) {
            track->children()[static_cast<size_t>(m.currentWaypoint() + 1)]
                ->transform()
                .setLocalPosition({-3, 0, 7});
            m.refreshPath();
        }
        if (i == 30) m.speed = 3;
        rt.frame(kDt);
        expectFacing(i);
    }
}

TEST_F(PathMoverTest, FindsTheNearestWaypointAndTheDistanceAlongTheLap) {
    PathMover& m = makeMover(0);
    struct Case {
        Vec3 point;  // relative to the track
        int nearest;
        float along;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0},   {{-3, 0, 6}, 1, 6},     {{10.5f, 0, 9}, 4, 21},
        {{5, 0, -2}, 7, 35}, {{1, 0, -0.5f}, 0, 39}, {{3, 0, 4}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.z);
        EXPECT_EQ(m.nearestWaypoint(kTrackOrigin + c.point), c.nearest);
        EXPECT_NEAR(m.distanceAlongLap(kTrackOrigin + c.point), c.along, 1e-4f);
    }
}

TEST(WaypointLoop, PointsAndDirectionsWrapRoundTheLap) {
    const qv::WaypointLoop c(kSquare);
    expectNear(c.pointAt(42.5f), {0, 0, 2.5f});
    expectNear(c.pointAt(-2.5f), {2.5f, 0, 0});
    expectNear(c.directionAt(12), {1, 0, 0});
    EXPECT_EQ(c.segmentAt(40), 0);
    EXPECT_EQ(c.segmentAt(39.9f), 7);
    EXPECT_EQ(qv::WaypointLoop().nearestWaypoint({}), -1);
    expectNear(qv::WaypointLoop().pointAt(3), {});
}

// A distance already on the lap is returned without the division: it must come out as the
// remainder's formula gives it, the last float below the lap's end and zeros of either sign
// included, on a lap of any length.
TEST(WaypointLoop, WrappingIsBitForBitTheRemaindersFormula) {
    for (const float side : {10.0f, 0.37f, 3e5f}) {
        const qv::WaypointLoop loop({{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}});
        const float length = loop.length();
        std::vector<float> distances = {0,      -0.0f,  std::nextafter(length, 0.0f),
                                        length, -1e-9f, std::nextafter(length, INFINITY),
                                        -length / 3, 5 * length, length / 7};
        for (int i = 1; i < 300; ++i)
            distances.push_back(std::nextafter(length, 0.0f) * (1 - static_cast<float>(i) * 1e-7f));
        for (const float d : distances) {
            const float full = d - std::floor(d / length) * length;
            const float want = full >= length ? 0.0f : full, got = loop.wrap(d);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << d << " on " << length;
        }
    }
}

// A mover names the segment it is on to find its points sooner: whatever segment it names, the
// point is the one found without it, bit for bit, at the waypoints themselves, on waypoints
// that coincide and at the ends of the lap.
TEST(WaypointLoop, APointFoundFromANamedSegmentIsThePointFoundWithoutIt) {
    const std::vector<Vec3> uneven = {{0.3f, 0, 0.1f}, {1.7f, 0, 5.3f}, {1.7f, 0, 5.3f},
                                      {6.1f, 0, 7.9f}, {9.3f, 0, 2.2f}, {9.3f, 0, 2.2f},
                                      {4.4f, 0, -1.3f}};
    for (const auto& points : {kSquare, uneven}) {
        const qv::WaypointLoop loop(points);
        std::vector<float> distances = {
            0.1f,          7.5f,          19.9f,
            -0.0f,         -2.5f,         42.5f,
            1e6f,          loop.length(), std::nextafter(loop.length(), 0.0f),
            -loop.length()};
        for (int i = 0; i < loop.size(); ++i) {
            distances.push_back(loop.distanceAt(i));
            distances.push_back(std::nextafter(loop.distanceAt(i), 0.0f));
        }
        for (const float d : distances) {
            const Vec3 want = loop.pointAt(d);
            for (int near = -1; near <= loop.size() + 1; ++near) {
                SCOPED_TRACE(std::to_string(d) + " from segment " + std::to_string(near));
                const Vec3 got = loop.pointAt(d, near);
                EXPECT_EQ(got, want);
                EXPECT_EQ(std::signbit(got.x), std::signbit(want.x));
            }
        }
    }
}

}  // namespace
