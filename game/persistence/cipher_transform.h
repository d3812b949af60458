#pragma once
// One direction of AES-256-CBC with zero padding, over OpenSSL EVP. The plain
// bytes are padded with zero bytes to a whole number of 16-byte blocks (none
// when they already fill whole blocks, nothing at all for no bytes); deciphering
// keeps that padding, since the cipher cannot tell it from the data.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/base64.h"

namespace Talvane {

using AesKey = std::array<std::uint8_t, 32>;
using AesVector = std::array<std::uint8_t, 16>;

enum class CipherDirection { Encrypt, Decrypt };

class CipherTransform {
public:
    CipherTransform(const AesKey& key, const AesVector& vector, CipherDirection direction)
        : key_(key), vector_(vector), direction_(direction) {}

    // Empty when OpenSSL refuses (deciphering a length that is not whole
    // blocks); error says why. Never logs.
    std::optional<Bytes> Apply(std::span<const std::uint8_t> input, std::string* error = nullptr) const;

    CipherDirection direction() const { return direction_; }

private:
    AesKey key_;
    AesVector vector_;
    CipherDirection direction_;
};

// Key material kept as stored bytes and a factor: each stored byte times the
// factor, modulo 256. An odd factor keeps distinct bytes distinct.
template <std::size_t N>
std::array<std::uint8_t, N> DeriveKeyBytes(const std::vector<int>& stored, int factor) {
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < N && i < stored.size(); ++i) {
        const std::int64_t product = static_cast<std::int64_t>(stored[i]) * factor;
        out[i] = static_cast<std::uint8_t>(((product % 256) + 256) % 256);
    }
    return out;
}

}  // namespace Talvane
