#pragma once
// The heart of a run, on the hero: starts it from the menu, composes the hero's stats,
// keeps hit points, experience, level, gold and kills, applies damage and healing,
// freezes and unfreezes the game, offers one revive, ends the run and pays the gold.
// Units, enemies, skills and the presentation reach it as a HeroRun.
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_event.h"
#include "game/core/hero_run.h"
#include "game/core/pool_timers.h"
#include "game/core/singleton.h"
#include "game/persistence/game_level_data.h"
#include "game/player/character_stat.h"
#include "game/player/hero_stats.h"

class BackgroundLoopController;
class CameraMoveAnim;
class HeroStatData;
class LevelUpData;
class PlayerCheckHit;
class PlayerEffects;
class PlayerHealPArticles;
class PlayerItemCollect;
class PlayerMovement;
class PlayerPhysics;
class PlayerSkills;
class PopupRevive;
class UIGameplayController;
class UIHPprogress;

class PlayerController : public Singleton<PlayerController, HeroStats> {
public:
    // Authored references.
    engine::Ref<BackgroundLoopController> backgroundLoop;
    HeroStatData* heroData = nullptr;  // an asset; replaced at scene creation by the selected hero
    engine::Ref<PlayerPhysics> playerPhysics;
    engine::Ref<PlayerEffects> playerEffects;
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<PlayerCheckHit> playerCheckHit;
    engine::Ref<PlayerSkills> playerSkills;
    engine::Ref<PlayerItemCollect> playerItemCollect;
    engine::Ref<engine::Transform> dirMarker;
    engine::Ref<CameraMoveAnim> cameraAnim;
    engine::Ref<UIGameplayController> uIGameplay;
    engine::Ref<UIHPprogress> playerHpProgress;
    engine::Ref<PopupRevive> popupRevive;
    LevelUpData* levelUpData = nullptr;
    engine::Ref<ParticlesPool> levelUpEff;
    engine::Ref<ParticlesPool> deadEff;
    engine::Ref<ParticlesPool> hitEff;
    engine::Ref<ParticlesPool> stunEff;
    engine::Ref<PlayerHealPArticles> healEff;
    engine::Ref<engine::GameObject> TapToContinue;

    // Run state.
    CharacterStat playerStats;
    CharacterStat gameplayStats;
    float _currentHP = 0;
    int CurentLevel = 1;
    float _exp = 0;
    float collectedGold = 0;
    int creatureKilled = 0;
    int rewardedWatch = 0;
    bool canRevivePlayer = true;
    bool invicible = false;
    bool IsPause = false;
    bool CanUnPause = false;
    engine::Vector3 _cachePos3D{0.0f};
    engine::Vector2 _cachePos2D{0.0f};
    // onPlayerDeath comes with HeroRun.

    engine::Vector3 pos3D() const override { return _cachePos3D; }
    engine::Vector2 pos2D() const override { return _cachePos2D; }
    engine::Vector3 fronrdir() const;
    float CurrentExp() const { return _exp; }
    void SetCurrentExp(float value);

    // Stats of this run, read at the moment of use.
    float GetMaxHP() const override;
    float GetSpeed() const override;
    float GetCollectRange() const override;
    int GetProjectileCount() const override;
    float GetCooldownRate() const override;
    float GetDamageMulti() const override;
    float GetAoeRadiusMulti() const override;
    float GetExpMulti() const;
    float GetGoldMulti() const override;
    float GetRegen() const;
    float GetDamageReduction() const;

    void StartGame();
    void InitPlayerStatData();
    void AddExp(float amount) override;
    void AddRewardedWatch() override { rewardedWatch += 1; }
    void OpenChestSkill() override;
    bool isRunOn() const override { return runOn_; }
    PopupQueue& popupQueue() override { return popups_; }
    void AddCollectedGold(float amount) override;
    void AddCreaturesKilled(int amount) override;
    // A negative dmg heals; pure calls skip the armour reduction.
    void TakeDamage(float dmg, bool pureDam) override;
    void Regenation() override;
    void GiveUp();
    void RevivePlayer();
    void WinGame() override;
    void LoseGame();
    void PauseGame() override;
    void CanUnPauseGame(bool showTextUnPause) override;
    void UnPauseGame() override;
    void RestartGame();
    void PlayHitEff() override;
    void PlayStunEFF(float duration) override;
    void PlayHealFX();
    void PlayDeadEFF();

    bool isPlayerAlive() const override;
    bool isInvincible() const override { return invicible; }
    CharacterStat& InRunStats() override { return gameplayStats; }
    void ApplyMoveSpeed() override;
    void SetInvincible(bool value) override { invicible = value; }
    bool isFrozen() const override { return IsPause; }
    float lifeShown() const override;
    // The summary handed to the result popup of the run that just ended.
    const GameLevelData& lastLevelData() const { return lastLevelData_; }
    // The chapter the current (or last) run was played in, and its length in game seconds.
    int runChapter() const { return runChapter_; }
    double runGameSeconds() const;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine OnGameplaySceneLoaded();
    engine::Routine StartGameTask();
    engine::Routine IEendGameEvent();
    engine::Routine ReLoadingGameTask();
    engine::Routine ReStartGameTask();
    void EndGamePrepare();
    void RefreshCachedPositions();
    float CameraDuration() const;
    void SetHeroModelShown(bool shown);
    void SetHpBarShown(bool shown);
    void SetAlive(bool alive);
    bool endRoutineStarted_ = false;
    bool runOn_ = false;
    PopupQueue popups_;
    GameLevelData lastLevelData_;
    int runChapter_ = 0;
    double runStart_ = 0;
    double runEnd_ = -1;
};
