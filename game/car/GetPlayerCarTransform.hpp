#pragma once
// Copies the lane body's sideways and forward place and its turn, keeping its own height.
#include "engine/runtime.hpp"

namespace qv {

class GetPlayerCarTransform : public ComponentOf<GetPlayerCarTransform> {
public:
    static constexpr std::string_view kTypeName = "GetPlayerCarTransform";
    static void describe(SchemaBuilder<GetPlayerCarTransform>& b) {
        b.field("CarLAnePlayer", &GetPlayerCarTransform::CarLAnePlayer);
    }

    Handle<GameObject> CarLAnePlayer;

    // Twice a frame, so the copy also catches what an animation set after "each frame".
    void onFrame() override { copy(); }
    void afterFrame() override { copy(); }

private:
    void copy();
};

}  // namespace qv
