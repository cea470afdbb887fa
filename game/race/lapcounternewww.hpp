#pragma once
// A diagnostic trigger on the circuit: it only writes log lines.
#include "engine/collider.hpp"
#include "engine/runtime.hpp"

namespace qv {

class lapcounternewww : public ComponentOf<lapcounternewww> {
public:
    static constexpr std::string_view kTypeName = "lapcounternewww";
    static void describe(SchemaBuilder<lapcounternewww>&) {}

    void onTriggerEnter(Collider& other) override {
        runtime().log.write("car Extra");
        if (other.object().tag == "carextra") runtime().log.write("car Extra Triggerssss");
    }
};

}  // namespace qv
