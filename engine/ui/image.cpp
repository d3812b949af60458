/*
 * Bounds the fill fraction, testing for not-a-number separately because std::clamp would return
 * it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float value) { fill_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace engine
