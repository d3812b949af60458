#pragma once
// What an object looks like: one primitive mesh with a flat-shaded colour, sized by
// the object's transform. Renderers draw every shown MeshRenderer; headless, it is data.
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Cone, Quad };

// The mesh named by text ("cube", "sphere", "capsule", "cylinder", "cone", "quad"); false if unknown.
bool PrimitiveMeshFromName(const std::string& name, PrimitiveMesh& out);

class MeshRenderer final : public Behaviour {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color = Color::White();
    bool castShadows = true;
};

}  // namespace engine
