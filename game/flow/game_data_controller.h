#pragma once
// GameDataController: the long-lived game-data service of the first scene. It carries
// the one-shot signals from start-up and from a finished run into a freshly loaded
// gameplay scene, and keeps the skill pool: the authored skills plus those that won
// chapters unlocked. Nothing of the pool is stored; it is rebuilt from the current
// chapter at every launch.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/player/global_stat_data.h"
#include "game/skills/skill_pool.h"

class GameDataController : public Singleton<GameDataController, SkillPool> {
public:
    std::vector<std::string> bgs;  // ground material names, one per chapter background
    engine::Ref<GlobalStatData> menuStatData;
    engine::Ref<GlobalStatData> shopStatData;
    // firstSessionSkill, activeSkills and passiveSkills come with SkillPool.
    // Entry k unlocks when the current chapter reaches k + 2. An empty entry unlocks nothing.
    std::vector<engine::Ref<BaseSkill>> skillByChappter;

    bool signalWinGame = false;
    bool signalNewDay = false;  // this launch counted a new day; its tickets are owed in SDKLogsPrefs
    bool signalFirsttime = false;

    void Awake() override;

    // Adds the chapter unlocks reached so far to activeSkills / passiveSkills.
    void UnlockSkillInit();
    // Every skill for the library: the available ones (unlock index -1) first, then the
    // locked chapter skills with their index in skillByChappter.
    void GetAllSkill(std::vector<engine::Ref<ActiveSkill>>& newActivesSkill,
                     std::vector<engine::Ref<PassiveSkill>>& newPassiveSkill, std::vector<int>& activeUnlock,
                     std::vector<int>& passiveUnlock) const;
    // The skill the chapter just won unlocked (read after the chapter has advanced); empty if none.
    engine::Ref<BaseSkill> GetNewSkillUnlock() const;
    void AddNewSkillUnlock();

private:
    // The stored chapter, never below 1.
    int CurrentChapter() const;
    mutable bool warnedChapter_ = false;
};
