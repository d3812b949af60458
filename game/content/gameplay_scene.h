#pragma once
// The scenes opened from the first one: "Gameplay" (the menu and the run) and the
// three screens the menu opens.
#include "engine/core/scene.h"

struct RuntimeContent;

void BuildGameplayScene(engine::Scene& scene, const RuntimeContent& content);
void BuildCollectionScene(engine::Scene& scene, const RuntimeContent& content);
void BuildShopTicketScene(engine::Scene& scene);
void BuildLibraryRoomScene(engine::Scene& scene);
