#pragma once
// Hides its own object a while after its first frame, once per scene.
#include "engine/runtime.hpp"

namespace qv {

class DisableMeAfterTime : public ComponentOf<DisableMeAfterTime> {
public:
    static constexpr std::string_view kTypeName = "DisableMeAfterTime";
    static void describe(SchemaBuilder<DisableMeAfterTime>& b);

    float DisableTime = 3;

    void onFirstFrame() override;
    void DisME();
};

}  // namespace qv
