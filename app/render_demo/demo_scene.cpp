/*
 * Builds a still race scene on a circuit and describes it as a draw list for a given moment.
 * buildDemoScene does the lasting work once: it makes the meshes, font and dial texture and keeps
 * their ids. demoFrame then assembles a fresh list from those ids, placing the gantry, cars,
 * effects and camera relative to the waypoints. Nothing is carried from frame to frame; the smoke
 * and the speed dial follow from the seconds passed in, so the same time gives the same list.
 */
#include "app/render_demo/demo_scene.hpp"

#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <string>

#include "platform/render/road.hpp"
#include "platform/render/scenery.hpp"

namespace qv::demo {

using namespace render;

namespace {
// Waypoints per piece of road and scenery. Both are cut by this same number, so piece c of the
// road starts at waypoint 25 * c, for example 50 for piece 2.
constexpr size_t kChunk = 25;

std::vector<glm::vec3> toGlm(const std::vector<Vec3>& points) {
    std::vector<glm::vec3> out;
    for (const Vec3& p : points) out.emplace_back(p.x, p.y, p.z);
    return out;
}

// A font that cannot be baked is reported but does not stop the demo: the default id comes back,
// and addHud tests the id before adding text.
FontId loadFont(Renderer& renderer) {
    std::string error;
    auto atlas = FontAtlas::bake(FontAtlas::defaultFaces(), error);
    if (!atlas) std::cerr << error << "\n";
    return atlas ? renderer.addFont(std::move(*atlas)) : FontId{};
}

// A pose on the road at waypoint i, facing along it. Positive lateral goes to the right and
// positive along goes forward, in world units. Callers that want just the point take column 3 of
// the matrix, which holds the translation.
glm::mat4 onRoad(const std::vector<glm::vec3>& w, size_t i, float lateral, float along = 0) {
    const RoadFrame f = roadFrame(w, i);
    const glm::vec3 at = f.centre + f.right * lateral + f.forward * along;
    return trs(at, lookRotation(f.forward));
}

// One car's place on the grid: the lane is a multiple of kLaneOffset, with -1 to the left of the
// centre and 1 to the right.
struct Slot {
    VehicleKind kind;
    size_t waypoint;
    int lane;
    float steer;
};

// Two rows of three behind the gantry, the truck in the second.
constexpr size_t kFrontRow = 8;
constexpr Slot kGrid[] = {
    {VehicleKind::Vortex, kFrontRow, -1, 0},     {VehicleKind::Streak, kFrontRow, 0, 0},
    {VehicleKind::Brute, kFrontRow, 1, -12},     {VehicleKind::Orbit, kFrontRow - 2, -1, 8},
    {VehicleKind::Mudlark, kFrontRow - 2, 0, 0}, {VehicleKind::Hauler, kFrontRow - 2, 1, 0},
};
// The gantry stands at waypoint 10, two past the front row at 8, with the second row at 6. Moving
// kFrontRow shifts the rows, gantry, effects and cameras together; the overhead camera uses
// kFrontRow - 5, so it cannot go below 5.
constexpr size_t kGantry = kFrontRow + 2;

// The two points must differ, since the view direction is their difference.
Camera lookingAt(glm::vec3 from, glm::vec3 target) {
    Camera c;
    c.position = from;
    c.rotation = lookRotation(target - from);
    c.fovY = 58;
    c.nearPlane = 0.5f;
    c.farPlane = 1400;
    return c;
}

// The grid view stands by waypoint 9, 27 units to the left and 10 up, and looks back at waypoint
// 7. The other view sits 8 units behind waypoint 3, 17 up, and looks ahead to waypoint 12, so the
// circuit needs at least 13 waypoints.
Camera demoCamera(const std::vector<glm::vec3>& w, DemoView view) {
    if (view == DemoView::Grid) {
        const glm::vec3 from(onRoad(w, kFrontRow + 1, -27, 6)[3]);
        const glm::vec3 target(onRoad(w, kFrontRow - 1, 2, 0)[3]);
        return lookingAt(from + glm::vec3(0, 10, 0), target + glm::vec3(0, 1, 0));
    }
    const glm::vec3 from(onRoad(w, kFrontRow - 5, 0, -8)[3]);
    return lookingAt(from + glm::vec3(0, 17, 0), roadFrame(w, kGantry + 2).centre);
}

// A ring for the speed dial, white so the quad's colour paints it.
std::vector<uint8_t> ringImage(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance of the pixel's centre from the middle of the image, in pixels: the
            // position is scaled to -0.5..0.5, then back up by the size.
            const float r =
                glm::length(glm::vec2(x + 0.5f, y + 0.5f) / static_cast<float>(size) - 0.5f) * 2 *
                static_cast<float>(size) * 0.5f;
            const float outer = static_cast<float>(size) * 0.5f - 1, inner = outer * 0.74f;
            // Each factor fades over one pixel, which softens both edges of the ring. For size 128
            // the outer radius is 63, so a pixel at 62.5 gets half cover and an alpha of 127.
            const float cover =
                glm::clamp(outer - r, 0.0f, 1.0f) * glm::clamp(r - inner, 0.0f, 1.0f);
            rgba[static_cast<size_t>(y * size + x) * 4 + 3] = static_cast<uint8_t>(cover * 255);
        }
    return rgba;
}

void addEffects(DrawList& list, const std::vector<glm::vec3>& w, float seconds) {
    // The car on the left of the second row has just spun its tyres: skid marks and smoke.
    for (const float wheel : {-4.0f, 4.0f}) {
        TrailStrip t;
        t.width = 1.6f;
        t.tailColor = {0.08f, 0.08f, 0.09f, 0};
        t.headColor = {0.08f, 0.08f, 0.09f, 0.85f};
        for (int k = 0; k <= 16; ++k) {
            // The 17 points run from 34 units behind the waypoint to 8.4 behind it. The sideways
            // drift shrinks from about 9.4 units to 0.07 on the way, so the marks swing in and end
            // nearly straight.
            const float along = -34.0f + 1.6f * static_cast<float>(k);
            const float drift = 0.012f * (along + 6) * (along + 6);
            t.points.push_back(
                glm::vec3(onRoad(w, kFrontRow - 2, wheel + drift - kLaneOffset, along)[3]));
        }
        list.trails.push_back(std::move(t));
    }
    const glm::vec3 origin(onRoad(w, kFrontRow - 2, -kLaneOffset, -8)[3]);
    for (int k = 0; k < 24; ++k) {
        // Each puff repeats its life every 1/0.6, about 1.67 seconds, and starts 1/24 of a life
        // apart from its neighbour. At one second puff 12 has 0.6 + 0.5 = 1.1, which wraps to 0.1.
        const float phase = std::fmod(seconds * 0.6f + static_cast<float>(k) / 24.0f, 1.0f);
        // Successive puffs turn by about 137.5 degrees, so neighbours drift off in different
        // directions. The angle depends only on k, which keeps a puff on one straight path.
        const float angle = static_cast<float>(k) * 2.39996f;
        const glm::vec3 drift(std::cos(angle) * 5.0f, 6.0f + 3.0f * std::sin(angle * 1.7f),
                              std::sin(angle) * 3.0f - 6.0f);
        // Over its life a puff grows from 3 to 10 while its alpha falls from 0.5 to 0, so the jump
        // back to the start happens when it is invisible.
        list.billboards.push_back({origin + drift * phase + glm::vec3(0, 1.5f, 0),
                                   3 + 7 * phase,
                                   {0.86f, 0.86f, 0.84f, 0.5f * (1 - phase)}});
    }
}

UiQuad quad(glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    UiQuad q;
    q.position = at;
    q.size = size;
    q.color = color;
    return q;
}

// A line of bold text standing on `at`, starting, centred or ending there.
TextRun text(std::string s, glm::vec2 at, float size, glm::vec4 color, FontId font,
             TextAlign align = TextAlign::Left) {
    TextRun t;
    t.text = std::move(s);
    // The alignment decides how far the square box moves left of the point: a centred run of size
    // 40 has its box start 20 to the left and 10 lower in y.
    const float shift = align == TextAlign::Left ? 0 : align == TextAlign::Centre ? 0.5f : 1;
    t.position = at - glm::vec2(shift, 0.25f) * size;
    t.box = glm::vec2(size);
    t.size = size;
    t.color = color;
    t.font = font;
    t.face = "bold";
    t.align = align;
    t.vertical = VerticalAlign::Bottom;
    return t;
}

void addHud(DrawList& list, const DemoScene& scene, float seconds, Screen screen) {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // At 1440 lines u is 2, so a margin of 24 becomes 48. Items on the right are measured back
    // from the width, so they keep to that edge on wide screens.
    const float u = h / 720.0f;  // laid out for 720 lines, scaled to the screen
    const glm::vec4 panel(0.05f, 0.07f, 0.1f, 0.55f), accent(1.0f, 0.78f, 0.1f, 1);
    list.ui.push_back(quad({24 * u, h - 112 * u}, {250 * u, 88 * u}, panel));
    list.ui.push_back(quad({w - 104 * u, h - 104 * u}, {80 * u, 80 * u}, panel));
    for (const float x : {w - 82 * u, w - 58 * u})
        list.ui.push_back(quad({x, h - 86 * u}, {14 * u, 44 * u}, glm::vec4(1)));
    // The speed dial fills clockwise; the boost bar from the left.
    const float dial = 0.5f + 0.45f * std::sin(seconds * 1.3f);
    const glm::vec2 dialAt(w - 214 * u, 24 * u), dialSize(190 * u);
    UiQuad ring = quad(dialAt, dialSize, panel);
    ring.texture = scene.ring;
    // The list takes a copy, so the same quad can be changed and added again: first the whole ring
    // as a backdrop, then the accent part over it.
    list.ui.push_back(ring);
    ring.color = accent;
    ring.fill = Fill::Radial;
    ring.fillAmount = dial;
    list.ui.push_back(ring);
    list.ui.push_back(quad({24 * u, 24 * u}, {320 * u, 28 * u}, panel));
    UiQuad boost = quad({28 * u, 28 * u}, {312 * u, 20 * u}, {0.2f, 0.75f, 1.0f, 1});
    boost.fill = Fill::Horizontal;
    boost.fillAmount = 0.65f;
    list.ui.push_back(boost);
    // Everything below is text, so without a font the panels, dial and boost bar are still shown.
    if (!scene.font.value) return;
    const glm::vec4 white(1), grey(0.8f, 0.84f, 0.9f, 1);
    list.ui.push_back(text("LAP 1/3", {40 * u, h - 64 * u}, 36 * u, white, scene.font));
    list.ui.push_back(text("POS 3/6", {40 * u, h - 100 * u}, 26 * u, accent, scene.font));
    const std::string kmh = std::to_string(static_cast<int>(dial * 240));
    list.ui.push_back(text(kmh, dialAt + glm::vec2(95 * u, 86 * u), 40 * u, white, scene.font,
                           TextAlign::Centre));
    list.ui.push_back(text("km/h", dialAt + glm::vec2(95 * u, 60 * u), 20 * u, grey, scene.font,
                           TextAlign::Centre));
    list.ui.push_back(text("BOOST", {28 * u, 62 * u}, 22 * u, grey, scene.font));
    list.ui.push_back(
        text(scene.title, {w * 0.5f, h - 52 * u}, 28 * u, white, scene.font, TextAlign::Centre));
}
}  // namespace

