#pragma once
// Hides its own object a while after each time it is shown.
#include "engine/runtime.hpp"

namespace qv {

class SetFalseMe : public ComponentOf<SetFalseMe> {
public:
    static constexpr std::string_view kTypeName = "SetFalseMe";
    static void describe(SchemaBuilder<SetFalseMe>& b);

    float timer = 3;

    void onEnable() override;
    void SetFalse();
};

}  // namespace qv
