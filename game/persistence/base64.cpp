/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding strict checks
 * before decoding and trimming the padding bytes afterwards. Decoding reports bad text as nullopt,
 * which differs from the empty result that empty text gives.
 */
#include "game/persistence/base64.h"

#include <openssl/evp.h>

namespace Talvane {

namespace {

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes. Five bytes need 4 * 2
    // + 1 = 9 characters of room, and the resize below leaves 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return Bytes{};
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    // This counts "=" by position alone: "AB=C" gives a padding of 1, and the alphabet loop then
    // meets the "=" at index 2 and refuses it.
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // EVP_DecodeBlock skips white space and accepts "=" in odd places; check first.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!InAlphabet(text[i])) return std::nullopt;
    }
    // Full size before trimming: "TQ==" decodes to 3 bytes, and dropping its padding of 2 leaves
    // 1.
    Bytes bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size()) return std::nullopt;
    // EVP_DecodeBlock counts the zero bytes that stand for "=" padding; drop them.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Talvane