DemoScene buildDemoScene(const Circuit& circuit, Renderer& renderer, MeshLibrary& library) {
    DemoScene s;
    s.title = circuit.name + " circuit";
    if (!s.title.empty()) s.title[0] = static_cast<char>(std::toupper(s.title[0]));
    s.waypoints = toGlm(circuit.waypoints);
    const std::vector<MeshData> scenery = circuitScenery(s.waypoints, {7, kChunk});
    for (size_t c = 0; c < scenery.size(); ++c) {
        const MeshData road = roadRibbon(s.waypoints, c * kChunk, kChunk);
        s.pieces.push_back(library.add("road" + std::to_string(c), road));
        s.pieces.push_back(library.add("scenery" + std::to_string(c), scenery[c]));
        s.triangles += road.triangleCount() + scenery[c].triangleCount();
    }
    // The span reaches 2 units beyond the barrier offset on both sides of the road.
    s.gantry = library.add("gantry", startGantryMesh(2 * (kBarrierOffset + 2)));
    s.ground = library.primitive(Primitive::Plane);
    // The bounds start from a real waypoint, so there must be at least one. Starting from zero
    // would pull the middle towards the origin: x from 100 to 300 gives 200, not 150.
    glm::vec3 lo = s.waypoints.front(), hi = lo;
    for (const glm::vec3& p : s.waypoints) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    s.middle = (lo + hi) * 0.5f;
    s.font = loadFont(renderer);
    const std::vector<uint8_t> ring = ringImage(128);
    // The size given here must match ringImage's, as the data is a bare pointer to 128 * 128 * 4
    // bytes.
    s.ring = renderer.addTexture(128, 128, ring.data());
    return s;
}

