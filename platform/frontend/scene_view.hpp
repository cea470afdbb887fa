#pragma once
// From the runtime's scene to the renderer's draw list, once a frame: the active camera, the
// sky, light and fog, every mesh renderer, trails, particle bursts, the UI canvas and the GUI
// pass. It draws what the scene holds and never looks at game components; it knows no window
// system, so the desktop and web front ends share it.
//
// Mesh renderers: the primitive kinds and the runtime's library meshes are uploaded as the
// runtime builds them (again when a library mesh changes). Custom names the library lacks are
// this renderer's own models: "car1".."car5" the race cars, "truck", "wheel", and "track" —
// the circuit (road, verges, barriers, scenery and start gantry) through the waypoints that
// are the renderer's object's children, built once per circuit.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "platform/frontend/pictures.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/pictures.hpp"

namespace qv {
class Runtime;
}

namespace qv::frontend {

class SceneView {
public:
    // `font` draws the UI's text (FontId{} draws none).
    SceneView(render::Renderer& renderer, render::MeshLibrary& library, render::FontId font);
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    ~SceneView();

    // What the active camera sees now, laid out for rt.screen.
    render::DrawList frame(Runtime& rt);
    // The pictures UI images may name (render/pictures.hpp); none until set.
    void setSprites(render::SpriteTable sprites) { sprites_ = std::move(sprites); }

    // Pictures read from files join the painted ones (and stand in for any of the same name).
    void setPictures(const PictureIndex& pictures) {
        for (const auto& [name, texture] : pictures)
            sprites_[name] = render::Sprite{texture, {0, 0, 1, 1}};
    }

private:
    struct Track {
        Handle<const GameObject> path;
        int waypoints = 0;
        std::vector<render::MeshId> pieces;
    };
    struct Uploaded {
        uint64_t version = 0;
        render::MeshId id;
    };

    void addCamera(const RenderFrame& f, render::DrawList& list) const;
    void addGround(const render::DrawList& list, render::DrawList& out) const;
    void addMesh(Runtime& rt, const DrawMesh& m, render::DrawList& list);
    void addModel(const DrawMesh& m, render::DrawList& list);
    void addVehicle(const DrawMesh& m, render::VehicleKind kind, render::DrawList& list);
    render::MeshId engineMesh(Runtime& rt, const MeshRenderer& r, const MeshData& mesh);
    const Track& track(const GameObject& path);
    float wheelSpin(const GameObject& vehicle, float wheelRadius);
    void noteSceneSwitch(Runtime& rt);

    render::Renderer& renderer_;
    render::MeshLibrary& library_;
    render::FontId font_;
    render::SpriteTable sprites_;
    std::map<MeshKind, render::MeshId> primitives_;
    std::map<std::string, Uploaded, std::less<>> libraryMeshes_;
    std::vector<Track> tracks_;
    std::unordered_set<const GameObject*> wheeled_;  // this frame: holders of "wheel" renderers
    struct Rolling {
        Vec3 last;
        float degrees = 0;
    };
    std::unordered_map<const GameObject*, Rolling> rolling_;
    uint64_t sceneSwitches_ = ~0ull;
};

}  // namespace qv::frontend
