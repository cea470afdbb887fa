/*
 * Turns the runtime's scenes into a flat list of things to draw, and builds the meshes, trails and
 * particles that go into it. collectRenderFrame takes the view from the active camera, then gather
 * walks each object tree from its roots, multiplying matrices on the way down. Mesh renderers find
 * their triangles through the MeshLibrary kept with the Runtime. The finished frame holds plain
 * pointers to components and library meshes, so it has to be used before those are destroyed.
 * Trails and particles change in their own per-frame methods; collecting only reads them.
 */
#include "engine/render.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/runtime.hpp"

namespace qv {

namespace {
// These name tables follow the order of their enums' members, so the two must change together.
constexpr std::array<std::string_view, 3> kFogNames = {"Linear", "Exponential",
                                                       "ExponentialSquared"};
constexpr std::array<std::string_view, 4> kClearNames = {"Skybox", "SolidColor", "Depth",
                                                         "Nothing"};
constexpr std::array<std::string_view, 6> kMeshNames = {"Box",   "Cylinder",   "Sphere",
                                                        "Plane", "RoadRibbon", "Custom"};
}  // namespace

// The unnamed parameter only selects the overload; its value is not read.
std::span<const std::string_view> enumNames(FogMode) { return kFogNames; }
std::span<const std::string_view> enumNames(CameraClearFlags) { return kClearNames; }
std::span<const std::string_view> enumNames(MeshKind) { return kMeshNames; }

RenderSettings& renderSettings(Runtime& rt) { return rt.global<RenderSettings>(); }
MeshLibrary& meshes(Runtime& rt) { return rt.global<MeshLibrary>(); }

// ---------------------------------------------------------------- matrices

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            // Column c of the result is this matrix applied to column c of o, so a * b applies b
            // first and a second.
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const float v[4] = {p.x, p.y, p.z, 1};
    float out[4] = {};
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) out[row] += at(row, c) * v[c];
    // Matrices built by trs give w = 1. A w of 0 is replaced by 1 so the divide below stays
    // finite.
    const float w = out[3] != 0 ? out[3] : 1;
    return {out[0] / w, out[1] / w, out[2] / w};
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Each column is one scaled axis after rotation, so a point is scaled first, then rotated,
    // then moved.
    const Vec3 axes[3] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0},
                          rotation * Vec3{0, 0, scale.z}};
    // The default is the identity, which leaves the bottom row at 0, 0, 0, 1 as the loop writes
    // only three rows.
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
        r.m[c * 4 + 0] = axes[c].x;
        r.m[c * 4 + 1] = axes[c].y;
        r.m[c * 4 + 2] = axes[c].z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

namespace {
Mat4 localMatrix(const GameObject& o) {
    const Transform& t = o.transform();
    return Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
}
}  // namespace

// Recurses up to the root with the parent on the left, so the object's own transform applies
// first. The cost grows with depth, which is why gather carries the product down instead.
Mat4 worldMatrix(const GameObject& obj) {
    return obj.parent() ? worldMatrix(*obj.parent()) * localMatrix(obj) : localMatrix(obj);
}

// ---------------------------------------------------------------- cameras

