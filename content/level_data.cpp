/*
 * Turns a level's JSON file into a LevelData, checking each value against its limits and against
 * the circuit. loadLevel refuses unknown fields first, then reads the general settings and loads
 * the circuit. The number of waypoints in that circuit bounds the waypoint indexes read
 * afterwards, so this order matters. The first problem throws a ContentError, and no partly filled
 * level is returned.
 */
#include "content/level_data.hpp"

#include <cmath>

#include "engine/scene.hpp"

namespace qv {

// These scenes are exempt from the minimum circuit length in loadLevel. Names are compared
// exactly, spaces and case included.
bool isShortCircuitScene(const std::string& scene) {
    return scene == "level2" || scene == "level4" || scene == "Objective Mode 1" ||
           scene == "Objective Mode 3";
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Objective scenes such as "Objective Mode 1" are not in the list.
const std::vector<std::string>& levelScenes() {
    static const std::vector<std::string> scenes = {
        "level1",         "level2",          "level3",         "level4",
        "level5",         "level6Survival",  "level7Survival", "level8Survival",
        "level9Survival", "level10Survival", "levelraceone",   "levelracetwo"};
    return scenes;
}

namespace {

// ranges() returns an empty list for an absent field, so presence is tested first: leaving the
// field out is an error, while writing [] means no turns. With 40 waypoints the indexes run from 0
// to 39.
std::vector<WaypointRange> turnRanges(const DataReader& r, const char* field, size_t most,
                                      int waypoints) {
    if (!r.has(field)) r.fail(field, "missing; it must be a list of [low, high] waypoint ranges");
    std::vector<WaypointRange> out;
    for (const auto& [lo, hi] : r.ranges(field, most, 0, waypoints - 1)) out.push_back({lo, hi});
    return out;
}

// Tests presence separately, so that a forgotten field is reported as missing and not as having 0
// entries.
std::vector<Vec3> exactlyThree(const DataReader& r, const char* field) {
    if (!r.has(field)) r.fail(field, "missing; it must hold 3 [x, y, z]");
    std::vector<Vec3> v = r.vec3s(field);
    if (v.size() != kFinishCameraPlacements)
        r.fail(field, "has " + std::to_string(v.size()) + " entries; it must hold 3 [x, y, z]");
    return v;
}

// How the player car drives this level: speed, input and camera.
void readDriving(const DataReader& r, int waypoints, LevelData& level) {
    level.maxSpeed = r.number("maxSpeed", 50, 1000);
    level.swipeThreshold = r.number("swipeThreshold", 1, 1000);
    level.speedTurns = turnRanges(r, "speedTurns", kSpeedTurnRanges, waypoints);
    level.rightTurns = turnRanges(r, "rightTurns", kCameraTurnRanges, waypoints);
    level.leftTurns = turnRanges(r, "leftTurns", kCameraTurnRanges, waypoints);
    level.turnYaw = r.number("turnYaw", -45, 45);
    const std::vector<Vec3> at = exactlyThree(r, "finishCameraPositions");
    const std::vector<Vec3> angles = exactlyThree(r, "finishCameraAngles");
    // Position i goes with angle i. exactlyThree has made both lists the same length, so indexing
    // `angles` by the size of `at` stays in bounds.
    for (size_t i = 0; i < at.size(); ++i) level.finishCameras.push_back({at[i], angles[i]});
}

// "opponents": [[lane, speed, startingPoint], ...], one entry per car.
std::vector<OpponentData> readOpponents(const DataReader& r, int waypoints) {
    const char* field = "opponents";
    // Read as vectors because each car is three numbers: [-1, 120, 8] is lane -1, speed 120,
    // starting at waypoint 8. An absent field means no opponents.
    const std::vector<Vec3> cars = r.vec3s(field);
    if (cars.size() > kMostOpponents)
        r.fail(field, "has " + std::to_string(cars.size()) + " cars; at most " +
                          std::to_string(kMostOpponents) + " fit on the track");
    std::vector<OpponentData> out;
    for (size_t i = 0; i < cars.size(); ++i) {
        const Vec3 c = cars[i];
        const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        // Range first: only a number known to fit may be converted to int.
        if (!(c.x >= -1 && c.x <= 1) || c.x != std::trunc(c.x))
            r.fail(where, "lane must be -1, 0 or 1");
        if (!(c.y >= 5 && c.y <= 1000)) r.fail(where, "speed must be from 5 to 1000");
        // Comparing with trunc refuses fractions such as 2.5. Whole numbers up to a million are
        // exact in a float, so valid indexes survive the trip through Vec3.
        if (!(c.z >= 0 && c.z < static_cast<float>(waypoints)) || c.z != std::trunc(c.z))
            r.fail(where,
                   "startingPoint must be a waypoint from 0 to " + std::to_string(waypoints - 1));
        out.push_back({static_cast<int>(c.x), c.y, static_cast<int>(c.z)});
    }
    return out;
}

}  // namespace

LevelData loadLevel(const DataSource& data, const std::string& scene) {
    const std::string file = "levels/" + scene + ".json";
    const DataReader r(file, data.read(file));
    std::vector<std::string> known = withObjectiveFields(
        {"about", "scene", "manager", "mode", "circuit", "laps", "fireworks", "finishWaypoint",
         "currentLevel", "maxSpeed", "swipeThreshold", "speedTurns", "rightTurns", "leftTurns",
         "turnYaw", "finishCameraPositions", "finishCameraAngles", "opponents", "opponentMoves"});
    // Fields read by readLevelItems must be listed too, or onlyFields would refuse them.
    known.insert(known.end(), kLevelItemFields.begin(), kLevelItemFields.end());
    r.onlyFields(known);
    LevelData level;
    level.scene = r.text("scene");
    // Catches a file copied under a new name with its old scene left inside.
    if (level.scene != scene)
        r.fail("scene", "\"" + level.scene + "\" does not match the file name");
    level.manager = r.oneOf("manager", {"Game_Manager", "GM"});
    level.mode = r.oneOf("mode", {"circuit", "survival", "race", "objective", "tutorial"});
    level.laps = r.integer("laps", 1, 20, 4);
    level.fireworks = r.flag("fireworks", true);
    level.currentLevel = r.integer("currentLevel", 0, 100, 0);
    const std::string circuitName = r.text("circuit");
    try {
        level.circuit = loadCircuit(data, circuitName);
    } catch (const ContentError& e) {
        // Rethrown under the level's own file and field, keeping the circuit's message, so the
        // error shows both where the circuit is named and what is wrong with it.
        r.fail("circuit", "\"" + circuitName + "\" cannot be used (" + e.what() + ")");
    }
    // Taken once the circuit is loaded; finishWaypoint, the turns, the opponents, the items and
    // the objective are all read against it.
    const int count = static_cast<int>(level.circuit.waypoints.size());
    level.shortCircuit = isShortCircuitScene(scene);
    if (!level.shortCircuit && count < kLongCircuitWaypoints)
        r.fail("circuit", "\"" + circuitName + "\" has " + std::to_string(count) +
                              " waypoints; this level needs a long circuit of at least " +
                              std::to_string(kLongCircuitWaypoints));
    level.finishWaypoint = r.integer("finishWaypoint", 0, count - 1, 0);
    readDriving(r, count, level);
    level.opponents = readOpponents(r, count);
    level.opponentMoves = r.flag("opponentMoves", false);
    readLevelItems(r, count, level);
    // Only "GM" levels have an objective. For the other manager the reader goes to
    // refuseObjective, and level.objective keeps its initial value.
    if (level.manager == "GM")
        level.objective = readObjective(r, count);
    else
        refuseObjective(r);
    return level;
}

}  // namespace qv
