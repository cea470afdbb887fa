#pragma once
// Unit shapes for the runtime's procedural mesh kinds, white so an instance colour paints them.
#include "platform/render/mesh_data.hpp"

namespace qv::render {

MeshData boxMesh();       // 1 x 1 x 1, centred
MeshData cylinderMesh();  // radius 0.5, height 2 along y, centred (the runtime's cylinder)
MeshData sphereMesh();    // radius 0.5
MeshData planeMesh();     // 10 x 10 on the ground, facing up
// A dark disc that fades to nothing at its rim, radius 1: the soft shadow under a vehicle.
MeshData shadowBlobMesh();

}  // namespace qv::render
