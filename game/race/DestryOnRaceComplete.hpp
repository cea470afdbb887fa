#pragma once
#include "engine/runtime.hpp"

namespace qv {

// Removes its object once the race is won.
class DestryOnRaceComplete : public ComponentOf<DestryOnRaceComplete> {
public:
    static constexpr std::string_view kTypeName = "DestryOnRaceComplete";
    static void describe(SchemaBuilder<DestryOnRaceComplete>&) {}

    void afterFrame() override {
        if (runtime().store.getInt("RACE_COMPLETED") == 1) runtime().destroy(object());
    }
};

}  // namespace qv
