#pragma once
// What an object looks like: one primitive mesh with a flat-shaded colour, sized by
// the object's transform. Renderers draw every shown MeshRenderer; headless, it is data.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Cone, Quad };

// The mesh named by text ("cube", "sphere", "capsule", "cylinder", "cone", "quad"); false if unknown.
bool PrimitiveMeshFromName(const std::string& name, PrimitiveMesh& out);

// A surface pattern on top of the flat colour (ground tiles use it).
enum class MeshPattern { None, Checker, Grid };

class MeshRenderer final : public Behaviour {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color = Color::White();
    bool castShadows = true;
    MeshPattern pattern = MeshPattern::None;
    Color patternColor = Color::Black();  // the second colour of the pattern
    float patternScale = 1.0f;            // pattern cells per world unit along x and z
    bool emissive = false;                // shines in its own colour: no light, no shade

    MeshRenderer() = default;
    // A copy is not shown yet, so it holds no place in the list of shown meshes.
    MeshRenderer(const MeshRenderer& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::size_t slot_ = SIZE_MAX;  // index in the render registry's shown meshes
};

}  // namespace engine
