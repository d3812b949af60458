#include "game/persistence/key_material.h"

#include "engine/core/settings.h"

namespace Talvane {

CipherPair CipherPair::FromSettings(const KeyMaterialDef& def) {
    using engine::Settings;
    const std::vector<int> keyBytes = Settings::GetIntList(def.keyBytesSetting, def.builtInKeyBytes, 32, 0, 255);
    const std::vector<int> vectorBytes =
        Settings::GetIntList(def.vectorBytesSetting, def.builtInVectorBytes, 16, 0, 255);
    const AesKey key = DeriveKeyBytes<32>(keyBytes, Settings::GetInt(def.keyFactorSetting, def.builtInKeyFactor));
    const AesVector vector =
        DeriveKeyBytes<16>(vectorBytes, Settings::GetInt(def.vectorFactorSetting, def.builtInVectorFactor));
    return CipherPair{CipherTransform(key, vector, CipherDirection::Encrypt),
                      CipherTransform(key, vector, CipherDirection::Decrypt)};
}

}  // namespace Talvane
