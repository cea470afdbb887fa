#pragma once
// The colouring of a stock button, shared by the slow-motion and boost displays: the count in
// a label, the picture in its normal or running colour while stock is left, and a blink of the
// faint colour's alpha (per frame, in units of 1/255) while the stock is empty.
#include <string_view>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

struct StockBlink {
    float MinAlphaValue = 50;
    float MaxAlphaValue = 200;
    float BlinkingSpeedLight = 5;
    float BlinkingSpeedDark = 5;
    float temp = 0;
    bool reducing = false;

    void start() { temp = MaxAlphaValue + 1; }
    // One frame's step; returns the alpha to show, 0 to 1.
    float step();
};

// Shows `stock` in `label` and colours `picture`: `running` while the effect key is 1, `normal`
// while it is 0 (left alone for any other value), the blinking faint colour while the stock is
// empty.
void showStock(Runtime& rt, std::string_view stockKey, std::string_view effectKey, Text* label,
               Image* picture, Color normal, Color running, Color faint, StockBlink& blink);

}  // namespace qv
