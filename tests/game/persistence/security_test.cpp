// The cipher and digests: known vectors, zero padding, Base64, key material
// from settings, and both copies of the Security class.
#include "game/persistence/security.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/log/log.h"
#include "game/persistence/base64.h"
#include "game/persistence/cipher_transform.h"
#include "game/persistence/sheet_security.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using persistence_test::Dump;
using persistence_test::PersistenceTest;
using Talvane::Bytes;
using Talvane::CipherDirection;
using Talvane::CipherTransform;

// Two digits make one byte, so "603d" gives 0x60 and 0x3d. The loop needs a full pair, so an odd
// last digit is dropped; std::stoi throws when a pair does not start with a hex digit.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The text must hold at most N bytes, because the copy does not check the array's end. Shorter
// text leaves the remaining bytes zero.
template <std::size_t N>
std::array<std::uint8_t, N> ArrayFromHex(const std::string& hex) {
    std::array<std::uint8_t, N> out{};
    const Bytes bytes = FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
const char* const kNistKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
const char* const kNistIv = "000102030405060708090a0b0c0d0e0f";
// Two blocks of 16 bytes, so the second one also checks the chaining: it is mixed with the first
// cipher block before it is enciphered.
const char* const kNistPlain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51";
const char* const kNistCipher = "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d";

TEST(PersistenceDigests, MatchKnownVectorsInUpperCaseHex) {
    struct Case {
        const char* text;
        const char* md5;
        const char* sha256;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6",
         "D7A8FBB307D7809469CA9ABCB0082E4F8D5651E46D3CDB762D02D0BF37C9E592"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Talvane::Security::GetMD5(c.text), c.md5);
        EXPECT_EQ(Talvane::Security::GetSha256(c.text), c.sha256);
        // The byte overloads must agree with the text overloads on the same input, including the
        // empty one.
        EXPECT_EQ(Talvane::Security::GetMD5(Talvane::BytesOf(c.text)), c.md5);
        EXPECT_EQ(Talvane::Security::GetSha256(Talvane::BytesOf(c.text)), c.sha256);
    }
}

TEST(PersistenceCipher, AesCbcMatchesTheNistVector) {
    const auto key = ArrayFromHex<32>(kNistKey);
    const auto iv = ArrayFromHex<16>(kNistIv);
    // The direction is fixed when a transform is built, so a round trip needs two of them with the
    // same key and iv.
    const CipherTransform encryptor(key, iv, CipherDirection::Encrypt);
    const CipherTransform decryptor(key, iv, CipherDirection::Decrypt);
    // Apply gives an optional; comparing it directly with the bytes also fails when it holds
    // nothing.
    EXPECT_EQ(encryptor.Apply(FromHex(kNistPlain)), FromHex(kNistCipher));
    EXPECT_EQ(decryptor.Apply(FromHex(kNistCipher)), FromHex(kNistPlain));
}

TEST(PersistenceCipher, ZeroPaddingFillsTheLastBlockOnlyWhenNeeded) {
    const auto key = ArrayFromHex<32>(kNistKey);
    const auto iv = ArrayFromHex<16>(kNistIv);
    const CipherTransform encryptor(key, iv, CipherDirection::Encrypt);
    const CipherTransform decryptor(key, iv, CipherDirection::Decrypt);
    struct Case {
        std::size_t plain;
        std::size_t cipher;
    };
    // Sizes round up to a multiple of 16: 17 becomes 32, while 0, 16 and 32 stay as they are. A
    // scheme that always pads would add a block to those three.
    for (const Case& c : {Case{0, 0}, Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{17, 32}, Case{32, 32}}) {
        SCOPED_TRACE(c.plain);
        Bytes plain(c.plain);
        // The longest case ends at 31 * 7 + 1 = 218, so no byte wraps or is zero, and any zero
        // seen after deciphering is padding.
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 1);
        const std::optional<Bytes> cipher = encryptor.Apply(plain);
        // This must stop the test on failure, because the optional is dereferenced below.
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(cipher->size(), c.cipher);
        Bytes expected = plain;
        // Deciphering cannot tell padding from data and leaves it in place: one byte comes back as
        // that byte and 15 zeros.
        expected.resize(c.cipher, 0);
        EXPECT_EQ(decryptor.Apply(*cipher), expected);
    }
    // The zero-padded first NIST block enciphers as the padded plain text does.
    Bytes shortBlock = FromHex("6bc1bee22e409f96");
    Bytes padded = shortBlock;
    padded.resize(16, 0);
    // Equal results also show that Apply starts again from the iv on each call; chaining carried
    // over from the first call would change the second.
    EXPECT_EQ(encryptor.Apply(shortBlock), encryptor.Apply(padded));
}

