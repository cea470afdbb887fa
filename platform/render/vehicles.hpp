#pragma once
// The race cars and the truck, built from boxes, wedges, cylinders and spheres. A model is its
// body plus wheel mounts: wheels are drawn as separate meshes so they can roll and steer.
// Model frame: origin on the ground under the middle, +z forward, +x right, +y up; about 8
// units wide and 17 long for a car, so one sits in a 14-unit lane with room on both sides.
#include <string>
#include <vector>

#include "platform/render/mesh_data.hpp"

namespace qv::render {

enum class VehicleKind { Vortex, Brute, Streak, Mudlark, Orbit, Hauler };

constexpr VehicleKind kRaceCars[] = {VehicleKind::Vortex, VehicleKind::Brute, VehicleKind::Streak,
                                     VehicleKind::Mudlark, VehicleKind::Orbit};

struct WheelMount {
    glm::vec3 centre;
    float radius;
    float width;
    bool steers;
};

struct VehicleModel {
    std::string name;
    MeshData body;
    std::vector<WheelMount> wheels;
    glm::vec2 footprint;  // width and length, for the shadow under it
};

VehicleModel buildVehicle(VehicleKind kind);
const char* vehicleName(VehicleKind kind);

// Radius 1, width 1 across x, centred; spokes show when it turns.
MeshData wheelMesh();

// Where a wheel sits in the model's frame: rolled forward by `spinDegrees` and turned by
// `steerDegrees` (positive to the right) when it steers.
glm::mat4 wheelTransform(const WheelMount& wheel, float spinDegrees, float steerDegrees);

}  // namespace qv::render
