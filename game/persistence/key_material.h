#pragma once
// A cipher with key material of its own: what Talvane::Security and
// SheetImport::Security share.
//
// The key and vector come from two stored byte arrays and two factors, each a
// setting whose default is compiled in, so a build can change them without
// code. The key is every stored key byte times the key factor modulo 256
// (likewise the vector), worked out when the cipher is first used.
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// How a facade words its error lines.
struct CipherWording {
    std::string encryptFailed;  // starts the line when enciphering fails; the reason follows
    std::string decryptFailed;  // likewise for deciphering
    std::string notBase64;      // the reason given for a text that is not Base64
};

class KeyedCipher {
public:
    KeyedCipher(KeyMaterialDef material, CipherWording wording)
        : material_(std::move(material)), wording_(std::move(wording)) {}

    // A setting of the wrong shape is logged by Settings and the built-in value used.
    const CipherTransform& encryptor() const;
    const CipherTransform& decryptor() const;
    // Forgets the key material so the next use reads the settings again.
    void Reset() { transforms_.reset(); }

    // Quiet forms: empty, with the reason in error, when refused. Padding stays.
    std::optional<Bytes> TryDecrypt(std::span<const std::uint8_t> bytes, std::string* error = nullptr) const;
    std::optional<Bytes> TryDecryptBase64(std::string_view base64, std::string* error = nullptr) const;

    // Logged forms: a refusal logs one error line and gives {}.
    Bytes Apply(std::span<const std::uint8_t> bytes, const CipherTransform& transform) const;
    Bytes Encrypt(std::span<const std::uint8_t> bytes) const { return Apply(bytes, encryptor()); }
    Bytes Decrypt(std::span<const std::uint8_t> bytes) const { return Apply(bytes, decryptor()); }
    // UTF-8 text in, Base64 cipher text out.
    std::string EncryptText(std::string_view text) const;
    // Base64 cipher text in, the plain bytes with their padding out; empty (logged) when refused.
    std::optional<Bytes> DecryptBase64(std::string_view base64) const;

private:
    struct Transforms {
        CipherTransform encryptor;
        CipherTransform decryptor;
    };
    const Transforms& Get() const;

    KeyMaterialDef material_;
    CipherWording wording_;
    mutable std::optional<Transforms> transforms_;
};

}  // namespace Talvane
