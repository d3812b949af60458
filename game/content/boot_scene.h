#pragma once
// The first scene: the long-lived services, never unloaded.
#include "engine/core/scene.h"

void BuildBootScene(engine::Scene& scene);
