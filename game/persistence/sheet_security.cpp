/*
 * Runs the import package's encryption through a KeyedCipher of its own, built from its own
 * settings names, defaults and error wording. The public methods forward to that one object, so
 * they share its key material. It is separate from the object behind Talvane::Security, so
 * resetting one leaves the other alone, and text enciphered by one class is not meant for the
 * other.
 */
#include "game/persistence/sheet_security.h"

#include "game/persistence/base64.h"
#include "game/persistence/key_material.h"

namespace SheetImport {

namespace {

// Ours to choose, distinct from Talvane's; odd factors keep the products distinct.
const Talvane::KeyMaterialDef& Material() {
    // Stored bytes and factors are both part of the key material, so altering either changes what
    // existing cipher texts decipher to.
    static const Talvane::KeyMaterialDef def{
        "sheetimport_security_key_bytes",
        {0x91, 0x0e, 0x6d, 0xc4, 0x37, 0xfa, 0x52, 0x8d, 0x23, 0xb6, 0x4f, 0xe0, 0x19, 0x7b, 0xa4, 0x3c,
         0xd9, 0x66, 0x05, 0xae, 0x48, 0xf1, 0x2a, 0x97, 0x5e, 0xc3, 0x10, 0x7d, 0xb2, 0x69, 0x04, 0xeb},
        "sheetimport_security_key_factor",
        7,
        "sheetimport_security_iv_bytes",
        {0x6b, 0xd0, 0x3e, 0x85, 0x1c, 0xf9, 0x47, 0xa2, 0x0d, 0x58, 0xe7, 0x31, 0x9c, 0x74, 0xbf, 0x26},
        "sheetimport_security_iv_factor",
        11,
    };
    return def;
}

Talvane::KeyedCipher& Cipher() {
    static Talvane::KeyedCipher cipher(Material(), {"SheetImport::Security: cannot encipher: ",
                                                    "SheetImport::Security: cannot decipher: ",
                                                    "the text is not Base64"});
    return cipher;
}

}  // namespace

const Talvane::CipherTransform& Security::encryptor() { return Cipher().encryptor(); }
const Talvane::CipherTransform& Security::decryptor() { return Cipher().decryptor(); }
void Security::Reset() { Cipher().Reset(); }

// The caller chooses the direction by passing encryptor() or decryptor().
Bytes Security::Transform(std::span<const std::uint8_t> bytes, const Talvane::CipherTransform& transform) {
    return Cipher().Apply(bytes, transform);
}

Bytes Security::Encrypt(std::span<const std::uint8_t> bytes) { return Cipher().Encrypt(bytes); }
Bytes Security::Decrypt(std::span<const std::uint8_t> bytes) { return Cipher().Decrypt(bytes); }

std::string Security::Encrypt(std::string_view text) { return Cipher().EncryptText(text); }

// Unlike Talvane::Security, the padding's zero characters stay.
std::string Security::Decrypt(std::string_view base64) {
    // A five-letter text comes back as 16 characters, the letters and eleven zeros, so a caller
    // comparing it with the original has to allow for them. An empty result can also mean a
    // failure, which has been logged.
    const std::optional<Bytes> plain = Cipher().DecryptBase64(base64);
    return plain ? Talvane::TextOf(*plain) : std::string{};
}

}  // namespace SheetImport