void Camera::describe(SchemaBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

Mat4 Camera::viewMatrix() const {
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    // The inverse of a rotation is its transpose, so the camera's axes become rows. Forward is
    // negated to make the view look down -z, and the camera's scale plays no part.
    const Vec3 rows[3] = {q * Vec3::right(), q * Vec3::up(), -(q * Vec3::forward())};
    Mat4 v;
    for (int r = 0; r < 3; ++r) {
        v.m[0 * 4 + r] = rows[r].x;
        v.m[1 * 4 + r] = rows[r].y;
        v.m[2 * 4 + r] = rows[r].z;
        // Moves the camera to the origin, measured along its own axes. An unrotated camera at (0,
        // 0, -10) gets -10 in the third row, so the world origin lands ten units in front of it.
        v.m[3 * 4 + r] = -dot(rows[r], p);
    }
    return v;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Cotangent of half the vertical angle: 60 degrees gives about 1.73, and 90 degrees gives 1.
    const float f = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
    const float n = nearClipPlane, fa = farClipPlane;
    Mat4 p;
    // Only x depends on the aspect, so widening the screen shows more at the sides. An aspect of
    // zero or less counts as 1.
    p.m[0] = f / (aspect > 0 ? aspect : 1);
    p.m[5] = f;
    // Together with m[14] and the divide by w, this sends z = -n to -1 and z = -fa to 1.
    p.m[10] = (fa + n) / (n - fa);
    // Makes w equal to -z, the distance in front of the camera, so far things shrink.
    p.m[11] = -1;
    p.m[14] = 2 * fa * n / (n - fa);
    // Clears the identity's 1, which would otherwise be added to w.
    p.m[15] = 0;
    return p;
}

// Depth and Nothing also return backgroundColor; whether to clear at all has to be read from
// clearFlags.
Color Camera::clearColor() const {
    return clearFlags == CameraClearFlags::Skybox ? renderSettings(runtime()).skyColor
                                                  : backgroundColor;
}

std::vector<Camera*> camerasInDrawOrder(Runtime& rt) {
    std::vector<Camera*> out;
    for (Scene* s : {&rt.scene(), &rt.persistentScene()})
        for (const auto& o : s->objects())
            for (const auto& c : o->components())
                if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled())
                    out.push_back(cam);
    // The sort must be stable to keep scene order on ties. Persistent cameras were added last, so
    // at equal depth they come after the current scene's.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* activeCamera(Runtime& rt) {
    const auto all = camerasInDrawOrder(rt);
    return all.empty() ? nullptr : all.back();
}

// ---------------------------------------------------------------- meshes

std::string meshProblem(const MeshData& m) {
    // The checks stop at the first problem found. Winding and the length of normals are not
    // examined.
    const size_t n = m.vertices.size();
    if (n == 0) return "it has no vertices";
    if (m.indices.empty() || m.indices.size() % 3 != 0)
        return "its index count (" + std::to_string(m.indices.size()) +
               ") is not a positive multiple of 3";
    if (!m.normals.empty() && m.normals.size() != n)
        return "it has " + std::to_string(m.normals.size()) + " normals for " + std::to_string(n) +
               " vertices";
    if (!m.colors.empty() && m.colors.size() != n)
        return "it has " + std::to_string(m.colors.size()) + " colours for " + std::to_string(n) +
               " vertices";
    // Indices count from 0, so with 4 vertices an index of 3 passes and 4 is reported.
    for (const uint32_t i : m.indices)
        if (i >= n) return "index " + std::to_string(i) + " is past its last vertex";
    return {};
}

namespace {
// Two triangles over the square of side 1 around `centre`; cross(u, v) must be `n`.
void addQuad(MeshData& m, Vec3 centre, Vec3 n, Vec3 u) {
    // Needs n and u to be perpendicular unit vectors; then cross(u, v) comes back to n and the
    // sides have length 1.
    const Vec3 v = cross(n, u);
    // Taken before the corners are added, so the indices fit a mesh that already holds other
    // faces.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Vec3 corner : {centre - u * 0.5f - v * 0.5f, centre + u * 0.5f - v * 0.5f,
                              centre + u * 0.5f + v * 0.5f, centre - u * 0.5f + v * 0.5f}) {
        m.vertices.push_back(corner);
        m.normals.push_back(n);
    }
    // The corners go around from -u-v through +u-v, so both triangles face along n.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Vec3 onCircle(float angle, float y) { return {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}; }

void addCap(MeshData& m, float y, int segments) {
    // The sign of y alone decides which way the cap faces.
    const bool top = y > 0;
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({0, y, 0});
    m.normals.push_back({0, top ? 1.0f : -1.0f, 0});
    // The rim gets its own vertices because its normals differ from the side's. The last point
    // repeats the first, so the fan below needs no wrap-around.
    for (int j = 0; j <= segments; ++j) {
        m.vertices.push_back(onCircle(2 * kPi * static_cast<float>(j) / segments, y));
        m.normals.push_back(m.normals[centre]);
    }
    for (int j = 0; j < segments; ++j) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(j), b = a + 1;
        // Growing angles run from +x towards +z, and cross(x, z) points down. The order centre, a,
        // b therefore suits the bottom, and the top swaps it.
        if (top)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

// Joins two rows of `count` vertices each, `lower` beneath `upper`, facing outwards.
void joinRows(MeshData& m, uint32_t lower, uint32_t upper, int count) {
    // A row of count vertices makes count - 1 quads. With lower = 0 and upper = 4, the first quad
    // is (0, 4, 1) and (1, 4, 5). Adding 1 to j avoids an unsigned count - 1 wrapping at zero.
    for (uint32_t j = 0; j + 1 < static_cast<uint32_t>(count); ++j)
        m.indices.insert(m.indices.end(), {lower + j, upper + j, lower + j + 1,  //
                                           lower + j + 1, upper + j, upper + j + 1});
}
}  // namespace

