#pragma once
// The frame's effects, in the renderer's terms: camera flashes in the world, and overlays laid
// over the whole picture between the world and the UI.
#include <glm/glm.hpp>
#include <vector>

namespace qv::render {

// A photographer's flash: a hot white core with four rays, added onto what lies behind it
// and hidden by whatever stands in front.
struct Flare {
    glm::vec3 position{0};
    float size = 1;  // world units from the centre to the tip of a ray
    glm::vec4 color{1};
};

enum class OverlayKind {
    SpeedStreaks,    // thin streaks rushing out from the middle of the screen
    SlowMotionHaze,  // a cold tint that deepens to the corners, a ring drifting slowly out
};

struct ScreenOverlay {
    OverlayKind kind = OverlayKind::SpeedStreaks;
    float strength = 1;  // 0..1
    float time = 0;      // seconds; the streaks and the ring move with it
    glm::vec4 color{1};
};

struct EffectList {
    std::vector<Flare> flares;
    std::vector<ScreenOverlay> overlays;  // painted in order
};

}  // namespace qv::render
