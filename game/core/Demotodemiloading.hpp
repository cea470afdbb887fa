#pragma once
// Carried by scenes without effect: no fields, no behaviour; attaching it changes nothing.
#include "engine/runtime.hpp"

namespace qv {

class Demotodemiloading : public ComponentOf<Demotodemiloading> {
public:
    static constexpr std::string_view kTypeName = "Demotodemiloading";
    static void describe(SchemaBuilder<Demotodemiloading>&) {}
};

}  // namespace qv