// Every face has four vertices of its own, 24 in all, so normals stay flat and edges sharp.
MeshData makeBox() {
    MeshData m;
    addQuad(m, {0.5f, 0, 0}, Vec3::right(), Vec3::up());
    addQuad(m, {-0.5f, 0, 0}, -Vec3::right(), Vec3::up());
    addQuad(m, {0, 0.5f, 0}, Vec3::up(), Vec3::forward());
    addQuad(m, {0, -0.5f, 0}, -Vec3::up(), Vec3::forward());
    addQuad(m, {0, 0, 0.5f}, Vec3::forward(), Vec3::right());
    addQuad(m, {0, 0, -0.5f}, -Vec3::forward(), Vec3::right());
    return m;
}

MeshData makePlane() {
    MeshData m;
    addQuad(m, {0, 0, 0}, Vec3::up(), Vec3::right());
    return m;
}

MeshData makeCylinder(int segments) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    MeshData m;
    // Bottom row first, then top, each with segments + 1 vertices: 24 segments give rows 0..24 and
    // 25..49. joinRows below relies on this layout.
    for (const float y : {-0.5f, 0.5f})
        for (int j = 0; j <= segments; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / segments;
            m.vertices.push_back(onCircle(a, y));
            m.normals.push_back({std::cos(a), 0, std::sin(a)});
        }
    joinRows(m, 0, static_cast<uint32_t>(segments + 1), segments + 1);
    addCap(m, 0.5f, segments);
    addCap(m, -0.5f, segments);
    return m;
}

MeshData makeSphere(int rings, int segments) {
    // With a single ring both rows would be poles and the sphere would have no body.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    MeshData m;
    for (int i = 0; i <= rings; ++i) {
        // Theta runs from the top pole at 0 to the bottom pole at pi, so later rows lie lower.
        const float theta = kPi * static_cast<float>(i) / rings;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / segments;
            const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                         std::sin(theta) * std::sin(phi)};
            m.vertices.push_back(n * 0.5f);
            m.normals.push_back(n);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    // Row i + 1 is the lower one, hence passed first. At the poles one triangle of each quad
    // shrinks to practically nothing.
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
        joinRows(m, (i + 1) * row, i * row, segments + 1);
    return m;
}

MeshData makeRoadRibbon(std::span<const Vec3> centre, float width, bool closed, Color color) {
    MeshData m;
    const size_t n = centre.size();
    // The empty mesh returned here is one that MeshLibrary::add refuses for having no vertices.
    if (n < 2 || width <= 0) return m;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point comes from both neighbours, which smooths the bends. An open
        // ribbon's end stands in for its missing neighbour, leaving the direction of its one
        // segment.
        const Vec3 prev = i > 0 ? centre[i - 1] : (closed ? centre[n - 1] : centre[i]);
        const Vec3 next = i + 1 < n ? centre[i + 1] : (closed ? centre[0] : centre[i]);
        const Vec3 along = (next - prev).normalized();
        // For a line running along +z, side is +x, so each pair of vertices is left then right.
        // The normal from along and side tilts with the slope.
        const Vec3 side = cross(Vec3::up(), along).normalized();
        const Vec3 up = cross(along, side).normalized();
        for (const Vec3 p :
             {centre[i] - side * (width * 0.5f), centre[i] + side * (width * 0.5f)}) {
            m.vertices.push_back(p);
            m.normals.push_back(up);
            m.colors.push_back(color);
        }
    }
    // A closed ribbon has one more quad, from the last point back to the first.
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const auto l0 = static_cast<uint32_t>(2 * i), r0 = l0 + 1;
        // The remainder matters only when closed: with 4 points, i = 3 joins vertices 6 and 7 to 0
        // and 1.
        const auto l1 = static_cast<uint32_t>(2 * ((i + 1) % n)), r1 = l1 + 1;
        m.indices.insert(m.indices.end(), {l1, r1, r0, l1, r0, l0});
    }
    return m;
}

