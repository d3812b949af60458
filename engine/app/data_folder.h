#pragma once
// Where the game keeps its preferences and settings.
#include <optional>
#include <string>

namespace engine {

struct DataFolderDef {
    std::string name;        // folder under the user's data home, e.g. "swarmbreak"
    std::string formerName;  // the folder an earlier build used there; empty: none
    std::string override;    // a folder given on the command line; used as it is
};

// The override, or $XDG_DATA_HOME/<name>, or ~/.local/share/<name>. Created
// if missing, with any missing parents, as folders only the player may open
// (0700; one that exists keeps its mode); none (and one error line) if it cannot be made. A folder left
// under the former name is moved to the new name (one line), so the player
// keeps their progress; if it cannot be moved it is used where it is.
std::optional<std::string> PrepareDataFolder(const DataFolderDef& def);

}  // namespace engine
