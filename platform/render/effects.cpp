/*
 * Draws camera flashes as additive quads in the world, then lays speed streaks and a slow-motion
 * haze over the whole picture. The vertices of flashes and streaks are worked out on the CPU for
 * every draw and uploaded into buffers whose layouts were recorded once at creation. The haze
 * needs no vertex data, as its shader makes a triangle from the vertex index. Each draw sets the
 * blend and depth state it relies on, and the count of draw calls goes back to the caller.
 */
#include "platform/render/effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/shaders.hpp"

namespace qv::render {

namespace {

// The colour leaves the shader already multiplied by its alpha, which the additive blend in
// drawFlares relies on: it adds the colour with a factor of one. The factors 1 - |x| and 1 - |y|
// bring the rays down to zero at the quad's edge, so no square outline shows.
const ShaderSource kFlareShader = {
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
    R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    vec2 p = vCorner;
    float r = length(p);
    float core = exp(-r * r * 60.0);
    float halo = exp(-r * r * 9.0) * 0.45;
    float rays = exp(-abs(p.y) * 55.0) * (1.0 - abs(p.x)) + exp(-abs(p.x) * 55.0) * (1.0 - abs(p.y));
    vec2 d = vec2(p.x + p.y, p.x - p.y) * 0.7071;
    float diagonal = (exp(-abs(d.y) * 70.0) * max(1.0 - abs(d.x) * 1.8, 0.0) +
                      exp(-abs(d.x) * 70.0) * max(1.0 - abs(d.y) * 1.8, 0.0)) * 0.5;
    float a = clamp(core + halo + rays + diagonal, 0.0, 1.0) * vColor.a;
    oColor = vec4(vColor.rgb * a, a);
}
)"};

// The two screen overlays share one program: the streaks are thin wedges drawn as geometry,
// so only the pixels they cover pay for them, and the haze is one triangle over the whole
// screen, made from the vertex index. They are drawn in the same state, so the driver holds
// one program and one variant of it for both, not two.
const ShaderSource kOverlayShader = {R"(
layout(location = 0) in vec2 aPosition;  // clip space, for the streaks
layout(location = 1) in vec4 aColor;
uniform float uHaze;  // 1 for the haze, 0 for the streaks
out vec2 vScreen;
out vec4 vColor;
void main() {
    vec2 p = uHaze > 0.5
        ? vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0
        : aPosition;
    vScreen = p;
    vColor = aColor;
    gl_Position = vec4(p, 0.0, 1.0);
}
)",
                                     R"(
in vec2 vScreen;
in vec4 vColor;
uniform float uHaze;
uniform float uStrength;
uniform float uTime;
uniform float uAspect;
uniform vec4 uColor;
out vec4 oColor;
void main() {
    if (uHaze < 0.5) {
        oColor = vColor;
        return;
    }
    vec2 p = vec2(vScreen.x * uAspect, vScreen.y);
    float r = length(p) / length(vec2(uAspect, 1.0));
    // A cold tint that deepens to the corners, and a ring drifting slowly outwards.
    float vignette = smoothstep(0.25, 1.05, r);
    float wave = r - fract(uTime * 0.3) * 1.3;
    float ring = exp(-wave * wave * 120.0) * 0.2 * (1.0 - r * 0.5);
    float alpha = 0.1 + vignette * 0.5 + ring;
    oColor = vec4(uColor.rgb, clamp(alpha * uStrength, 0.0, 1.0) * uColor.a);
}
)"};

struct StreakVertex {
    glm::vec2 position;  // clip space
    glm::vec4 color;
};

// One possible streak for every 3 degrees of the circle; about three in ten are left out below so
// the ring looks irregular.
constexpr int kStreakSectors = 120;

// A repeatable scatter of values from 0 up to 1. The streaks are rebuilt on each draw with nothing
// kept in between, so the same sector must give the same number every time or they would jump
// about.
float hashOf(int n) {
    const float x = std::sin(static_cast<float>(n) * 12.9898f) * 43758.5453f;
    return x - std::floor(x);
}
float fraction(float x) {
    return x - std::floor(x);
}

