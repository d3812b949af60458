#include "game/persistence/data_sheets.h"

#include "engine/log/log.h"
#include "game/core/type_name.h"

namespace {

// Created empty on first use, one per sheet class.
template <class S>
std::map<int, S>& Dictionary() {
    // A function-local static in a template gives each S its own map, built on first call, so use
    // during static initialisation elsewhere is fine.
    static std::map<int, S> rows;
    return rows;
}

// Returns a copy of the row, so the result stays valid after SetDictionary swaps the table. A
// missing key is logged with the row count, which tells an unfilled table (0 rows) from a wrong
// key.
template <class S>
std::optional<S> Lookup(int key) {
    const std::map<int, S>& rows = Dictionary<S>();
    auto it = rows.find(key);
    if (it == rows.end()) {
        engine::Debug::LogError(
            engine::StrFormat("%s: no row for key %d (%zu rows)", TypeName<S>().c_str(), key, rows.size()));
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

std::optional<EnemyLevelStatSheet> EnemyLevelStatSheet::Get(int key) { return Lookup<EnemyLevelStatSheet>(key); }
const std::map<int, EnemyLevelStatSheet>& EnemyLevelStatSheet::GetDictionary() {
    return Dictionary<EnemyLevelStatSheet>();
}
// Replaces the old rows entirely, without merging. A reference from GetDictionary still names the
// same map and sees the new rows, but references or iterators to old rows must not be kept.
void EnemyLevelStatSheet::SetDictionary(std::map<int, EnemyLevelStatSheet> rows) {
    Dictionary<EnemyLevelStatSheet>() = std::move(rows);
}

std::optional<EnemyWaveDataSheet> EnemyWaveDataSheet::Get(int key) { return Lookup<EnemyWaveDataSheet>(key); }
const std::map<int, EnemyWaveDataSheet>& EnemyWaveDataSheet::GetDictionary() {
    return Dictionary<EnemyWaveDataSheet>();
}
void EnemyWaveDataSheet::SetDictionary(std::map<int, EnemyWaveDataSheet> rows) {
    Dictionary<EnemyWaveDataSheet>() = std::move(rows);
}

std::optional<GameDataTestSheet> GameDataTestSheet::Get(int key) { return Lookup<GameDataTestSheet>(key); }
const std::map<int, GameDataTestSheet>& GameDataTestSheet::GetDictionary() { return Dictionary<GameDataTestSheet>(); }
void GameDataTestSheet::SetDictionary(std::map<int, GameDataTestSheet> rows) {
    Dictionary<GameDataTestSheet>() = std::move(rows);
}
