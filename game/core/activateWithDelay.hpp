#pragma once
// Once enough scaled time has passed, keeps an object and everything below it shown, whatever
// else hides them.
#include "engine/runtime.hpp"

namespace qv {

class activateWithDelay : public ComponentOf<activateWithDelay> {
public:
    static constexpr std::string_view kTypeName = "activateWithDelay";
    static void describe(SchemaBuilder<activateWithDelay>& b);

    Handle<GameObject> activateThis;
    float delay = 2;
    float delayTime = 0;

    void onFrame() override;
};

}  // namespace qv
