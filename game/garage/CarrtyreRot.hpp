#pragma once
// A wheel that turns while its car's clip plays and stops 0.8 s before the clip ends,
// so the car rolls to a standstill with it.
#include "engine/animation.hpp"
#include "engine/runtime.hpp"

namespace qv {

class CarrtyreRot : public ComponentOf<CarrtyreRot> {
public:
    static constexpr std::string_view kTypeName = "CarrtyreRot";
    static void describe(SchemaBuilder<CarrtyreRot>& b);

    float RotationSpeedX = 0;  // degrees per frame
    Handle<Animation> anim;
    std::string anim1;  // the clip timed against
    float counter = 0;  // seconds since the first frame

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace qv
