#pragma once
// A run with an empty timeline and the hero standing at the origin: tests drop their own
// pick-ups around it and step the game one physics step per frame. RunSpy stands between
// an item and the run, to hold the hero dead or the run over and to count chests opened.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object_api.h"
#include "game/content/item_templates.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/pickups/base_collectible_item.h"
#include "game/pickups/player_item_collect.h"
#include "game/skills/player_skills.h"
#include "tests/game/enemies/enemy_test_support.h"

// Forwards to the real run, except for the hero's life, the run's state and the chest.
class RunSpy final : public HeroStats {
public:
    PlayerController* real = nullptr;
    bool alive = true;
    bool runOn = true;
    int chestsOpened = 0;

    engine::Vector3 pos3D() const override { return real->pos3D(); }
    engine::Vector2 pos2D() const override { return real->pos2D(); }
    bool isPlayerAlive() const override { return alive; }
    bool isInvincible() const override { return real->isInvincible(); }
    float lifeShown() const override { return real->lifeShown(); }
    void TakeDamage(float dmg, bool pureDam) override { real->TakeDamage(dmg, pureDam); }
    void Regenation() override { real->Regenation(); }
    void PlayHitEff() override {}
    void PlayStunEFF(float) override {}
    void AddCreaturesKilled(int amount) override { real->AddCreaturesKilled(amount); }
    void AddCollectedGold(float amount) override { real->AddCollectedGold(amount); }
    void AddExp(float amount) override { real->AddExp(amount); }
    void AddRewardedWatch() override { real->AddRewardedWatch(); }
    void OpenChestSkill() override { ++chestsOpened; }
    void WinGame() override {}
    bool isRunOn() const override { return runOn; }
    PopupQueue& popupQueue() override { return real->popupQueue(); }
    bool isFrozen() const override { return real->isFrozen(); }
    void PauseGame() override {}
    void CanUnPauseGame(bool) override {}
    void UnPauseGame() override {}
    float GetMaxHP() const override { return real->GetMaxHP(); }
    float GetSpeed() const override { return real->GetSpeed(); }
    int GetProjectileCount() const override { return real->GetProjectileCount(); }
    float GetCooldownRate() const override { return real->GetCooldownRate(); }
    float GetDamageMulti() const override { return real->GetDamageMulti(); }
    float GetAoeRadiusMulti() const override { return real->GetAoeRadiusMulti(); }
    float GetCollectRange() const override { return real->GetCollectRange(); }
    float GetGoldMulti() const override { return real->GetGoldMulti(); }
    CharacterStat& InRunStats() override { return real->InRunStats(); }
    void ApplyMoveSpeed() override {}
    void SetInvincible(bool) override {}
};

// An empty field, a hero with 1,000 HP and no skill, as the enemy tests have.
class PickupRun : public EnemyRun {
protected:
    void SetUp() override {
        EnemyRun::SetUp();
        Frames(1);
    }

    const ItemTemplates& items() { return session.content().items; }
    PlayerItemCollect* collect() { return engine::FindObjectOfType<PlayerItemCollect>(); }
    engine::Vector3 Hero() { return pc()->pos3D(); }

    ItemExp* DropGem(engine::Vector3 offset, int amount = 1) {
        ItemExp* gem = items().gem->GetPooledInstance<ItemExp>(Hero() + offset);
        if (gem) gem->SetAmountExp(amount);
        return gem;
    }
    ItemChest* DropChest(engine::Vector3 offset) {
        ItemChest* chest = items().chest->GetPooledInstance<ItemChest>();
        if (chest) chest->InitData(Hero() + offset, Hero() + offset);
        return chest;
    }
    RunSpy* Spy() {
        auto* spy = engine::CreateGameObject("RunSpy")->AddComponent<RunSpy>();
        spy->real = pc();
        return spy;
    }
    // Frames run until the condition held; max + 1 when it never did.
    template <class Done>
    int FramesUntil(Done&& done, int max) {
        for (int i = 1; i <= max; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return max + 1;
    }

};
