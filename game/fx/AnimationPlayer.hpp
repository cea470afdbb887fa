#pragma once
// A button's two hint clips, "RightButton" and then "LeftButton", on its animation component.
#include "engine/runtime.hpp"

namespace qv {

class AnimationPlayer : public ComponentOf<AnimationPlayer> {
public:
    static constexpr std::string_view kTypeName = "AnimationPlayer";
    static void describe(SchemaBuilder<AnimationPlayer>& b);

    void buttonAnim();

private:
    Sequence playBoth();
};

}  // namespace qv
