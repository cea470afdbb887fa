#pragma once
// A loading overlay that takes itself away 3 scaled seconds after each time it shows.
#include "engine/runtime.hpp"

namespace qv {

class HideLoading : public ComponentOf<HideLoading> {
public:
    static constexpr std::string_view kTypeName = "HideLoading";
    static void describe(SchemaBuilder<HideLoading>& b);

    void onEnable() override;
    void hideit();
};

}  // namespace qv
