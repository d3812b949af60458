#pragma once
// RemoteConfigManager: remote values with local defaults. The stand-in "remote" is
// remote_config.json in the data folder (a JSON object, at most kMaxFileBytes), read on
// a worker thread; the result reaches the game through the main-thread queue, where the
// values become active, the fetched flag is set and OnRemoteConfigDone runs.
//
// A value whose JSON type is not its default's keeps the default, and a key with no
// default is ignored (one line for the file, naming the first few keys); a file that is
// unreadable, not a regular file, too large or not a JSON object keeps every default (one
// line), and a missing one says so in the line that reports the fetch. What the log shows
// of keys and paths is escaped, one line each. Typed reads give the caller's fallback
// until the service is ready. Main thread only, except the worker.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class RemoteConfigManager {
public:
    // A value: text, whole number, flag or number.
    using Value = std::variant<std::string, std::int64_t, bool, double>;

    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr const char* kFileName = "remote_config.json";
    static constexpr const char* kAdsConfig = "ads_config";
    static constexpr const char* kCheckLevelInternetConnect = "check_level_internet_connect";
    static constexpr const char* kKpiThreshold = "kpi_threshold";
    // The ad pacing record the game ships with, as the service hands it out: JSON text.
    static constexpr const char* kDefaultAdsConfig =
        "{\"rewarded_enabled\":true,\"interstitial_enabled\":false,\"interstitial_capping_seconds\":30}";

    // Extra defaults a build registers; an entry whose key is already a default is skipped.
    static inline std::map<std::string, Value> RemoteConfigParams;
    // Raised on the main thread when fetched values are active.
    static inline std::vector<std::function<void()>> OnRemoteConfigDone;

    // Registers the defaults, then fetches (always: no cache) on a worker thread. An
    // empty path reads kFileName in the data folder.
    static void InitializeRemoteConfig(const std::string& path = "");
    // The service may answer reads (set by the analytics set-up, main thread).
    static void SetReady(bool ready);
    static bool IsReady();
    // Fetched values are active.
    static bool IsFetched();
    // The registered defaults (empty until InitializeRemoteConfig).
    static const std::map<std::string, Value>& defaults();

    // defaultValue until ready; then the active value, or defaultValue when the key has
    // none of that kind (a whole number reads as a number, not the other way round).
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
    // The same with the registered default as the fallback.
    static std::string GetString(const std::string& key);
    static std::int64_t GetLong(const std::string& key);
    static bool GetBool(const std::string& key);
    static double GetDouble(const std::string& key);

    // Waits for a running fetch's worker to end (its result may still be queued).
    static void WaitForFetch();
    // Back to nothing registered, not ready; a fetch still on its way is dropped.
    static void Reset();

    // The checks the worker applies, on the file's text: the values to activate and one
    // line per problem. Exposed for the worker and for tests.
    struct FetchResult {
        std::map<std::string, Value> values;
        std::vector<std::string> problems;
    };
    static FetchResult ReadRemoteValues(const std::string& text, const std::map<std::string, Value>& defaults,
                                        const std::string& where);
};
