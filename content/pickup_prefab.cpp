/*
 * Prepares the fuel packs, health packs and mines of a level. buildPickupTemplates makes one
 * parked object of each kind, and buildLapPickups gives these to a PickUpsManagerL3 together with
 * waypoint ranges for each lap and the mine settings. The ranges are worked out as shares of the
 * circuit, so they scale with its length.
 */
#include "content/pickup_prefab.hpp"

#include <string>

#include "engine/box_collider.hpp"
#include "engine/path_mover.hpp"
#include "engine/render.hpp"
#include "game/car/PlayerFuelManager.hpp"
#include "game/items/PickUpsManagerL3.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

namespace {

// Out of reach of every car and of the camera's view.
constexpr float kParkedDepth = -500;

// Only the body is scaled, so the trigger on the root keeps plain units: a pack 4 wide gets a
// catch box 6 wide.
GameObject& pickup(Scene& s, GameObject& holder, const std::string& name, const char* tag,
                   MeshKind mesh, Vec3 size, Color color) {
    GameObject& root = s.create(name, &holder);
    root.tag = tag;
    auto& trigger = root.add<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {size.x + 2, 6, size.z + 2};  // a little wider than it looks: a fair catch
    trigger.center = {0, 3, 0};
    GameObject& body = s.create("Body", &root);
    // Half the height plus 0.5 lifts the centre: 3 for the fuel pack, 1 for the flat mine.
    body.transform().setLocalPosition({0, size.y / 2 + 0.5f, 0});
    body.transform().setLocalScale(size);
    auto& paint = body.add<MeshRenderer>();
    paint.mesh = mesh;
    paint.color = color;
    paint.material = "glow";
    return root;
}

// Range pairs as shares of the lap: packs never fall among the first waypoints, where the
// start-up sequence runs, nor so late that a run spills over the finish line.
struct Share {
    float from;
    float to;
};
// Fuel and health ranges alternate round the lap without overlapping.
constexpr Share kFuelShares[] = {{0.18f, 0.24f}, {0.46f, 0.52f}, {0.72f, 0.78f}};
constexpr Share kHealthShares[] = {{0.32f, 0.38f}, {0.60f, 0.66f}, {0.86f, 0.90f}};
constexpr float kLapDrift = 0.015f;  // each lap's packs sit a little further on

// Cuts off the fraction and counts from 1: a share of 0.18 on 110 waypoints is 19.8, giving 20.
int waypointNumber(int waypoints, float share) {
    return static_cast<int>(share * static_cast<float>(waypoints)) + 1;
}

// Each pair fills two numbered fields, start then end: on lap 2 the second fuel pair sets
// "Lap2_FuelPoint3" and "Lap2_FuelPoint4". `points` may be at most 6, as the share tables hold
// three pairs.
void setPairs(PickUpsManagerL3& placer, const char* kind, const Share* shares, int lap, int points,
              int waypoints) {
    // Lap 1 has no shift; lap 3 moves its ranges on by 0.03 of the circuit.
    const float drift = kLapDrift * static_cast<float>(lap - 1);
    for (int pair = 0; pair < points / 2; ++pair) {
        const std::string stem = "Lap" + std::to_string(lap) + "_" + kind + "Point";
        const Share share = shares[pair];
        placer.set(stem + std::to_string(pair * 2 + 1),
                   Value(waypointNumber(waypoints, share.from + drift)));
        placer.set(stem + std::to_string(pair * 2 + 2),
                   Value(waypointNumber(waypoints, share.to + drift)));
    }
}

}  // namespace

GameObject& buildPickupTemplates(Scene& scene) {
    GameObject& holder = scene.create("PickUpTemplates");
    holder.transform().setLocalPosition({0, kParkedDepth, 0});
    pickup(scene, holder, "FuelPack", "FuelPickUp", MeshKind::Cylinder, {4, 5, 4},
           {1, 0.45f, 0.1f, 1});
    pickup(scene, holder, "HealthPack", "HealthPickUp", MeshKind::Box, {4.5f, 4.5f, 4.5f},
           {0.2f, 0.9f, 0.35f, 1});
    pickup(scene, holder, "LandMine", "LandMine", MeshKind::Cylinder, {5, 1, 5},
           {0.85f, 0.1f, 0.1f, 1});
    return holder;
}

void buildLapPickups(Scene& scene, const LevelData& level) {
    GameObject& holder = buildPickupTemplates(scene);
    auto& placer = scene.create("LapPickUps").add<PickUpsManagerL3>();
    placer.PathParent = scene.findPath("Waypoint Manager/Player");
    if (GameObject* follower = scene.findRoot("ParentFollower"))
        placer.PlayerPath = follower->get<PathMover>();
    if (GameObject* line = scene.findRoot("FinishLine")) placer.LCM = line->get<LapCountManager>();
    // The names must match those given to the templates above.
    placer.FuelPackk = holder.child("FuelPack");
    placer.HealthPackk = holder.child("HealthPack");
    placer.LandMine = holder.child("LandMine");
    const int waypoints = static_cast<int>(level.circuit.waypoints.size());
    for (int lap = 1; lap <= 8; ++lap) {
        // Lap 1 has two fuel ranges instead of three, leaving out the one at 0.72 to 0.78.
        setPairs(placer, "Fuel", kFuelShares, lap, lap == 1 ? 4 : 6, waypoints);
        setPairs(placer, "Health", kHealthShares, lap, 6, waypoints);
    }
    const MineData& mines = level.mines;
    // One slot per mine, filled with -1, which is no waypoint's number.
    placer.minesLocation.assign(static_cast<size_t>(mines.count), -1);
    placer.minDis = mines.minGap;
    placer.maxDis = mines.maxGap;
    placer.val = mines.start;
    placer.DoubleLane = mines.doubleLane;
    // The tank the packs refill burns at this level's rate.
    if (GameObject* bar = scene.findPath("Canvas/PlayScreen/FuelBar"))
        if (auto* tank = bar->get<PlayerFuelManager>()) tank->FuelConsumtionSpeed = level.fuelBurn;
}

}  // namespace qv
