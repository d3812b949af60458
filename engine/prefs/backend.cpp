/*
 * Builds values tagged with a kind, leaving the fields of the other kinds at their defaults so
 * that equality compares like with like. Floats cross to and from their bit pattern by memcpy:
 * 1.0f is held as 0x3F800000.
 */
#include "engine/prefs/backend.h"

#include <cstring>
#include <utility>

namespace engine {

PrefValue PrefValue::Int(std::int32_t v) {
    PrefValue p;
    p.kind = PrefKind::Int;
    p.intValue = v;
    return p;
}

PrefValue PrefValue::Float(float v) {
    std::uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(v));
    std::memcpy(&bits, &v, sizeof(bits));
    return FromFloatBits(bits);
}

PrefValue PrefValue::FromFloatBits(std::uint32_t bits) {
    PrefValue p;
    p.kind = PrefKind::Float;
    p.floatBits = bits;
    return p;
}

PrefValue PrefValue::String(std::string v) {
    PrefValue p;
    p.kind = PrefKind::String;
    p.text = std::move(v);
    return p;
}

float PrefValue::AsFloat() const {
    float v = 0.0f;
    std::memcpy(&v, &floatBits, sizeof(v));
    return v;
}

}  // namespace engine
