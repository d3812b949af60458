/*
 * Holds the layer collision matrix, one 32-bit row per layer in which a set bit means the pair
 * collides, and the switch for trigger queries. A pair is stored in both layers' rows, so writers
 * must update both and readers need only one. The matrix belongs to no world; a change asks the
 * current world's system, if it has one, to refilter.
 */
#include <array>

#include "engine/log/log.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system2d.h"

namespace engine {

bool Physics2D::queriesHitTriggers = true;

namespace {

std::array<std::uint32_t, LayerMask::kLayerCount>& Matrix() {
    static std::array<std::uint32_t, LayerMask::kLayerCount> rows = [] {
        std::array<std::uint32_t, LayerMask::kLayerCount> r;
        r.fill(0xFFFFFFFFu);
        return r;
    }();
    return rows;
}

bool Valid(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!Valid(layer1) || !Valid(layer2)) {
        Debug::LogError(StrFormat("Physics2D: IgnoreLayerCollision(%d, %d) needs layers 0..31", layer1, layer2));
        return;
    }
    auto& m = Matrix();
    const std::uint32_t bit1 = 1u << layer1;
    const std::uint32_t bit2 = 1u << layer2;
    const bool was = GetIgnoreLayerCollision(layer1, layer2);
    // Refiltering goes over every collider, so a pair already in the wanted state stops here.
    if (was == ignore) return;
    // Ignoring layers 1 and 4 clears bit 4 of row 1 and bit 1 of row 4.
    if (ignore) {
        m[layer1] &= ~bit2;
        m[layer2] &= ~bit1;
    } else {
        m[layer1] |= bit2;
        m[layer2] |= bit1;
    }
    if (PhysicsSystem2D* sys = PhysicsSystem2D::Find()) sys->RefreshFilters();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!Valid(layer1) || !Valid(layer2)) return false;
    return ((Matrix()[layer1] >> layer2) & 1u) == 0;
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) { return Valid(layer) ? Matrix()[layer] : 0u; }

void Physics2D::ResetSettings() {
    Matrix().fill(0xFFFFFFFFu);
    queriesHitTriggers = true;
    if (PhysicsSystem2D* sys = PhysicsSystem2D::Find()) sys->RefreshFilters();
}

}  // namespace engine
