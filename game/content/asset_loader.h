#pragma once
// Loads the authored game data from assets/*.json, each file by its own reader
// (asset_readers.h), and checks it before a run may start: shapes and ranges of
// every field, and the references between files
// (wave → enemy template → attack asset → attack template, level tables long
// enough for the levels used, skill lists → skill templates of the right kind,
// skills → their icons). Each problem is one error line
//     assets: <file>: <json path>: <what is wrong>
// and the whole load then answers false; the game refuses to start a run.
#include <string>

#include "game/content/content_defs.h"

// The files read, in the order they are loaded.
inline constexpr const char* kHeroesFile = "heroes.json";
inline constexpr const char* kEnemiesFile = "enemies.json";
inline constexpr const char* kEnemyAttacksFile = "enemy_attacks.json";
inline constexpr const char* kWavesFile = "waves.json";
inline constexpr const char* kChaptersFile = "chapters.json";
inline constexpr const char* kLevelUpFile = "level_up.json";
inline constexpr const char* kGameDataFile = "game_data.json";
inline constexpr const char* kSkillsFile = "skills.json";
inline constexpr const char* kDailyGiftsFile = "daily_gifts.json";
// Then the presentation, audio (their own headers) and icons.json (icon_defs.h).

// The number of heroes the hero screens show (ids 0..9).
inline constexpr int kHeroCount = 10;
// The chapter table's ground materials repeat every this many chapters.
inline constexpr int kGroundMaterialCount = 5;

// Reads every file under assetsDir into out, a newly made record. False when anything
// is missing or malformed; out is then partly filled and must not be used. The skills'
// kinds are the game's own (AllSkillKinds) unless a table is given.
bool LoadGameContent(const std::string& assetsDir, GameContent& out);
bool LoadGameContent(const std::string& assetsDir, GameContent& out, const SkillKinds& kinds);
