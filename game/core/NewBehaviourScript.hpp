#pragma once
// Carried by scenes without effect: no fields, no behaviour; attaching it changes nothing.
#include "engine/runtime.hpp"

namespace qv {

class NewBehaviourScript : public ComponentOf<NewBehaviourScript> {
public:
    static constexpr std::string_view kTypeName = "NewBehaviourScript";
    static void describe(SchemaBuilder<NewBehaviourScript>&) {}
};

}  // namespace qv
