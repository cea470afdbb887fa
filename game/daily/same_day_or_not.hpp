#pragma once
// Grants the wheel's spins: two on the first visit ever, one on each later visit whose day of
// the month differs from the last one granted.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class same_day_or_not : public ComponentOf<same_day_or_not> {
public:
    static constexpr std::string_view kTypeName = "same_day_or_not";
    static void describe(SchemaBuilder<same_day_or_not>& b);

    std::string date;

    void onFirstFrame() override;
};

}  // namespace qv
