#pragma once
// Spins the wheel with a swipe down: the longer the swipe, the faster the spin.
#include "engine/runtime.hpp"

namespace qv {

class swape_wheel : public ComponentOf<swape_wheel> {
public:
    static constexpr std::string_view kTypeName = "swape_wheel";
    static void describe(SchemaBuilder<swape_wheel>& b);

    Vec2 start_point;
    Vec2 end_point;
    Vec2 current_swipe_dir;
    float swape_distt = 100;
    Handle<GameObject> wheel;
    bool wait_for_touch_again = false;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace qv
