#pragma once
// A wheel turned 10 degrees backwards about its own z axis every frame.
#include "engine/runtime.hpp"

namespace qv {

class wheelrotatenewwww : public ComponentOf<wheelrotatenewwww> {
public:
    static constexpr std::string_view kTypeName = "wheelrotatenewwww";
    static void describe(SchemaBuilder<wheelrotatenewwww>& b);

    void onFrame() override;
};

}  // namespace qv
