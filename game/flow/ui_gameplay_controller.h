#pragma once
// The gameplay scene's screen: switches between the main menu and the in-run screen,
// keeps the chapter, level and boss bars up to date and opens the result popups.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/chapter_progress_view.h"
#include "game/core/singleton.h"
#include "game/persistence/game_level_data.h"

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
    engine::Ref<engine::Button> btnPlay;    // the menu's play control, bound to StartGame
    engine::Ref<engine::Button> btnGiveUp;  // the in-run give-up control, bound to GiveUp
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
    // The reward notice for the daily video tickets.
    void ShowDailyTickets(int tickets);

    void OnEnable() override;

private:
    engine::Routine StartGammeTask(float timeWait);
    engine::Routine ShowMainMenuTask(float timeWait);
};
