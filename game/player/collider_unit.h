#pragma once
// The one way from a collider that a hit test found back to its unit: a unit's flat
// proxy, which carries the collider, is a child of the unit's root, which carries the unit.
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

// The T on the root of the collider's unit, or nullptr (no collider, no parent, no T).
template <class T>
T* UnitOf(const engine::Collider2D* collider) {
    if (!collider || !collider->gameObject()) return nullptr;
    engine::Transform* parent = collider->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<T>() : nullptr;
}