TEST(PersistenceCipher, DecipheringPartialBlocksIsRefused) {
    const CipherTransform decryptor(ArrayFromHex<32>(kNistKey), ArrayFromHex<16>(kNistIv), CipherDirection::Decrypt);
    std::string error;
    // 17 bytes are one whole block and one stray byte. Enciphering would pad that, but cipher text
    // of this length cannot be complete, so the result is empty and the error gives the size.
    EXPECT_FALSE(decryptor.Apply(Bytes(17, 1), &error).has_value());
    EXPECT_NE(error.find("17 bytes"), std::string::npos) << error;
}

TEST(PersistenceBase64, EncodesAndDecodesTheStandardAlphabet) {
    struct Case {
        const char* plain;
        const char* base64;
    };
    // One leftover byte gives two digits and "==", two give three digits and "=". The last case
    // reaches the end of the alphabet: the bits of fb ff split into 62, 63 and 60, which are "+",
    // "/" and "8".
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"\xfb\xff", "+/8="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base64);
        EXPECT_EQ(Talvane::Base64Encode(Talvane::BytesOf(c.plain)), c.base64);
        EXPECT_EQ(Talvane::Base64Decode(c.base64), Talvane::BytesOf(c.plain));
    }
    // The decoder is strict: it refuses wrong lengths, misplaced padding, text after padding,
    // white space, missing padding and the URL form of the alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm 9v", "=Zg=", "Zm-_", "Zm9", "****"}) {
        EXPECT_FALSE(Talvane::Base64Decode(bad).has_value()) << bad;
    }
}

using PersistenceSecurity = PersistenceTest;

TEST_F(PersistenceSecurity, TextsRoundTripWhenTheyDoNotEndInZeros) {
    // The lengths matter: no bytes, less than a block, exactly one block, and one byte more. The
    // Chinese characters add bytes above 127.
    const std::string texts[] = {"", "hello", "exactly 16 bytes", "seventeen bytes!!", "金币 gold", R"({"level":3})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string cipher = Talvane::Security::Encrypt(text);
        ASSERT_TRUE(Talvane::Base64Decode(cipher).has_value()) << cipher;
        EXPECT_EQ(Talvane::Security::Decrypt(cipher), text);
        // SheetImport leaves the zero padding on the text, so only the first text.size() bytes can
        // be compared.
        EXPECT_EQ(SheetImport::Security::Decrypt(SheetImport::Security::Encrypt(text)).substr(0, text.size()), text);
    }
    EXPECT_NE(Talvane::Security::Encrypt("hello"), SheetImport::Security::Encrypt("hello"));
}

TEST_F(PersistenceSecurity, TrailingZerosAreLostByTalvaneAndKeptBySheetImport) {
    // The explicit length is needed: built from the literal alone, the string would end at the
    // first zero.
    const std::string text("abc\0\0", 5);
    EXPECT_EQ(Talvane::Security::Decrypt(Talvane::Security::Encrypt(text)), "abc");
    const std::string kept = SheetImport::Security::Decrypt(SheetImport::Security::Encrypt("abc"));
    // Three characters and 13 zeros fill one block of 16.
    EXPECT_EQ(kept, std::string("abc") + std::string(13, '\0'));
    // The byte forms keep the padding in both.
    EXPECT_EQ(Talvane::Security::Decrypt(Talvane::Security::Encrypt(Talvane::BytesOf("abc"))).size(), 16u);
}

