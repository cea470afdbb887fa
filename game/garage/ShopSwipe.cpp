/*
 * Follows one finger from touch to release and turns its whole stroke into at most one browse
 * step, sent to the shop's arrow-key handlers. Other fingers are ignored meanwhile, and a
 * cancelled touch browses nothing.
 */
#include "game/garage/ShopSwipe.hpp"

#include <cmath>

namespace qv {

void ShopSwipe::describe(SchemaBuilder<ShopSwipe>& b) {
    b.field("Shop", &ShopSwipe::Shop).field("MinSwipe", &ShopSwipe::MinSwipe);
}

void ShopSwipe::onFrame() {
    const Runtime& rt = runtime();
    for (const Touch& t : rt.input.touches()) {
        if (t.phase == TouchPhase::Began && !tracking_) {
            tracking_ = true;
            finger_ = t.fingerId;
            start_ = t.position;
            continue;
        }
        if (!tracking_ || t.fingerId != finger_) continue;
        if (t.phase == TouchPhase::Canceled) {
            tracking_ = false;
        } else if (t.phase == TouchPhase::Ended) {
            tracking_ = false;
            const float dx = t.position.x - start_.x;
            const float dy = t.position.y - start_.y;
            const float reach = MinSwipe * static_cast<float>(rt.screen.width);
            ShopManager* shop = Shop.get();
            // On a screen 1000 wide the default reach is 80; a stroke of 90 across and 70 down
            // passes that but fails the slope test, which asks for 105.
            if (!shop || std::abs(dx) < reach || std::abs(dx) < 1.5f * std::abs(dy)) continue;
            if (dx < 0)
                shop->OnRightKeyPressed();
            else
                shop->OnLeftKeyPressed();
        }
    }
}

}  // namespace qv
