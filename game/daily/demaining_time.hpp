#pragma once
// Shows the time left until the next free spin: hours, minutes and seconds to local midnight.
#include "engine/runtime.hpp"

namespace qv {

class demaining_time : public ComponentOf<demaining_time> {
public:
    static constexpr std::string_view kTypeName = "demaining_time";
    static void describe(SchemaBuilder<demaining_time>& b);

    int h = 0;
    int m = 0;
    int s = 0;

    void onFrame() override;
};

}  // namespace qv