// Thin wedges pointing out from the middle of the screen, each sliding outwards at its own
// speed and coming round again; the middle, where the car is, stays clear.
void streakVertices(const ScreenOverlay& o, float aspect, std::vector<StreakVertex>& out) {
    // Lengths here are in half screen heights, so this is the distance from the middle to a
    // corner: about 2.04 at 16:9.
    const float halfDiagonal = std::sqrt(aspect * aspect + 1);
    for (int k = 0; k < kStreakSectors; ++k) {
        const float h = hashOf(k);
        // Multiplying the one hash by different numbers and keeping the fraction gives each
        // property its own spread without storing any per-streak state.
        if (fraction(h * 29) < 0.3f) continue;
        const float angle = (static_cast<float>(k) + 0.5f) / kStreakSectors * 6.2831853f;
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        const glm::vec2 side(-dir.y, dir.x);
        const float speed = 0.6f + 1.2f * fraction(h * 13);
        // Runs from 0.3 to 1.25 of the half diagonal, then wraps; past 1 the wedge is off the
        // screen, so its jump back is not seen. With h = 0.5 and time 1, speed is 1.2, the
        // fraction of 1.7 is 0.7 and inner is 0.965.
        const float inner = 0.3f + 0.95f * fraction(h + o.time * speed);
        const float outer = inner + 0.18f + 0.22f * fraction(h * 7);
        const float width = (0.004f + 0.006f * fraction(h * 17)) * halfDiagonal;
        // Dividing x by the aspect comes last, so that angles and widths are even on screen rather
        // than stretched with it.
        auto clip = [&](glm::vec2 p) { return glm::vec2(p.x / aspect, p.y); };
        const glm::vec2 a = clip(dir * inner * halfDiagonal);
        const glm::vec2 b = clip((dir * outer * halfDiagonal) + side * width);
        const glm::vec2 c = clip((dir * outer * halfDiagonal) - side * width);
        // A streak that has just come round starts invisible at 0.3 and reaches full strength at
        // 0.55, so it never pops into view.
        const float fadeIn = std::clamp((inner - 0.3f) / 0.25f, 0.0f, 1.0f);
        const glm::vec4 tip(glm::vec3(o.color), 0);
        const glm::vec4 tail(glm::vec3(o.color), 0.8f * fadeIn * o.strength * o.color.a);
        out.push_back({a, tip});
        out.push_back({b, tail});
        out.push_back({c, tail});
    }
}

struct FlareVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 color;
};

// Describes one float attribute of FlareVertex; the vertex array and the buffer must both be bound
// first, since the call records them together.
void attribute(const GlApi& gl, GLuint index, GLint size, size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(FlareVertex),
                           reinterpret_cast<const void*>(offset));
}

// A flash sits on whatever surface carries it; it is drawn a little towards the eye so the
// surface never hides its own flash.
constexpr float kTowardsEye = 0.6f;

}  // namespace

EffectsPass::EffectsPass(PassKey, const GlApi& gl, bool gles)
    : gl_(gl), gles_(gles), overlay_(kOverlayShader) {}

