#pragma once
// Hides its own object a while after each time it is shown.
#include "engine/runtime.hpp"

namespace qv {

class DeactivateMeAfter : public ComponentOf<DeactivateMeAfter> {
public:
    static constexpr std::string_view kTypeName = "DeactivateMeAfter";
    static void describe(SchemaBuilder<DeactivateMeAfter>& b);

    float DeactivationTime = 3;

    void onEnable() override;
    void DeactMe();
};

}  // namespace qv
