#pragma once
// Removes its object a little while after the player car has come close to it.
#include "engine/runtime.hpp"

namespace qv {

class DestroyOnPlayerPassBy : public ComponentOf<DestroyOnPlayerPassBy> {
public:
    static constexpr std::string_view kTypeName = "DestroyOnPlayerPassBy";
    static void describe(SchemaBuilder<DestroyOnPlayerPassBy>& b);

    Handle<GameObject> CarLAne;
    float DestroyTime = 2;
    bool once = false;

    static constexpr float kPassRadius = 25;
    static constexpr const char* kLaneBodyPath = "PlayerCar/CarLane";

    void onFrame() override;
};

}  // namespace qv
