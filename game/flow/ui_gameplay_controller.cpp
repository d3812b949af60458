/*
 * Switches between menu and in-run display, keeps the run's figures up to date and routes buttons
 * and keys to popups and scenes. Each frame Update handles the pause key and, while the run
 * display is active, polls the PlayerController for time, kills and gold. Level, chapter and boss
 * progress are pushed in by callers instead. The end of a run passes through ShowPopupLose or
 * ShowPopupWin, whose close action carries the flow on.
 */
#include "game/flow/ui_gameplay_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/meta/popup_daily_gift.h"
#include "game/persistence/player_profile.h"

namespace {
// The pattern must hold exactly one %d; a result longer than 63 bytes is cut.
std::string Format1(const char* pattern, int value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}
}  // namespace

void UIGameplayController::OnEnable() { CheckNotiDailyGift(); }

// Whole seconds are cut, not rounded, and minutes are not split into hours: 125.9 gives 2:05 and
// 3725 gives 62:05. Zero and negative input give 0:00.
std::string UIGameplayController::FormatRunTime(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", whole / 60, whole % 60);
    return buf;
}

void UIGameplayController::BtnPause() {
    PlayerController* pc = playerController.get();
    if (!pc || !popupPause || popupPause->isOpen()) return;
    // Pausing is possible only while the run display is visible, so the key does nothing in the
    // menu or during the start delay.
    if (!uiGameplay || !uiGameplay->activeInHierarchy()) return;
    // A level-up choice, a revive or a result already holds the game; a fallen hero has no run to pause.
    if (pc->IsPause || !pc->isPlayerAlive()) return;
    popupPause->ShowPopup();
}

void UIGameplayController::Update() {
    const engine::InputSystem& input = engine::InputSystem::Current();
    if (input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::GamepadStart) ||
        input.GetKeyDown(engine::Key::P)) {
        // The same key steps back out: the confirmation first, then the pause popup.
        PopupQuit* quit = popupPause ? popupPause->popupQuit.get() : nullptr;
        // The confirmation is tested first because it can lie over the pause popup. Each press
        // closes one layer: with both open, the first returns to the pause popup and the second
        // closes that.
        if (quit && quit->isOpen())
            quit->HidePopup();
        else if (popupPause && popupPause->isOpen())
            popupPause->HidePopup();
        else
            BtnPause();
    }
    if (uiGameplay && uiGameplay->activeInHierarchy()) RefreshRunTotals();
}

// Runs every frame, so each text is rebuilt only when its displayed value differs from the last
// one shown.
void UIGameplayController::RefreshRunTotals() {
    PlayerController* pc = playerController.get();
    if (!pc) return;
    // Clamped and floored before the comparison, so the text changes at most once per game second.
    const long long seconds = static_cast<long long>(std::floor(std::max(0.0, pc->runGameSeconds())));
    if (timeText && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        timeText->SetText("时间 " + FormatRunTime(static_cast<double>(seconds)));
    }
    if (killText && pc->creatureKilled != shownKills_) {
        shownKills_ = pc->creatureKilled;
        killText->SetText("击杀 " + std::to_string(shownKills_));
    }
    // Compared after rounding, so fractions of gold that do not alter the number cause no update.
    // The result popup rounds its gold the same way.
    const long long gold = std::llround(pc->collectedGold);
    if (goldText && gold != shownGold_) {
        shownGold_ = gold;
        goldText->SetText("金币 " + std::to_string(gold));
    }
}

void UIGameplayController::UpdateChaptterText() {
    std::string text = Format1("章 %d", PlayerProfile::_CurrentChapter);
    if (chappterText) chappterText->SetText(text);
    if (menuTitleText) menuTitleText->SetText(text);
}

void UIGameplayController::UpdateLevelProgress(int level, float currentExp, float totalExp) {
    if (levelText) levelText->SetText(Format1("等级 %d", level));
    // A total of zero would divide by zero, so the bar is shown empty; 30 of 120 fills a quarter.
    if (levelProgress) levelProgress->SetFillAmount(totalExp != 0 ? currentExp / totalExp : 0.0f);
}

