#pragma once
// What the 3D part of a frame draws, gathered on the CPU: shown meshes grouped by
// primitive (opaque and see-through apart) as per-instance data, and every live particle.
// The vectors keep their capacity, so steady frames allocate nothing.
#include <array>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class MeshRenderer;
class World;

// Laid out as the instance buffer expects it.
struct MeshInstance {
    Matrix4x4 model;
    Color color;
    Color patternColor;
    Vector4 pattern;  // x: 0 none, 1 checker, 2 grid; y: cells per unit; z: 1 emissive
};

struct ParticleInstance {
    Vector3 position;
    float size;  // diameter in world units
    Color color;
};

class SceneBatch {
public:
    void Clear();
    void Add(const MeshRenderer& mesh);
    // Shown mesh renderers of the current World, and the particles of its shown systems.
    void Collect(World& world);

    std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> opaque;
    std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> transparent;
    std::vector<ParticleInstance> particles;

    int meshInstanceCount() const;
};

}  // namespace engine
