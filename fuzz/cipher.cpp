// Ciphered bytes as saved data holds them: deciphering anything must not fault, and
// ciphering then deciphering gives the bytes back with their zero padding.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/persistence/cipher_transform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Talvane::AesKey key{};
    Talvane::AesVector vector{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (std::size_t i = 0; i < vector.size(); ++i) vector[i] = static_cast<std::uint8_t>(i * 13 + 5);
    const Talvane::CipherTransform decrypt(key, vector, Talvane::CipherDirection::Decrypt);
    const Talvane::CipherTransform encrypt(key, vector, Talvane::CipherDirection::Encrypt);
    const std::span<const std::uint8_t> input(data, size);
    std::string error;
    (void)decrypt.Apply(input, &error);

    const std::optional<Talvane::Bytes> sealed = encrypt.Apply(input, &error);
    if (!sealed) std::abort();
    const std::optional<Talvane::Bytes> opened = decrypt.Apply(*sealed, &error);
    Talvane::Bytes padded(input.begin(), input.end());
    padded.resize((padded.size() + 15) / 16 * 16, 0);
    if (!opened || *opened != padded) std::abort();
    return 0;
}
