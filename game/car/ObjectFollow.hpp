#pragma once
// The carrier of the player car: follows the path mover with smoothing. Disabling it cuts the
// car loose (a crash); enabling it again brings the car back onto the path.
#include "engine/runtime.hpp"

namespace qv {

class ObjectFollow : public ComponentOf<ObjectFollow> {
public:
    static constexpr std::string_view kTypeName = "ObjectFollow";
    static void describe(SchemaBuilder<ObjectFollow>& b);

    Handle<GameObject> target;  // the path mover's object
    float PositionDeltaTime = 5;
    float RotationDeltaTime = 5;

    void onFrame() override;
};

}  // namespace qv
