#include "engine/render/mesh_renderer.h"

namespace engine {

bool PrimitiveMeshFromName(const std::string& name, PrimitiveMesh& out) {
    struct Entry {
        const char* name;
        PrimitiveMesh mesh;
    };
    static const Entry kMeshes[] = {{"cube", PrimitiveMesh::Cube},         {"sphere", PrimitiveMesh::Sphere},
                                    {"capsule", PrimitiveMesh::Capsule},   {"cylinder", PrimitiveMesh::Cylinder},
                                    {"cone", PrimitiveMesh::Cone},         {"quad", PrimitiveMesh::Quad}};
    for (const Entry& e : kMeshes) {
        if (name == e.name) {
            out = e.mesh;
            return true;
        }
    }
    return false;
}

}  // namespace engine
