#include "game/autoplay/autoplayer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/autoplay/choice_screen.h"
#include "game/autoplay/field_view.h"
#include "game/autoplay/steering.h"
#include "game/choice/panel_cast_skill.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/meta/popup_daily_gift.h"
#include "game/persistence/resources_data_controller.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "game/presentation/popup_reward.h"
#include "game/services/reward_gate.h"
#include "game/skills/player_skills.h"

using engine::Vector2;

std::string AutoplayRunResult::ToJson() const {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "{\"chapter\":%d,\"result\":\"%s\",\"kills\":%d,\"gold\":%lld,\"level\":%d,\"game_seconds\":%.2f,"
                  "\"balance\":%lld,\"upgrades\":%d,\"hero\":%d,\"first_skill\":%d}",
                  chapter, win ? "win" : "lose", kills, gold, level, gameSeconds, balance, upgrades, hero,
                  firstSkill);
    return buf;
}

bool Autoplayer::Wait(double seconds) {
    double now = engine::Time::realtimeSinceStartupAsDouble;
    if (lastAction_ < 0) lastAction_ = now;
    if (now - lastAction_ < seconds) return false;
    lastAction_ = now;
    return true;
}

void Autoplayer::OnUpdate() {
    if (!gamepad_) {
        input_.SetGamepadConnected(true);
        gamepad_ = true;
    }
    Look();
    PlayerController* pc = pc_.get();
    UIGameplayController* ui = ui_.get();
    // Between runs it may be in the hero collection, which replaces the gameplay scene.
    if (shopper_.ShopInCollection(input_)) return;
    if (!pc || !ui) return;

    // A video on its way covers the screen: nothing to do but wait for it.
    if (RewardGate::RequestOpen()) {
        input_.SetStick(0, 0);
        return;
    }

    PopupResult* open = nullptr;
    if (ui->poupWin && ui->poupWin->isOpen()) open = ui->poupWin.get();
    if (ui->poupLose && ui->poupLose->isOpen()) open = ui->poupLose.get();
    if (open) {
        input_.SetStick(0, 0);
        if (!popupSeen_) {
            popupSeen_ = true;
            bonusTried_ = false;
            lastAction_ = engine::Time::realtimeSinceStartupAsDouble;
            AutoplayRunResult r;
            r.win = open == ui->poupWin.get();
            r.chapter = pc->runChapter();
            r.kills = pc->lastLevelData().creatureKilled;
            r.gold = std::llround(pc->lastLevelData().goldGain);
            r.level = pc->CurentLevel;
            r.gameSeconds = pc->runGameSeconds();
            r.balance = std::llround(ResourcesDataController::GetResource(ResourcesType::GOLD));
            r.upgrades = MetaShopper::UpgradeLevels();
            r.hero = MetaShopper::SelectedHero();
            r.firstSkill = firstSkill_;
            firstSkill_ = 0;  // the next run starts afresh
            ++finished_;
            if (onRunEnded) onRunEnded(r);
        }
        CloseResult(*open);
        return;
    }
    popupSeen_ = false;

    if (PopupRevive* revive = pc->popupRevive.get(); revive && revive->isOpen()) {
        input_.SetStick(0, 0);
        if (!Wait(0.6)) return;
        // Watches when it can pay (a ready video or a held ticket), else declines.
        if (RewardGate::CanPay(RewardedPositionType::Revive) && revive->btnRevive)
            input_.Click(*revive->btnRevive);
        else if (revive->btnClose)
            input_.Click(*revive->btnClose);
        return;
    }

    if (!menuTouchNoted_ && ui->uiMenu && ui->uiMenu->activeInHierarchy() && !LoadingManager::ScreenCovered()) {
        // Wall time, so a launcher can tell how long launch-to-menu took.
        menuTouchNoted_ = true;
        const double wall =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        engine::Debug::Log(engine::StrFormat("Autoplayer: the menu takes touches (%.3f s real time, wall %.3f)",
                                             engine::Time::realtimeSinceStartupAsDouble, wall));
    }
    // Notices only come up between runs, over the menu or the daily gift; a run's frames
    // are spared the search for them.
    const bool betweenRuns = (ui->uiMenu && ui->uiMenu->activeInHierarchy()) ||
                             (ui->popupDailyGift && ui->popupDailyGift->isOpen());
    if (betweenRuns && CloseNotices(*ui)) {
        input_.SetStick(0, 0);
        return;
    }

    if (ui->uiMenu && ui->uiMenu->activeInHierarchy()) {
        input_.SetStick(0, 0);
        givingUp_ = false;
        if (finished_ >= runs) {
            engine::Application::Quit();
            return;
        }
        if (shopper_.ShopOnMenu(input_, *ui)) return;
        // A press the loading panel swallowed is simply made again a moment later.
        if (ui->btnPlay && !LoadingManager::ScreenCovered() && Wait(0.5)) input_.Click(*ui->btnPlay);
        return;
    }

    NoteFirstSkill(pc);
    if (Choose(pc)) return;

    if (PopupPause* pause = ui->popupPause.get(); pause && pause->isOpen()) {
        input_.SetStick(0, 0);
        if (!Wait(0.5)) return;
        PopupQuit* quit = pause->popupQuit.get();
        if (quit && quit->isOpen()) {
            if (givingUp_ && quit->btnAccept)
                input_.Click(*quit->btnAccept);
            else if (quit->btnCancel)
                input_.Click(*quit->btnCancel);
        } else if (givingUp_ && pause->btnGiveUp) {
            input_.Click(*pause->btnGiveUp);
        } else if (pause->btnResume) {
            input_.Click(*pause->btnResume);
        }
        return;
    }

    if (pc->IsPause && pc->CanUnPause) {
        PlayerMovement* mv = pc->playerMovement.get();
        if (mv && mv->joystick && Wait(0.3)) input_.TapObject(*mv->joystick->gameObject());
        return;
    }
    if (!pc->isPlayerAlive()) return;
    // Giving up goes the way a person's would: pause, "放弃", then confirm.
    if (pc->runGameSeconds() > patienceSeconds && ui->btnPause && Wait(0.5)) {
        givingUp_ = true;
        input_.Click(*ui->btnPause);
        return;
    }
    if (HealWhenLow(pc)) return;
    Steer(pc);
}

