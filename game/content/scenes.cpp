/*
 * Ties each scene name to the builder that fills it. The Boot builder also copies authored values
 * into the game data controller, while the Gameplay and Collection builders are handed the content
 * itself.
 */
#include "game/content/scenes.h"

#include "engine/core/object_api.h"
#include "game/content/audio_settings_setup.h"
#include "game/content/boot_scene.h"
#include "game/content/gameplay_scene.h"
#include "game/content/runtime_content.h"
#include "game/flow/game_data_controller.h"
#include "game/player/global_stat_data.h"

void RegisterGameScenes(const RuntimeContent& content) {
    // The lambda holds a reference, not a copy, so it would dangle if the content were destroyed
    // while the scene can still be built.
    engine::SceneManager::RegisterScene(kFirstSceneName, [&content](engine::Scene& s) {
        BuildBootScene(s);
        SetUpBootAudio(s, content);
        // The authored halves of the long-lived services; their Awake reads them.
        if (auto* gd = engine::FindObjectOfType<GameDataController>(true)) {
            gd->bgs = content.groundMaterials;
            // Either stat asset may be missing; the ground list and the skill pool are set
            // regardless.
            if (gd->menuStatData) gd->menuStatData->deafaultStat = content.menuDefaultStat;
            if (gd->shopStatData) gd->shopStatData->deafaultStat = content.shopDefaultStat;
            SetUpSkillPool(*gd, content.skills);
        }
    });
    engine::SceneManager::RegisterScene("Gameplay", [&content](engine::Scene& s) { BuildGameplayScene(s, content); });
    engine::SceneManager::RegisterScene("Collection", [&content](engine::Scene& s) { BuildCollectionScene(s, content); });
    engine::SceneManager::RegisterScene("ShopTicket", BuildShopTicketScene);
    engine::SceneManager::RegisterScene("LibraryRoom", BuildLibraryRoomScene);
}
