#include "tests/support/game_screens.h"

#include "engine/app/application.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/physics/physics2d.h"
#include "engine/prefs/preferences.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_result.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/game_level_data.h"
#include "game/persistence/resources_data_controller.h"

namespace {

constexpr double kStep = 0.02;
constexpr int kPatienceFrames = 3000;

bool OpenDefeatPopup(GameScreens& g) {
    if (!g.StartRun()) return false;
    UIGameplayController* ui = g.ui();
    if (!ui || !ui->poupLose) return g.Fail("the run screen has no defeat popup");
    GameLevelData result;
    result.chappter = 1;
    result.creatureKilled = 1234;
    result.goldGain = 56789;
    ui->poupLose->OpenPopup(result);
    g.Frames(30);  // its opening tweens run on unscaled time
    if (!ui->poupLose->isOpen()) return g.Fail("the defeat popup did not open");
    return true;
}

}  // namespace

const std::vector<ScreenState>& GameScreenStates() {
    static const std::vector<ScreenState> states = {
        {"Menu", [](GameScreens& g) { return g.Ok(); }},
        {"Run", [](GameScreens& g) { return g.StartRun(); }},
        {"DefeatPopup", OpenDefeatPopup},
    };
    return states;
}

const std::vector<ScreenShape>& GameScreenShapes() {
    static const std::vector<ScreenShape> shapes = {
        {"540x960", 540, 960},
        {"1000x560", 1000, 560},
        {"720x720", 720, 720},
    };
    return shapes;
}

GameScreens::GameScreens() {
    engine::PlayerPrefs::UseMemoryStore();
    engine::Random::InitState(1234);
    engine::Application::quitRequested = false;
    ResourcesDataController::isInitialized = false;
}

GameScreens::~GameScreens() {
    engine::Time::timeScale = 1;
    engine::Physics2D::ResetSettings();
}

bool GameScreens::Boot(int width, int height) {
    engine::Screen::SetSize(width, height);
    if (!session_.Start()) return Fail("the authored data did not load");
    if (!RunUntil(
            [&] {
                UIGameplayController* u = ui();
                return u && u->uiMenu && u->uiMenu->activeInHierarchy() && !LoadingManager::ScreenCovered();
            },
            kPatienceFrames))
        return Fail("the main menu never showed");
    return true;
}

bool GameScreens::StartRun() {
    UIGameplayController* u = ui();
    if (!u || !u->btnPlay) return Fail("no play control");
    if (!input_.Click(*u->btnPlay)) return Fail("the play control could not be pressed");
    if (!RunUntil([&] { return pc() && pc()->isPlayerAlive(); }, kPatienceFrames)) return Fail("the run never began");
    return true;
}

void GameScreens::Frames(int n) {
    for (int i = 0; i < n; ++i) session_.world().Frame(kStep);
}

bool GameScreens::Fail(const std::string& why) {
    if (failure.empty()) failure = why;
    return false;
}

PlayerController* GameScreens::pc() { return engine::FindObjectOfType<PlayerController>(); }
UIGameplayController* GameScreens::ui() { return engine::FindObjectOfType<UIGameplayController>(true); }

bool GameScreens::RunUntil(const std::function<bool()>& done, int maxFrames) {
    return session_.RunUntil(done, maxFrames, kStep);
}