// Returns null when the flare program cannot be built. The overlay program is not asked for here
// but in drawOverlays, so a failure there does not stop the flashes.
std::unique_ptr<EffectsPass> EffectsPass::create(const GlApi& gl, bool gles, std::string& error) {
    auto pass = std::make_unique<EffectsPass>(PassKey{}, gl, gles);
    pass->flare_ = buildProgram(gl, gles, kFlareShader, error);
    if (!pass->flare_.id()) return nullptr;
    pass->flareVao_ = GlVertexArray(gl);
    // Holds no attributes; it is bound for the haze because a core profile refuses to draw without
    // a vertex array.
    pass->emptyVao_ = GlVertexArray(gl);
    pass->flareVbo_ = GlBuffer(gl);
    gl.BindVertexArray(pass->flareVao_.id());
    gl.BindBuffer(GL_ARRAY_BUFFER, pass->flareVbo_.id());
    attribute(gl, 0, 3, offsetof(FlareVertex, position));
    attribute(gl, 1, 2, offsetof(FlareVertex, corner));
    attribute(gl, 2, 4, offsetof(FlareVertex, color));
    pass->streakVao_ = GlVertexArray(gl);
    pass->streakVbo_ = GlBuffer(gl);
    gl.BindVertexArray(pass->streakVao_.id());
    gl.BindBuffer(GL_ARRAY_BUFFER, pass->streakVbo_.id());
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(StreakVertex),
                           reinterpret_cast<const void*>(offsetof(StreakVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(StreakVertex),
                           reinterpret_cast<const void*>(offsetof(StreakVertex, color)));
    gl.BindVertexArray(0);
    return pass;
}

// Flashes go first, as they belong to the world and are tested against its depth; the overlays
// then cover them too. All flashes share one draw call, while each overlay takes its own.
int EffectsPass::draw(const EffectList& effects, const Camera& camera,
                      const glm::mat4& viewProjection, int width, int height) {
    int draws = 0;
    if (!effects.flares.empty()) draws += drawFlares(effects, camera, viewProjection);
    if (!effects.overlays.empty()) draws += drawOverlays(effects, width, height);
    return draws;
}

int EffectsPass::drawFlares(const EffectList& effects, const Camera& camera,
                            const glm::mat4& viewProjection) {
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
    std::vector<FlareVertex> vertices;
    vertices.reserve(effects.flares.size() * 6);
    for (const Flare& f : effects.flares) {
        const glm::vec3 toEye = camera.position - f.position;
        const float distance = glm::length(toEye);
        // A flash 10 units away is drawn at 9.4. Within 1.2 units it stays where it is, which
        // keeps it from being pulled up to the eye and avoids dividing by a zero distance.
        const glm::vec3 centre =
            distance > kTowardsEye * 2 ? f.position + toEye * (kTowardsEye / distance) : f.position;
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            const glm::vec2 c = corners[i];
            vertices.push_back({centre + (right * c.x + up * c.y) * f.size, c, f.color});
        }
    }
    gl_.UseProgram(flare_.id());
    gl_.UniformMatrix4fv(gl_.GetUniformLocation(flare_.id(), "uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    // Flashes are hidden by what stands in front but write no depth, so overlapping ones add up
    // instead of cutting each other out.
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);  // light adds; alpha stays
    gl_.BindVertexArray(flareVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, flareVbo_.id());
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlareVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    // Put back because the mask also governs clearing: left off, a later depth clear would have no
    // effect.
    gl_.DepthMask(GL_TRUE);
    return 1;
}

int EffectsPass::drawOverlays(const EffectList& effects, int width, int height) {
    const GlProgram* program = overlay_.get(gl_, gles_);
    // Without the program the overlays are skipped and count as no draws.
    if (!program) return 0;
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    // The separate alpha factors keep an opaque target opaque: a + 1 * (1 - a) is 1.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const GLuint p = program->id();
    gl_.UseProgram(p);
    const GLint haze = gl_.GetUniformLocation(p, "uHaze");
    for (const ScreenOverlay& o : effects.overlays) {
        if (o.kind == OverlayKind::SpeedStreaks) {
            std::vector<StreakVertex> vertices;
            streakVertices(o, aspect, vertices);
            // The uniform keeps its value between draws and the list may mix both kinds, so each
            // overlay sets it anew.
            gl_.Uniform1f(haze, 0);
            gl_.BindVertexArray(streakVao_.id());
            gl_.BindBuffer(GL_ARRAY_BUFFER, streakVbo_.id());
            gl_.BufferData(GL_ARRAY_BUFFER,
                           static_cast<GLsizeiptr>(vertices.size() * sizeof(StreakVertex)),
                           vertices.data(), GL_STREAM_DRAW);
            gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
            continue;
        }
        gl_.Uniform1f(haze, 1);
        gl_.BindVertexArray(emptyVao_.id());
        gl_.Uniform1f(gl_.GetUniformLocation(p, "uAspect"), aspect);
        gl_.Uniform1f(gl_.GetUniformLocation(p, "uStrength"), o.strength);
        gl_.Uniform1f(gl_.GetUniformLocation(p, "uTime"), o.time);
        gl_.Uniform4f(gl_.GetUniformLocation(p, "uColor"), o.color.r, o.color.g, o.color.b,
                      o.color.a);
        // Indices 0, 1, 2 become (-1,-1), (3,-1), (-1,3), one triangle that covers the screen with
        // no diagonal seam.
        gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    }
    return static_cast<int>(effects.overlays.size());
}

}  // namespace qv::render
