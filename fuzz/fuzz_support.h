#pragma once
// What every target shares: a quiet log (the decoders log every bad input, and
// writing those lines would take most of the time) and a scratch folder of this
// process for the decoders that read a file by name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Turns the log off; call at the top of every input.
void QuietLog();

// A folder of this process's own (several fuzzers run at once), made on first use.
const std::string& ScratchDir();

// Writes the input to ScratchDir()/name and returns the full path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
