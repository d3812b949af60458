/*
 * Plays the part of a rewarded-video service, with delays and outcomes taken from the settings.
 * Initialize, LoadRewardedAd and ShowRewardedAd must succeed in that order: each sets the flag the
 * next one checks, and showing uses up the loaded ad. Delayed steps go through After, and handlers
 * are called through Raise, either inline or on a worker thread. FinishVideo is the single end of
 * a video, whether a timer or the overlay reports it.
 */
#include "game/services/simulated_mediation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/dispatch.h"
#include "engine/core/settings.h"
#include "engine/log/log.h"

using engine::Debug;
using engine::Settings;
using engine::StrFormat;

namespace {

constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr int kShowFailed = -23;

struct OutcomeName {
    SimulatedShowOutcome outcome;
    const char* name;
};
// Parsing and naming both read this table, so a new outcome needs one entry here to work in both
// directions.
constexpr OutcomeName kOutcomeNames[] = {
    {SimulatedShowOutcome::Complete, "complete"}, {SimulatedShowOutcome::Skip, "skip"},
    {SimulatedShowOutcome::Fail, "fail"},         {SimulatedShowOutcome::Hang, "hang"},
    {SimulatedShowOutcome::Off, "off"},
};

// A duration from the settings, within [0, kMaxSimulatedSeconds]; NaN keeps the fallback.
float Seconds(const char* key, float fallback) {
    const float v = Settings::GetFloat(key, fallback);
    const float used = std::isnan(v) ? fallback : std::clamp(v, 0.0f, kMaxSimulatedSeconds);
    // NaN differs from every number, so it is reported too, with the fallback as the value used;
    // -2 becomes 0 and infinity becomes the maximum.
    if (used != v)
        Debug::LogError(StrFormat("ads: setting '%s' must be within [0, %.0f] s; %g is used", key,
                                  static_cast<double>(kMaxSimulatedSeconds), static_cast<double>(used)));
    return used;
}

}  // namespace

// Matches the exact lower-case name; on false, outcome is left untouched, so the caller's earlier
// value stands.
bool ParseSimulatedShowOutcome(const std::string& text, SimulatedShowOutcome& outcome) {
    for (const auto& entry : kOutcomeNames) {
        if (text == entry.name) {
            outcome = entry.outcome;
            return true;
        }
    }
    return false;
}

const char* SimulatedShowOutcomeName(SimulatedShowOutcome outcome) {
    for (const auto& entry : kOutcomeNames)
        if (entry.outcome == outcome) return entry.name;
    return "off";
}

// Each setting falls back to the field's own default in SimulatedMediationDef, so an absent key
// changes nothing.
SimulatedMediationDef SimulatedMediationDefFromSettings() {
    SimulatedMediationDef def;
    const std::string outcome = Settings::GetString("ads.outcome", SimulatedShowOutcomeName(def.outcome));
    if (!ParseSimulatedShowOutcome(outcome, def.outcome))
        Debug::LogError(StrFormat("ads: setting 'ads.outcome' wants complete, skip, fail, hang or off, not '%s'; "
                                  "off is used",
                                  outcome.c_str()));
    def.startDelaySeconds = Seconds("ads.startDelaySeconds", def.startDelaySeconds);
    def.loadDelaySeconds = Seconds("ads.loadDelaySeconds", def.loadDelaySeconds);
    def.videoSeconds = Seconds("ads.videoSeconds", def.videoSeconds);
    def.skipAfterSeconds = Seconds("ads.skipAfterSeconds", def.skipAfterSeconds);
    const int failures = Settings::GetInt("ads.loadFailures", def.loadFailures);
    def.loadFailures = std::clamp(failures, 0, kMaxSimulatedLoadFailures);
    if (def.loadFailures != failures)
        Debug::LogError(StrFormat("ads: setting 'ads.loadFailures' must be within [0, %d]; %d is used",
                                  kMaxSimulatedLoadFailures, def.loadFailures));
    def.rewardAfterClose = Settings::GetBool("ads.rewardAfterClose", def.rewardAfterClose);
    def.workerThread = Settings::GetBool("ads.workerThread", def.workerThread);
    return def;
}

SimulatedMediation::SimulatedMediation(SimulatedMediationDef def) : def_(std::move(def)) {}

// Destroying a std::thread that is still joinable ends the program, so the workers are joined
// first.
SimulatedMediation::~SimulatedMediation() { JoinWorkers(); }

void SimulatedMediation::JoinWorkers() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
}

template <class Fn>
void SimulatedMediation::After(double seconds, Fn fn) {
    // The timer holds only a weak reference: it neither keeps this object alive nor runs fn after
    // it is gone. This needs the object to be owned by a shared_ptr; otherwise the weak reference
    // is empty and fn never runs.
    std::weak_ptr<SimulatedMediation> weak = weak_from_this();
    engine::PostDelayed(seconds, [weak, fn = std::move(fn)]() mutable {
        if (auto self = weak.lock()) fn(*self);
    });
}

void SimulatedMediation::Raise(std::vector<Event> events) {
    // Inline handlers run before Raise returns and may call back into this object, so callers
    // update their flags first. On either path the events of one call run one after another in
    // list order.
    if (!def_.workerThread) {
        for (Event& e : events)
            if (e) e();
        return;
    }
    // The last worker only posts and ends: joining it costs next to nothing and keeps one at most.
    JoinWorkers();
    // The events are copies: the worker shares nothing with this object.
    workers_.emplace_back([events = std::move(events)] {
        for (const Event& e : events)
            if (e) e();
    });
}

