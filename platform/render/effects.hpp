#pragma once
// Draws an EffectList: flares after the world's sprites, then the overlays, before the UI.
// Everything is drawn from shader maths alone (no picture of the frame is read back), so it
// costs the same on every back end and never depends on the framebuffer's format.
#include <memory>
#include <string>

#include "platform/render/draw_list.hpp"
#include "platform/render/gl_objects.hpp"
#include "platform/render/shaders.hpp"

namespace qv::render {

class EffectsPass {
    struct PassKey {};

public:
    // Null, with the reason, when the flares' shader does not build. The overlays' program is
    // linked when the first overlay comes (LazyProgram): they show only while the player
    // boosts or slows time, and many runs of a scene never do. The flares' is linked now: they
    // show from a race's first frame, and a program linked in the middle of a frame puts its
    // allocations among the level's, where they keep freed pages from going back.
    static std::unique_ptr<EffectsPass> create(const GlApi& gl, bool gles, std::string& error);
    EffectsPass(PassKey, const GlApi& gl, bool gles);

    // Returns how many draws it made.
    int draw(const EffectList& effects, const Camera& camera, const glm::mat4& viewProjection,
             int width, int height);

private:
    // Each returns how many draws it made.
    int drawFlares(const EffectList& effects, const Camera& camera,
                   const glm::mat4& viewProjection);
    int drawOverlays(const EffectList& effects, int width, int height);

    const GlApi& gl_;
    bool gles_;
    GlProgram flare_;
    LazyProgram overlay_;  // the streaks and the haze
    GlVertexArray flareVao_, streakVao_, emptyVao_;
    GlBuffer flareVbo_, streakVbo_;
};

}  // namespace qv::render
