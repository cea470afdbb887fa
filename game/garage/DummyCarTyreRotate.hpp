#pragma once
// Turns and moves its object by fixed steps every frame, about and along its own axes.
#include "engine/runtime.hpp"

namespace qv {

class DummyCarTyreRotate : public ComponentOf<DummyCarTyreRotate> {
public:
    static constexpr std::string_view kTypeName = "DummyCarTyreRotate";
    static void describe(SchemaBuilder<DummyCarTyreRotate>& b);

    float RotationSpeedX = 0, RotationSpeedY = 0, RotationSpeedZ = 0;
    float TranslationSpeedX = 0, TranslationSpeedY = 0, TranslationSpeedZ = 0;

    void onFrame() override;
};

}  // namespace qv
