#pragma once
// Puts the selected hero into the gameplay scene when the scene is created.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class HeroStatData;
class PlayerAnimator;
class PlayerController;

class InitHero : public engine::Behaviour {
public:
    static constexpr const char* kSelectedHeroKey = "CurrentIDHeroSelected";

    int currentIDHeroSelected = 0;
    std::vector<HeroStatData*> heroStatDatas;              // assets, by hero id
    std::vector<engine::Ref<engine::GameObject>> objHeros;  // model templates, by hero id
    engine::Ref<engine::GameObject> objHero;                // the default model in the scene
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerAnimator> playerAnimator;
    engine::Ref<engine::Transform> parent;

    void Awake() override;
};
