/*
 * Reads the stock and effect settings afresh on each call, and advances the caller's blink state
 * only when no stock is left.
 */
#include "game/items/StockBlink.hpp"

#include <string>

namespace qv {

float StockBlink::step() {
    // Limits are tested before stepping, so temp can overshoot: by default it falls from 201 to
    // 51, then 46, before rising.
    if (reducing) {
        if (temp <= MinAlphaValue) {
            reducing = false;
            temp += BlinkingSpeedDark;
        } else {
            temp -= BlinkingSpeedLight;
        }
    } else if (temp >= MaxAlphaValue) {
        reducing = true;
        temp -= BlinkingSpeedLight;
    } else {
        temp += BlinkingSpeedDark;
    }
    return temp / 255;
}

void showStock(Runtime& rt, const StoreKey& stockKey, const StoreKey& effectKey, Text* label,
               Image* picture, Color normal, Color running, Color faint, StockBlink& blink) {
    const int stock = rt.store.getInt(stockKey, 0);
    if (label) label->text = std::to_string(stock);
    if (stock > 0) {
        const int effect = rt.store.getInt(effectKey, 0);
        if (!picture) return;
        if (effect == 1) picture->color = running;
        if (effect == 0) picture->color = normal;
        return;
    }
    // Only this by-value copy takes the blinking alpha; the caller's colour keeps its own.
    faint.a = blink.step();
    if (picture) picture->color = faint;
}

}  // namespace qv
