#pragma once
// The turns of a circuit as inclusive waypoint ranges, for whoever needs to ask.
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

class waypointDetails : public ComponentOf<waypointDetails> {
public:
    static constexpr std::string_view kTypeName = "waypointDetails";
    static void describe(SchemaBuilder<waypointDetails>& b);

    int length = 0;
    std::vector<int> turnPointsStart;
    std::vector<int> turnPointsEnd;

    bool isInTurningPoint(int point) const;
};

}  // namespace qv
