#pragma once
// Hides its own object a while after each time it is shown.
#include "engine/runtime.hpp"

namespace qv {

class DisableMeAfterTime2 : public ComponentOf<DisableMeAfterTime2> {
public:
    static constexpr std::string_view kTypeName = "DisableMeAfterTime2";
    static void describe(SchemaBuilder<DisableMeAfterTime2>& b);

    float DisableTime = 3;

    void onEnable() override;
    void DisME();
};

}  // namespace qv
