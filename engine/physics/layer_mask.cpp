/*
 * Keeps one process-wide table of 32 layer names and turns names into layer indices or bit masks.
 * Name lookups share one linear search whose -1 means unknown; callers warn and carry on. Renaming
 * a layer affects later lookups, while masks already built keep their bits.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/log/log.h"

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// A function-local static, so the table exists even when the first call comes from another file's
// static initialiser.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

int Find(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3,
    // the first one the defaults leave unnamed.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerMask::kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = Find(n);
        if (layer < 0) {
            Debug::LogWarning(StrFormat("LayerMask: no layer is named '%.*s'", static_cast<int>(n.size()), n.data()));
            continue;
        }
        // The shift is unsigned because layer 31 lands on the sign bit. "Default" and "Water" give
        // 1 | 16 = 17.
        mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    int layer = Find(name);
    if (layer < 0)
        Debug::LogWarning(
            StrFormat("LayerMask: no layer is named '%.*s'", static_cast<int>(name.size()), name.data()));
    return layer;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError(StrFormat("LayerMask: layer %d is out of range 0..31", layer));
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace engine
