#pragma once
// Gives a path mover a new random speed every two seconds.
#include "engine/runtime.hpp"

namespace qv {

class speedchange : public ComponentOf<speedchange> {
public:
    static constexpr std::string_view kTypeName = "speedchange";
    static void describe(SchemaBuilder<speedchange>& b) {
        b.op("onspeedchange", &speedchange::onspeedchange);
    }

    static constexpr float kInterval = 2;
    static constexpr float kSlowest = 155;
    static constexpr float kFastest = 210;

    void onFirstFrame() override { scheduleRepeating("onspeedchange", 0, kInterval); }
    void onspeedchange();
};

}  // namespace qv
