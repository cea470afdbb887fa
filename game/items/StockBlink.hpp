#pragma once
// The colouring of a stock button, shared by the slow-motion and boost displays: the count in
// a label, the picture in its normal or running colour while stock is left, and a blink of the
// faint colour's alpha (per frame, in units of 1/255) while the stock is empty.
#include <string>
#include <string_view>
#include <utility>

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
void showStock(Runtime& rt, const StoreKey& stockKey, const StoreKey& effectKey, Text* label,
               Image* picture, Color normal, Color running, Color faint, StockBlink& blink);

// The slow-motion and boost buttons' stock displays: the same fields and steps over each one's
// own stock and effect keys and its own picture field.
template <class D>
class StockDisplay : public ComponentOf<D> {
public:
    Handle<Text> MyText;
    Color NormalColor{1, 1, 1, 1};
    Color FaintColor{1, 1, 1, 1};
    float MinAlphaValue = 50;
    float MaxAlphaValue = 200;
    float BlinkingSpeedLight = 5;
    float BlinkingSpeedDark = 5;
    Color AcquiredColor{1, 1, 1, 1};
    bool reducing = false;

    void onFirstFrame() override {
        syncBlink();
        blink_.start();  // one above the top: an empty button first fades out
    }
    void afterFrame() override {
        syncBlink();
        showStock(this->runtime(), stockKey_, effectKey_, MyText.get(),
                  (static_cast<D&>(*this).*D::kPicture).get(), NormalColor, AcquiredColor,
                  FaintColor, blink_);
        reducing = blink_.reducing;
    }

    float alpha() const { return blink_.temp; }  // the blink's alpha, in units of 1/255

protected:
    StoreKey stockKey_{D::kStockKey}, effectKey_{D::kEffectKey};

    // The fields in their declared order, the display's picture second.
    static void describeFields(SchemaBuilder<D>& b, std::string pictureName) {
        b.field("MyText", &D::MyText)
            .field(std::move(pictureName), D::kPicture)
            .field("NormalColor", &D::NormalColor)
            .field("FaintColor", &D::FaintColor)
            .field("MinAlphaValue", &D::MinAlphaValue)
            .field("MaxAlphaValue", &D::MaxAlphaValue)
            .field("BlinkingSpeedLight", &D::BlinkingSpeedLight)
            .field("BlinkingSpeedDark", &D::BlinkingSpeedDark)
            .field("AcquiredColor", &D::AcquiredColor)
            .field("reducing", &D::reducing)
            .readOnly("temp", "float", [](const D& c) { return Value(c.alpha()); });
    }

private:
    StockBlink blink_;

    void syncBlink() {
        blink_.MinAlphaValue = MinAlphaValue;
        blink_.MaxAlphaValue = MaxAlphaValue;
        blink_.BlinkingSpeedLight = BlinkingSpeedLight;
        blink_.BlinkingSpeedDark = BlinkingSpeedDark;
        blink_.reducing = reducing;
    }
};

}  // namespace qv
