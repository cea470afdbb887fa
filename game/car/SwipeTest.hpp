#pragma once
// A simpler lane input: reads the horizontal pointer axis once per touch. Its flags stay set
// while the finger rests; the lane controller does not clear them.
#include "engine/runtime.hpp"

namespace qv {

class SwipeTest : public ComponentOf<SwipeTest> {
public:
    static constexpr std::string_view kTypeName = "SwipeTest";
    static void describe(SchemaBuilder<SwipeTest>& b);

    bool SwipingRight = false;
    bool SwipingLeft = false;
    float SwipingSensitivity = 3;
    bool SwipeDetected = false;

    void onFirstFrame() override { SwipeDetected = false; }
    void onFrame() override;

private:
    void detect();
};

}  // namespace qv
