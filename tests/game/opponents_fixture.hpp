/*
 * Builds a small world by hand: a ring of 100 waypoints, a path mover for the player and the
 * record the opponents share. Opponents are added on request as a chain in which a mover runs
 * along the ring, a carrier follows the mover, and the car's body hangs below the carrier. The
 * driver on the body controls the mover, so its decisions come back to the body through the
 * carrier. Tests add an opponent, adjust its fields and then step frames.
 */
#pragma once
// One opponent and the player's path mover on a ring of waypoints, with nothing else.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/box_collider.hpp"
#include "engine/path_mover.hpp"
#include "engine/rigidbody.hpp"
#include "engine/runtime.hpp"
#include "game/car/CubeRotationManager.hpp"
#include "game/car/ObjectFollow.hpp"
#include "game/opponents/AIRecord.hpp"
#include "game/opponents/OppCarHitAnim.hpp"
#include "game/opponents/OpponentCrashManager.hpp"
#include "game/opponents/Opponent_AI.hpp"

namespace qv::test {

// Named apart from the level fixture's constant of the same value, because a test may include both
// headers in one namespace.
constexpr double kStepDt = 1.0 / 60.0;

// The parts of one opponent, laid out as the level prefab lays them out.
struct OpponentParts {
    // All of these point into the runtime that created them and own nothing, so they must not be
    // used after that world is gone.
    GameObject* moverObj = nullptr;
    PathMover* mover = nullptr;
    GameObject* carrier = nullptr;
    GameObject* root = nullptr;
    Opponent_AI* ai = nullptr;
    OpponentCrashManager* ocm = nullptr;
    BoxCollider* box = nullptr;
    Rigidbody* body = nullptr;
    // Tests read this part's active state to tell a racing car from a ghost.
    GameObject* child = nullptr;
    GameObject* mesh = nullptr;
    OppCarHitAnim* hit = nullptr;
};

struct RingWorld {
    static constexpr int kWaypoints = 100;
    static constexpr float kRadius = 500;  // about 31 units between waypoints

    Runtime rt;
    GameObject* path = nullptr;
    PathMover* player = nullptr;
    AIRecord* record = nullptr;

    RingWorld() {
        GameObject& manager = rt.createObject("Waypoint Manager");
        path = &rt.createObject("Player", &manager);
        for (int i = 0; i < kWaypoints; ++i) {
            // Waypoint 0 lies at (0, 0, 500) and waypoint 25 at (500, 0, 0).
            const float a = 2 * 3.14159265f * static_cast<float>(i) / kWaypoints;
            rt.createObject("Waypoint " + std::to_string(i), path)
                .transform()
                .setLocalPosition({kRadius * std::sin(a), 0, kRadius * std::cos(a)});
        }
        GameObject& follower = rt.createObject("ParentFollower");
        player = &follower.add<PathMover>();
        player->path = path;
        GameObject& shared = rt.createObject("Opponents");
        record = &shared.add<AIRecord>();
        // Must equal the number of waypoints created above.
        record->waypointLength = kWaypoints;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kStepDt);
    }

    // An opponent whose mover starts at `at`; it races at once when `at` is its StartingPoint.
    OpponentParts opponent(int at, int startingPoint, float normalSpeed = 0, int number = 1) {
        OpponentParts p;
        // Give a different number to each opponent in one world: it goes into the object names and
        // is how the record tells the cars apart.
        const std::string n = std::to_string(number);
        p.moverObj = &rt.createObject("OpponentMover" + n);
        p.mover = &p.moverObj->add<PathMover>();
        p.mover->path = path;
        p.mover->moveToWaypoint(at);
        p.carrier = &rt.createObject("OpponentCarrier" + n);
        p.carrier->add<ObjectFollow>().target = p.moverObj;
        GameObject& lift = rt.createObject("Lift", p.carrier);
        p.root = &rt.createObject("Opponent", &lift);
        p.root->tag = "Opponent";
        p.box = &p.root->add<BoxCollider>();
        p.body = &p.root->add<Rigidbody>();
        // Physics can't move the body, so it stays on its carrier even with gravity on.
        p.body->constraints = kFreezeAll;
        p.ocm = &p.root->add<OpponentCrashManager>();
        p.ocm->CarMover = p.moverObj;
        p.ocm->CarParentt = p.carrier;
        GameObject& frame = rt.createObject("Frame", p.root);
        p.child = &rt.createObject("Underglow", &frame);
        p.mesh = &rt.createObject("CarMesh", p.root);
        p.mesh->transform().setLocalPosition({0, OppCarHitAnim::kRestHeight, 0});
        p.hit = &p.mesh->add<OppCarHitAnim>();
        p.ai = &p.root->add<Opponent_AI>();
        p.ai->CarScript = p.mover;
        p.ai->StartingPoint = startingPoint;
        p.ai->MyCarMesh = p.mesh;
        p.ai->NormalSpeed = normalSpeed;
        p.ai->OCM = p.ocm;
        p.ai->CarNumber = number;
        p.ai->PlayerCarScript = player;
        p.ai->AI = record;
        p.ai->normalDisapperDistance = 12;
        p.ai->turningDisapperDistance = 20;
        return p;
    }
};

// For tests that need one world; those with a table of cases build a fresh `RingWorld` for each
// case instead.
struct Ring : ::testing::Test, RingWorld {};

}  // namespace qv::test
