#include "game/content/content_defs.h"

#include <iterator>

namespace {

constexpr const char* kMeshNames[] = {"capsule", "sphere", "cube", "cone", "cylinder"};
constexpr const char* kCrowdControllNames[] = {"NONE", "STUN", "SLOW", "KNOCKBACK"};

template <class E, std::size_t N>
bool FromName(const char* const (&names)[N], const std::string& name, E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <class T>
const T* FindByName(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

}  // namespace

const char* MeshKindName(MeshKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(kMeshNames) ? kMeshNames[i] : "";
}

bool MeshKindFromName(const std::string& name, MeshKind& out) { return FromName(kMeshNames, name, out); }

const char* CrowdControllName(CrowdControll kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(kCrowdControllNames) ? kCrowdControllNames[i] : "";
}

bool CrowdControllFromName(const std::string& name, CrowdControll& out) {
    return FromName(kCrowdControllNames, name, out);
}

const ModelPartDef* ModelDef::FindPiece(const std::string& name) const { return FindByName(pieces, name); }

const EnemyTemplateDef* GameContent::FindEnemy(const std::string& name) const { return FindByName(enemies, name); }

const AttackAssetDef* GameContent::FindAttackAsset(const std::string& name) const {
    return FindByName(attackAssets, name);
}

const AttackTemplateDef* GameContent::FindAttackTemplate(const std::string& name) const {
    return FindByName(attackTemplates, name);
}
