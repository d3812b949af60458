/*
 * Gives an ad network adapter its defaults: every flag starts cleared, and no video is offered,
 * started or validated until an override or a changed flag says so.
 */
#include "game/services/base_ads.h"

#include "engine/core/object.h"
#include "engine/log/log.h"

bool BaseAds::IsRewardedVideoAvailable() { return isRewardedVideoLoaded; }

void BaseAds::InitAdsNetWork(IAdsListener* listener) {
    adsListener = listener;
    auto* object = dynamic_cast<engine::Object*>(listener);
    // A listener that is no engine object leaves the reference unset, so Listener() returns its
    // raw pointer unchecked.
    listenerLife_ = object ? engine::RefBase(object) : engine::RefBase();
    sdkInitialized = false;
    isRewardedVideoInitialized = false;
    isRewardedVideoLoaded = false;
    isRewardedvideoLoading = false;
    isShowRewardedVideo = false;
    gotRewarded = false;
    isUniqueBaseAds = false;
}

bool BaseAds::ShowRewadedVideo() { return false; }

bool BaseAds::ValidateNetwork(const std::string&) const { return false; }

void BaseAds::SetUniqueAds(bool unique) {
    engine::Debug::Log(engine::StrFormat("%s is unique ads %s", GetSource().c_str(), unique ? "True" : "False"));
    isUniqueBaseAds = unique;
}

void BaseAds::AbandonRewardedVideo() { isShowRewardedVideo = false; }

IAdsListener* BaseAds::Listener() const {
    // Set but empty means the object was destroyed, and adsListener would dangle.
    if (!listenerLife_.IsUnset() && !listenerLife_.object()) return nullptr;
    return adsListener;
}
