/*
 * Reads each service key, identifier and link from the settings at the moment it is asked for, so
 * nothing is cached here. The getters share one helper that swaps an empty value for the
 * placeholder, which means a caller never receives empty text from a blank setting. IsPlaceholder
 * compares with the same constants the helper hands out.
 */
#include "game/services/game_sdk_settings.h"

#include "engine/core/settings.h"
#include "engine/log/log.h"
#include "game/services/mediation_ads.h"

namespace {

// An empty value is a mistake in the file: the placeholder keeps the service quiet
// rather than starting it with nothing. Only the key's name is logged.
std::string Value(const char* key, const char* placeholder) {
    std::string value = engine::Settings::GetString(key, placeholder);
    if (value.empty()) {
        engine::Debug::LogError(engine::StrFormat("GameSDKSettings: setting '%s' is empty; the placeholder is used", key));
        return placeholder;
    }
    return value;
}

}  // namespace

std::string GameSDKSettings::AttributionDevKey() { return Value(kAttributionDevKeySetting, kPlaceholderDevKey); }
std::string GameSDKSettings::AttributionAppId() { return Value(kAttributionAppIdSetting, kPlaceholderAppId); }
std::string GameSDKSettings::PrivacyPolicyLink() { return Value(kPrivacyPolicySetting, kPlaceholderPrivacyPolicy); }
std::string GameSDKSettings::TermsOfUseLink() { return Value(kTermsOfUseSetting, kPlaceholderTermsOfUse); }
std::string GameSDKSettings::AdsSdkKey() {
    return Value(MediationAds::kSdkKeySetting, MediationAds::kPlaceholderSdkKey);
}
std::string GameSDKSettings::RewardedAdUnitId() {
    return Value(MediationAds::kRewardedAdUnitSetting, MediationAds::kPlaceholderAdUnitId);
}

// An exact, case-sensitive comparison with the two attribution and two ad placeholders. Links are
// not part of it: the placeholder privacy link gives false.
bool GameSDKSettings::IsPlaceholder(const std::string& value) {
    return value == kPlaceholderDevKey || value == kPlaceholderAppId || value == MediationAds::kPlaceholderSdkKey ||
           value == MediationAds::kPlaceholderAdUnitId;
}