std::string MeshLibrary::add(std::string name, MeshData mesh) {
    // A refused mesh changes nothing, so an earlier mesh of the same name stays in use.
    if (std::string problem = meshProblem(mesh); !problem.empty())
        return "Mesh \"" + name + "\" cannot be drawn: " + problem;
    // One counter serves all names, so no version is handed out twice. Replacing a mesh keeps its
    // map entry, so a pointer from find then sees the new data.
    meshes_[std::move(name)] = {std::move(mesh), nextVersion_++};
    return {};
}

const MeshData* MeshLibrary::find(std::string_view name) const {
    const auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second.mesh;
}

uint64_t MeshLibrary::version(std::string_view name) const {
    const auto it = meshes_.find(name);
    return it == meshes_.end() ? 0 : it->second.version;
}

const MeshData& MeshLibrary::primitive(MeshKind kind) {
    // Primitives are built on first use and kept. Map entries do not move, so the returned
    // reference outlasts later insertions.
    auto it = primitives_.find(kind);
    if (it != primitives_.end()) return it->second;
    MeshData m;
    if (kind == MeshKind::Box)
        m = makeBox();
    else if (kind == MeshKind::Cylinder)
        m = makeCylinder();
    else if (kind == MeshKind::Sphere)
        m = makeSphere();
    else if (kind == MeshKind::Plane)
        m = makePlane();
    return primitives_.emplace(kind, std::move(m)).first->second;
}

// ---------------------------------------------------------------- renderers

void MeshRenderer::describe(SchemaBuilder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh)
        .field("meshName", &MeshRenderer::meshName)
        .field("color", &MeshRenderer::color)
        .field("material", &MeshRenderer::material);
}

const MeshData* meshFor(Runtime& rt, const MeshRenderer& r) {
    // These kinds must not reach primitive(), which would store and return an empty mesh for them.
    if (r.mesh == MeshKind::RoadRibbon || r.mesh == MeshKind::Custom)
        return meshes(rt).find(r.meshName);
    return &meshes(rt).primitive(r.mesh);
}

void SpriteRenderer::describe(SchemaBuilder<SpriteRenderer>& b) {
    b.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
}

void ParticleBurst::describe(SchemaBuilder<ParticleBurst>& b) {
    b.field("count", &ParticleBurst::count)
        .field("lifetime", &ParticleBurst::lifetime)
        .field("speed", &ParticleBurst::speed)
        .field("size", &ParticleBurst::size)
        .field("gravity", &ParticleBurst::gravity)
        .field("color", &ParticleBurst::color)
        .field("playOnEnable", &ParticleBurst::playOnEnable)
        .field("seed", &ParticleBurst::seed)
        .op("Play", &ParticleBurst::play);
}

void ParticleBurst::play() {
    if (!isActiveAndEnabled()) return;
    // Each burst reseeds from the seed and its number: seed 1 gives 7919, then 7920. Bursts differ
    // from each other yet repeat from run to run. Unsigned arithmetic lets large or negative seeds
    // wrap.
    Random r(static_cast<uint32_t>(seed) * 7919u + bursts_++);
    const Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // Evenly over the sphere of directions.
        const float z = r.range(-1.0f, 1.0f), a = r.range(0.0f, 2 * kPi);
        // The radius of the sphere's slice at height z, which makes dir a unit vector: z = 0.6
        // gives 0.8. The max keeps rounding from putting a negative number under the root.
        const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        const Vec3 dir{ring * std::cos(a), z, ring * std::sin(a)};
        // Added to whatever is still flying, so bursts may overlap. Speeds vary from half to full.
        particles_.push_back({origin, dir * (speed * r.range(0.5f, 1.0f)), 0});
    }
}

void ParticleBurst::onEnable() {
    if (playOnEnable) play();
}

