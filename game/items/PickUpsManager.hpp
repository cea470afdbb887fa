/*
 * Holds the settings and state of a placer driven by its lap counter: once a frame the current lap
 * is checked against a flag per lap, and a lap not yet served has its Place method run. The scene
 * supplies the path, the templates and the waypoint bounds, while the flags and the random stream
 * stay private to the object.
 */
#pragma once
// The four-lap pickup placer: runs of four fuel packs, each run in one lane drawn for it, and
// a health pack or two a lap.
#include "engine/runtime.hpp"
#include "game/items/PickupDrop.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

// A forward declaration is enough for the handle; the .cpp includes the full type before it
// registers the field.
class PathMover;

class PickUpsManager : public ComponentOf<PickUpsManager> {
public:
    static constexpr std::string_view kTypeName = "PickUpsManager";
    static void describe(SchemaBuilder<PickUpsManager>& b);

    Handle<GameObject> PathParent;
    Handle<PathMover> PlayerPath;  // kept for the scene's sake; placement never reads it
    Handle<LapCountManager> LCM;
    Handle<GameObject> FuelPackk;
    Handle<GameObject> HealthPackk;
    // Points 1 and 2 are the low and high bound of one drop, points 3 and 4 those of another; the
    // same pairing holds for the health points and the later laps.
    int Lap1_FuelPoint1 = 1000, Lap1_FuelPoint2 = 1000, Lap1_FuelPoint3 = 1000,
        Lap1_FuelPoint4 = 1000;
    int Lap1_HealthPoint1 = 1000, Lap1_HealthPoint2 = 1000, Lap1_HealthPoint3 = 1000,
        Lap1_HealthPoint4 = 1000;
    int Lap2_FuelPoint1 = 1000, Lap2_FuelPoint2 = 1000, Lap2_FuelPoint3 = 1000,
        Lap2_FuelPoint4 = 1000;
    int Lap2_HealthPoint1 = 1000, Lap2_HealthPoint2 = 1000, Lap2_HealthPoint3 = 1000,
        Lap2_HealthPoint4 = 1000;
    int Lap3_FuelPoint1 = 1000, Lap3_FuelPoint2 = 1000, Lap3_FuelPoint3 = 1000,
        Lap3_FuelPoint4 = 1000;
    int Lap3_HealthPoint1 = 1000, Lap3_HealthPoint2 = 1000, Lap3_HealthPoint3 = 1000,
        Lap3_HealthPoint4 = 1000;
    int Lap4_FuelPoint1 = 1000, Lap4_FuelPoint2 = 1000, Lap4_FuelPoint3 = 1000,
        Lap4_FuelPoint4 = 1000;
    int Lap4_HealthPoint1 = 1000, Lap4_HealthPoint2 = 1000, Lap4_HealthPoint3 = 1000,
        Lap4_HealthPoint4 = 1000;

    static constexpr float kSide = kSideLane;

    void onFrame() override;

    // These lay at once and leave the once flags alone. Right is +kSide on x offset dx, left is
    // -kSide.
    void InstantiateFuelPack(int low, int high) { fuel(low, high, 0); }
    void InstantiateFuelPackOnRightLane(int low, int high) { fuel(low, high, kSide); }
    void InstantiateFuelPackOnLeftLane(int low, int high) { fuel(low, high, -kSide); }
    void InstantiateHealthPack(int low, int high) { health(low, high, 0); }
    void InstantiateHealthPackOnRightLane(int low, int high) { health(low, high, kSide); }
    void InstantiateHealthPackOnLeftLane(int low, int high) { health(low, high, -kSide); }

    void PlaceLap1Items();
    void PlaceLap2Items();
    void PlaceLap3Items();
    void PlaceLap4Items();
    void PlaceLap5Items() {}  // the level never has a fifth or sixth lap of pickups
    void PlaceLap6Items() {}

private:
    // Set just before a lap's placement and not cleared again, so a counter that returns to lap 2
    // does not make onFrame lay lap 2 twice.
    bool once1 = false, once2 = false, once3 = false, once4 = false, once5 = false, once6 = false;
    // Take it through draws(), which seeds it first.
    Random rng_;
    bool seeded_ = false;

    Random& draws();
    void fuel(int low, int high, float dx);
    void health(int low, int high, float dx);
    void fuelRun(int low, int high, float dx);
};

}  // namespace qv
