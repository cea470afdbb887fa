#pragma once
// A diagnostic trigger on the circuit: it only writes a log line.
#include "engine/collider.hpp"
#include "engine/runtime.hpp"

namespace qv {

class TriggerNewww : public ComponentOf<TriggerNewww> {
public:
    static constexpr std::string_view kTypeName = "TriggerNewww";
    static void describe(SchemaBuilder<TriggerNewww>& b) { b.field("str", &TriggerNewww::str); }

    std::string str;

    void onTriggerEnter(Collider&) override {
        if (str == "pathtwo") runtime().log.write("Trigger Done");
    }
};

}  // namespace qv