void ParticleBurst::onFrame() {
    const float dt = runtime().time.deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step: from rest, 9.8
        // over 0.1 s gives -0.98 and a drop of 0.098.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Once the last particle goes, isAlive turns false and gather leaves the burst out.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

GameObject& spawnEffect(Runtime& rt, const GameObject& effect, Vec3 position, float lifetime) {
    // The copy starts unrotated, whatever the template's rotation.
    GameObject& copy = rt.instantiate(effect, position, Quat{});
    copy.setActive(true);  // templates are usually kept hidden
    // Particles still flying vanish with the copy, so this lifetime should cover the effect's own.
    rt.destroy(copy, lifetime);
    return copy;
}

void TrailRenderer::describe(SchemaBuilder<TrailRenderer>& b) {
    b.field("time", &TrailRenderer::time)
        .field("emitting", &TrailRenderer::emitting)
        .field("width", &TrailRenderer::width)
        .field("color", &TrailRenderer::color)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .op("Clear", &TrailRenderer::clear);
}

void TrailRenderer::afterFrame() {
    constexpr double kTimeEpsilon = 1e-6;  // scaled-time sums drift
    const double now = runtime().time.time();
    // Runs before the emitting check, so a trail that has stopped still fades away.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time + kTimeEpsilon; });
    if (!emitting) {
        // Remembers the gap, so the next point starts a new stroke instead of joining across it.
        broken_ = true;
        return;
    }
    const Vec3 at = transform().position();
    const bool fresh = broken_ || points_.empty();
    // A fresh point is recorded at any distance. Testing fresh first also keeps back() from being
    // called on an empty list.
    if (fresh || distance(points_.back().position, at) >= minVertexDistance)
        points_.push_back({at, now, fresh});
    // Loses no gap: had broken_ been set, the point was fresh and has just been added.
    broken_ = false;
}

// ---------------------------------------------------------------- what to draw

namespace {
void gather(Runtime& rt, const GameObject& o, const Mat4& parent, RenderFrame& f) {
    // Returning here skips the children too, which cannot be active under an inactive parent.
    if (!o.activeInHierarchy()) return;
    // Equals worldMatrix(o), without climbing back to the root for each object.
    const Mat4 world = parent * localMatrix(o);
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
            // A Custom mesh missing from the library goes to models, while a missing RoadRibbon is
            // left out.
            if (const MeshData* mesh = meshFor(rt, *mr)) f.meshes.push_back({mr, mesh, world});
            else if (mr->mesh == MeshKind::Custom) f.models.push_back({mr, nullptr, world});
        } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
            f.sprites.push_back({sr, world});
        } else if (auto* tr = dynamic_cast<const TrailRenderer*>(c.get())) {
            // Trails and particles are passed without a matrix because their points are already in
            // world space.
            if (!tr->points().empty()) f.trails.push_back(tr);
        } else if (auto* pb = dynamic_cast<const ParticleBurst*>(c.get())) {
            if (pb->isAlive()) f.particles.push_back(pb);
        }
    }
    for (const GameObject* child : o.children()) gather(rt, *child, world, f);
}
}  // namespace

RenderFrame collectRenderFrame(Runtime& rt) {
    RenderFrame f;
    // A copy, so later changes to the settings do not reach this frame.
    f.settings = renderSettings(rt);
    // Stands when there is no camera; view and projection then stay identity and the objects are
    // still gathered.
    f.clearColor = f.settings.skyColor;
    if (const Camera* cam = activeCamera(rt)) {
        const float aspect = rt.screen.height > 0 ? static_cast<float>(rt.screen.width) /
                                                        static_cast<float>(rt.screen.height)
                                                  : 1;
        f.camera = cam;
        f.view = cam->viewMatrix();
        f.projection = cam->projectionMatrix(aspect);
        f.clearColor = cam->clearColor();
    }
    // Roots have no parent, so they start from the identity. The persistent scene's objects follow
    // the current scene's in each list.
    for (Scene* s : {&rt.scene(), &rt.persistentScene()})
        for (const GameObject* root : s->roots()) gather(rt, *root, Mat4{}, f);
    return f;
}

}  // namespace qv
