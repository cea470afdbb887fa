#pragma once
// A level's data file: levels/<scene>.json. Its numbers drive the prefab functions that
// assemble the level scene.
#include <string>
#include <vector>

#include "content/circuit.hpp"
#include "content/data_file.hpp"
#include "content/objective_data.hpp"
#include "engine/math.hpp"

namespace qv {

// Waypoint indices of the player's path, both ends included.
struct WaypointRange {
    int from = 0;
    int to = 0;
};

// Where the finish camera may stand, in the finish line's own frame: x to the right of the
// track, y up, z along the driving direction; angles in degrees (pitch, yaw, roll).
struct CameraPlacement {
    Vec3 position;
    Vec3 angles;
};

// One opponent car: its lane, racing speed and the waypoint where it joins each lap.
struct OpponentData {
    int lane = 0;
    float speed = 100;
    int startingPoint = 20;
};

// The land mines the lap pickup placer lays once: `count` steps, each `minGap` to `maxGap`
// waypoints after the last (the first after `start`), one mine a step or, with `doubleLane`,
// sometimes two side by side.
struct MineData {
    int count = 0;
    int minGap = 0;
    int maxGap = 0;
    int start = 0;
    bool doubleLane = false;
};

struct LevelData {
    std::string scene;
    std::string manager;  // "Game_Manager" or "GM"
    std::string mode;     // "circuit", "survival", "race", "objective", "tutorial"
    Circuit circuit;
    bool shortCircuit = false;  // the scenes whose finish camera works on a short lap
    int laps = 4;
    bool fireworks = true;   // the race completes on laps only when set
    int finishWaypoint = 0;  // where the finish line stands
    int currentLevel = 0;    // level number within its mode

    float maxSpeed = 180;                   // cruising speed before the lap bonuses
    float swipeThreshold = 60;              // screen pixels a finger must move for a lane swipe
    std::vector<WaypointRange> speedTurns;  // where the car slows down; at most 5
    std::vector<WaypointRange> rightTurns;  // where the camera rig yaws right; at most 8
    std::vector<WaypointRange> leftTurns;   // and left; at most 8
    float turnYaw = 0;                      // degrees the rig yaws in those turns
    std::vector<CameraPlacement> finishCameras;  // exactly 3
    std::vector<OpponentData> opponents;         // none unless the file lists them
    bool opponentMoves = false;  // they change lane and surge as the player closes in
    float fuelBurn = 0.004f;     // share of a full tank burnt per scaled second
    MineData mines;
    ObjectiveData objective;  // levels run by GM only
};

// Waypoints between two mine steps when a step may fill two lanes: room to cross the road from
// one free lane to the other at racing speed.
constexpr int kDoubleMineGap = 45;

// "fuelBurn", "mineCount", "mineGap" [low, high], "mineStart", "mineDoubleLane".
void readLevelItems(const DataReader& r, int waypoints, LevelData& level);
inline const std::vector<std::string> kLevelItemFields = {"fuelBurn", "mineCount", "mineGap",
                                                          "mineStart", "mineDoubleLane"};

constexpr size_t kSpeedTurnRanges = 5;
constexpr size_t kCameraTurnRanges = 8;
constexpr size_t kFinishCameraPlacements = 3;
constexpr size_t kMostOpponents = 8;

// The scenes whose circuits are short (their finish camera works at waypoints 131 to 139).
bool isShortCircuitScene(const std::string& scene);

LevelData loadLevel(const DataSource& data, const std::string& scene);

// Every level scene that has a data file, in scene-list order.
const std::vector<std::string>& levelScenes();

}  // namespace qv
