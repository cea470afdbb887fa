#pragma once
// Spins its object about its own z axis by a fixed step every frame, however long the frame.
#include "engine/runtime.hpp"

namespace qv {

class rotationnew : public ComponentOf<rotationnew> {
public:
    static constexpr std::string_view kTypeName = "rotationnew";
    static void describe(SchemaBuilder<rotationnew>&) {}

    static constexpr float kDegreesPerFrame = 9;

    void onFrame() override;
};

}  // namespace qv