void UIGameplayController::UpdateChappterProgress(float progress) {
    if (bossProgress) bossProgress->SetFillAmount(progress);
}

engine::Coroutine UIGameplayController::StartGamme(float timeWait) { return StartCoroutine(StartGammeTask(timeWait)); }

// The menu goes before the wait and the run display comes after it, so neither is visible in
// between. The wait is in real time and does not depend on the game's time scale.
engine::Routine UIGameplayController::StartGammeTask(float timeWait) {
    if (uiMenu) uiMenu->SetActive(false);
    co_await engine::WaitForSecondsRealtime{timeWait};
    if (uiGameplay) uiGameplay->SetActive(true);
    if (WindowPointer) WindowPointer->SetActive(true);
}

engine::Coroutine UIGameplayController::ShowMainMenu(float timeWait) {
    return StartCoroutine(ShowMainMenuTask(timeWait));
}

// The mirror of StartGammeTask: run display and pointer go first, the menu returns after the wait.
engine::Routine UIGameplayController::ShowMainMenuTask(float timeWait) {
    if (uiGameplay) uiGameplay->SetActive(false);
    if (WindowPointer) WindowPointer->SetActive(false);
    co_await engine::WaitForSecondsRealtime{timeWait};
    if (uiMenu) uiMenu->SetActive(true);
}

void UIGameplayController::HideMainMenu() {
    if (uiMenu) uiMenu->SetActive(false);
}

namespace {
// A scene without the popup still ends the run: the close action runs at once.
void ShowResult(PopupResult* popup, const GameLevelData& data, std::function<void()> onClosePopup) {
    if (!popup) {
        if (onClosePopup) onClosePopup();
        return;
    }
    // OpenPopup is virtual, so the victory popup adds its skill part here. The close action is set
    // afterwards and replaces one left from an earlier opening; opening itself neither runs nor
    // clears it.
    popup->OpenPopup(data);
    popup->onClosePopup = std::move(onClosePopup);
}
}  // namespace

void UIGameplayController::ShowPopupLose(const GameLevelData& data, std::function<void()> onClosePopup) {
    ShowResult(poupLose.get(), data, std::move(onClosePopup));
}

void UIGameplayController::ShowPopupWin(const GameLevelData& data, std::function<void()> onClosePopup) {
    ShowResult(poupWin.get(), data, std::move(onClosePopup));
}

// Updates the badge and also returns the answer, so a caller can use it without asking again.
bool UIGameplayController::CheckNotiDailyGift() {
    const bool canClaim = PopupDailyGift::CanReceiveNewDailyReward();
    if (notiDailyGift) notiDailyGift->SetActive(canClaim);
    return canClaim;
}

void UIGameplayController::BtnShowPopupDailyGift() {
    PopupDailyGift* popup = popupDailyGift.get();
    if (!popup) {
        engine::Debug::LogError("UIGameplayController: no daily gift popup in this scene");
        return;
    }
    // The callback holds a Ref and tests it before use, since it runs later, when this component
    // may be gone.
    engine::Ref<UIGameplayController> self(this);
    popup->OpenPopup([self] {
        if (UIGameplayController* ui = self.get()) ui->CheckNotiDailyGift();
    });
}

void UIGameplayController::BtnShowCollection() {
    // Without a LoadingManager the button does nothing.
    if (LoadingManager* lm = LoadingManager::Instance())
        lm->LoadScenes(LoadingManager::GAMEPLAY_SCENE, LoadingManager::COLLECTION_SCENE);
}

void UIGameplayController::BtnShowShopTicket() {
    if (LoadingManager* lm = LoadingManager::Instance()) lm->LoadScenesAdditive(LoadingManager::SHOPTICKET_SCENE);
}

void UIGameplayController::BtnShowLibraryRoom() {
    if (LoadingManager* lm = LoadingManager::Instance()) lm->LoadScenesAdditive(LoadingManager::LIBRARY_SCENE);
}

void UIGameplayController::HideFirstimeUnusedObject() {
    // Entries left unassigned in the scene are skipped.
    for (auto& o : UnusedFirstTimeObject)
        if (o) o->SetActive(false);
}
