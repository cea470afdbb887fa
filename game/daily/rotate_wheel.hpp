#pragma once
// The wheel's motion: a spin starts at a negative speed that creeps back to zero by a fixed
// step each frame; when it stops, the prize is looked up. An overlay fades in as it slows.
#include "engine/runtime.hpp"

namespace qv {

class rotate_wheel : public ComponentOf<rotate_wheel> {
public:
    static constexpr std::string_view kTypeName = "rotate_wheel";
    static void describe(SchemaBuilder<rotate_wheel>& b);

    static constexpr float kStopped = -0.5f;  // degrees per second; slower counts as stopped

    float rotation = 5;
    float decrease = 0;
    Handle<GameObject> main_obj;
    Handle<GameObject> daily_deal_win_obj;
    bool wheel_is_rotated = false;
    Handle<GameObject> transparent_image;
    float Low_end = 0;

    bool spinning() const { return rotation < kStopped; }

    void onFirstFrame() override;
    void onFrame() override;

    void activate_transparent_image(float val);
    void de_activate_transparent_image();

private:
    void fadeOverlay();
};

}  // namespace qv