void SimulatedMediation::Initialize(const std::string&, std::function<void()> onInitialized) {
    // Nothing is called back here and initialized_ stays false, so later loads are answered with
    // kNotReady.
    if (def_.outcome == SimulatedShowOutcome::Off) {
        Debug::Log("SimulatedMediation: switched off; no video will ever be ready");
        return;
    }
    if (initialized_) {
        Raise({std::move(onInitialized)});
        return;
    }
    if (initializing_) return;
    initializing_ = true;
    After(def_.startDelaySeconds, [cb = std::move(onInitialized)](SimulatedMediation& self) mutable {
        // Set before the callback, so a load requested from inside it is accepted.
        self.initializing_ = false;
        self.initialized_ = true;
        self.Raise({std::move(cb)});
    });
}

void SimulatedMediation::SetRewardedEvents(MediationRewardedEvents events) { events_ = std::move(events); }

void SimulatedMediation::LoadRewardedAd(const std::string& adUnitId) {
    if (!initialized_) {
        Raise({[cb = events_.onLoadFailed, adUnitId] {
            if (cb) cb(adUnitId, MediationError{kNotReady, "the service has not started"});
        }});
        return;
    }
    // One load or one waiting ad at a time: a further request gets no event and is not counted in
    // loadRequests_.
    if (loading_ || ready_) return;
    loading_ = true;
    ++loadRequests_;
    After(def_.loadDelaySeconds, [adUnitId](SimulatedMediation& self) {
        self.loading_ = false;
        // With loadFailures at 2, the first two loads end in no fill and the third succeeds;
        // failedLoads_ then stays at 2, so later loads succeed as well.
        if (self.failedLoads_ < self.def_.loadFailures) {
            ++self.failedLoads_;
            self.Raise({[cb = self.events_.onLoadFailed, adUnitId] {
                if (cb) cb(adUnitId, MediationError{kNoFill, "no fill"});
            }});
            return;
        }
        // Ready before onLoaded goes out, so a handler that shows the ad at once finds it.
        self.ready_ = true;
        self.loadedAdUnit_ = adUnitId;
        MediationAdInfo info{adUnitId, self.def_.networkName, "", 0.0};
        self.Raise({[cb = self.events_.onLoaded, info] {
            if (cb) cb(info);
        }});
    });
}

bool SimulatedMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return ready_ && adUnitId == loadedAdUnit_;
}

void SimulatedMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    ++showRequests_;
    MediationAdInfo info{adUnitId, def_.networkName, placement, def_.revenuePerImpression};
    if (!IsRewardedAdReady(adUnitId) || def_.outcome == SimulatedShowOutcome::Fail) {
        // Chosen before ready_ is cleared, since afterwards the check would give "no ad ready"
        // every time. The text is a literal, so the delayed event can keep the bare pointer.
        const char* why = IsRewardedAdReady(adUnitId) ? "the player could not start" : "no ad ready";
        ready_ = false;
        After(def_.showFailDelaySeconds, [info, why](SimulatedMediation& self) {
            self.Raise({[cb = self.events_.onDisplayFailed, info, why] {
                if (cb) cb(info, MediationError{kShowFailed, why});
            }});
        });
        return;
    }
    ready_ = false;  // an ad is shown once
    // A new video replaces one still playing: that one never answers any more.
    const int show = ++currentShow_;
    if (def_.outcome == SimulatedShowOutcome::Hang) return;  // the show call is never answered
    showing_ = true;
    // Both go in one Raise so that display comes before revenue; revenue is reported at the start,
    // so a skipped video reports it too.
    Raise({[cb = events_.onDisplayed, info] {
               if (cb) cb(info);
           },
           [cb = events_.onRevenuePaid, info] {
               if (cb) cb(info);
           }});

    // Fail and Hang have returned above. Under Skip, even a video watched to its end earns
    // nothing, because watched is combined with this flag.
    const bool mayReward = def_.outcome == SimulatedShowOutcome::Complete;
    std::weak_ptr<SimulatedMediation> weak = weak_from_this();
    auto finished = [weak, info, show, mayReward](bool watched) {
        if (auto self = weak.lock()) self->FinishVideo(show, info, watched && mayReward);
    };
    if (!mayReward) {
        // The viewer closes it part-way; pressing the skip control earlier does the same.
        After(def_.skipAfterSeconds, [finished](SimulatedMediation&) { finished(false); });
    }
    // The overlay gets the same finished callback as the timers; whichever reports first ends the
    // video. Without an overlay, a video that cannot reward is ended by the skip timer above.
    if (overlay) {
        overlay->Play(def_.videoSeconds, finished);
    } else if (mayReward) {
        // No screen to show it on: it runs its length on a timer.
        After(def_.videoSeconds, [finished](SimulatedMediation&) { finished(true); });
    }
}

void SimulatedMediation::FinishVideo(int show, const MediationAdInfo& info, bool watched) {
    // Lets one report through per video; a late timer, a second report or an older show stops
    // here.
    if (!showing_ || show != currentShow_) return;
    // Cleared before the overlay is closed, so if Skip reports back through finished, the check
    // above turns that report away.
    showing_ = false;
    if (overlay && overlay->isPlaying()) overlay->Skip();  // closes the screen; finishes nothing twice
    Event hidden = [cb = events_.onHidden, info] {
        if (cb) cb(info);
    };
    if (!watched) {
        Raise({hidden});
        return;
    }
    Event reward = [cb = events_.onRewardReceived, info] {
        if (cb) cb(info);
    };
    // Some listeners must cope with the reward coming after the close, so the order is a setting;
    // a single Raise keeps it even on a worker thread.
    if (def_.rewardAfterClose) {
        Raise({hidden, reward});
    } else {
        Raise({reward, hidden});
    }
}
