#pragma once
// Where a cipher's key and vector come from: two stored byte arrays and two
// factors, each a setting whose default is compiled in, so a build can change
// them without code. The key is every stored key byte times the key factor
// modulo 256 (likewise the vector), worked out when the cipher is first used.
#include <string>
#include <vector>

#include "game/persistence/cipher_transform.h"

namespace Talvane {

struct KeyMaterialDef {
    std::string keyBytesSetting;
    std::vector<int> builtInKeyBytes;  // 32 values in [0, 255]
    std::string keyFactorSetting;
    int builtInKeyFactor = 1;
    std::string vectorBytesSetting;
    std::vector<int> builtInVectorBytes;  // 16 values in [0, 255]
    std::string vectorFactorSetting;
    int builtInVectorFactor = 1;
};

struct CipherPair {
    CipherTransform encryptor;
    CipherTransform decryptor;

    // A setting of the wrong shape is logged by Settings and the built-in value used.
    static CipherPair FromSettings(const KeyMaterialDef& def);
};

}  // namespace Talvane
