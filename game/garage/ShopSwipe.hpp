#pragma once
// A horizontal swipe across the garage browses its cars as the arrow buttons do: a finger drawn
// to the left brings on the next car, to the right the previous one. Taps and mostly vertical
// strokes are left to the buttons under them.
#include "engine/runtime.hpp"
#include "game/garage/ShopManager.hpp"

namespace qv {

class ShopSwipe : public ComponentOf<ShopSwipe> {
public:
    static constexpr std::string_view kTypeName = "ShopSwipe";
    static void describe(SchemaBuilder<ShopSwipe>& b);

    Handle<ShopManager> Shop;
    float MinSwipe = 0.08f;  // share of the screen's width a stroke must cover

    void onFrame() override;

private:
    bool tracking_ = false;
    int finger_ = 0;
    Vec2 start_;
};

}  // namespace qv
