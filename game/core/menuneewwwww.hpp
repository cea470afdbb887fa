#pragma once
// Carried by scenes without effect: no fields, no behaviour; attaching it changes nothing.
#include "engine/runtime.hpp"

namespace qv {

class menuneewwwww : public ComponentOf<menuneewwwww> {
public:
    static constexpr std::string_view kTypeName = "menuneewwwww";
    static void describe(SchemaBuilder<menuneewwwww>&) {}
};

}  // namespace qv
