#pragma once
// Everything one frame shows, in the renderer's own terms. The back end fills it from the
// runtime's scene (camera, mesh renderers, trails, particles, the UI canvas) and hands it to
// Renderer::render; nothing here knows about game objects.
//
// World axes are the runtime's: +x right, +y up, +z forward, so a camera with the identity
// rotation looks along +z. UI positions are screen pixels with the origin at the bottom left.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/common/font_atlas.hpp"
#include "platform/render/effect_list.hpp"
#include "platform/render/surface.hpp"

namespace qv::render {

struct MeshId {
    uint32_t value = 0;  // 0: no mesh
    bool operator==(const MeshId&) const = default;
};
struct TextureId {
    uint32_t value = 0;  // 0: no texture, a flat colour
    bool operator==(const TextureId&) const = default;
};
struct FontId {
    uint32_t value = 0;
    bool operator==(const FontId&) const = default;
};

struct Camera {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fovY = 60;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
};

glm::mat4 viewMatrix(const Camera& c);
glm::mat4 projectionMatrix(const Camera& c, float aspect);
glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale = glm::vec3(1));
// The rotation that turns +z towards `forward` with +y as near `up` as it can be.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

struct MeshInstance {
    MeshId mesh;
    glm::mat4 world{1};
    glm::vec4 color{1};  // multiplies the vertex colours
    // Drawn after the solid meshes, far to near, blended and without writing depth; so is any
    // instance whose colour's alpha is below 1.
    bool transparent = false;
    // The ground under everything: pushed back in depth so what lies on it never flickers
    // through (a coarse depth buffer on phones made the grass show through the road).
    bool underlay = false;
    // A surface laid over the whole mesh, its tiles fixed to the world's ground plane rather
    // than the mesh, so a ground that follows the camera does not drag its grass along.
    Surface surface = Surface::None;
    // What vehicles and props stand on (the track): drawn after the meshes standing on it,
    // which cover it, so its pixels under them fail the depth test instead of being shaded
    // first; before the underlays.
    bool ground = false;
};

struct DirectionalLight {
    glm::vec3 direction{0, -1, 0};  // the way the light travels
    glm::vec3 color{1};
    float intensity = 1;
};
constexpr int kMaxDirectionalLights = 2;

struct Lighting {
    glm::vec3 ambientSky{0.45f};                // ambient on faces that look up
    glm::vec3 ambientGround{0.25f};             // ... and on faces that look down
    std::vector<DirectionalLight> directional;  // the first kMaxDirectionalLights count
};

// Linear distance fog; the sky fades into its colour at the horizon.
struct Fog {
    bool enabled = false;
    glm::vec3 color{0.75f};
    float start = 50;
    float end = 600;
};

// A ribbon through points given oldest first; colour runs from tail to head.
struct TrailStrip {
    std::vector<glm::vec3> points;
    float width = 1;
    glm::vec4 tailColor{1, 1, 1, 0};
    glm::vec4 headColor{1};
    bool onGround = true;  // lies flat (skid marks); otherwise turns to face the camera
};

// A camera-facing round soft dot: one particle of a burst.
struct Billboard {
    glm::vec3 position{0};
    float size = 1;  // world units across
    glm::vec4 color{1};
};

enum class Fill { None, Horizontal, Radial };

// x0 y0 x1 y1 in pixels: only this part of a UI element shows (scroll views cut their content).
constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

struct UiQuad {
    glm::vec2 position{0};  // bottom-left corner, pixels
    glm::vec2 size{0};
    glm::vec4 color{1};
    TextureId texture;
    glm::vec4 uv{0, 0, 1, 1};   // u0 v0 u1 v1; v0 is the bottom edge
    bool alphaTexture = false;  // the texture holds coverage only (a glyph atlas)
    Fill fill = Fill::None;
    float fillAmount = 1;       // 0..1
    bool fillReversed = false;  // horizontal: grows from the right; radial: counter-clockwise
    float fillStart = 0;        // radial: where the sweep begins, in turns clockwise from twelve
    glm::vec4 clip = kNoClip;
};

enum class VerticalAlign { Top, Middle, Bottom };

// A block of text laid out in a box with the font's faces (qv::FontAtlas).
struct TextRun {
    std::string text;       // UTF-8; glyphs the font lacks show as '?'
    glm::vec2 position{0};  // bottom-left corner of the box, pixels
    glm::vec2 box{0};
    float size = 32;  // pixels from ascent to descent
    glm::vec4 color{1};
    FontId font;
    std::string face = "regular";  // a face the atlas baked: "regular", "bold"
    TextAlign align = TextAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = false;  // break lines at the box's width
    glm::vec4 clip = kNoClip;
};

using UiElement = std::variant<UiQuad, TextRun>;

struct DrawList {
    Camera camera;
    glm::vec3 skyColor{0.45f, 0.65f, 0.9f};
    Lighting lighting;
    Fog fog;
    std::vector<MeshInstance> meshes;
    std::vector<TrailStrip> trails;
    std::vector<Billboard> billboards;
    EffectList effects;         // over the world, under the UI
    std::vector<UiElement> ui;  // painted in order, later ones on top
};

}  // namespace qv::render
