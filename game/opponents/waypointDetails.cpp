#include "game/opponents/waypointDetails.hpp"

#include <algorithm>

namespace qv {

void waypointDetails::describe(SchemaBuilder<waypointDetails>& b) {
    b.field("length", &waypointDetails::length)
        .field("turnPointsStart", &waypointDetails::turnPointsStart)
        .field("turnPointsEnd", &waypointDetails::turnPointsEnd);
}

bool waypointDetails::isInTurningPoint(int point) const {
    // A scene may leave the two lists of unequal length: only complete pairs are turns.
    const size_t pairs = std::min(turnPointsStart.size(), turnPointsEnd.size());
    for (size_t i = 0; i < pairs; ++i)
        if (turnPointsStart[i] <= point && point <= turnPointsEnd[i]) return true;
    return false;
}

}  // namespace qv
