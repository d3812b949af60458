#pragma once
// Screenshots as PNG files: encoded in memory, then written with every write and the
// close checked, so a full disk or a vanished folder is reported, not left as a cut-off file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA8 rows (top row first) as a PNG. Empty when written; else one line naming
// the file and what failed, and a file at `path` is left as it was (none, or the old one).
[[nodiscard]] std::string WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

// Empty when a PNG could be written at `path` now: an existing file that opens for
// writing, or a new file in a folder that takes one (tried with a scratch file, removed
// at once). Else one line naming the file and why not. Lets a run refuse before it plays.
[[nodiscard]] std::string PngPathProblem(const std::string& path);

}  // namespace engine
