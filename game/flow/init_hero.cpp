/*
 * Reads the stored hero id in Awake and, for a valid id other than 0, gives that hero's stats to
 * the player controller and replaces the default model with an instance of the hero's template.
 */
#include "game/flow/init_hero.h"

#include "engine/animation/animator.h"
#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "game/flow/player_controller.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/player/player_animator.h"

void InitHero::Awake() {
    currentIDHeroSelected = SDKPlayerPrefs::GetInt(kSelectedHeroKey, 0);
    if (currentIDHeroSelected == 0) return;
    const auto id = static_cast<std::size_t>(currentIDHeroSelected);
    // A stored id with no hero behind it (removed, or a tampered store) keeps the default hero.
    if (currentIDHeroSelected < 0 || id >= heroStatDatas.size() || id >= objHeros.size() || !heroStatDatas[id] ||
        !objHeros[id]) {
        engine::Debug::LogError("InitHero: no hero with id " + std::to_string(currentIDHeroSelected) +
                                "; keeping the default hero");
        return;
    }
    // PlayerController::InitPlayerStatData reads heroData when a run starts, so it has to be in
    // place by then.
    if (playerController) playerController->heroData = heroStatDatas[id];
    if (objHero) objHero->SetActive(false);
    engine::GameObject* model = engine::Instantiate(*objHeros[id]);
    if (!model) return;
    if (parent) model->transform()->SetParent(parent.get(), false);
    model->transform()->SetLocalPosition(engine::Vector3(0.0f));
    model->SetActive(true);
    // Inactive children are searched too, so a template whose animator sits on a hidden child
    // still works.
    if (playerAnimator) playerAnimator->animator = model->GetComponentInChildren<engine::Animator>(true);
}
