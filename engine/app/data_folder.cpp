#include "engine/app/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> DataHome() {
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried, so the result does not
    // depend on the current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
    return std::nullopt;
}

// Takes over a folder an earlier build made under another name. Returns the
// folder to use.
fs::path AdoptFormerFolder(const fs::path& home, const DataFolderDef& def) {
    const fs::path dir = home / def.name;
    if (def.formerName.empty() || def.formerName == def.name) return dir;
    std::error_code ec;
    // An existing new folder always wins, so the move never touches data already there.
    const fs::path former = home / def.formerName;
    // On a case-blind disk both names find the same folder, and there is nothing to move.
    if (fs::exists(dir, ec) || !fs::is_directory(former, ec)) return dir;
    fs::rename(former, dir, ec);
    if (!ec) {
        Debug::Log(StrFormat("app: moved the data folder '%s' to '%s'", former.c_str(), dir.c_str()));
        return dir;
    }
    Debug::LogWarning(StrFormat("app: cannot move the data folder '%s' to '%s' (%s); using it where it is",
                                former.c_str(), dir.c_str(), ec.message().c_str()));
    return former;
}

// Like create_directories, but every folder made is the player's alone (0700, whatever
// the umask): the preferences and logs inside are nobody else's to read.
std::error_code MakeOwnerOnlyFolders(const fs::path& dir) {
    fs::path sofar;
    for (const fs::path& part : dir) {
        sofar /= part;
        if (part.empty()) continue;  // the end of a trailing separator
        std::error_code ec;
        if (fs::is_directory(sofar, ec)) continue;
        if (::mkdir(sofar.c_str(), S_IRWXU) != 0 && errno != EEXIST) return {errno, std::system_category()};
    }
    return {};
}

}  // namespace

std::optional<std::string> PrepareDataFolder(const DataFolderDef& def) {
    fs::path dir;
    if (!def.override.empty()) {
        dir = def.override;
    } else if (std::optional<fs::path> home = DataHome()) {
        dir = AdoptFormerFolder(*home, def);
    } else {
        Debug::LogError("app: no data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
        return std::nullopt;
    }
    std::error_code ec = MakeOwnerOnlyFolders(dir);
    std::error_code statError;
    if (ec || !fs::is_directory(dir, statError)) {
        Debug::LogError(StrFormat("app: cannot use data folder '%s': %s", dir.c_str(),
                                  ec ? ec.message().c_str() : "not a folder"));
        return std::nullopt;
    }
    return fs::absolute(dir, ec).string();
}

}  // namespace engine
