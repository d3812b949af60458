#include "game/autoplay/autoplayer.h"

#include <cmath>
#include <cstdio>

#include "engine/app/application.h"
#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/choice/popup_chest_skill.h"
#include "game/choice/popup_choose_skill.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "game/services/reward_gate.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/resources_data_controller.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "game/skills/player_skills.h"

using engine::Vector2;

std::string AutoplayRunResult::ToJson() const {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "{\"chapter\":%d,\"result\":\"%s\",\"kills\":%d,\"gold\":%lld,\"level\":%d,\"game_seconds\":%.2f,"
                  "\"balance\":%lld,\"upgrades\":%d,\"hero\":%d}",
                  chapter, win ? "win" : "lose", kills, gold, level, gameSeconds, balance, upgrades, hero);
    return buf;
}

bool Autoplayer::Wait(double seconds) {
    double now = engine::Time::realtimeSinceStartupAsDouble;
    if (lastAction_ < 0) lastAction_ = now;
    if (now - lastAction_ < seconds) return false;
    lastAction_ = now;
    return true;
}

namespace {

// The run's skill choices, the plain way: the first card shown, and no thanks to every
// video offer once its control shows. Returns true while one is on screen.
bool TapSkillChoice(engine::InputDriver& input, PlayerController& pc, bool mayAct) {
    PlayerSkills* skills = pc.playerSkills.get();
    if (!skills) return false;
    auto shown = [](const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); };
    if (auto* choose = dynamic_cast<PopupChooseSkill*>(skills->popupChooseSkill.get()); choose && choose->isOpen()) {
        if (!mayAct) return true;
        if (choose->offerOpen()) {
            if (shown(choose->btnNoThanks)) input.Click(*choose->btnNoThanks);
            return true;
        }
        for (const auto& card : choose->skillSlots)
            if (card && shown(card->button)) {
                input.Click(*card->button);
                return true;
            }
        if (choose->slotAddGold && shown(choose->slotAddGold->button)) input.Click(*choose->slotAddGold->button);
        return true;
    }
    if (auto* chest = dynamic_cast<PopupChestSkill*>(skills->popupChestSkill.get()); chest && chest->isOpen()) {
        if (mayAct && shown(chest->btnNoThanks)) input.Click(*chest->btnNoThanks);
        return true;
    }
    return false;
}

}  // namespace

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

    if (TapSkillChoice(input_, *pc, false)) {
        input_.SetStick(0, 0);
        if (Wait(0.4)) TapSkillChoice(input_, *pc, true);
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
    Steer(pc);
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
    if (!pc_) pc_ = engine::FindObjectOfType<PlayerController>();
    if (!ui_) ui_ = engine::FindObjectOfType<UIGameplayController>(true);
    if (!enemies_) enemies_ = engine::FindObjectOfType<EnemyManager>();
}

void Autoplayer::Steer(PlayerController* pc) {
    EnemyManager* em = enemies_.get();
    if (!pc->playerPhysics) return;
    Vector2 hero = pc->playerPhysics->pos2D();
    Vector2 flee(0.0f);
    if (em) {
        for (const auto& e : em->aliveEnemy) {
            if (!e || !e->physUnit || !e->isActiveAndEnabled()) continue;
            Vector2 d = hero - e->physUnit->pos2D();
            float dd = d.x * d.x + d.y * d.y;
            if (dd > 18.0f * 18.0f || dd < 1e-6f) continue;
            flee += d / dd;
        }
    }
    // With nothing close, circle slowly: crowds then trail behind instead of closing in.
    float t = static_cast<float>(engine::Time::timeAsDouble);
    Vector2 wander(std::cos(t * 0.12f), std::sin(t * 0.12f));
    Vector2 dir = flee * 12.0f + wander * 0.35f;
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len > 1e-5f) dir /= len;
    input_.SetStick(dir.x, dir.y);
}
