#pragma once
// Keeps the level camera behind and above what it follows, easing its heading and height so a
// bend or a jump reads as a sweep rather than a jolt.
#include "engine/runtime.hpp"

namespace qv {

class SmoothFollow : public ComponentOf<SmoothFollow> {
public:
    static constexpr std::string_view kTypeName = "SmoothFollow";
    static void describe(SchemaBuilder<SmoothFollow>& b);

    Handle<GameObject> target;
    float distance = 10;
    float height = 10;
    float heightDamping = 2;
    float rotationDamping = 3;
    bool AddRotationOffset = false;
    float RotationOffsetValue = 5;

    void afterFrame() override;
};

}  // namespace qv
