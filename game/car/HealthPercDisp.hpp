#pragma once
// Health as a percentage of the bar. Each scene family has its own precision, so the number
// is only written in the scenes that know theirs; elsewhere the label keeps what it has.
#include <optional>
#include <string_view>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class HealthPercDisp : public ComponentOf<HealthPercDisp> {
public:
    static constexpr std::string_view kTypeName = "HealthPercDisp";
    static void describe(SchemaBuilder<HealthPercDisp>& b);

    Handle<Text> HealtText;
    Handle<Image> HealBar;

    void onFrame() override;

    // The number shown for a bar filled to `fill` in `scene`; none where it is not shown.
    static std::optional<int> percent(std::string_view scene, float fill);
};

}  // namespace qv
