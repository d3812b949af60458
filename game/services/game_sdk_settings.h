#pragma once
// GameSDKSettings: the outside services' keys, identifiers and links. None ships in the
// code: each is a setting (settings.json in the data folder) with a placeholder default,
// and none is ever written to a log. The ad network's key and unit are the "ads.*"
// settings the mediation adapter reads.
#include <string>

class GameSDKSettings {
public:
    static constexpr const char* kAttributionDevKeySetting = "attribution.devKey";
    static constexpr const char* kAttributionAppIdSetting = "attribution.appId";
    static constexpr const char* kPrivacyPolicySetting = "links.privacyPolicy";
    static constexpr const char* kTermsOfUseSetting = "links.termsOfUse";

    static constexpr const char* kPlaceholderDevKey = "YOUR_ATTRIBUTION_DEV_KEY";
    static constexpr const char* kPlaceholderAppId = "YOUR_ATTRIBUTION_APP_ID";
    static constexpr const char* kPlaceholderPrivacyPolicy = "https://example.invalid/privacy";
    static constexpr const char* kPlaceholderTermsOfUse = "https://example.invalid/terms";

    // The attribution service's developer key and app identifier.
    static std::string AttributionDevKey();
    static std::string AttributionAppId();
    static std::string PrivacyPolicyLink();
    static std::string TermsOfUseLink();
    // The ad network's key and rewarded unit (the mediation adapter's settings).
    static std::string AdsSdkKey();
    static std::string RewardedAdUnitId();

    // True when the value is still the shipped placeholder, so a build can warn that
    // the real key was never configured (without saying what it is).
    static bool IsPlaceholder(const std::string& value);
};
