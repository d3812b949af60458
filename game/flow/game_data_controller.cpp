/*
 * Decides which skills the player owns by adding chapter rewards to the starting lists. Awake
 * appends the rewards of the chapters already passed, and AddNewSkillUnlock appends one more when
 * a chapter is gained later. GetAllSkill returns copies that also hold the locked skills, with the
 * reward index of each.
 */
#include "game/flow/game_data_controller.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/resources_data_controller.h"

namespace {

// Appends the skill to the list of its kind; an empty entry adds nothing.
void AppendByKind(const engine::Ref<BaseSkill>& skill, std::vector<engine::Ref<ActiveSkill>>& actives,
                  std::vector<engine::Ref<PassiveSkill>>& passives) {
    // A null pointer fails both casts, which is how an empty entry is ignored.
    if (auto* active = dynamic_cast<ActiveSkill*>(skill.get())) {
        actives.emplace_back(active);
    } else if (auto* passive = dynamic_cast<PassiveSkill*>(skill.get())) {
        passives.emplace_back(passive);
    }
}

}  // namespace

void GameDataController::Awake() {
    ResourcesDataController::InitData();
    UnlockSkillInit();
}

int GameDataController::CurrentChapter() const {
    int chapter = PlayerProfile::_CurrentChapter;
    if (chapter >= 1) return chapter;
    // A damaged store must not index the chapter list backwards.
    if (!warnedChapter_) {
        engine::Debug::LogWarning(engine::StrFormat("GameDataController: stored chapter \"%s\" is %d, below 1; using 1",
                                                    PlayerProfile::kCurrentLevelKey, chapter));
        warnedChapter_ = true;
    }
    return 1;
}

// Appends to the lists it reads, so a second call would add the same rewards twice.
void GameDataController::UnlockSkillInit() {
    std::vector<engine::Ref<ActiveSkill>> actives = activeSkills;
    std::vector<engine::Ref<PassiveSkill>> passives = passiveSkills;
    // Chapter 1 has earned nothing and chapter 3 has earned entries 0 and 1. CurrentChapter never
    // goes below 1, which matters here: -1 would turn into a huge size and unlock the whole list.
    const std::size_t reached =
        std::min(static_cast<std::size_t>(CurrentChapter() - 1), skillByChappter.size());
    for (std::size_t k = 0; k < reached; ++k) AppendByKind(skillByChappter[k], actives, passives);
    activeSkills = std::move(actives);
    passiveSkills = std::move(passives);
}

void GameDataController::GetAllSkill(std::vector<engine::Ref<ActiveSkill>>& newActivesSkill,
                                     std::vector<engine::Ref<PassiveSkill>>& newPassiveSkill,
                                     std::vector<int>& activeUnlock, std::vector<int>& passiveUnlock) const {
    newActivesSkill = activeSkills;
    newPassiveSkill = passiveSkills;
    // -1 marks a skill already owned. The unlock lists stay parallel to the skill lists, index for
    // index.
    activeUnlock.assign(newActivesSkill.size(), -1);
    passiveUnlock.assign(newPassiveSkill.size(), -1);
    // Starts where UnlockSkillInit stopped. Comparing sizes after the append tells which list
    // grew, so an empty entry adds no index to either.
    for (std::size_t k = static_cast<std::size_t>(CurrentChapter() - 1); k < skillByChappter.size(); ++k) {
        const std::size_t actives = newActivesSkill.size();
        const std::size_t passives = newPassiveSkill.size();
        AppendByKind(skillByChappter[k], newActivesSkill, newPassiveSkill);
        if (newActivesSkill.size() > actives) activeUnlock.push_back(static_cast<int>(k));
        if (newPassiveSkill.size() > passives) passiveUnlock.push_back(static_cast<int>(k));
    }
}

engine::Ref<BaseSkill> GameDataController::GetNewSkillUnlock() const {
    // The reward for reaching a chapter sits two below its number: chapter 3 gives entry 1, and
    // chapter 1 gives -1, so an empty reference.
    const int index = CurrentChapter() - 2;
    if (index < 0 || static_cast<std::size_t>(index) >= skillByChappter.size()) return {};
    return skillByChappter[static_cast<std::size_t>(index)];
}

// Call once after the chapter has risen. If it has not changed since Awake, its reward is already
// in the lists and would be added again.
void GameDataController::AddNewSkillUnlock() { AppendByKind(GetNewSkillUnlock(), activeSkills, passiveSkills); }
