/*
 * Offers one shared cipher and two digests as static calls. Cipher work is forwarded to a single
 * KeyedCipher built from Material, and text results then lose their zero padding on the way out.
 * The digests take a separate path through OpenSSL's EVP_Digest and Hex, and use no key material.
 */
#include "game/persistence/security.h"

#include <openssl/evp.h>

#include "engine/log/log.h"
#include "game/persistence/key_material.h"

namespace Talvane {

namespace {

// Ours to choose: arbitrary bytes, and odd factors so the products stay distinct.
const KeyMaterialDef& Material() {
    // The order is setting name then default, for the key bytes, the key factor, the IV bytes and
    // the IV factor. The 32 and 16 bytes match the key and block sizes of AES-256-CBC.
    static const KeyMaterialDef def{
        "talvane_security_key_bytes",
        {0x4b, 0x1d, 0x93, 0x27, 0xe5, 0x60, 0x0c, 0xb8, 0x71, 0x3a, 0xd6, 0x9f, 0x15, 0x84, 0x2e, 0xc1,
         0x58, 0xf3, 0x07, 0x6a, 0xbd, 0x42, 0x99, 0x1e, 0xe8, 0x35, 0x7c, 0xa0, 0x63, 0x0f, 0xd2, 0x8b},
        "talvane_security_key_factor",
        3,
        "talvane_security_iv_bytes",
        {0x2f, 0xa9, 0x54, 0xe1, 0x0b, 0x76, 0xc8, 0x33, 0x9d, 0x40, 0xf7, 0x1a, 0x65, 0xbe, 0x08, 0xd3},
        "talvane_security_iv_factor",
        5,
    };
    return def;
}

KeyedCipher& Cipher() {
    // Built on first use and then shared, so Reset acts on the same object that the encrypt and
    // decrypt calls use.
    static KeyedCipher cipher(Material(), {"Security: Encrypt failed: ", "Security: Decrypt failed: ", "not Base64"});
    return cipher;
}

std::string Hex(const unsigned char* digest, unsigned int length) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, so 0xAF becomes "AF" and the output has two characters per byte.
        out.push_back(kDigits[digest[i] >> 4]);
        out.push_back(kDigits[digest[i] & 15]);
    }
    return out;
}

std::string Digest(const EVP_MD* md, std::span<const std::uint8_t> bytes) {
    // Sized for the largest digest OpenSSL produces; length receives the real size, 16 bytes for
    // MD5 (32 characters) and 32 for SHA-256 (64 characters).
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, md, nullptr) != 1) {
        engine::Debug::LogError("Security: OpenSSL digest failed");
        return {};
    }
    return Hex(digest, length);
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    // A view without a copy, valid only as long as the text behind it.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string WithoutTrailingZeros(std::string text) {
    // For "ab" followed by two zeros, end is 1 and the text is cut to 2 characters. Text made only
    // of zeros, or empty text, gives npos and becomes empty. Zeros that ended the original text
    // cannot be told from padding and go too.
    const std::size_t end = text.find_last_not_of('\0');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

const CipherTransform& Security::encryptor() { return Cipher().encryptor(); }
const CipherTransform& Security::decryptor() { return Cipher().decryptor(); }
void Security::Reset() { Cipher().Reset(); }

Bytes Security::Encrypt(std::span<const std::uint8_t> bytes) { return Cipher().Encrypt(bytes); }
std::string Security::Encrypt(std::string_view text) { return Cipher().EncryptText(text); }

std::optional<Bytes> Security::TryDecrypt(std::span<const std::uint8_t> bytes, std::string* error) {
    return Cipher().TryDecrypt(bytes, error);
}

std::optional<std::string> Security::TryDecrypt(std::string_view base64, std::string* error) {
    const std::optional<Bytes> plain = Cipher().TryDecryptBase64(base64, error);
    if (!plain) return std::nullopt;
    return WithoutTrailingZeros(TextOf(*plain));
}

Bytes Security::Decrypt(std::span<const std::uint8_t> bytes) { return Cipher().Decrypt(bytes); }

std::string Security::Decrypt(std::string_view base64) {
    const std::optional<Bytes> plain = Cipher().DecryptBase64(base64);
    // Failure and an empty plain text both come back as ""; TryDecrypt keeps them apart.
    return plain ? WithoutTrailingZeros(TextOf(*plain)) : std::string{};
}

std::string Security::GetMD5(std::span<const std::uint8_t> bytes) { return Digest(EVP_md5(), bytes); }
std::string Security::GetMD5(std::string_view text) { return GetMD5(AsBytes(text)); }
std::string Security::GetSha256(std::span<const std::uint8_t> bytes) { return Digest(EVP_sha256(), bytes); }
std::string Security::GetSha256(std::string_view text) { return GetSha256(AsBytes(text)); }

}  // namespace Talvane
