#pragma once
// A wheel of a garage car that keeps turning on the turntable, a fixed step every frame.
#include "engine/runtime.hpp"

namespace qv {

class WheelRotatorShop : public ComponentOf<WheelRotatorShop> {
public:
    static constexpr std::string_view kTypeName = "WheelRotatorShop";
    static void describe(SchemaBuilder<WheelRotatorShop>& b);

    float TyreSpeed = 1;  // degrees per frame
    bool CanRotate = false;

    void onCreate() override;
    void onFrame() override;
    void PlayTyreRotatingAnim();
};

}  // namespace qv
