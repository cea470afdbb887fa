#pragma once
// The rendering model: cameras, mesh and sprite renderers, particle bursts, trails, the scene's
// sky, light and fog, and a library of meshes built by content. A back end asks
// collectRenderFrame() what to draw each frame; the engine itself never draws.
//
// Meshes: triangles wind so that cross(b - a, c - a) points out of the surface, which with
// +z forward means front faces turn clockwise on screen. Primitives are unit sized and centred:
// a 1x1x1 box, a cylinder of radius 0.5 and height 1 along y, a sphere of radius 0.5, a 1x1
// plane facing up; the object's scale sizes them.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/enum_field.hpp"
#include "engine/math.hpp"

namespace qv {

class Runtime;
class GameObject;

// Column-major (m[column * 4 + row]), as GL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;  // with the perspective divide
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
};

Mat4 worldMatrix(const GameObject& obj);

// ---------------------------------------------------------------- scene-wide settings

enum class FogMode { Linear, Exponential, ExponentialSquared };
std::span<const std::string_view> enumNames(FogMode);
template <>
struct FieldTraits<FogMode> : EnumField<FogMode> {
    static std::string typeName() { return "FogMode"; }
};

struct RenderSettings {
    Color skyColor{0.53f, 0.74f, 0.92f, 1};  // what cameras that clear to the sky show
    Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    Vec3 sunDirection{0.3f, -1, 0.4f};  // the way the light travels
    Color sunColor{1, 0.96f, 0.88f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.7f, 0.78f, 0.85f, 1};
    float fogDensity = 0.01f;     // the exponential modes
    float fogStartDistance = 40;  // linear mode
    float fogEndDistance = 300;
};

RenderSettings& renderSettings(Runtime& rt);

// ---------------------------------------------------------------- cameras

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
std::span<const std::string_view> enumNames(CameraClearFlags);
template <>
struct FieldTraits<CameraClearFlags> : EnumField<CameraClearFlags> {
    static std::string typeName() { return "CameraClearFlags"; }
};

class Camera : public ComponentOf<Camera> {
public:
    static constexpr std::string_view kTypeName = "Camera";
    static void describe(SchemaBuilder<Camera>& b);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // for SolidColor
    float depth = 0;  // cameras draw in rising depth; the highest is the one seen on top

    // GL conventions: the view looks down -z, the projection maps into -1..1 on every axis.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    Color clearColor() const;
};

// Active and enabled cameras in draw order (rising depth, scene order on ties); the last is the
// active camera, whose picture the player sees.
std::vector<Camera*> camerasInDrawOrder(Runtime& rt);
Camera* activeCamera(Runtime& rt);  // null when no camera is on

// ---------------------------------------------------------------- meshes

struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;      // one per vertex, or none
    std::vector<Color> colors;      // one per vertex, or none
    std::vector<uint32_t> indices;  // triangles
};

std::string meshProblem(const MeshData& mesh);  // empty when a back end can draw it

MeshData makeBox();
MeshData makePlane();
MeshData makeCylinder(int segments = 24);
MeshData makeSphere(int rings = 12, int segments = 24);
// A flat strip `width` wide along a centre line, facing up, for roads and their kerbs.
// A closed ribbon joins its last point back to the first.
MeshData makeRoadRibbon(std::span<const Vec3> centreLine, float width, bool closed, Color color);

enum class MeshKind { Box, Cylinder, Sphere, Plane, RoadRibbon, Custom };
std::span<const std::string_view> enumNames(MeshKind);
template <>
struct FieldTraits<MeshKind> : EnumField<MeshKind> {
    static std::string typeName() { return "MeshKind"; }
};

// Meshes content builds (road ribbons, scenery), by name. Each change bumps the mesh's
// version so a back end knows to upload it again.
class MeshLibrary {
public:
    std::string add(std::string name, MeshData mesh);  // the problem, or empty when added
    const MeshData* find(std::string_view name) const;
    uint64_t version(std::string_view name) const;  // 0 when absent
    const MeshData& primitive(MeshKind kind);       // Box, Cylinder, Sphere or Plane

private:
    struct Entry {
        MeshData mesh;
        uint64_t version;
    };
    std::map<std::string, Entry, std::less<>> meshes_;
    std::map<MeshKind, MeshData> primitives_;
    uint64_t nextVersion_ = 1;
};

