#pragma once
// Talvane::Security: the utility library's cipher and digests. AES-256-CBC with
// zero padding (see cipher_transform.h) through the KeyedCipher it shares with
// SheetImport::Security (key_material.h); texts are UTF-8, cipher texts standard
// Base64; digests are upper-case hexadecimal.
//
// Key material (settings, with these compiled-in defaults):
//   "talvane_security_key_bytes"   32 stored bytes   "talvane_security_key_factor"   3
//   "talvane_security_iv_bytes"    16 stored bytes   "talvane_security_iv_factor"    5
// The built-in stored bytes are in security.cpp. Changing any of them makes
// everything enciphered before unreadable (it then counts as corrupt).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/persistence/base64.h"
#include "game/persistence/cipher_transform.h"

namespace Talvane {

class Security {
public:
    static std::string Encrypt(std::string_view text);
    static Bytes Encrypt(std::span<const std::uint8_t> bytes);
    // Trailing zero characters (the padding) are removed. Text that is not
    // Base64 or not whole cipher blocks logs one error and gives "".
    static std::string Decrypt(std::string_view base64);
    // The padding stays. A length that is not whole blocks logs and gives {}.
    static Bytes Decrypt(std::span<const std::uint8_t> bytes);

    // Quiet forms for callers that name the source themselves.
    static std::optional<std::string> TryDecrypt(std::string_view base64, std::string* error = nullptr);
    static std::optional<Bytes> TryDecrypt(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    static std::string GetMD5(std::string_view text);
    static std::string GetMD5(std::span<const std::uint8_t> bytes);
    static std::string GetSha256(std::string_view text);
    static std::string GetSha256(std::span<const std::uint8_t> bytes);

    static const CipherTransform& encryptor();
    static const CipherTransform& decryptor();

    // Forgets the key material so the next use reads the settings again.
    static void Reset();
};

// Removes trailing zero bytes (a zero-padded plain text's padding).
std::string WithoutTrailingZeros(std::string text);

}  // namespace Talvane
