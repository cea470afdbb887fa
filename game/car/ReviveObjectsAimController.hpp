#pragma once
// The revive icon only moves when there is a revive to spend, so an empty stock reads as
// dead at a glance.
#include "engine/animation.hpp"
#include "engine/runtime.hpp"

namespace qv {

class ReviveObjectsAimController : public ComponentOf<ReviveObjectsAimController> {
public:
    static constexpr std::string_view kTypeName = "ReviveObjectsAimController";
    static void describe(SchemaBuilder<ReviveObjectsAimController>& b);

    Handle<Animation> DiamondAnimation;

    void onEnable() override;
};

}  // namespace qv
