#pragma once
// Low-poly primitive meshes made in code, as flat-shaded triangle lists (face normals,
// no index buffer). Every primitive fits the unit box centred at the origin, so an
// object's scale is its size:
//   Cube      1 x 1 x 1.
//   Sphere    diameter 1.
//   Capsule   the usual capsule outline (hemispherical ends, diameter half its height)
//             squeezed to 1 wide and 1 tall; scale it to (w, h, w).
//   Cylinder  diameter 1, height 1.
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5.
//   Quad      1 x 1 in the XZ plane, facing +y.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

inline constexpr int kPrimitiveMeshCount = 6;

// Three vertices per triangle, counter-clockwise seen from outside.
std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveMesh mesh);

// The same triangles over shared corners, for drawing: the shader finds each face's
// normal from the surface itself, so corners need no normal and can be shared.
struct IndexedMesh {
    std::vector<Vector3> positions;
    std::vector<std::uint16_t> indices;
};
IndexedMesh WeldMesh(const std::vector<MeshVertex>& triangles);

}  // namespace engine
