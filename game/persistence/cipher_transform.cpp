/*
 * Runs a whole buffer through AES-256-CBC in one call, in the direction fixed at construction.
 * Input is first brought to, or checked for, whole blocks; then a fresh OpenSSL context is
 * initialised, updated and finalised. Each Apply starts again from the stored key and vector, so
 * calls don't chain into one another.
 */
#include "game/persistence/cipher_transform.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace Talvane {

namespace {

constexpr std::size_t kBlock = 16;

// Takes the earliest queued OpenSSL error and clears the rest, so that a later failure doesn't
// report a stale one.
std::string OpenSslError(const char* step) {
    const unsigned long code = ERR_get_error();
    char text[256] = "unknown error";
    if (code != 0) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return std::string(step) + ": " + text;
}

}  // namespace

std::optional<Bytes> CipherTransform::Apply(std::span<const std::uint8_t> input, std::string* error) const {
    auto fail = [&](const char* step) -> std::optional<Bytes> {
        const std::string why = OpenSslError(step);
        if (error) *error = why;
        return std::nullopt;
    };
    const bool encrypt = direction_ == CipherDirection::Encrypt;
    if (input.empty()) return Bytes{};
    if (!encrypt && input.size() % kBlock != 0) {
        if (error) *error = "cipher text of " + std::to_string(input.size()) + " bytes is not whole 16-byte blocks";
        return std::nullopt;
    }
    Bytes plain;
    if (encrypt && input.size() % kBlock != 0) {
        plain.assign(input.begin(), input.end());
        // Rounds up to the next block: 20 bytes become (1 + 1) * 16 = 32, the last 12 of them
        // zero. The span is then pointed at plain, which therefore has to outlive the cipher
        // calls.
        plain.resize((input.size() / kBlock + 1) * kBlock, 0);
        input = plain;
    }

    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return fail("EVP_CIPHER_CTX_new");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_.data(), vector_.data(), encrypt ? 1 : 0) != 1) {
        return fail("EVP_CipherInit_ex");
    }
    // Must follow the init call, which sets up the context. With OpenSSL's default padding left
    // on, enciphering would add an extra block and deciphering would reject data ending in zero
    // padding.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);  // our own zero padding above

    Bytes out(input.size() + kBlock);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        return fail("EVP_CipherUpdate");
    }
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return fail("EVP_CipherFinal_ex");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace Talvane
