#include "game/ui/FrameRateSpot.hpp"

namespace qv {

void FrameRateSpot::describe(SchemaBuilder<FrameRateSpot>& b) {
    b.field("Counter", &FrameRateSpot::Counter)
        .field("Spot", &FrameRateSpot::Spot)
        .field("Dragged", &FrameRateSpot::Dragged);
}

void FrameRateSpot::onFrame() {
    FPS* counter = Counter.get();
    const GameObject* spot = Spot.get();
    if (Dragged || !counter || !spot) return;
    // The window hands back where it was drawn; anything but the spot set last frame is a drag.
    if (havePlaced_ && !(counter->startRect == placed_)) {
        Dragged = true;
        return;
    }
    const Vec2 centre = uiScreenRect(*spot).centre();
    Rect& r = counter->startRect;
    r.x = centre.x - r.width * 0.5f;
    r.y = centre.y - r.height * 0.5f;
    placed_ = r;
    havePlaced_ = true;
}

}  // namespace qv
