#pragma once
// One reader per asset file (the files are named in asset_loader.h). Each checks its
// own file only and answers false when anything in it was wrong; the references
// between files are checked by the loader once both sides read cleanly.
#include <string>
#include <vector>

#include "game/content/content_defs.h"

bool LoadHeroes(const std::string& dir, std::vector<HeroDef>& out);
bool LoadEnemies(const std::string& dir, std::vector<EnemyTemplateDef>& out);
bool LoadEnemyAttacks(const std::string& dir, std::vector<AttackTemplateDef>& templates,
                      std::vector<EnemySkillWave>& assets);
bool LoadWaves(const std::string& dir, EnemyWaveData& out);
bool LoadChapters(const std::string& dir, ChapterDef& out);
bool LoadLevelUp(const std::string& dir, LevelUpData& out);
bool LoadGameData(const std::string& dir, GameDataDef& out);
// Each active's kind is looked up in `kinds`; one of the twelve names missing there is
// a class not built yet: a warning, and the skill is left out.
bool LoadSkills(const std::string& dir, const SkillKinds& kinds, SkillsDef& out);
bool LoadDailyGifts(const std::string& dir, std::vector<ResourcesItem>& out);
