#pragma once
// The shorter boot timer: after 3 scaled seconds, on to list position 1.
#include "engine/runtime.hpp"

namespace qv {

class AAA : public ComponentOf<AAA> {
public:
    static constexpr std::string_view kTypeName = "AAA";
    static void describe(SchemaBuilder<AAA>& b);

    void onFirstFrame() override;
    void Up();
};

}  // namespace qv
