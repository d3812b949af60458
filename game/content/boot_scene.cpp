#include "game/content/boot_scene.h"

#include "engine/core/object_api.h"

void BuildBootScene(engine::Scene&) {
    // The services object; the game-data service, scene loader and outside
    // services join it as they are built.
    engine::CreateGameObject("Services");
}
