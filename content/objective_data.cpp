/*
 * Reads and checks the objective part of a level file. readObjective takes the finish first,
 * because stars and checkpoints must lie before it, then the two lists, and last the quotas, whose
 * upper limits are the lengths of those lists. refuseObjective is the counterpart for levels
 * without an objective, and both it and withObjectiveFields work from the one list in
 * objectiveFields.
 */
#include "content/objective_data.hpp"

#include <string>

namespace qv {

const std::vector<std::string>& objectiveFields() {
    // A new objective field belongs here as well, or refuseObjective would let it pass.
    static const std::vector<std::string> fields = {"stars", "checkpoints", "needStars",
                                                    "needCheckPoints", "objectiveFinish"};
    return fields;
}

std::vector<std::string> withObjectiveFields(std::vector<std::string> fields) {
    fields.insert(fields.end(), objectiveFields().begin(), objectiveFields().end());
    return fields;
}

namespace {

// Names one list entry in an error message: indexed("stars", 2) gives "stars[2]".
std::string indexed(const char* field, size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

// The cast drops the fraction, so 3.5 becomes 3 and no longer equals v. v must already be known to
// fit an int.
bool whole(float v) {
    return v == static_cast<float>(static_cast<int>(v));
}

// "checkpoints": [[waypoint, lane], ...]
std::vector<CheckPointGate> readGates(const DataReader& r, int waypoints, int finish) {
    const char* field = "checkpoints";
    std::vector<CheckPointGate> out;
    const std::vector<Vec2> gates = r.points(field, 1);
    for (size_t i = 0; i < gates.size(); ++i) {
        const Vec2 g = gates[i];
        const std::string where = indexed(field, i);
        // The range first: a huge number must not reach the whole-number test's cast.
        if (g.x < 0 || g.x >= static_cast<float>(waypoints) || !whole(g.x))
            r.fail(where, "waypoint must be a whole number from 0 to " +
                              std::to_string(waypoints - 1) + " (the circuit's last waypoint)");
        if (g.y < -1 || g.y > 1 || !whole(g.y)) r.fail(where, "lane must be -1, 0 or 1");
        // Equal counts as too late: with the finish at 40, waypoint 39 is the last one allowed.
        if (static_cast<int>(g.x) >= finish)
            r.fail(where, "waypoint " + std::to_string(static_cast<int>(g.x)) +
                              " is not before the finish at waypoint " + std::to_string(finish));
        out.push_back({static_cast<int>(g.x), static_cast<int>(g.y)});
    }
    return out;
}

// placed is the number of entries in the list, so five stars allow a quota of 1 to 5.
int quota(const DataReader& r, const char* field, size_t placed) {
    const int most = static_cast<int>(placed);
    return r.integer(field, 1, most);
}

}  // namespace

ObjectiveData readObjective(const DataReader& r, int waypoints) {
    ObjectiveData o;
    o.finishWaypoint = r.integer("objectiveFinish", kFirstFinishWaypoint, waypoints - 1);
    if (!r.has("stars")) r.fail("stars", "missing; it must list the waypoint of each star");
    o.stars = r.integers("stars", 0, waypoints - 1);
    if (o.stars.empty()) r.fail("stars", "must list at least one waypoint");
    for (size_t i = 0; i < o.stars.size(); ++i)
        if (o.stars[i] >= o.finishWaypoint)
            r.fail(indexed("stars", i), "waypoint " + std::to_string(o.stars[i]) +
                                            " is not before the finish at waypoint " +
                                            std::to_string(o.finishWaypoint));
    o.checkpoints = readGates(r, waypoints, o.finishWaypoint);
    o.needStars = quota(r, "needStars", o.stars.size());
    o.needCheckPoints = quota(r, "needCheckPoints", o.checkpoints.size());
    return o;
}

void refuseObjective(const DataReader& r) {
    for (const std::string& f : objectiveFields())
        if (r.has(f)) r.fail(f, "only a level run by GM has an objective");
}

}  // namespace qv
