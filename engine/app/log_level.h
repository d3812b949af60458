#pragma once
// How much of the log a player sees: the "log.level" setting.
#include "engine/log/log.h"

namespace engine {

// "info", "warning" or "error" in the settings; warnings and errors when it is missing,
// and when it is anything else (one line names the file and the key).
LogLevel LogLevelSetting();

}  // namespace engine
