// The driver keeps what its name look-ups found from one decision to the next while the scene
// keeps its shape; a path with namesakes on its way still leads to the active one each time.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/sim/autoplay.hpp"
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"
#include "game/car/PlayerCarAI.hpp"
#include "game/opponents/Opponent_AI.hpp"

namespace qv::test {
namespace {

constexpr double kDt = 1.0 / 60.0;

// The help panel waits for its button: the driver taps it as soon as it reads the panel as
// shown. Two panels share the path "Canvas/Help"; the look-up takes the active one, or the
// first when neither is.
TEST(AutoPlayerLookup, FollowsWhichNamesakeIsActiveWithoutAnyChangeOfShape) {
    struct Case {
        const char* what;
        bool second;  // the panel that comes up is the second namesake, not the only one
    };
    for (const Case c : {Case{"the only panel", false}, Case{"a namesake", true}}) {
        SceneCatalogue catalogue;
        catalogue.add("Empty", [](SceneBuild&) {});
        Runtime rt{std::move(catalogue)};
        rt.start(0);
        rt.createObject("PlayerCar").add<PlayerCarAI>();
        GameObject& canvas = rt.createObject("Canvas");
        GameObject& first = rt.createObject("Help", &canvas);
        GameObject* second = c.second ? &rt.createObject("Help", &canvas) : nullptr;
        first.setActive(false);
        if (second) second->setActive(false);
        rt.frame(kDt);

        AutoPlayer driver(1);
        int frame = 0;
        for (; frame < 40; ++frame) {  // nothing shown: nothing to tap, decision after decision
            driver.beforeFrame(rt, frame);
            rt.frame(kDt);
        }
        EXPECT_EQ(driver.gestures(), 0) << c.what;
        (second ? *second : first).setActive(true);
        driver.beforeFrame(rt, frame);
        EXPECT_EQ(driver.gestures(), 1) << c.what << ": the panel shown is read at once";
    }
}

// A straight road of waypoints ten units apart along +z, the car's carrier on it, and a mine.
// The driver keeps where each item sits on the stretch ahead of the car between decisions:
// after every change its read must be the one a driver that never read the road before makes,
// and say where the item now is.
TEST(AutoPlayerLookup, RoadAheadFollowsEveryChangeOfItemsAndStretch) {
    constexpr float kSpacing = 10, kLane = 14.5f;
    constexpr int kFar = AutoPlayer::Road::kFar;
    SceneCatalogue catalogue;
    catalogue.add("Empty", [](SceneBuild&) {});
    Runtime rt{std::move(catalogue)};
    rt.start(0);
    GameObject& manager = rt.createObject("Waypoint Manager");
    GameObject& path = rt.createObject("Player", &manager);
    std::vector<GameObject*> waypoints;
    for (int i = 0; i < 200; ++i) {
        waypoints.push_back(&rt.createObject("Waypoint", &path));
        waypoints.back()->transform().setPosition({0, 0, kSpacing * static_cast<float>(i)});
    }
    GameObject& follower = rt.createObject("ParentFollower");
    PathMover& mover = follower.add<PathMover>();
    mover.path = Handle<GameObject>(path);
    GameObject& mine = rt.createObject("Mine");
    mine.tag = "LandMine";
    const auto onRoad = [&](int waypoint, float lane) {
        return Vec3{kLane * lane, 0, kSpacing * static_cast<float>(waypoint)};
    };
    rt.frame(kDt);
    mover.moveToWaypoint(10);
    mine.transform().setPosition(onRoad(30, 1));

    struct Step {
        const char* what;
        std::function<void()> change;
        int mine[3];  // lanes -1, 0, 1
        int cash[3];
    };
    GameObject* cash = nullptr;
    const Step steps[] = {
        {"a mine twenty waypoints ahead in the right lane",
         [] {},
         {kFar, kFar, 20},
         {kFar, kFar, kFar}},
        {"the mine moves to the left lane",
         [&] { mine.transform().setPosition(onRoad(30, -1)); },
         {20, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the car moves on five waypoints",
         [&] { mover.moveToWaypoint(15); },
         {15, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the car moves on one waypoint",
         [&] { mover.moveToWaypoint(16); },
         {14, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the mine's waypoint moves under it",
         [&] { waypoints[30]->transform().setPosition(onRoad(30, -1)); },
         {kFar, 14, kFar},
         {kFar, kFar, kFar}},
        {"the waypoint moves back",
         [&] { waypoints[30]->transform().setPosition(onRoad(30, 0)); },
         {14, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the mine is parked below the road",
         [&] {
             mine.transform().setPosition(onRoad(30, 0) + Vec3{0, -200, 0});
         },
         {kFar, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the mine comes back in the middle",
         [&] { mine.transform().setPosition(onRoad(40, 0)); },
         {kFar, 24, kFar},
         {kFar, kFar, kFar}},
        {"the mine is switched off",
         [&] { mine.setActive(false); },
         {kFar, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the mine is switched on",
         [&] { mine.setActive(true); },
         {kFar, 24, kFar},
         {kFar, kFar, kFar}},
        {"cash comes in the right lane",
         [&] {
             cash = &rt.createObject("Cash");
             cash->tag = "CashPickUp";
             cash->transform().setPosition(onRoad(20, 1));
         },
         {kFar, 24, kFar},
         {kFar, kFar, 4}},
        {"the carrier is lifted far above its waypoint: everything is out of reach",
         [&] {
             follower.transform().setPosition(onRoad(16, 0) + Vec3{0, 2000, 0});
         },
         {kFar, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the carrier is set back on its waypoint",
         [&] { mover.moveToWaypoint(16); },
         {kFar, 24, kFar},
         {kFar, kFar, 4}},
        {"the road behind the car is left",
         [&] { mover.moveToWaypoint(50); },
         {kFar, kFar, kFar},
         {kFar, kFar, kFar}},
        {"the carrier is on its way out",
         [&] {
             mover.moveToWaypoint(16);
             rt.destroy(follower);
         },
         {kFar, kFar, kFar},
         {kFar, kFar, kFar}},
        // The carrier is found by its bare name, which a change of the scene's shape counts
        // again: one bearer on its way out leads nowhere, and of two the one staying counts.
        {"something else is made while the carrier goes",
         [&] { rt.createObject("Other"); },
         {kFar, kFar, kFar},
         {kFar, kFar, kFar}},
        {"another carrier comes, at waypoint 20",
         [&] {
             PathMover& next = rt.createObject("ParentFollower").add<PathMover>();
             next.path = Handle<GameObject>(path);
             next.moveToWaypoint(20);
         },
         {kFar, 20, kFar},
         {kFar, kFar, 0}},
        {"a frame takes the old carrier out",
         [&] { rt.frame(kDt); },
         {kFar, 20, kFar},
         {kFar, kFar, 0}},
        {"a namesake of the carrier is made under the waypoint manager",
         [&] { rt.createObject("ParentFollower", &manager); },
         {kFar, 20, kFar},
         {kFar, kFar, 0}},
    };
    AutoPlayer driver(1);
    for (const Step& step : steps) {
        step.change();
        const AutoPlayer::Road kept = driver.roadAhead(rt, false, false);
        const AutoPlayer::Road fresh = AutoPlayer(1).roadAhead(rt, false, false);
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(kept.mine[l], step.mine[l]) << step.what << ", lane " << l - 1;
            EXPECT_EQ(kept.cash[l], step.cash[l]) << step.what << ", lane " << l - 1;
            EXPECT_EQ(kept.mine[l], fresh.mine[l]) << step.what << ", lane " << l - 1;
            EXPECT_EQ(kept.cash[l], fresh.cash[l]) << step.what << ", lane " << l - 1;
        }
    }
}

// The opponents round the player car at the origin, heading along +z, and the lanes they
// hold. The driver keeps each opponent's AI between decisions and reads where a car is only
// when its lanes are not blocked already: after every change its read must be the one a
// driver that never read the traffic before makes.
TEST(AutoPlayerLookup, TrafficFollowsEveryChangeOfTheOpponents) {
    constexpr float kLane = 14;
    constexpr int kLeft = 1, kMiddle = 2, kRight = 4;  // bit lane + 1
    SceneCatalogue catalogue;
    catalogue.add("Empty", [](SceneBuild&) {});
    Runtime rt{std::move(catalogue)};
    rt.start(0);
    rt.frame(kDt);
    GameObject& body = rt.createObject("CarLane", &rt.createObject("PlayerCar"));
    // Made with their AI switched off: the driver only reads it, no frame runs it.
    const auto opponent = [&rt](const char* name, Vec3 at, int lane, bool racing) {
        GameObject& o = rt.createObject(name);
        o.tag = "Opponent";
        o.transform().setPosition(at);
        Opponent_AI& ai = o.add<Opponent_AI>();
        ai.setEnabled(false);
        ai.Once = racing;
        ai.MyLane = lane;
        return &ai;
    };
    Opponent_AI* a = opponent("A", {kLane, 0, 100}, 1, true);
    Opponent_AI* b = opponent("B", {kLane / 2, 0, 300}, 1, false);  // astride middle and right
    Opponent_AI* c = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        int blocked, nearby;
    };
    const Step steps[] = {
        {"A races 100 ahead on the right, B waits", [] {}, kRight, kRight},
        {"B races 300 ahead, astride", [&] { b->Once = true; }, kRight, kMiddle | kRight},
        {"B settles on the right 100 ahead, A drops back to 250 there",
         [&] {
             b->object().transform().setPosition({kLane, 0, 100});
             a->object().transform().setPosition({kLane, 0, 250});
         },
         kRight, kRight},
        {"A moves to the left lane",
         [&] {
             a->object().transform().setPosition({-kLane, 0, 250});
             a->MyLane = -1;
         },
         kRight, kLeft | kRight},
        {"A's AI gives way to a ghost's",
         [&] {
             GameObject& o = a->object();
             rt.destroy(*a);
             a = &o.add<Opponent_AI>();
             a->setEnabled(false);
             a->Once = a->ck = true;
             a->MyLane = -1;
         },
         kRight, kRight},
        {"B is switched off", [&] { b->object().setActive(false); }, 0, 0},
        {"C races in the middle 100 behind",
         [&] {
             c = opponent("C", {0, 0, -100}, 0, true);
         },
         0, kMiddle},
        {"the player car turns round",
         [&] {
             body.transform().setRotation(Quat::euler({0, 180, 0}));
         },
         kMiddle, kMiddle},
        {"C is a ghost", [&] { c->ck = true; }, 0, 0},
    };
    AutoPlayer driver(1);
    for (const Step& step : steps) {
        step.change();
        const AutoPlayer::Traffic kept = driver.traffic(rt);
        const AutoPlayer::Traffic fresh = AutoPlayer(1).traffic(rt);
        EXPECT_EQ(kept.blocked, step.blocked) << step.what;
        EXPECT_EQ(kept.nearby, step.nearby) << step.what;
        EXPECT_EQ(kept.blocked, fresh.blocked) << step.what;
        EXPECT_EQ(kept.nearby, fresh.nearby) << step.what;
    }
}

}  // namespace
}  // namespace qv::test
