// The gameplay scene's start and its neighbours: the selected hero, the one-shot signals
// from the first scene, the menu's scene controls, and the revive.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/init_hero.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/player/hero_stat_data.h"
#include "game/player/player_animator.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "tests/support/game_fixture.h"

namespace {

// Each test boots the game itself and then drives it from scene to scene. A reload replaces the
// player and the scene objects, so they are fetched again after ReloadGameplay, while the
// GameDataController pointer is used across reloads.
class SceneFlow : public GameFixture {
protected:
    // Reloads "Gameplay" the way a won run does, and waits for the fresh menu.
    void ReloadGameplay() {
        // The old player stays findable until the change takes place, so a non-null pc() proves
        // nothing; a different instance id shows that the new scene's player is there.
        const auto before = pc()->GetInstanceID();
        LoadingManager::Instance()->LoadScenes(LoadingManager::GAMEPLAY_SCENE, LoadingManager::GAMEPLAY_SCENE);
        ASSERT_TRUE(RunUntil([&] { return pc() && pc()->GetInstanceID() != before && !Loading(); }));
    }
    // Returns the first button with that exact name, or null when there is none, so a caller that
    // dereferences the result needs the right screen to be loaded already.
    engine::Button* MenuButton(const char* name) {
        for (auto* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
};

TEST_F(SceneFlow, TheSelectedHeroBringsItsDataAndModel) {
    Boot();
    EXPECT_EQ(pc()->heroData, session.content().heroes[0]) << "id 0 keeps the scene's default hero";
    // The choice is only a stored preference. It takes effect when the gameplay scene starts,
    // hence the reload.
    SDKPlayerPrefs::SetInt(InitHero::kSelectedHeroKey, 3);
    ReloadGameplay();
    EXPECT_EQ(pc()->heroData, session.content().heroes[3]);
    InitHero* init = engine::FindObjectOfType<InitHero>();
    EXPECT_FALSE(init->objHero->activeSelf()) << "the default model is hidden";
    engine::Transform* parent = init->parent.get();
    bool found = false;
    // The name needs only to contain the hero's name, which leaves room for anything added to a
    // copy's name, and the object must be active, so a hidden model does not count.
    for (engine::Transform* c : parent->children())
        if (c->gameObject()->name.find(session.content().heroes[3]->heroName) != std::string::npos &&
            c->gameObject()->activeSelf())
            found = true;
    EXPECT_TRUE(found) << "a copy of hero 3's model stands under the hero";
    ASSERT_TRUE(init->playerAnimator->animator);
    // The animator has to belong to a model under this parent, or the hero's animations would play
    // on something the player does not see.
    EXPECT_TRUE(init->playerAnimator->animator->gameObject()->transform()->IsChildOf(parent));

    // No hero has this id. The lookup must fall back to the scene's default instead of reading
    // past the list.
    SDKPlayerPrefs::SetInt(InitHero::kSelectedHeroKey, 42);
    ReloadGameplay();
    EXPECT_EQ(pc()->heroData, session.content().heroes[0]) << "an id with no hero keeps the default";
}

TEST_F(SceneFlow, ANewDayAndAFirstLaunchAreConsumedByTheNextGameplayScene) {
    Boot();
    GameDataController* gd = GameDataController::Instance();
    // The baseline is read before the signals are set, so the 20 tickets can come only from the
    // reload that consumes them.
    const float tickets = ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET);
    gd->signalNewDay = true;
    SDKLogsPrefs::daily_tickets_owed = true;  // as the start-up records them with the day count
    gd->signalFirsttime = true;
    ReloadGameplay();
    EXPECT_FALSE(gd->signalNewDay);
    EXPECT_FALSE(gd->signalFirsttime);
    EXPECT_EQ(ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET), tickets + 20);
    for (auto& o : ui()->UnusedFirstTimeObject) EXPECT_FALSE(o->activeSelf()) << o->name;
    // The signals are down by now, so another start of the scene must leave the ticket count
    // alone.
    ReloadGameplay();
    EXPECT_EQ(ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET), tickets + 20) << "once only";
}

TEST_F(SceneFlow, TheMenuOpensItsScreensAndTheirCloseControlsComeBack) {
    Boot();
    auto* heroes = MenuButton("Heroes");
    ASSERT_NE(heroes, nullptr);
    input.Click(*heroes);
    Frames(1);
    input.Click(*heroes);  // a second tap during the change is ignored
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Collection") != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return !Loading(); }));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Gameplay"), nullptr) << "the collection replaces the gameplay scene";
    // Two steps lead out of the collection: the first only swaps the hero view for the grid, and
    // the grid's close control is the one that returns to the menu.
    input.Click(*MenuButton("BtnHeroes"));  // the hero view gives way to the grid, whose close leaves
    Frames(1);
    input.Click(*MenuButton("BtnClose"));
    ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !Loading(); }));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Collection"), nullptr);

    // These two screens load on top of the gameplay scene, unlike the collection. The menu stands
    // at two scenes, a screen raises that to three, and closing it must bring the count back to
    // two with Gameplay active.
    for (const char* screen : {"Shop", "Library"}) {
        input.Click(*MenuButton(screen));
        ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::sceneCount() >= 3 && !Loading(); })) << screen;
        EXPECT_NE(engine::SceneManager::GetSceneByName("Gameplay"), nullptr) << "opened on top: " << screen;
        input.Click(*MenuButton("Close"));
        ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::sceneCount() == 2 && !Loading(); })) << screen;
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Gameplay");
    }
}

TEST_F(SceneFlow, AReviveBringsTheHeroBackAtHalfHealthPlusOneAndClearsTheArea) {
    Boot();
    EnemyWaveData quiet;
    quiet.enemyWaves.push_back(EnemyWave{});
    // One empty wave keeps other enemies out of the run. The controller holds a pointer to this
    // local, so it has to be set before StartRun and stay alive to the end of the test.
    enemies()->enemyWaveDataSO = &quiet;
    StartRun();
    EnemyTemplateDef def;
    def.levelObjDetail = {{0.5f, {}}};
    EnemyUnit* tmpl = MakeEnemyTemplate(def, session.content().effects);
    EnemyUnit* close = enemies()->InitEnemy(tmpl);
    close->SetPositon2D(pc()->pos2D().x + 8.0f, pc()->pos2D().y);
    close->InitStat(0, 100, 0, 1, 1, -1, 0);
    PlayerController* p = pc();
    p->playerMovement->Stun(5.0f);
    p->PauseGame();  // as the revive offer does
    // Puts the hero down directly, without the damage path that would bring up an offer or begin
    // the defeat.
    p->playerPhysics->SetIsAlive(false);
    p->RevivePlayer();
    EXPECT_TRUE(p->isPlayerAlive());
    EXPECT_TRUE(p->CanUnPause) << "the next touch resumes";
    // Half the maximum and one point more: a hero with 100 would stand up with 51.
    EXPECT_FLOAT_EQ(p->_currentHP, 0.5f * p->GetMaxHP() + 1.0f);
    EXPECT_FLOAT_EQ(p->playerMovement->durationStun, 0.0f) << "stun and slow are cleansed";
    // The freeze is lifted first, so that the half second given to the rings runs as game time.
    p->UnPauseGame();
    Seconds(0.5);
    EXPECT_TRUE(close->isDead()) << "the kill-all rings clear the area";
}

}  // namespace
