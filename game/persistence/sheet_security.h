#pragma once
// SheetImport::Security: the spreadsheet-import package's cipher: the same
// KeyedCipher as Talvane::Security (AES-256-CBC, zero padding, UTF-8 texts,
// Base64 cipher texts; key_material.h), with key material and error wording of
// its own. Unlike Talvane::Security, Decrypt(text) keeps the padding's trailing
// zero characters.
//
// Key material (settings, with these compiled-in defaults):
//   "sheetimport_security_key_bytes"  32 stored bytes  "sheetimport_security_key_factor"  7
//   "sheetimport_security_iv_bytes"   16 stored bytes  "sheetimport_security_iv_factor"   11
// The built-in stored bytes are in sheet_security.cpp.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/persistence/cipher_transform.h"

namespace SheetImport {

using Talvane::Bytes;

class Security {
public:
    static std::string Encrypt(std::string_view text);
    static Bytes Encrypt(std::span<const std::uint8_t> bytes);
    // Text that is not Base64 or not whole cipher blocks logs one error and gives "".
    static std::string Decrypt(std::string_view base64);
    static Bytes Decrypt(std::span<const std::uint8_t> bytes);
    // Runs the bytes through one direction of the cipher; a refusal logs one
    // error and gives {}.
    static Bytes Transform(std::span<const std::uint8_t> bytes, const Talvane::CipherTransform& transform);

    static const Talvane::CipherTransform& encryptor();
    static const Talvane::CipherTransform& decryptor();

    // Forgets the key material so the next use reads the settings again.
    static void Reset();
};

}  // namespace SheetImport
