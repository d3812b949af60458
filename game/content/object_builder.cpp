/*
 * Creates objects of the same kind as their parent, template or live, and poses primitive meshes
 * on them; AddMeshPiece goes through ChildObject, so its pieces follow the same rule.
 */
#include "game/content/object_builder.h"

#include "engine/core/object_api.h"

engine::GameObject* ChildObject(const std::string& name, engine::GameObject* parent) {
    const bool tmpl = parent && parent->isTemplate();
    engine::GameObject* go = tmpl ? engine::CreateTemplate(name) : engine::CreateGameObject(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

engine::MeshRenderer* AddMeshPiece(engine::GameObject* parent, const std::string& name, const MeshPiece& piece) {
    engine::GameObject* go = ChildObject(name, parent);
    // Posed after parenting, so offset, euler and size count from the parent.
    go->transform()->SetLocalPosition(piece.offset);
    go->transform()->SetLocalEulerAngles(piece.euler);
    go->transform()->SetLocalScale(piece.size);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = piece.mesh;
    r->color = piece.color;
    r->emissive = piece.emissive;
    r->castShadows = piece.castShadows && !piece.emissive;
    return r;
}
