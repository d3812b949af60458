/*
 * Turns the log.level setting into a LogLevel, starting from Warning before the name is looked up.
 */
#include "engine/app/log_level.h"

#include "engine/core/settings.h"

namespace engine {

LogLevel LogLevelSetting() {
    LogLevel level = LogLevel::Warning;
    LogLevelFromName(Settings::GetChoice("log.level", {"info", "warning", "error"}, "warning"), level);
    return level;
}

}  // namespace engine