TEST_F(PersistenceSecurity, BadCipherTextLogsOneErrorAndGivesEmpty) {
    // Five bytes encode to valid Base64 but are not a whole block, so this input passes decoding
    // and fails in the cipher. The other two already fail in decoding.
    const std::string notBlocks = Talvane::Base64Encode(Bytes(5, 9));
    for (const std::string& bad : {std::string("not base64!"), std::string("Zg="), notBlocks}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        EXPECT_EQ(Talvane::Security::Decrypt(bad), "");
        EXPECT_EQ(SheetImport::Security::Decrypt(bad), "");
        // One capture covers both classes, so two errors mean one from each.
        EXPECT_EQ(log.Count(LogLevel::Error), 2u) << Dump(log);
    }
}

TEST_F(PersistenceSecurity, KeyMaterialComesFromSettingsTimesTheFactors) {
    // Stored bytes times 3 (mod 256) must give the NIST key: store key * 171, 3's inverse mod 256.
    std::vector<int> stored;
    // 3 * 171 = 513, which is 1 modulo 256, so the factor undoes this step. The first key byte,
    // 96, is stored as 96 * 171 % 256 = 32, and 32 * 3 gives 96 again.
    for (std::uint8_t b : FromHex(kNistKey)) stored.push_back(b * 171 % 256);
    std::vector<int> storedIv;
    for (std::uint8_t b : FromHex(kNistIv)) storedIv.push_back(b);
    engine::Settings::Set("talvane_security_key_bytes", stored);
    engine::Settings::Set("talvane_security_key_factor", 3);
    engine::Settings::Set("talvane_security_iv_bytes", storedIv);
    engine::Settings::Set("talvane_security_iv_factor", 1);
    // Reset follows the last setting so that the next use derives its key material from the
    // complete set.
    Talvane::Security::Reset();
    EXPECT_EQ(Talvane::Security::Encrypt(FromHex(kNistPlain)), FromHex(kNistCipher));

    // SheetImport reads settings under its own names, so the four above do not reach it.
    engine::Settings::Set("sheetimport_security_key_bytes", stored);
    engine::Settings::Set("sheetimport_security_key_factor", 3);
    engine::Settings::Set("sheetimport_security_iv_bytes", storedIv);
    engine::Settings::Set("sheetimport_security_iv_factor", 1);
    SheetImport::Security::Reset();
    EXPECT_EQ(SheetImport::Security::Transform(FromHex(kNistPlain), SheetImport::Security::encryptor()),
              FromHex(kNistCipher));
    EXPECT_EQ(SheetImport::Security::Transform(FromHex(kNistCipher), SheetImport::Security::decryptor()),
              FromHex(kNistPlain));
}

TEST_F(PersistenceSecurity, MisshapenKeySettingFallsBackToTheBuiltInMaterial) {
    // Taken before the setting is spoiled, this is the reference for the built-in material.
    const std::string builtIn = Talvane::Security::Encrypt("hello");
    // 31 numbers are one short of the 32 that the key needs.
    engine::Settings::Set("talvane_security_key_bytes", std::vector<int>(31, 1));
    Talvane::Security::Reset();
    // The capture opens after Reset, so the error it counts is logged when Encrypt first needs the
    // key, not by Reset itself.
    LogCapture log;
    EXPECT_EQ(Talvane::Security::Encrypt("hello"), builtIn);
    EXPECT_EQ(log.Count(LogLevel::Error, "talvane_security_key_bytes"), 1u) << Dump(log);
}

TEST(PersistenceKeyMaterial, EachStoredByteIsMultipliedModulo256) {
    // 85 * 3 = 255 still fits a byte; 86 * 3 = 258 wraps to 2, and 255 * 3 = 765 wraps to 253.
    const std::vector<int> stored = {0, 1, 2, 85, 86, 255};
    const auto derived = Talvane::DeriveKeyBytes<6>(stored, 3);
    EXPECT_EQ(derived, (std::array<std::uint8_t, 6>{0, 3, 6, 255, 2, 253}));
    // Negative products wrap upward into the byte range: -200 becomes 56 and -7 becomes 249. A
    // bare C++ remainder would stay negative.
    EXPECT_EQ((Talvane::DeriveKeyBytes<2>({200, 7}, -1)), (std::array<std::uint8_t, 2>{56, 249}));
}

}  // namespace
