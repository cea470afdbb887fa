/*
 * Holds what the scene sets for eight laps of packs and one mine trail, along with the state that
 * keeps each part from being laid twice. Fuel and health work from low and high waypoint numbers
 * counted from 1, while mines work from an index counted from 0. Private helpers that need chance
 * share rng_ through draws(), and the public wrappers only turn a lane into a signed shift. The
 * first frame lays the mines, and later laps are picked up in onFrame.
 */
#pragma once
// The eight-lap pickup placer: at the start of each lap it lays that lap's fuel and health
// packs, each at a waypoint drawn from a range pair set in the scene, and once, when the level
// starts, a trail of land mines that always leaves one lane of a waypoint free.
#include <map>
#include <vector>

#include "engine/runtime.hpp"
#include "game/items/PickupDrop.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

class PathMover;

class PickUpsManagerL3 : public ComponentOf<PickUpsManagerL3> {
public:
    static constexpr std::string_view kTypeName = "PickUpsManagerL3";
    static void describe(SchemaBuilder<PickUpsManagerL3>& b);

    // Its children are the waypoints, and their order is the order of the numbers and indexes used
    // throughout.
    Handle<GameObject> PathParent;
    Handle<PathMover> PlayerPath;  // kept for the scene's sake; placement never reads it
    // Read every frame for the current lap; while it is unset no lap is laid.
    Handle<LapCountManager> LCM;
    Handle<GameObject> FuelPackk;
    // Points pair up as low and high, 1 with 2 and 3 with 4, both ends included. Left at the
    // default, a pair draws number 1000, which is index 999 and places nothing on a path with
    // fewer children.
    int Lap1_FuelPoint1 = 1000, Lap1_FuelPoint2 = 1000, Lap1_FuelPoint3 = 1000;
    int Lap1_FuelPoint4 = 1000;
    int Lap2_FuelPoint1 = 1000, Lap2_FuelPoint2 = 1000, Lap2_FuelPoint3 = 1000;
    int Lap2_FuelPoint4 = 1000, Lap2_FuelPoint5 = 1000, Lap2_FuelPoint6 = 1000;
    int Lap3_FuelPoint1 = 1000, Lap3_FuelPoint2 = 1000, Lap3_FuelPoint3 = 1000;
    int Lap3_FuelPoint4 = 1000, Lap3_FuelPoint5 = 1000, Lap3_FuelPoint6 = 1000;
    int Lap4_FuelPoint1 = 1000, Lap4_FuelPoint2 = 1000, Lap4_FuelPoint3 = 1000;
    int Lap4_FuelPoint4 = 1000, Lap4_FuelPoint5 = 1000, Lap4_FuelPoint6 = 1000;
    int Lap5_FuelPoint1 = 1000, Lap5_FuelPoint2 = 1000, Lap5_FuelPoint3 = 1000;
    int Lap5_FuelPoint4 = 1000, Lap5_FuelPoint5 = 1000, Lap5_FuelPoint6 = 1000;
    int Lap6_FuelPoint1 = 1000, Lap6_FuelPoint2 = 1000, Lap6_FuelPoint3 = 1000;
    int Lap6_FuelPoint4 = 1000, Lap6_FuelPoint5 = 1000, Lap6_FuelPoint6 = 1000;
    int Lap7_FuelPoint1 = 1000, Lap7_FuelPoint2 = 1000, Lap7_FuelPoint3 = 1000;
    int Lap7_FuelPoint4 = 1000, Lap7_FuelPoint5 = 1000, Lap7_FuelPoint6 = 1000;
    int Lap8_FuelPoint1 = 1000, Lap8_FuelPoint2 = 1000, Lap8_FuelPoint3 = 1000;
    int Lap8_FuelPoint4 = 1000, Lap8_FuelPoint5 = 1000, Lap8_FuelPoint6 = 1000;
    Handle<GameObject> HealthPackk;
    // Unset means no mine trail at all, and no random draws spent on one.
    Handle<GameObject> LandMine;
    // Paired in the same way as the fuel points, odd for the low end and even for the high end.
    int Lap1_HealthPoint1 = 1000, Lap1_HealthPoint2 = 1000, Lap1_HealthPoint3 = 1000;
    int Lap1_HealthPoint4 = 1000, Lap1_HealthPoint5 = 1000, Lap1_HealthPoint6 = 1000;
    int Lap1_HealthPoint7 = 1000, Lap1_HealthPoint8 = 1000, Lap1_HealthPoint9 = 1000;
    int Lap1_HealthPoint10 = 1000;
    int Lap2_HealthPoint1 = 1000, Lap2_HealthPoint2 = 1000, Lap2_HealthPoint3 = 1000;
    int Lap2_HealthPoint4 = 1000, Lap2_HealthPoint5 = 1000, Lap2_HealthPoint6 = 1000;
    int Lap2_HealthPoint7 = 1000, Lap2_HealthPoint8 = 1000, Lap2_HealthPoint9 = 1000;
    int Lap2_HealthPoint10 = 1000;
    int Lap3_HealthPoint1 = 1000, Lap3_HealthPoint2 = 1000, Lap3_HealthPoint3 = 1000;
    int Lap3_HealthPoint4 = 1000, Lap3_HealthPoint5 = 1000, Lap3_HealthPoint6 = 1000;
    int Lap3_HealthPoint7 = 1000, Lap3_HealthPoint8 = 1000, Lap3_HealthPoint9 = 1000;
    int Lap3_HealthPoint10 = 1000;
    int Lap4_HealthPoint1 = 1000, Lap4_HealthPoint2 = 1000, Lap4_HealthPoint3 = 1000;
    int Lap4_HealthPoint4 = 1000, Lap4_HealthPoint5 = 1000, Lap4_HealthPoint6 = 1000;
    int Lap4_HealthPoint7 = 1000, Lap4_HealthPoint8 = 1000, Lap4_HealthPoint9 = 1000;
    int Lap4_HealthPoint10 = 1000;
    int Lap5_HealthPoint1 = 1000, Lap5_HealthPoint2 = 1000, Lap5_HealthPoint3 = 1000;
    int Lap5_HealthPoint4 = 1000, Lap5_HealthPoint5 = 1000, Lap5_HealthPoint6 = 1000;
    int Lap5_HealthPoint7 = 1000, Lap5_HealthPoint8 = 1000, Lap5_HealthPoint9 = 1000;
    int Lap5_HealthPoint10 = 1000;
    int Lap6_HealthPoint1 = 1000, Lap6_HealthPoint2 = 1000, Lap6_HealthPoint3 = 1000;
    int Lap6_HealthPoint4 = 1000, Lap6_HealthPoint5 = 1000, Lap6_HealthPoint6 = 1000;
    int Lap6_HealthPoint7 = 1000, Lap6_HealthPoint8 = 1000, Lap6_HealthPoint9 = 1000;
    int Lap6_HealthPoint10 = 1000;
    int Lap7_HealthPoint1 = 1000, Lap7_HealthPoint2 = 1000, Lap7_HealthPoint3 = 1000;
    int Lap7_HealthPoint4 = 1000, Lap7_HealthPoint5 = 1000, Lap7_HealthPoint6 = 1000;
    int Lap7_HealthPoint7 = 1000, Lap7_HealthPoint8 = 1000, Lap7_HealthPoint9 = 1000;
    int Lap7_HealthPoint10 = 1000;
    int Lap8_HealthPoint1 = 1000, Lap8_HealthPoint2 = 1000, Lap8_HealthPoint3 = 1000;
    int Lap8_HealthPoint4 = 1000, Lap8_HealthPoint5 = 1000, Lap8_HealthPoint6 = 1000;
    int Lap8_HealthPoint7 = 1000, Lap8_HealthPoint8 = 1000, Lap8_HealthPoint9 = 1000;
    int Lap8_HealthPoint10 = 1000;
    // Its size is an input, the most stops the trail can make; its contents are output,
    // overwritten with the index of each stop.
    std::vector<int> minesLocation;
    // Smallest gap between two stops. With both gaps at 0 the trail never moves on, and the lane
    // rule then holds it to two mines at that one waypoint.
    int minDis = 0;
    int maxDis = 0;
    // Where the trail starts from, and afterwards the running index; the first gap is added before
    // anything is laid.
    int val = 0;
    // Permits a second mine at a stop; it does not promise one.
    bool DoubleLane = false;

