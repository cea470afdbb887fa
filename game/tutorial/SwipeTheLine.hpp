/*
 * Pins its object to one local position by writing it again on every frame.
 */
#pragma once
// Keeps its object a fixed distance behind its parent.
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"
#include "game/car/PlayerCarAI.hpp"

namespace qv {

class SwipeTheLine : public ComponentOf<SwipeTheLine> {
public:
    static constexpr std::string_view kTypeName = "SwipeTheLine";
    static void describe(SchemaBuilder<SwipeTheLine>& b) {
        b.field("Parent", &SwipeTheLine::Parent)
            .field("PlayerCar", &SwipeTheLine::PlayerCar)
            .field("XposValue", &SwipeTheLine::XposValue);
    }

    Handle<PathMover> Parent;
    Handle<PlayerCarAI> PlayerCar;
    float XposValue = 0;

    // The offset is in the parent's space, so it turns with the parent, and any other change to
    // the local position lasts only until the next frame's write.
    void onFrame() override { transform().setLocalPosition({0, 0, -20}); }
};

}  // namespace qv