DrawList demoFrame(const DemoScene& scene, const MeshLibrary& library, float seconds, Screen screen,
                   DemoView view) {
    DrawList list;
    list.camera = demoCamera(scene.waypoints, view);
    list.skyColor = {0.32f, 0.54f, 0.86f};
    list.fog = {true, {0.76f, 0.83f, 0.9f}, 180, 1100};
    list.lighting.ambientSky = {0.52f, 0.56f, 0.64f};
    list.lighting.ambientGround = {0.34f, 0.32f, 0.3f};
    list.lighting.directional.push_back(
        {glm::normalize(glm::vec3(-0.45f, -1.0f, 0.3f)), {1.0f, 0.95f, 0.84f}, 0.72f});
    // The ground is centred under the circuit in x and z but keeps a fixed height just under zero,
    // so it does not share its depth with surfaces lying at zero.
    const glm::vec3 groundAt(scene.middle.x, -0.05f, scene.middle.z);
    list.meshes.push_back({scene.ground,
                           trs(groundAt, glm::quat(1, 0, 0, 0), glm::vec3(500, 1, 500)),
                           {0.43f, 0.6f, 0.3f, 1}});
    // Road and scenery were built from the waypoints themselves and are added without a pose; the
    // gantry and cars need one from onRoad.
    for (const MeshId piece : scene.pieces) list.meshes.push_back({piece});
    list.meshes.push_back({scene.gantry, onRoad(scene.waypoints, kGantry, 0)});
    for (const Slot& slot : kGrid)
        addVehicle(
            list, library.vehicle(slot.kind),
            onRoad(scene.waypoints, slot.waypoint, kLaneOffset * static_cast<float>(slot.lane)),
            {.steer = slot.steer});
    addEffects(list, scene.waypoints, seconds);
    addHud(list, scene, seconds, screen);
    return list;
}

}  // namespace qv::demo
