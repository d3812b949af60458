/*
 * Destroys children from a copied list and compares positions axis by axis.
 */
#include "game/core/extension_methods.h"

#include <cmath>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/transform.h"

void ExtensionMethods::DestroyAllChildren(engine::Transform* trans) {
    if (!trans) return;
    const std::vector<engine::Transform*> children = trans->children();
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
}

// This is a box test, not a distance: with acceptValue 1, an offset of (1, 1, 1) passes although
// its length is about 1.73.
bool ExtensionMethods::CloseTo(engine::Vector3 trans, engine::Vector3 target, float acceptValue) {
    return std::fabs(trans.x - target.x) <= acceptValue && std::fabs(trans.y - target.y) <= acceptValue &&
           std::fabs(trans.z - target.z) <= acceptValue;
}
