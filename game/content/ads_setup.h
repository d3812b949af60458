#pragma once
// The rewarded-ad gate of the first scene: the gate (AdsController), its network adapter
// (MediationAds) and, behind it, the local simulated mediation service with its video
// screen, configured by the "ads.*" settings. The gate starts the adapter at its Start.
#include "engine/core/game_object.h"

class AdsController;

// Builds them under `services`; returns the gate.
AdsController* SetUpAds(engine::GameObject* services);
