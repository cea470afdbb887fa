#pragma once
// Shows another object as soon as its own goes.
#include "engine/runtime.hpp"

namespace qv {

class ActiveAnother : public ComponentOf<ActiveAnother> {
public:
    static constexpr std::string_view kTypeName = "ActiveAnother";
    static void describe(SchemaBuilder<ActiveAnother>& b);

    Handle<GameObject> FinishBanner;

    void onDisable() override;
};

}  // namespace qv
