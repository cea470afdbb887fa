/*
 * Declares a component driven by scene-set numbers for six laps, each with four fuel and four
 * health values. The public Instantiate methods are thin wrappers that fix a lane by choosing the
 * sideways shift and leave the rest to two private droppers. Between frames the object carries one
 * flag per lap and a random stream with its own seeded mark.
 */
#pragma once
// The six-lap pickup placer: at the start of each lap it lays that lap's fuel runs and health
// packs, each at a waypoint drawn from a range pair set in the scene.
#include "engine/runtime.hpp"
#include "game/items/PickupDrop.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

// Named here only as a handle's parameter, so a forward declaration is enough and the path mover's
// header stays out of this one.
class PathMover;

class PickUpsManagerL2 : public ComponentOf<PickUpsManagerL2> {
public:
    static constexpr std::string_view kTypeName = "PickUpsManagerL2";
    static void describe(SchemaBuilder<PickUpsManagerL2>& b);

    Handle<GameObject> PathParent;
    Handle<PathMover> PlayerPath;  // kept for the scene's sake; placement never reads it
    Handle<LapCountManager> LCM;
    Handle<GameObject> FuelPackk;
    Handle<GameObject> HealthPackk;
    int Lap1_FuelPoint1 = 1000, Lap1_FuelPoint2 = 1000, Lap1_FuelPoint3 = 1000,
        Lap1_FuelPoint4 = 1000;
    int Lap2_FuelPoint1 = 1000, Lap2_FuelPoint2 = 1000, Lap2_FuelPoint3 = 1000,
        Lap2_FuelPoint4 = 1000;
    int Lap3_FuelPoint1 = 1000, Lap3_FuelPoint2 = 1000, Lap3_FuelPoint3 = 1000,
        Lap3_FuelPoint4 = 1000;
    int Lap4_FuelPoint1 = 1000, Lap4_FuelPoint2 = 1000, Lap4_FuelPoint3 = 1000,
        Lap4_FuelPoint4 = 1000;
    int Lap5_FuelPoint1 = 1000, Lap5_FuelPoint2 = 1000, Lap5_FuelPoint3 = 1000,
        Lap5_FuelPoint4 = 1000;
    int Lap6_FuelPoint1 = 1000, Lap6_FuelPoint2 = 1000, Lap6_FuelPoint3 = 1000,
        Lap6_FuelPoint4 = 1000;
    int Lap1_HealthPoint1 = 1000, Lap1_HealthPoint2 = 1000, Lap1_HealthPoint3 = 1000,
        Lap1_HealthPoint4 = 1000;
    int Lap2_HealthPoint1 = 1000, Lap2_HealthPoint2 = 1000, Lap2_HealthPoint3 = 1000,
        Lap2_HealthPoint4 = 1000;
    int Lap3_HealthPoint1 = 1000, Lap3_HealthPoint2 = 1000, Lap3_HealthPoint3 = 1000,
        Lap3_HealthPoint4 = 1000;
    int Lap4_HealthPoint1 = 1000, Lap4_HealthPoint2 = 1000, Lap4_HealthPoint3 = 1000,
        Lap4_HealthPoint4 = 1000;
    int Lap5_HealthPoint1 = 1000, Lap5_HealthPoint2 = 1000, Lap5_HealthPoint3 = 1000,
        Lap5_HealthPoint4 = 1000;
    int Lap6_HealthPoint1 = 1000, Lap6_HealthPoint2 = 1000, Lap6_HealthPoint3 = 1000,
        Lap6_HealthPoint4 = 1000;

    void onFrame() override;

    // The three lane variants differ only in the shift they hand on: 0 for the middle, 14.5 for
    // the right and -14.5 for the left. Keep the signs in step with the health variants below.
    void InstantiateFuelPack(int low, int high) { fuel(low, high, 0); }
    void InstantiateFuelPackOnRightLane(int low, int high) { fuel(low, high, kSideLane); }
    void InstantiateFuelPackOnLeftLane(int low, int high) { fuel(low, high, -kSideLane); }
    void InstantiateHealthPack(int low, int high) { health(low, high, 0); }
    void InstantiateHealthPackOnRightLane(int low, int high) { health(low, high, kSideLane); }
    void InstantiateHealthPackOnLeftLane(int low, int high) { health(low, high, -kSideLane); }

    void PlaceLap1Items();
    void PlaceLap2Items();
    void PlaceLap3Items();
    void PlaceLap4Items();
    void PlaceLap5Items();
    void PlaceLap6Items();

private:
    // All six start false, so a new instance counts no lap as laid.
    bool once1 = false, once2 = false, once3 = false, once4 = false, once5 = false, once6 = false;
    Random rng_;
    bool seeded_ = false;

    Random& draws();
    void fuel(int low, int high, float dx);
    void health(int low, int high, float dx);
    // A three-argument call means a step of 1 and no sideways shift; to give a shift, the step has
    // to be spelled out first.
    void fuelRun(int low, int high, int count, int step = 1, float dx = 0);
};

}  // namespace qv
