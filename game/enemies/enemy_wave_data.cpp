#include "game/enemies/enemy_wave_data.h"

#include <set>
#include <string>

#include "engine/core/log.h"

void LogTableIndexGuard(const char* tableName, int index, std::size_t size) {
    static std::set<std::string> logged;
    if (!logged.insert(tableName).second) return;
    if (size == 0) {
        engine::Debug::LogError(std::string("enemy data: ") + tableName + " is empty; using a default");
    } else {
        engine::Debug::LogError(std::string("enemy data: ") + tableName + " has " + std::to_string(size) +
                                " entries, index " + std::to_string(index) + " asked for; using the last entry");
    }
}
