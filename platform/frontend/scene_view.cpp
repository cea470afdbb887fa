/*
 * Builds the draw list for one frame from the state of a running scene. SceneView::frame collects
 * what is visible, then adds camera, light, ground, meshes, vehicles, trails, particles, effects
 * and UI in turn. The list is made anew each time, but uploaded meshes and the roll of each
 * vehicle's wheels are kept between frames. A scene switch is therefore handled first, before any
 * of that kept state is used.
 */
#include "platform/frontend/scene_view.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"
#include "platform/frontend/effects_view.hpp"
#include "platform/frontend/mesh_conversion.hpp"
#include "platform/frontend/ui_view.hpp"

namespace qv::frontend {

namespace {

using render::VehicleKind;

const glm::vec4 kGrass{0.42f, 0.6f, 0.3f, 1};
constexpr float kSunIntensity = 0.75f;

// Names match exactly: "car1" gives kRaceCars[0] and "car5" gives kRaceCars[4], while "car6" gives
// nothing and addModel goes on to its other names.
std::optional<VehicleKind> vehicleModel(std::string_view name) {
    for (int i = 0; i < 5; ++i)
        if (name == "car" + std::to_string(i + 1)) return render::kRaceCars[i];
    if (name == "truck") return VehicleKind::Hauler;
    return std::nullopt;
}

std::vector<glm::vec3> waypointsOf(const GameObject& path) {
    const WaypointLoop loop = WaypointLoop::fromPath(path);
    std::vector<glm::vec3> out;
    for (int i = 0; i < loop.size(); ++i) out.push_back(toGlm(loop.waypoint(i)));
    return out;
}

// Ambient light is split into a brighter sky part and a darker ground part: 0.4 becomes 0.46 from
// above and 0.28 from below. The sun's direction must not be zero, since normalizing divides by
// its length.
render::Lighting lightingFrom(const RenderSettings& s) {
    render::Lighting l;
    const glm::vec3 ambient(s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
    l.ambientSky = ambient * 1.15f;
    l.ambientGround = ambient * 0.7f;
    l.directional.push_back({glm::normalize(toGlm(s.sunDirection)),
                             {s.sunColor.r, s.sunColor.g, s.sunColor.b},
                             kSunIntensity});
    return l;
}

// Trails fade from nothing at their oldest point to their colour at the newest, one strip per
// unbroken stroke. A trail laid from where the tyres touch is a mark on the road; one given
// off higher up (exhaust, damage smoke) turns to face the camera, or it would lie in the air
// as a flat sheet over the road back to the lens.
constexpr float kMarkHeight = 0.5f;
void addTrail(const TrailRenderer& t, render::DrawList& list) {
    render::TrailStrip strip;
    // This is the height relative to the parent, so a vehicle driving uphill does not turn its
    // tyre marks into smoke.
    strip.onGround = t.object().transform().localPosition().y < kMarkHeight;
    // Emits the stroke gathered so far and clears only its points, so width and colours carry over
    // to the next one. A single point makes no strip and is dropped.
    auto flush = [&] {
        if (strip.points.size() >= 2) list.trails.push_back(strip);
        strip.points.clear();
    };
    strip.width = t.width;
    strip.headColor = toGlm(t.color);
    // The tail keeps the head's colour with zero alpha, so the trail fades out without shifting
    // towards black.
    strip.tailColor = glm::vec4(glm::vec3(strip.headColor), 0);
    for (const TrailRenderer::Point& p : t.points()) {
        if (p.startsStroke) flush();
        strip.points.push_back(toGlm(p.position));
    }
    // No later point starts a new stroke after the last one, so it has to be emitted here.
    flush();
}

void addBurst(const ParticleBurst& b, render::DrawList& list) {
    const glm::vec4 color = toGlm(b.color);
    for (const ParticleBurst::Particle& p : b.particles()) {
        // Opacity falls linearly with age: at age 0.5 of a lifetime of 2, life is 0.75 and an
        // alpha of 0.8 is drawn as 0.6. A lifetime of zero counts as already faded and avoids the
        // division.
        const float life = b.lifetime > 0 ? std::clamp(1 - p.age / b.lifetime, 0.0f, 1.0f) : 0;
        list.billboards.push_back({toGlm(p.position), b.size, {glm::vec3(color), color.a * life}});
    }
}

}  // namespace

SceneView::SceneView(render::Renderer& renderer, render::MeshLibrary& library, render::FontId font)
    : renderer_(renderer), library_(library), font_(font) {}

SceneView::~SceneView() = default;

render::DrawList SceneView::frame(Runtime& rt) {
    noteSceneSwitch(rt);
    const RenderFrame f = collectRenderFrame(rt);
    render::DrawList list;
    addCamera(f, list);
    list.lighting = lightingFrom(f.settings);
    // Reads the camera that addCamera has just put into the same list, so it must come after it.
    addGround(list, list);
    wheeled_.clear();
    // Marks every ancestor of each wheel the scene places. This needs its own pass before
    // addModel, because a vehicle may come earlier in the list than its wheels.
    for (const DrawMesh& m : f.models)
        if (m.renderer->meshName == "wheel")
            for (const GameObject* o = &m.renderer->object(); o; o = o->parent())
                wheeled_.insert(o);
    for (const DrawMesh& m : f.meshes) addMesh(rt, m, list);
    for (const DrawMesh& m : f.models) addModel(m, list);
    for (const TrailRenderer* t : f.trails) addTrail(*t, list);
    for (const ParticleBurst* b : f.particles) addBurst(*b, list);
    addEffects(rt, f, list);
    addUi(rt, font_, list, &sprites_);
    return list;
}

void SceneView::noteSceneSwitch(Runtime& rt) {
    if (rt.sceneSwitches() == sceneSwitches_) return;
    sceneSwitches_ = rt.sceneSwitches();
    // Entries are keyed by object address, which a new scene may reuse; a stale one would count
    // the jump between the two positions as rolling.
    rolling_.clear();
    // The circuits of the scene that went are gone with it; free their meshes.
    std::erase_if(tracks_, [this](const Track& t) {
        // A circuit whose path object still exists after the switch keeps its meshes.
        if (t.path) return false;
        for (const render::MeshId id : t.pieces) renderer_.removeMesh(id);
        return true;
    });
}

void SceneView::addCamera(const RenderFrame& f, render::DrawList& list) const {
    const RenderSettings& s = f.settings;
    list.skyColor = {s.skyColor.r, s.skyColor.g, s.skyColor.b};
    if (s.fog)
        list.fog = {
            true, {s.fogColor.r, s.fogColor.g, s.fogColor.b}, s.fogStartDistance, s.fogEndDistance};
    // Without a camera the list keeps its default one, and the sky and fog set above still apply.
    if (!f.camera) return;
    const Transform& t = f.camera->transform();
    list.camera.position = toGlm(t.position());
    list.camera.rotation = toGlm(t.rotation());
    list.camera.fovY = f.camera->fieldOfView;
    list.camera.nearPlane = f.camera->nearClipPlane;
    list.camera.farPlane = f.camera->farClipPlane;
    // A solid background replaces the sky colour but leaves the fog colour alone.
    if (f.camera->clearFlags == CameraClearFlags::SolidColor) {
        const Color c = f.camera->backgroundColor;
        list.skyColor = {c.r, c.g, c.b};
    }
}

// A field under the camera out to its far plane, so the ground never ends in view.
void SceneView::addGround(const render::DrawList& list, render::DrawList& out) const {
    const glm::vec3 eye = list.camera.position;
    // With a far plane of 500 the scale is 100, giving a field 1000 units wide that reaches 500
    // each way from the eye.
    const float span = list.camera.farPlane / 5;  // the plane is 10 units a side
    const glm::mat4 at =
        render::trs({eye.x, -0.05f, eye.z}, glm::quat(1, 0, 0, 0), glm::vec3(span, 1, span));
    // The grass shows its grain near the camera; farther out the same green is drawn flat.
    out.meshes.push_back({library_.primitive(render::Primitive::Ground), at, kGrass, false, true,
                          render::Surface::Grass});
    out.meshes.push_back(
        {library_.primitive(render::Primitive::GroundFar), at, kGrass, false, true});
}

void SceneView::addMesh(Runtime& rt, const DrawMesh& m, render::DrawList& list) {
    const render::MeshId id = engineMesh(rt, *m.renderer, *m.mesh);
    list.meshes.push_back({id, toGlm(m.world), toGlm(m.renderer->color)});
}

// Uploads a mesh on first use and returns the same id afterwards. Built-in kinds are keyed by kind
// alone, so their shape is taken as fixed. Road ribbons and custom meshes are keyed by name and
// uploaded again whenever their version differs.
render::MeshId SceneView::engineMesh(Runtime& rt, const MeshRenderer& r, const MeshData& mesh) {
    if (r.mesh != MeshKind::RoadRibbon && r.mesh != MeshKind::Custom) {
        auto [it, added] = primitives_.try_emplace(r.mesh);
        if (added) it->second = renderer_.addMesh(toRenderMesh(mesh));
        return it->second;
    }
    const uint64_t version = meshes(rt).version(r.meshName);
    auto [it, added] = libraryMeshes_.try_emplace(r.meshName);
    // A new entry's version is only a default that could equal the real one, so added is tested as
    // well.
    if (added || it->second.version != version) {
        renderer_.removeMesh(it->second.id);
        it->second = {version, renderer_.addMesh(toRenderMesh(mesh))};
    }
    return it->second.id;
}

// The mesh name picks what is drawn, and a name that fits no case adds nothing.
void SceneView::addModel(const DrawMesh& m, render::DrawList& list) {
    const std::string& name = m.renderer->meshName;
    const glm::vec4 tint = toGlm(m.renderer->color);
    if (const auto kind = vehicleModel(name)) {
        addVehicle(m, *kind, list);
    } else if (name == "wheel") {
        // Wheels placed by the scene share this one model, whichever vehicle they belong to.
        list.meshes.push_back({library_.vehicle(VehicleKind::Vortex).wheel, toGlm(m.world), tint});
    } else if (name == "track") {
        for (const render::MeshId id : track(m.renderer->object()).pieces)
            list.meshes.push_back(
                {.mesh = id, .world = toGlm(m.world), .color = tint, .ground = true});
    }
}

// A vehicle model with the shadow under it; its own wheels too, unless the scene places
// wheels of its own on the vehicle.
void SceneView::addVehicle(const DrawMesh& m, render::VehicleKind kind, render::DrawList& list) {
    const render::VehicleMeshes& v = library_.vehicle(kind);
    const GameObject& obj = m.renderer->object();
    render::VehiclePose pose;
    // The parent is checked too, for wheels that sit beside the body under a common parent. A
    // root's null parent never matches, since the marking loop stops before null.
    pose.wheels = !wheeled_.contains(&obj) && !wheeled_.contains(obj.parent());
    if (pose.wheels && !v.wheels.empty()) pose.wheelSpin = wheelSpin(obj, v.wheels.front().radius);
    pose.tint = toGlm(m.renderer->color);
    render::addVehicle(list, v, toGlm(m.world), pose);
}

// How far a vehicle's wheels have rolled: the distance its object moved, over their radius.
float SceneView::wheelSpin(const GameObject& vehicle, float wheelRadius) {
    const Vec3 at = vehicle.transform().position();
    // A vehicle seen for the first time starts at its present position, so its first movement is
    // zero.
    auto [it, added] = rolling_.try_emplace(&vehicle, Rolling{at, 0});
    Rolling& r = it->second;
    const Vec3 moved = at - r.last;
    // Only movement along the vehicle's forward axis counts: sliding sideways adds nothing and
    // reversing turns the wheels back. One unit forward on a radius of 0.5 is 2 radians, about 115
    // degrees.
    const float forward = dot(moved, vehicle.transform().forward());
    // Wrapping at a full turn keeps the angle small, so a long drive does not wear away float
    // precision.
    r.degrees = std::fmod(r.degrees + glm::degrees(forward / wheelRadius), 360.0f);
    r.last = at;
    return r.degrees;
}

// Returns the circuit's uploaded pieces, building them when this path with this number of children
// has not been seen. Moving a waypoint without adding or removing one keeps the meshes already
// built.
const SceneView::Track& SceneView::track(const GameObject& path) {
    const int waypoints = static_cast<int>(path.children().size());
    for (const Track& t : tracks_)
        if (t.path.get() == &path && t.waypoints == waypoints) return t;
    Track t{Handle<const GameObject>(&path), waypoints, {}};
    // Each piece is uploaded as soon as it is made. With fewer than three waypoints none arrive,
    // and the empty track is still stored, so the build is not repeated every frame.
    circuitMeshes(waypointsOf(path), [&](const render::MeshData& piece) {
        t.pieces.push_back(renderer_.addMesh(piece));
    });
    tracks_.push_back(std::move(t));
    return tracks_.back();
}

}  // namespace qv::frontend
