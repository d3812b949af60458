#pragma once
// Numbers kept masked in memory so a memory scanner does not find the plain
// value: each holds only encryptedValue = the value (for floats, its bit
// pattern) XOR a fixed KEY of the same width. Unmasking gives back the exact
// bits, negative zero and NaN payloads included. Part of the spreadsheet-import
// package, with the data sheets.
#include <any>
#include <cstdint>
#include <cstring>
#include <string>

class IEncryptedType {
public:
    virtual ~IEncryptedType() = default;
    // The plain value, boxed (int, int64_t, float or double).
    virtual std::any Decrypt() const = 0;
};

class EncryptedInt final : public IEncryptedType {
public:
    static constexpr std::int32_t KEY = 0x5A3C96E1;

    EncryptedInt(std::int32_t value = 0) : encryptedValue(value ^ KEY) {}
    static std::int32_t Decrypt(std::int32_t masked) { return masked ^ KEY; }
    std::any Decrypt() const override { return Decrypt(encryptedValue); }
    operator std::int32_t() const { return Decrypt(encryptedValue); }
    std::string ToString() const;

    std::int32_t encryptedValue;
};

class EncryptedLong final : public IEncryptedType {
public:
    static constexpr std::int64_t KEY = 0x2D6B1F8E4C97A35B;

    EncryptedLong(std::int64_t value = 0) : encryptedValue(value ^ KEY) {}
    static std::int64_t Decrypt(std::int64_t masked) { return masked ^ KEY; }
    std::any Decrypt() const override { return Decrypt(encryptedValue); }
    operator std::int64_t() const { return Decrypt(encryptedValue); }
    std::string ToString() const;

    std::int64_t encryptedValue;
};

class EncryptedFloat final : public IEncryptedType {
public:
    static constexpr std::int32_t KEY = 0x3E1D7C49;

    EncryptedFloat(float value = 0) : encryptedValue(Mask(value)) {}
    static float Decrypt(std::int32_t masked) {
        const std::int32_t bits = masked ^ KEY;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::any Decrypt() const override { return Decrypt(encryptedValue); }
    operator float() const { return Decrypt(encryptedValue); }
    std::string ToString() const;

    std::int32_t encryptedValue;

private:
    static std::int32_t Mask(float value) {
        std::int32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits ^ KEY;
    }
};

class EncryptedDouble final : public IEncryptedType {
public:
    static constexpr std::int64_t KEY = 0x71A4E3B65C0F9D28;

    EncryptedDouble(double value = 0) : encryptedValue(Mask(value)) {}
    static double Decrypt(std::int64_t masked) {
        const std::int64_t bits = masked ^ KEY;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::any Decrypt() const override { return Decrypt(encryptedValue); }
    operator double() const { return Decrypt(encryptedValue); }
    std::string ToString() const;

    std::int64_t encryptedValue;

private:
    static std::int64_t Mask(double value) {
        std::int64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits ^ KEY;
    }
};
