#include "game/content/scenes.h"

#include "engine/core/object_api.h"
#include "game/content/boot_scene.h"

void RegisterGameScenes() { engine::SceneManager::RegisterScene(kFirstSceneName, BuildBootScene); }
