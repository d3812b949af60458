#include "engine/app/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::optional<std::string> PrepareDataFolder(const std::string& product, const std::string& override) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (!override.empty()) {
        dir = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        dir = fs::path(xdg) / product;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / product;
    } else {
        Debug::LogError("app: no data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        Debug::LogError(StrFormat("app: cannot use data folder '%s': %s", dir.c_str(),
                                  ec ? ec.message().c_str() : "not a folder"));
        return std::nullopt;
    }
    return fs::absolute(dir, ec).string();
}

}  // namespace engine
