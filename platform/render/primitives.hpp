#pragma once
// Unit shapes for the runtime's procedural mesh kinds, white so an instance colour paints them.
#include "platform/render/mesh_data.hpp"

namespace qv::render {

MeshData boxMesh();       // 1 x 1 x 1, centred
MeshData cylinderMesh();  // radius 0.5, height 2 along y, centred (the runtime's cylinder)
MeshData sphereMesh();    // radius 0.5
MeshData planeMesh();     // 10 x 10 on the ground, facing up
// A disc of radius 5 facing up, the plane's half side, in rings fine enough that what is
// worked out at their corners (light, fog) holds across their faces: the field under a
// camera. Near: the middle, out to radius 5 (5/12)^2, about a sixth of the radius, where the
// grass shows its grain; far: the ring around it, out to the rim.
constexpr int kGroundNearRings = 5;
MeshData groundMesh(bool far);
// Directions all round, one unit long, in rings that crowd towards the horizon; seen from
// inside (the renderer draws it without culling).
MeshData skyDomeMesh();
// A dark disc that fades to nothing at its rim, radius 1: the soft shadow under a vehicle.
MeshData shadowBlobMesh();

}  // namespace qv::render
