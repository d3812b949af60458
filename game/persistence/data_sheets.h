#pragma once
// The designers' spreadsheet tables: one struct per row, and per class a
// class-wide map from the row's key to the row, filled by the import
// (sheet_tsv_loader.h). A key with no row logs one error and gives none.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/persistence/encrypted_types.h"

// Per-level enemy stats; key `level`.
struct EnemyLevelStatSheet {
    int level = 0;
    float hp = 0;
    float dmg = 0;
    int exp = 0;
    float speed = 0;

    static std::optional<EnemyLevelStatSheet> Get(int key);
    static const std::map<int, EnemyLevelStatSheet>& GetDictionary();
    static void SetDictionary(std::map<int, EnemyLevelStatSheet> rows);
};

// Per-wave spawn settings; key `wave`.
struct EnemyWaveDataSheet {
    int wave = 0;
    int level = 0;
    float spawnRate = 0;
    float startTime = 0;
    float endTime = 0;
    float duration = 0;

    static std::optional<EnemyWaveDataSheet> Get(int key);
    static const std::map<int, EnemyWaveDataSheet>& GetDictionary();
    static void SetDictionary(std::map<int, EnemyWaveDataSheet> rows);
};

// The import's test table, with masked values; key `level`.
struct GameDataTestSheet {
    int level = 0;
    EncryptedLong hp;
    EncryptedInt damage;

    static std::optional<GameDataTestSheet> Get(int key);
    static const std::map<int, GameDataTestSheet>& GetDictionary();
    static void SetDictionary(std::map<int, GameDataTestSheet> rows);
};
