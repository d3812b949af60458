#pragma once
// The hero's skill set during a run: the owned skills with their levels (at most as
// many of each kind as the HUD has slots), adding and upgrading, the three draws that
// feed the first choice, the level-up choice and the chest, and the reset at a run's end.
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/singleton.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"
#include "game/skills/skill_views.h"

class HeroRun;
class PlayerPhysics;
class SkillPool;

class PlayerSkills : public Singleton<PlayerSkills> {
public:
    static constexpr int NUMBER_SKILL_PER_LEVEL = 3;

    engine::Ref<engine::Transform> SkillObj;  // parent of the owned copies
    engine::Ref<SkillPool> gameData;  // the game-data service, taken at creation
    std::vector<engine::Ref<ActiveSkill>> playerActiveSkill;
    std::vector<engine::Ref<PassiveSkill>> playerPassiveSkill;
    std::map<int, engine::Ref<BaseSkill>> allPlayerSkillLevel;
    std::vector<engine::Ref<BaseSkill>> allSkill;  // scratch for the draws and re-activation
    engine::Ref<SkillChoiceView> popupChooseSkill;
    engine::Ref<ChestChoiceView> popupChestSkill;
    // The HUD slots, one per skill the hero can own of each kind.
    std::vector<engine::Ref<SkillSlotView>> activeSkillSlots;
    std::vector<engine::Ref<SkillSlotView>> passiveSkillSlots;
    engine::Ref<PlayerPhysics> host;
    // The run whose popup queue the choices open through; without one they open at once.
    engine::Ref<HeroRun> playerController;
    // The install's first session: the run's first choice is the authored list, so a new
    // player meets the same three skills (the run controller sets it).
    bool firstSession = false;

    int remainActiveSkill() const;
    int remainPassiveSkill() const;

    void StartSkill();
    void OnLevelUpChooseSkill();
    void OpenChestSkill();
    void AddSkill(int idSkill);
    void ReActiveAllSkill();
    void ResetSkill();

    std::vector<BaseSkill*> getStartGameActiveSkill(int num);
    std::vector<BaseSkill*> getFirstSessionSkill(int num);
    std::vector<BaseSkill*> getNextSkillList(int num);
    std::vector<BaseSkill*> getNextSkillChestCaculate(int num);

    bool CanAddThisSkill(int id) const;
    bool CanAddThisUpgradedSkill(int id, int levelAmount) const;
    bool CheckPlayerHasSkill(int idSkill) const;
    BaseSkill* FindPlayerSkill(int idSkill) const;
    BaseSkill* FindAllSkill(int idSkill) const;

private:
    using Draw = std::vector<BaseSkill*> (PlayerSkills::*)(int);
    void OpenLevelChoice(const char* caller, Draw draw);
};
