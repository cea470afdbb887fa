/*
 * Adds the frame's flash sprites to the draw list as flares and the active screen effects as
 * overlays, appending to what the list already holds.
 */
#include "platform/frontend/effects_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/screen_effect.hpp"
#include "platform/frontend/mesh_conversion.hpp"

namespace qv::frontend {

namespace {
// The length of each of the first three columns is the scale along that axis, whatever the
// rotation. Scales of 2, 3 and 1 give 3, and so a flare size of 1.5.
float largestScale(const Mat4& m) {
    float most = 0;
    for (int col = 0; col < 3; ++col) {
        const float x = m.at(0, col), y = m.at(1, col), z = m.at(2, col);
        most = std::max(most, std::sqrt(x * x + y * y + z * z));
    }
    return most;
}
}  // namespace

void addEffects(Runtime& rt, const RenderFrame& frame, render::DrawList& list) {
    for (const DrawSprite& s : frame.sprites) {
        if (s.renderer->sprite != kFlashSprite) continue;
        render::Flare f;
        f.position = {s.world.at(0, 3), s.world.at(1, 3), s.world.at(2, 3)};
        f.size = 0.5f * largestScale(s.world);  // the sprite is one unit tall
        f.color = toGlm(s.renderer->color);
        list.effects.flares.push_back(f);
    }
    // Wrapped each hour while still a double, because a large float loses the small steps between
    // frames: 3725 s becomes 125.
    const auto time = static_cast<float>(std::fmod(rt.time.time(), 3600.0));
    for (const ScreenEffect* e : activeScreenEffects(rt)) {
        render::ScreenOverlay o;
        o.kind = e->kind == ScreenEffectKind::SpeedStreaks ? render::OverlayKind::SpeedStreaks
                                                           : render::OverlayKind::SlowMotionHaze;
        o.strength = std::clamp(e->strength, 0.0f, 1.0f);
        o.time = time;
        o.color = toGlm(e->color);
        list.effects.overlays.push_back(o);
    }
}

}  // namespace qv::frontend
