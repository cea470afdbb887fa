#pragma once
// Draws an EffectList: flares after the world's sprites, then the overlays, before the UI.
// Everything is drawn from shader maths alone (no picture of the frame is read back), so it
// costs the same on every back end and never depends on the framebuffer's format.
#include <memory>
#include <string>

#include "platform/render/draw_list.hpp"
#include "platform/render/gl_objects.hpp"

namespace qv::render {

class EffectsPass {
    struct PassKey {};

public:
    // Null, with the reason, when a shader does not build.
    static std::unique_ptr<EffectsPass> create(const GlApi& gl, bool gles, std::string& error);
    EffectsPass(PassKey, const GlApi& gl) : gl_(gl) {}

    // Returns how many draws it made.
    int draw(const EffectList& effects, const Camera& camera, const glm::mat4& viewProjection,
             int width, int height);

private:
    void drawFlares(const EffectList& effects, const Camera& camera,
                    const glm::mat4& viewProjection);
    void drawOverlays(const EffectList& effects, int width, int height);

    const GlApi& gl_;
    GlProgram flare_, overlay_;  // overlay_: the streaks and the haze
    GlVertexArray flareVao_, streakVao_, emptyVao_;
    GlBuffer flareVbo_, streakVbo_;
};

}  // namespace qv::render
