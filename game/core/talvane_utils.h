#pragma once
// General helpers: rectangles and angles, list chores, number abbreviation,
// waiting on several routines, and the current time as a web server tells it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

namespace Talvane {

class Utils {
public:
    // Largest first; the first whose divisor x 10 fits the number wins.
    static inline const std::vector<std::pair<std::int64_t, std::string>> abbreviations = {
        {1'000'000'000'000, "T"}, {1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};

    // The last web time fetched; MinValue while a fetch runs and after one failed.
    static inline engine::DateTime internetTimeResult = engine::DateTime::MinValue();

    // Points on an edge are inside.
    static bool Outside(engine::Vector2 point, engine::Vector2 bottomLeft, engine::Vector2 topRight);

    template <class List>
    static bool IsNullOrEmpty(const List* list) {
        return !list || list->empty();
    }

    static void DestroyAllChildren(engine::Transform* trans);

    // Cuts the surplus from the end, or pads with copies of element.
    template <class T>
    static void Resize(std::vector<T>& list, int size, const T& element) {
        const std::size_t n = size > 0 ? static_cast<std::size_t>(size) : 0;
        if (list.size() > n) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(n), list.end());
            return;
        }
        if (list.capacity() < n) list.reserve(n);
        while (list.size() < n) list.push_back(element);
    }

    // Starts every routine on the behaviour now; the returned routine ends once all have.
    static engine::Routine WaitAll(engine::Behaviour* behaviour, std::vector<engine::Routine> routines);
    template <class... Routines>
    static engine::Routine WaitAll(engine::Behaviour* behaviour, engine::Routine first, Routines... rest) {
        std::vector<engine::Routine> all;
        all.reserve(1 + sizeof...(rest));
        all.push_back(std::move(first));
        (all.push_back(std::move(rest)), ...);
        return WaitAll(behaviour, std::move(all));
    }

    // Counter-clockwise.
    static engine::Vector2 RotateVector2(engine::Vector2 v, float degrees);
    // Into [0, 360): 370 gives 10, -30 gives 330.
    static float Clamp0360(float eulerAngles);
    // 9999 -> "9999", 10000 -> "10K", -25000 -> "-25K".
    static std::string NumberToKMB(std::int64_t number);

    // The web time's server: the setting "webTime.url", shipped as a placeholder that
    // reaches no one (.invalid never resolves). An empty setting logs and is the placeholder.
    static constexpr const char* kWebTimeUrlSetting = "webTime.url";
    static constexpr const char* kWebTimeTimeoutSetting = "webTime.timeoutSeconds";
    static constexpr const char* kWebTimeUrlPlaceholder = "https://example.invalid/time";
    static std::string WebTimeUrl();

    // Start it on a behaviour; when it ends, internetTimeResult holds the server's
    // time (UTC) or MinValue. While the address is the placeholder nothing is asked
    // and the result is MinValue at once, as when offline.
    static engine::Routine GetTimeFromInternet();
};

}  // namespace Talvane
