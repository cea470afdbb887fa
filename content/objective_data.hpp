#pragma once
// The objective of a level run by GM (the objective levels and the tutorial drive): where its
// stars and checkpoints stand, how many of each the player must collect, and where the finish
// is. Read from the level's own data file.
#include <string>
#include <vector>

#include "content/data_file.hpp"

namespace qv {

struct CheckPointGate {
    int waypoint = 0;
    int lane = 0;  // -1, 0 or 1: the gate covers that lane only
};

struct ObjectiveData {
    std::vector<int> stars;  // waypoint index of each star
    std::vector<CheckPointGate> checkpoints;
    int needStars = 1;
    int needCheckPoints = 1;
    int finishWaypoint = 0;  // the finish trigger; the run ends there
};

// The finish must stand clear of the car at the start line.
constexpr int kFirstFinishWaypoint = 10;

// The fields a level file may hold for its objective.
const std::vector<std::string>& objectiveFields();
// `fields` and the objective's fields.
std::vector<std::string> withObjectiveFields(std::vector<std::string> fields);

// Throws ContentError naming the file and field for a missing field, a quota of 0 or below or
// above what is placed, and a star, checkpoint or finish beyond the circuit (or a star or
// checkpoint at or after the finish, which the run could never reach).
ObjectiveData readObjective(const DataReader& r, int waypoints);

// A level run by Game_Manager has no objective: any objective field there is a mistake.
void refuseObjective(const DataReader& r);

}  // namespace qv
