#pragma once
// Talvane::JsonWrapper: objects to compact JSON text and back. Writing uses the
// type's to_json (the engine types' forms come from JsonEngineTypeConverter);
// reading goes through JsonReader<T> and never throws.
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/json_engine_type_converter.h"
#include "game/persistence/json_read.h"

namespace Talvane {

class JsonWrapper {
public:
    template <class T>
    static std::string ToJson(const T& value) {
        return Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // Empty when the text is not JSON or does not match T; error says where.
    // Quiet: the caller names the source in its one log line.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
        const Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) {
            if (error) *error = "not JSON text";
            return std::nullopt;
        }
        T value{};
        std::string why;
        if (!ReadJsonValue(j, value, why)) {
            if (error) *error = why;
            return std::nullopt;
        }
        return value;
    }
};

}  // namespace Talvane
