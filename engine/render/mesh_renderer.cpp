/*
 * Maps mesh names to primitives and keeps each enabled renderer in the registry's mesh list, where
 * it remembers its own index so that leaving needs no search.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_registry.h"

namespace engine {

// The match is exact and case-sensitive; an unknown name leaves `out` as it was.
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

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other),
      mesh(other.mesh),
      color(other.color),
      castShadows(other.castShadows),
      pattern(other.pattern),
      patternColor(other.patternColor),
      patternScale(other.patternScale),
      emissive(other.emissive) {}

void MeshRenderer::OnEnable() {
    auto& list = RenderRegistry::Current().meshes;
    slot_ = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry* reg = RenderRegistry::Find();
    // Leaves the list alone unless this slot really holds this object.
    if (!reg || slot_ >= reg->meshes.size() || reg->meshes[slot_] != this) {
        slot_ = SIZE_MAX;
        return;
    }
    auto& list = reg->meshes;
    // The last renderer fills the gap and learns its new index before the pop, so removal is
    // constant time but changes the list's order.
    list[slot_] = list.back();
    list[slot_]->slot_ = slot_;
    list.pop_back();
    slot_ = SIZE_MAX;
}

}  // namespace engine
