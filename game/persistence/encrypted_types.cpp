/*
 * Gives the masked numbers their text form: each value is unmasked through its conversion
 * operator, then integers use std::to_string and floating-point values use Talvane::ShortestText.
 */
#include "game/persistence/encrypted_types.h"

#include "game/persistence/number_text.h"

std::string EncryptedInt::ToString() const { return std::to_string(static_cast<std::int32_t>(*this)); }
std::string EncryptedLong::ToString() const { return std::to_string(static_cast<std::int64_t>(*this)); }
std::string EncryptedFloat::ToString() const { return Talvane::ShortestText(static_cast<float>(*this)); }
std::string EncryptedDouble::ToString() const { return Talvane::ShortestText(static_cast<double>(*this)); }
