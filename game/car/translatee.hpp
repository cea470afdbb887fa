#pragma once
// Turns and moves its object a fixed step every frame, in its own axes; cash pickups use it to
// fly off once taken.
#include "engine/runtime.hpp"

namespace qv {

class translatee : public ComponentOf<translatee> {
public:
    static constexpr std::string_view kTypeName = "translatee";
    static void describe(SchemaBuilder<translatee>& b);

    float RotationSpeedX = 0, RotationSpeedY = 0, RotationSpeedZ = 0;
    float TranslationSpeedX = 0, TranslationSpeedY = 0, TranslationSpeedZ = 0;

    void afterFrame() override;
    bool still() const;  // every speed zero: nothing to do this frame

private:
    StoreKey paused_{"IS_PAUSED"};
};

}  // namespace qv
