#pragma once
// Keeps the frame-rate counter's window on a spot of a canvas: its pixel rectangle is fixed
// while the canvas scales with the screen, so a spot laid out clear of the banner bands and the
// buttons keeps it clear at every screen size. Once the player drags the window elsewhere it
// stays where it was put.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/fx/FPS.hpp"

namespace qv {

class FrameRateSpot : public ComponentOf<FrameRateSpot> {
public:
    static constexpr std::string_view kTypeName = "FrameRateSpot";
    static void describe(SchemaBuilder<FrameRateSpot>& b);

    Handle<FPS> Counter;
    Handle<GameObject> Spot;  // the window's size is kept; it is centred on this rectangle
    bool Dragged = false;

    void onFrame() override;

private:
    Rect placed_;
    bool havePlaced_ = false;
};

}  // namespace qv
