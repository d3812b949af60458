/*
 * Gives floats a short JSON form and tokens a bounded text for error messages.
 */
#include "game/persistence/json_read.h"

#include <cstdlib>

#include "game/persistence/number_text.h"

namespace Talvane {

Json FloatNumber(float value) {
    if (!std::isfinite(value)) return Json(value);  // written as null by dump, as nlohmann does
    const double shown = std::strtod(ShortestText(value).c_str(), nullptr);
    // The parsed double makes dump print 0.1 for 0.1f; if it did not narrow back to value, the
    // exactly widened float would be stored.
    return Json(static_cast<float>(shown) == value ? shown : static_cast<double>(value));
}

std::string TokenText(const Json& token) {
    constexpr std::size_t kMaxShown = 60;
    std::string shown = token.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
    return std::string(token.type_name()) + " " + shown;
}

}  // namespace Talvane
