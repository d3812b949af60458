#pragma once
// Where the game keeps its preferences and logs.
#include <optional>
#include <string>

namespace engine {

// The folder given on the command line, or $XDG_DATA_HOME/<product>, or
// ~/.local/share/<product>. Created if missing; none (and one error line) if
// it cannot be made.
std::optional<std::string> PrepareDataFolder(const std::string& product, const std::string& override);

}  // namespace engine
