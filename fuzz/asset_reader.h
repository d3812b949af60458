#pragma once
// One asset file's reader on the input as that file's whole text, alone in a folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"

namespace fuzz {

template <class Read>
int RunAssetReader(const char* fileName, const std::uint8_t* data, std::size_t size, Read read) {
    QuietLog();
    WriteScratchFile(fileName, data, size);
    read(ScratchDir());
    return 0;
}

}  // namespace fuzz
