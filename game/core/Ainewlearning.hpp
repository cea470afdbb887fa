#pragma once
// Carried by scenes without effect: no fields, no behaviour; attaching it changes nothing.
#include "engine/runtime.hpp"

namespace qv {

class Ainewlearning : public ComponentOf<Ainewlearning> {
public:
    static constexpr std::string_view kTypeName = "Ainewlearning";
    static void describe(SchemaBuilder<Ainewlearning>&) {}
};

}  // namespace qv