MeshLibrary& meshes(Runtime& rt);

// ---------------------------------------------------------------- renderers

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    static void describe(SchemaBuilder<MeshRenderer>& b);

    MeshKind mesh = MeshKind::Box;
    std::string meshName;  // the library mesh, for RoadRibbon and Custom
    Color color;           // multiplies vertex colours
    std::string material;  // a back end's shading style by name; empty is plain lit colour
};

// The mesh a renderer draws, or null when its library mesh does not exist.
const MeshData* meshFor(Runtime& rt, const MeshRenderer& r);

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    static constexpr std::string_view kTypeName = "SpriteRenderer";
    static void describe(SchemaBuilder<SpriteRenderer>& b);

    std::string sprite;  // picture name, drawn one unit tall in the object's xy plane
    Color color;
};

// A burst of particles from the object's position: on each enable when playOnEnable, and on
// Play. Particles live in world space on scaled time and fall with gravity.
class ParticleBurst : public ComponentOf<ParticleBurst> {
public:
    static constexpr std::string_view kTypeName = "ParticleBurst";
    static void describe(SchemaBuilder<ParticleBurst>& b);

    int count = 16;
    float lifetime = 0.8f;
    float speed = 4;
    float size = 0.2f;
    float gravity = 9.8f;
    Color color;
    bool playOnEnable = true;
    int seed = 1;  // its own random numbers, so effects never shift the game's

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
    };

    void play();
    bool isAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onCreate() override { particles_.clear(); }  // copies start without the original's
    void onEnable() override;
    void onFrame() override;

private:
    std::vector<Particle> particles_;
    uint32_t bursts_ = 0;
};

// A copy of `effect` at `position` that destroys itself after `lifetime` scaled seconds.
GameObject& spawnEffect(Runtime& rt, const GameObject& effect, Vec3 position, float lifetime);

// The recent path of its object, for skid marks and light streaks. Each frame, after motion,
// it records where the object is while emitting, and drops points older than `time`.
class TrailRenderer : public ComponentOf<TrailRenderer> {
public:
    static constexpr std::string_view kTypeName = "TrailRenderer";
    static void describe(SchemaBuilder<TrailRenderer>& b);

    float time = 2;  // scaled seconds a point stays
    bool emitting = true;
    float width = 0.3f;
    Color color{0.1f, 0.1f, 0.1f, 0.8f};
    float minVertexDistance = 0.1f;  // a car standing still adds no points

    struct Point {
        Vec3 position;
        double time;        // scaled time it was recorded
        bool startsStroke;  // not joined to the point before: emitting paused in between
    };

    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    void onCreate() override { points_.clear(); }  // copies start without the original's
    void onDisable() override { broken_ = true; }
    void afterFrame() override;

private:
    std::vector<Point> points_;
    bool broken_ = true;
};

// ---------------------------------------------------------------- what to draw

struct DrawMesh {
    const MeshRenderer* renderer;
    const MeshData* mesh;
    Mat4 world;
};

struct DrawSprite {
    const SpriteRenderer* renderer;
    Mat4 world;
};

struct RenderFrame {
    const Camera* camera = nullptr;  // the active camera; null draws only the clear colour
    Mat4 view;
    Mat4 projection;
    Color clearColor;
    RenderSettings settings;
    std::vector<DrawMesh> meshes;
    // Custom renderers whose mesh the library lacks (mesh null): models a back end builds
    // itself and knows by name, such as its vehicles.
    std::vector<DrawMesh> models;
    std::vector<DrawSprite> sprites;
    std::vector<const TrailRenderer*> trails;
    std::vector<const ParticleBurst*> particles;
};

// Everything active and enabled this frame, with world matrices, seen from the active camera.
RenderFrame collectRenderFrame(Runtime& rt);

}  // namespace qv
