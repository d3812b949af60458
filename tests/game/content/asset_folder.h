#pragma once
// A scratch copy of the real assets/ folder in a temp dir, for tests that break one file at a time.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

class AssetFolder {
public:
    AssetFolder();  // copies every file of SWARM_ASSETS_DIR
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    nlohmann::json Read(const std::string& file) const;
    void Write(const std::string& file, const nlohmann::json& doc) const;
    void WriteText(const std::string& file, const std::string& text) const;
    void Remove(const std::string& file) const;

private:
    std::string path_;
};

// The error lines a capture holds, one a line, for failure messages.
std::string LoggedErrors(const engine::LogCapture& log);
// Removes the member or array element a JSON pointer names ("/heroes/0/name").
void EraseJsonPointer(nlohmann::json& doc, const std::string& pointer);
