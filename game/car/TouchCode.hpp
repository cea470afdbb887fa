#pragma once
// A diagnostic: turns its own object by horizontal swipes and labels the last gesture.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class TouchCode : public ComponentOf<TouchCode> {
public:
    static constexpr std::string_view kTypeName = "TouchCode";
    static void describe(SchemaBuilder<TouchCode>& b);

    float swape_distt = 0;
    Vec2 start_point;
    Vec2 end_point;
    Vec2 current_swipe_dir;
    std::string SwipeMsg = " ";

    static constexpr float kDegreesPerPixel = 5;

    void onFrame() override;
    void onGui() override;
    void move_left();
    void move_right();

private:
    void onMoved(Vec2 position, Vec2 movement);
};

}  // namespace qv
