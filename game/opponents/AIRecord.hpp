#pragma once
// What all the opponents of a level share: who they are, how long a ghost rush lasts and how
// many waypoints make a lap.
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

class AIRecord : public ComponentOf<AIRecord> {
public:
    static constexpr std::string_view kTypeName = "AIRecord";
    static void describe(SchemaBuilder<AIRecord>& b);

    static constexpr int kPlaceGap = 4;  // waypoints an opponent keeps to itself either way

    std::vector<Handle<GameObject>> opponents;
    float zapTime = 0.55f;
    int waypointLength = 0;

    // No opponent other than number `carNumber` stands strictly within kPlaceGap of `point`.
    bool placeIsAvailable(int point, int carNumber) const;

    void onFirstFrame() override;
};

}  // namespace qv
