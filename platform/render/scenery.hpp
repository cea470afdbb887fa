#pragma once
// What stands beside a circuit: trees, rocks, harbour sheds and container stacks, lamp posts,
// and the start/finish gantry. Everything is placed from a seed, so a circuit always looks
// the same, and is merged into a few meshes (one per stretch of road) to keep draws few.
#include <cstdint>
#include <vector>

#include "platform/render/mesh_data.hpp"

namespace qv::render {

MeshData treeMesh(uint32_t seed);  // a round tree or a pine, about 16-26 units tall
MeshData rockMesh(uint32_t seed);
MeshData shedMesh(uint32_t seed);  // a harbour warehouse, front facing -z
MeshData containerStackMesh(uint32_t seed);
MeshData lampPostMesh();               // the arm reaches towards +x
MeshData startGantryMesh(float span);  // across x, centred, pillars at +-span/2

struct SceneryOptions {
    uint32_t seed = 7;
    size_t waypointsPerChunk = 25;
};

// One mesh per chunk of consecutive waypoints; nothing is placed where it would stand on any
// part of the road.
std::vector<MeshData> circuitScenery(const std::vector<glm::vec3>& waypoints,
                                     const SceneryOptions& options = {});

// The chunk that starts at waypoint `first`, alone: the same mesh circuitScenery gives for it,
// for a caller that hands each chunk on before making the next.
MeshData circuitSceneryChunk(const std::vector<glm::vec3>& waypoints, size_t first,
                             const SceneryOptions& options = {});

}  // namespace qv::render
