#pragma once
// Keeps its object upright in the world whatever its parent does, and notes the
// parent's roll.
#include "engine/runtime.hpp"

namespace qv {

class child_rotation : public ComponentOf<child_rotation> {
public:
    static constexpr std::string_view kTypeName = "child_rotation";
    static void describe(SchemaBuilder<child_rotation>& b);

    Handle<GameObject> parnet;
    float minus_from = 0;

    void onFrame() override;

private:
    float val = 0;
};

}  // namespace qv
