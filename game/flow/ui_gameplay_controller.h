#pragma once
// The gameplay scene's screen: switches between the main menu and the in-run screen,
// keeps the chapter, level and boss bars and the run's time, kills and gold up to date,
// opens the pause popup (its control, Esc or a gamepad's start) and the result popups.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/chapter_progress_view.h"
#include "game/core/singleton.h"
#include "game/persistence/game_level_data.h"

class PlayerController;
class PopupDailyGift;
class PopupPause;
class PopupResult;
class PopupResultWin;

class UIGameplayController : public Singleton<UIGameplayController, ChapterProgressView> {
public:
    engine::Ref<engine::GameObject> uiMenu;
    engine::Ref<engine::GameObject> uiGameplay;
    engine::Ref<engine::GameObject> WindowPointer;
    engine::Ref<engine::Image> bossProgress;
    engine::Ref<engine::Text> chappterText;
    engine::Ref<engine::Text> menuTitleText;
    engine::Ref<engine::Image> levelProgress;
    engine::Ref<engine::Text> levelText;
    engine::Ref<PopupResult> poupLose;
    engine::Ref<PopupResultWin> poupWin;
    engine::Ref<engine::GameObject> notiDailyGift;
    engine::Ref<engine::Button> btnPlay;   // the menu's play control, bound to StartGame
    engine::Ref<engine::Button> btnPause;  // the in-run pause control, bound to BtnPause
    engine::Ref<engine::Button> btnDailyGift;
    engine::Ref<PopupDailyGift> popupDailyGift;
    engine::Ref<PopupPause> popupPause;
    engine::Ref<PlayerController> playerController;
    // The run's running totals on the in-run screen.
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> killText;
    engine::Ref<engine::Text> goldText;
    std::vector<engine::Ref<engine::GameObject>> UnusedFirstTimeObject;

    void UpdateChaptterText();
    void UpdateLevelProgress(int level, float currentExp, float totalExp);
    void UpdateChappterProgress(float progress) override;
    engine::Coroutine StartGamme(float timeWait);
    engine::Coroutine ShowMainMenu(float timeWait);
    void HideMainMenu();
    void ShowPopupLose(const GameLevelData& gameLevelData, std::function<void()> onClosePopup);
    void ShowPopupWin(const GameLevelData& gameLevelData, std::function<void()> onClosePopup);
    bool CheckNotiDailyGift();
    void BtnShowPopupDailyGift();
    void BtnShowCollection();
    void BtnShowShopTicket();
    void BtnShowLibraryRoom();
    void HideFirstimeUnusedObject();
    // Opens the pause popup when a run is on and nothing else holds the game frozen.
    void BtnPause();
    // "m:ss" of a run's length in seconds.
    static std::string FormatRunTime(double seconds);

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine StartGammeTask(float timeWait);
    engine::Routine ShowMainMenuTask(float timeWait);
    void RefreshRunTotals();
    long long shownSeconds_ = -1;
    int shownKills_ = -1;
    long long shownGold_ = -1;
};