    // The running mine index at which laying stops: beyond the longest circuit.
    static constexpr int kMineLimit = 270;

    void onFirstFrame() override;
    void onFrame() override;

    void InstantiateFuelPack(int low, int high) { fuel(low, high, 0); }
    void InstantiateFuelPackOnRightLane(int low, int high) { fuel(low, high, kSideLane); }
    void InstantiateFuelPackOnLeftLane(int low, int high) { fuel(low, high, -kSideLane); }
    void InstantiateHealthPack(int low, int high) { health(low, high, 0); }
    void InstantiateHealthPackOnRightLane(int low, int high) { health(low, high, kSideLane); }
    void InstantiateHealthPackOnLeftLane(int low, int high) { health(low, high, -kSideLane); }
    // These three go straight to mine and skip the lane bookkeeping, so a caller can fill a
    // waypoint's last free lane. Index 0 is the first waypoint, the one a fuel pack reaches with
    // (1, 1).
    void InstantiateMinePack(int index) { mine(index, 0); }
    void InstantiateMinePackOnLeftLane(int index) { mine(index, -kSideLane); }
    void InstantiateMinePackOnRightLane(int index) { mine(index, kSideLane); }

    // None of these looks at its once flag or sets it, so calling one directly as well as through
    // onFrame lays the set twice.
    void PlaceLap1Items();
    void PlaceLap2Items();
    void PlaceLap3Items();
    void PlaceLap4Items();
    void PlaceLap5Items();
    void PlaceLap6Items();
    void PlaceLap7Items();
    void PlaceLap8Items();

private:
    // Set by onFrame and never cleared, so driving the same lap again brings no new packs.
    bool once1 = false, once2 = false, once3 = false, once4 = false;
    bool once5 = false, once6 = false, once7 = false, once8 = false;
    Random rng_;
    bool seeded_ = false;

    Random& draws();

    void fuel(int low, int high, float dx);
    void health(int low, int high, float dx);
    void fuelRun(int low, int high, int count, int step = 1, float dx = 0);
    void mine(int index, float dx);
    void layMines();
    // Lanes already mined per waypoint index, one bit per lane.
    using MinedLanes = std::map<int, unsigned>;
    // The mask map is passed by reference so that marks made in one step bind the next.
    void layMineStep(MinedLanes& mined);
    void layMine(MinedLanes& mined, float dx);
    void placeLikeLap3(int f1, int f2, int f3, int f4, int f5, int f6, int h1, int h2, int h3,
                       int h4, int h5, int h6);
};

}  // namespace qv