bool Autoplayer::CloseNotices(UIGameplayController& ui) {
    // The newest reward notice sits on top: its close control first.
    PopupReward* notice = nullptr;
    for (PopupReward* p : engine::FindObjectsOfType<PopupReward>())
        if (p->isShown()) notice = p;
    PopupDailyGift* gift = ui.popupDailyGift.get();
    const bool giftOpen = gift && gift->isOpen();
    if (!notice && !giftOpen) return false;
    // A person reads it first; its opening animation has ended by then.
    if (!Wait(0.8)) return true;
    // Which one lies on top depends on the canvases: a tap the other swallowed is simply
    // made on the other one next time.
    noticeTurn_ = !noticeTurn_;
    if (notice && (noticeTurn_ || !giftOpen)) {
        for (engine::Button* b : notice->gameObject()->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name == "HidePopup" && input_.Click(*b)) return true;
    }
    // A claim waiting offers no close control, so it is taken plainly, as a player who
    // wants to get on with the run would; otherwise the gift is closed.
    if (giftOpen) {
        engine::GameObject* control = nullptr;
        if (gift->btnClose && gift->btnClose->activeInHierarchy())
            control = gift->btnClose.get();
        else if (gift->btnClaim && gift->btnClaim->activeInHierarchy())
            control = gift->btnClaim.get();
        if (control) input_.TapObject(*control);
    }
    return true;
}

void Autoplayer::CloseResult(PopupResult& open) {
    if (!Wait(1.0)) return;
    engine::Button* bonus = open.btnWatchGold.get();
    const bool bonusShown = bonus && bonus->gameObject()->activeInHierarchy();
    if (bonusShown && !bonusTried_ && open.goldReward > 0 && RewardGate::CanPay(RewardedPositionType::GetCoins)) {
        bonusTried_ = true;  // once: a request that fails leaves the decline control
        input_.Click(*bonus);
        return;
    }
    // The decline control shows 2 s of real time after the popup opened.
    if (open.btnNoThanks && open.btnNoThanks->gameObject()->activeInHierarchy()) input_.Click(*open.btnNoThanks);
}

void Autoplayer::Look() {
    // The screens it reads are made with their scene, so only a scene change can bring one;
    // in between, a walk over every object would find nothing new.
    if (!scenes_.Changed()) return;
    if (!pc_) pc_ = engine::FindObjectOfType<PlayerController>();
    if (!ui_) ui_ = engine::FindObjectOfType<UIGameplayController>(true);
    if (!enemies_) enemies_ = engine::FindObjectOfType<EnemyManager>();
    // Shown or hidden with the run's screen: whether it is shown is read when it is needed.
    if (!castPanel_) castPanel_ = engine::FindObjectOfType<PanelCastSkill>(true);
    shopper_.Look();
}

void Autoplayer::NoteFirstSkill(PlayerController* pc) {
    if (firstSkill_ != 0 || !pc->isRunOn() || !pc->playerSkills) return;
    for (const auto& skill : pc->playerSkills->playerActiveSkill) {
        if (!skill) continue;
        firstSkill_ = skill->id;
        return;
    }
}

bool Autoplayer::Choose(PlayerController* pc) {
    const ChoiceScreen screen = pc->playerSkills ? ReadChoiceScreen(*pc->playerSkills) : ChoiceScreen{};
    const int kind = static_cast<int>(screen.kind);
    if (kind != choiceKind_) {
        choiceKind_ = kind;
        watchTried_ = false;
        // A person reads the popup before tapping.
        lastAction_ = engine::Time::realtimeSinceStartupAsDouble;
    }
    if (screen.kind == ChoiceScreen::Kind::None) return false;
    input_.SetStick(0, 0);
    if (!Wait(0.5)) return true;
    if (screen.kind == ChoiceScreen::Kind::Cards) {
        const int pick = PickSkillCard(screen.cards, FreeSkillSlots(*pc->playerSkills));
        if (pick < 0) return true;
        const auto i = static_cast<std::size_t>(pick);
        if (screen.cardButtons[i])
            input_.Click(*screen.cardButtons[i]);
        else
            input_.TapObject(*screen.cardObjects[i]);
        return true;
    }
    // The offer and the chest: a video when one can pay, else the skip control once it shows
    // (it waits a moment of real time, the game being frozen).
    if (screen.watch && !watchTried_ && RewardGate::CanPay(screen.reason)) {
        watchTried_ = true;
        input_.Click(*screen.watch);
    } else if (screen.noThanks) {
        input_.Click(*screen.noThanks);
    }
    return true;
}

void Autoplayer::Steer(PlayerController* pc) {
    if (!pc->playerPhysics) return;
    SteerView view;
    view.gameTime = engine::Time::timeAsDouble;
    ReadField(*pc, enemies_.get(), view);
    const Vector2 dir = SteerDirection(view);
    input_.SetStick(dir.x, dir.y);
}
