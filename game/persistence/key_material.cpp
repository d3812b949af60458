#include "game/persistence/key_material.h"

#include "engine/core/settings.h"
#include "engine/log/log.h"

namespace Talvane {

const KeyedCipher::Transforms& KeyedCipher::Get() const {
    // Changed settings have no effect while the pair exists. References handed out point into
    // transforms_, so they must not be kept across Reset.
    if (!transforms_) {
        using engine::Settings;
        const KeyMaterialDef& def = material_;
        const std::vector<int> keyBytes = Settings::GetIntList(def.keyBytesSetting, def.builtInKeyBytes, 32, 0, 255);
        const std::vector<int> vectorBytes =
            Settings::GetIntList(def.vectorBytesSetting, def.builtInVectorBytes, 16, 0, 255);
        // For example, a stored byte of 100 with a factor of 3 becomes 300 modulo 256, which is
        // 44.
        const AesKey key = DeriveKeyBytes<32>(keyBytes, Settings::GetInt(def.keyFactorSetting, def.builtInKeyFactor));
        const AesVector vector =
            DeriveKeyBytes<16>(vectorBytes, Settings::GetInt(def.vectorFactorSetting, def.builtInVectorFactor));
        // Both directions share one key and vector, so the decryptor can undo what the encryptor
        // did.
        transforms_ = Transforms{CipherTransform(key, vector, CipherDirection::Encrypt),
                                 CipherTransform(key, vector, CipherDirection::Decrypt)};
    }
    return *transforms_;
}

const CipherTransform& KeyedCipher::encryptor() const { return Get().encryptor; }
const CipherTransform& KeyedCipher::decryptor() const { return Get().decryptor; }

std::optional<Bytes> KeyedCipher::TryDecrypt(std::span<const std::uint8_t> bytes, std::string* error) const {
    return decryptor().Apply(bytes, error);
}

std::optional<Bytes> KeyedCipher::TryDecryptBase64(std::string_view base64, std::string* error) const {
    const std::optional<Bytes> cipher = Base64Decode(base64);
    if (!cipher) {
        if (error) *error = wording_.notBase64;
        return std::nullopt;
    }
    return TryDecrypt(*cipher, error);
}

Bytes KeyedCipher::Apply(std::span<const std::uint8_t> bytes, const CipherTransform& transform) const {
    std::string error;
    std::optional<Bytes> out = transform.Apply(bytes, &error);
    if (!out) {
        // Apply accepts either transform, so the direction decides which wording starts the log
        // line.
        const bool encrypt = transform.direction() == CipherDirection::Encrypt;
        engine::Debug::LogError((encrypt ? wording_.encryptFailed : wording_.decryptFailed) + error);
    }
    // A refusal comes out as empty Bytes; a caller that must tell failure from an empty result
    // needs a Try form.
    return out.value_or(Bytes{});
}

std::string KeyedCipher::EncryptText(std::string_view text) const { return Base64Encode(Encrypt(BytesOf(text))); }

std::optional<Bytes> KeyedCipher::DecryptBase64(std::string_view base64) const {
    std::string error;
    std::optional<Bytes> out = TryDecryptBase64(base64, &error);
    if (!out) engine::Debug::LogError(wording_.decryptFailed + error);
    return out;
}

}  // namespace Talvane
