#pragma once
// Lays the stars of an objective level: one copy of the star template at each listed waypoint
// of the player's path, shifted sideways by a random whole number of units.
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

class ChkPointsStarsPickUp : public ComponentOf<ChkPointsStarsPickUp> {
public:
    static constexpr std::string_view kTypeName = "ChkPointsStarsPickUp";
    static void describe(SchemaBuilder<ChkPointsStarsPickUp>& b);

    Handle<GameObject> Stars;
    Handle<GameObject> PathParent;
    std::vector<int> StarsPoint;  // waypoint indices, from 0

    static constexpr int kSpreadLow = -15;  // x offsets drawn from [low, high)
    static constexpr int kSpreadHigh = 15;

    void onFirstFrame() override;
};

}  // namespace qv
