/*
 * Copies the asset files into a fresh temp folder, where tests read, change or delete them by
 * name, and removes the folder when the object dies. An empty path_ means that no folder was made,
 * so callers check ok() before they use the other methods. Two free helpers join a capture's error
 * messages and erase one place in a JSON document.
 */
#include "tests/game/content/asset_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

AssetFolder::AssetFolder() {
    const char* base = std::getenv("TMPDIR");
    const std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/swarm-assets-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable buffer with its own terminating
    // zero.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) return;
    path_ = buf.data();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(SWARM_ASSETS_DIR, ec)) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(path_) / entry.path().filename(), ec);
    }
}

AssetFolder::~AssetFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

nlohmann::json AssetFolder::Read(const std::string& file) const {
    std::ifstream in(path_ + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON yields a discarded value instead of a throw.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

void AssetFolder::Write(const std::string& file, const nlohmann::json& doc) const { WriteText(file, doc.dump(2)); }

void AssetFolder::WriteText(const std::string& file, const std::string& text) const {
    std::ofstream out(path_ + "/" + file, std::ios::binary | std::ios::trunc);
    out << text;
}

void AssetFolder::Remove(const std::string& file) const {
    std::error_code ec;
    fs::remove(fs::path(path_) / file, ec);
}

std::string LoggedErrors(const engine::LogCapture& log) {
    std::string all;
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error) all += e.message + "\n";
    return all;
}

void EraseJsonPointer(nlohmann::json& doc, const std::string& pointer) {
    const nlohmann::json::json_pointer p(pointer);
    nlohmann::json& parent = doc[p.parent_pointer()];
    // An array needs a numeric index and an object a key: "/hpLevel/5" erases element 5 of
    // hpLevel.
    if (parent.is_array()) {
        parent.erase(std::stoul(p.back()));
    } else {
        parent.erase(p.back());
    }
}
