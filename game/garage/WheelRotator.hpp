#pragma once
// A wheel that spins up from the speed the car last had, a little faster every frame
// until it reaches its top speed.
#include "engine/runtime.hpp"

namespace qv {

class WheelRotator : public ComponentOf<WheelRotator> {
public:
    static constexpr std::string_view kTypeName = "WheelRotator";
    static void describe(SchemaBuilder<WheelRotator>& b);

    float MaxSpeed = 180;

    void onFirstFrame() override;
    void onFrame() override;
    float spin() const { return temp; }

private:
    float temp = 0;
};

}  // namespace qv
