/*
 * Finds authored records by exact name, with each finder passing its own list to one shared linear
 * search.
 */
#include "game/content/content_defs.h"

namespace {

// The first match wins, and null means that no record has the name. The pointer leads into the
// vector itself, so it is valid only until that vector grows or is reassigned.
template <class T>
const T* FindByName(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

}  // namespace

const ModelPartDef* ModelDef::FindPiece(const std::string& name) const { return FindByName(pieces, name); }

const EnemyTemplateDef* GameContent::FindEnemy(const std::string& name) const { return FindByName(enemies, name); }

const EnemySkillWave* GameContent::FindAttackAsset(const std::string& name) const {
    return FindByName(attackAssets, name);
}

const AttackTemplateDef* GameContent::FindAttackTemplate(const std::string& name) const {
    return FindByName(attackTemplates, name);
}

const ActiveSkillDef* SkillsDef::FindActive(const std::string& name) const { return FindByName(actives, name); }

const PassiveSkillDef* SkillsDef::FindPassive(const std::string& name) const { return FindByName(passives, name); }
