#pragma once
// The first scene: the long-lived services, never unloaded. Its loader brings up
// "Gameplay" once the outside services are ready.
#include "engine/core/scene.h"

class GameDataController;
struct SkillTemplates;

void BuildBootScene(engine::Scene& scene);
// The skill pool the game-data service starts from; set before its Awake adds the
// chapter unlocks.
void SetUpSkillPool(GameDataController& gameData, const SkillTemplates& skills);
