#pragma once
// The one way the content builders add an object under another, and a low-poly piece
// of a look with it.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

// A new object under parent (or at the top when parent is null), keeping its local pose.
// Under a template it is a template too: the engine keeps the two kinds apart.
engine::GameObject* ChildObject(const std::string& name, engine::GameObject* parent);

// One primitive mesh in one flat colour, posed under its parent. Fill it by field name,
// so that no call can swap an offset for a size.
struct MeshPiece {
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Cube;
    engine::Color color = engine::Color::White();
    engine::Vector3 offset{0.0f};  // from the parent's origin
    engine::Vector3 size{1.0f};    // full extent at scale 1
    engine::Vector3 euler{0.0f};   // degrees
    bool emissive = false;         // a piece that shines casts no shadow
    bool castShadows = true;
};

// A child object named name carrying the piece; its renderer is returned.
engine::MeshRenderer* AddMeshPiece(engine::GameObject* parent, const std::string& name, const MeshPiece& piece);
