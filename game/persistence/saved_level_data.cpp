/*
 * Compares a saved level number with another and converts the record to and from its one-field
 * JSON form, handing ReadField's result and error text back to the caller.
 */
#include "game/persistence/saved_level_data.h"

#include "engine/log/log.h"
#include "game/persistence/json_read.h"

bool SavedLevelData::ValidData(int otherLevel) const {
    if (otherLevel == level) return true;
    engine::Debug::LogError("VALID DATA ERROR: NOT SAME LEVEL");
    return false;
}

void to_json(nlohmann::json& j, const SavedLevelData& data) { j = nlohmann::json{{"level", data.level}}; }

bool ReadJson(const nlohmann::json& j, SavedLevelData& out, std::string& error) {
    return Talvane::ReadField(j, "level", out.level, error);
}
