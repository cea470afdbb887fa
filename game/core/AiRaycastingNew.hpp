#pragma once
// Carried by scenes without effect: no fields, no behaviour; attaching it changes nothing.
#include "engine/runtime.hpp"

namespace qv {

class AiRaycastingNew : public ComponentOf<AiRaycastingNew> {
public:
    static constexpr std::string_view kTypeName = "AiRaycastingNew";
    static void describe(SchemaBuilder<AiRaycastingNew>&) {}
};

}  // namespace qv
