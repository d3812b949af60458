#pragma once
// The first scene: the long-lived services, never unloaded. Its loader brings up
// "Gameplay" once the outside services are ready.
#include "engine/core/scene.h"

void BuildBootScene(engine::Scene& scene);
