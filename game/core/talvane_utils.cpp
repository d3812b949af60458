/*
 * Works out small geometry, angle and number-text results, and runs two jobs that span frames:
 * waiting for a group of routines and asking a web server for the time. The fetch takes its
 * address from the settings, polls the request once a frame and turns the reply's Date header into
 * a time. Its result travels through the static internetTimeResult, not a return value, so a
 * caller reads that field after the routine has ended.
 */
#include "game/core/talvane_utils.h"

#include <cmath>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/settings.h"
#include "engine/log/log.h"
#include "engine/net/http.h"
#include "game/core/extension_methods.h"

namespace Talvane {

namespace {

constexpr float kWebTimeTimeoutDefault = 10.0f;

// Takes the vector by value so that the suspended routine owns the handles after WaitAll has
// returned. They are already running, so awaiting them in turn lasts about as long as the slowest:
// 1, 3 and 2 seconds end after 3, not 6.
engine::Routine WaitEach(std::vector<engine::Coroutine> started) {
    for (const engine::Coroutine& c : started) {
        if (!c.empty()) co_await c;
    }
}

// The server's time, or MinValue with one error line saying why not.
engine::DateTime ReadServerTime(const engine::HttpResponse& response) {
    if (!response.ok) {
        engine::Debug::LogError("GetTimeFromInternet: " + response.error);
        return engine::DateTime::MinValue();
    }
    std::optional<std::string> date = response.Header("date");
    if (!date) {
        engine::Debug::LogError("GetTimeFromInternet: the response has no Date header");
        return engine::DateTime::MinValue();
    }
    std::optional<engine::DateTime> parsed = engine::DateTime::ParseHttpDate(*date);
    if (!parsed) {
        engine::Debug::LogError("GetTimeFromInternet: the Date header '" + *date + "' is not a valid date");
        return engine::DateTime::MinValue();
    }
    return *parsed;
}

}  // namespace

bool Utils::Outside(engine::Vector2 point, engine::Vector2 bottomLeft, engine::Vector2 topRight) {
    return point.x < bottomLeft.x || point.x > topRight.x || point.y > topRight.y || point.y < bottomLeft.y;
}

void Utils::DestroyAllChildren(engine::Transform* trans) { ::ExtensionMethods::DestroyAllChildren(trans); }

// Not a coroutine itself: the routines start during this call, even if the returned one is never
// run. With a null behaviour none start and there is nothing to wait for.
engine::Routine Utils::WaitAll(engine::Behaviour* behaviour, std::vector<engine::Routine> routines) {
    std::vector<engine::Coroutine> started;
    started.reserve(routines.size());
    if (behaviour) {
        for (engine::Routine& r : routines) started.push_back(behaviour->StartCoroutine(std::move(r)));
    }
    return WaitEach(std::move(started));
}

engine::Vector2 Utils::RotateVector2(engine::Vector2 v, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Utils::Clamp0360(float eulerAngles) {
    // Leaves a value above -360 and at most 0, which the next line lifts if negative: 725 / 360
    // rounds up to 3, 725 - 1080 is -355, and adding 360 gives 5.
    float result = eulerAngles - std::ceil(eulerAngles / 360.0f) * 360.0f;
    if (result < 0) result += 360.0f;
    return result;
}

std::string Utils::NumberToKMB(std::int64_t number) {
    const float magnitude = std::fabs(static_cast<float>(number));
    for (const auto& [divisor, suffix] : abbreviations) {
        // A unit needs at least ten of itself, so 1500000 is too small for M and becomes "1500K".
        // The division drops the remainder: 19999 gives "19K".
        if (static_cast<float>(divisor * 10) <= magnitude) return std::to_string(number / divisor) + suffix;
    }
    return std::to_string(number);
}

std::string Utils::WebTimeUrl() {
    std::string url = engine::Settings::GetString(kWebTimeUrlSetting, kWebTimeUrlPlaceholder);
    if (url.empty()) {
        engine::Debug::LogError(engine::StrFormat("Utils: setting '%s' is empty; the placeholder is used",
                                                  kWebTimeUrlSetting));
        return kWebTimeUrlPlaceholder;
    }
    return url;
}

engine::Routine Utils::GetTimeFromInternet() {
    // Cleared first, so each early exit below leaves MinValue and not the time of an earlier
    // fetch.
    internetTimeResult = engine::DateTime::MinValue();
    const std::string url = WebTimeUrl();
    if (url == kWebTimeUrlPlaceholder) {
        // An unconfigured build: asking would only wait for a name that never resolves.
        engine::Debug::Log(engine::StrFormat("GetTimeFromInternet: setting '%s' is the placeholder; no web time",
                                             kWebTimeUrlSetting));
        co_return;
    }
    const float timeout = engine::Settings::GetFloat(kWebTimeTimeoutSetting, kWebTimeTimeoutDefault);
    std::shared_ptr<engine::HttpGetTask> task = engine::HttpGetTask::Start(url, timeout);
    if (!task) co_return;
    while (!task->IsDone()) co_await engine::WaitForNextFrame{};
    internetTimeResult = ReadServerTime(task->Result());
}

}  // namespace Talvane
