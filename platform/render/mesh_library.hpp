#pragma once
// The meshes a scene can name: the runtime's primitive kinds, the vehicles (body, wheel and
// shadow apart, so wheels can turn) and any mesh added under a name (road pieces, scenery,
// content meshes).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/renderer.hpp"
#include "platform/render/vehicles.hpp"

namespace qv::render {

enum class Primitive { Box, Cylinder, Sphere, Plane, Ground, GroundFar };

struct VehicleMeshes {
    MeshId body, wheel, shadow;
    std::vector<WheelMount> wheels;
    glm::vec2 footprint;
};

class MeshLibrary {
public:
    explicit MeshLibrary(Renderer& renderer);  // uploads the primitives and every vehicle

    MeshId primitive(Primitive p) const { return primitives_[static_cast<size_t>(p)]; }
    const VehicleMeshes& vehicle(VehicleKind kind) const {
        return vehicles_[static_cast<size_t>(kind)];
    }
    MeshId add(const std::string& name, const MeshData& mesh);
    MeshId find(std::string_view name) const;  // MeshId{} when unknown

private:
    Renderer& renderer_;
    MeshId primitives_[6];
    std::vector<VehicleMeshes> vehicles_;
    std::map<std::string, MeshId, std::less<>> named_;
};

struct VehiclePose {
    float wheelSpin = 0;  // degrees rolled forward
    float steer = 0;      // degrees, positive to the right
    bool wheels = true;   // false when the scene draws the wheels itself
    glm::vec4 tint{1};    // multiplies the body's colours
};

// The body, its wheels and its shadow.
void addVehicle(DrawList& list, const VehicleMeshes& v, const glm::mat4& world,
                const VehiclePose& pose = {});

}  // namespace qv::render
