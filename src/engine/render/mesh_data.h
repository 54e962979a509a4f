#pragma once
// Generated primitive meshes, flat-shaded: every triangle has its own three vertices carrying the
// face normal, so lighting is constant across a face (the low-poly look) without any shader trick.
//
// Sizes in local units, all centred on the origin:
//   box       1 x 1 x 1
//   sphere    diameter 1 (12 segments, 8 rings)
//   capsule   radius 0.5, height 2 along y (caps included)
//   cylinder  radius 0.5, height 2 along y
//   cone      base radius 0.5, height 1 along y, tip up
//   plane     1 x 1 in x and z, facing up (+y), a grid of 8 x 8 cells
#include "engine/core/enum_names.h"
#include "engine/math/math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class MeshKind : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane };
inline constexpr int kMeshKindCount = 6;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    float shade = 1;  // the face's own brightness: a little variation so no surface reads flat
};

// Unindexed triangles: vertices 3i, 3i+1, 3i+2 form one triangle, front face wound clockwise as
// seen from outside on screen (left-handed: cross(b - a, c - a) points out of the shape).
struct MeshData {
    std::vector<MeshVertex> vertices;
    size_t triangleCount() const { return vertices.size() / 3; }
};

// Built on first use and kept for the life of the process.
const MeshData& PrimitiveMesh(MeshKind kind);
// The radius of the smallest origin-centred sphere holding the mesh, in its local units.
float PrimitiveRadius(MeshKind kind);

}  // namespace engine

SG_ENUM_NAMES(engine::MeshKind, {engine::MeshKind::Box, "box"}, {engine::MeshKind::Sphere, "sphere"},
              {engine::MeshKind::Capsule, "capsule"}, {engine::MeshKind::Cylinder, "cylinder"},
              {engine::MeshKind::Cone, "cone"}, {engine::MeshKind::Plane, "plane"});
