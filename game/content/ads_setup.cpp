/*
 * Builds the rewarded-ad chain from the back forwards: simulated service, adapter, then gate, each
 * handed to the next, so the whole chain is wired before the caller gets the gate.
 */
#include "game/content/ads_setup.h"

#include <memory>

#include "game/content/object_builder.h"
#include "game/services/ads_controller.h"
#include "game/services/mediation_ads.h"
#include "game/services/simulated_mediation.h"
#include "game/services/simulated_video_overlay.h"

AdsController* SetUpAds(engine::GameObject* services) {
    // An object of their own: a second gate removes its object, never the services'.
    engine::GameObject* go = ChildObject("Ads", services);
    // Not a component: it is held by shared pointer, apart from the object.
    auto service = std::make_shared<SimulatedMediation>(SimulatedMediationDefFromSettings());
    service->overlay = SimulatedVideoOverlay::Create();
    auto* adapter = go->AddComponent<MediationAds>();
    adapter->client = service;
    auto* gate = go->AddComponent<AdsController>();
    gate->mainAdNetworks = adapter;
    return gate;
}
