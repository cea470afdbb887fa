#pragma once
// A wheel turned 1 degree backwards about its own z axis every frame.
#include "engine/runtime.hpp"

namespace qv {

class wheelrotatenew : public ComponentOf<wheelrotatenew> {
public:
    static constexpr std::string_view kTypeName = "wheelrotatenew";
    static void describe(SchemaBuilder<wheelrotatenew>& b);

    void onFrame() override;
};

}  // namespace qv
