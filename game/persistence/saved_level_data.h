#pragma once
// SavedLevelData: the saved-run record kept by PlayerProfile. Its text form is
// {"level":N}. No run is saved or resumed during play; the record is checked
// against the level being started and nothing more.
#include <string>

#include <nlohmann/json.hpp>

class SavedLevelData {
public:
    int level = 0;

    void SaveNewData(int newLevel) { level = newLevel; }
    // False, with the error "VALID DATA ERROR: NOT SAME LEVEL", when it differs.
    bool ValidData(int otherLevel) const;
    void LoadSavedData() {}
};

void to_json(nlohmann::json& j, const SavedLevelData& data);
bool ReadJson(const nlohmann::json& j, SavedLevelData& out, std::string& error);
