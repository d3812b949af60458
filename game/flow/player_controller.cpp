/*
 * Carries the player through a run: stats, experience, gold, damage, freezing and the end.
 * StartGame resets the run state and StartGameTask brings the hero in after the menu transition.
 * Damage goes through TakeDamage, which leads to the revive popup or to IEendGameEvent; a win
 * reaches the same routine through WinGame. That routine banks the gold and shows the result
 * popup, whose callback RestartGame reloads the scene after a win or returns to the menu after a
 * defeat. GameDataController::signalWinGame carries the win across the reload, and popups_ holds
 * back unfreezing while a popup is open.
 */
#include "game/flow/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/choice/level_up_data.h"
#include "game/core/enemy_field.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/loading_manager.h"
#include "game/flow/popup_revive.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/resources_data_controller.h"
#include "game/pickups/player_item_collect.h"
#include "game/player/global_stat_data.h"
#include "game/player/hero_stat_data.h"
#include "game/player/player_check_hit.h"
#include "game/player/player_effects.h"
#include "game/player/player_heal_particles.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "game/presentation/background_loop_controller.h"
#include "game/presentation/camera_move_anim.h"
#include "game/presentation/haptic_manager.h"
#include "game/presentation/reward_ui_manager.h"
#include "game/presentation/ui_hp_progress.h"
#include "game/services/game_analytics.h"
#include "game/services/reward_gate.h"
#include "game/services/sdk_logs_prefs.h"
#include "game/skills/player_skills.h"

using engine::Vector3;

namespace {
// The gameplay scene's own wave manager; never one made on demand somewhere else.
EnemyField* SceneEnemies() { return engine::FindObjectOfType<EnemyField>(true); }
}  // namespace

// ---- stats -------------------------------------------------------------------

float PlayerController::GetMaxHP() const { return playerStats.maxHP * playerStats.hpMulti * gameplayStats.hpMulti; }
void PlayerController::ApplyMoveSpeed() {
    if (playerMovement) playerMovement->SetSpeed(GetSpeed());
}

float PlayerController::GetSpeed() const { return playerStats.speed * playerStats.speedMulti * gameplayStats.speedMulti; }
float PlayerController::GetCollectRange() const {
    return playerStats.collectRange * playerStats.collectRangeMulti * gameplayStats.collectRangeMulti;
}
int PlayerController::GetProjectileCount() const { return playerStats.projectileCount + gameplayStats.projectileCount; }
float PlayerController::GetCooldownRate() const {
    return std::max(0.2f, (1.0f - playerStats.coolDown) * (1.0f - gameplayStats.coolDown));
}
float PlayerController::GetDamageMulti() const { return playerStats.damageMulti * gameplayStats.damageMulti; }
float PlayerController::GetAoeRadiusMulti() const { return playerStats.aoeRangeMulti * gameplayStats.aoeRangeMulti; }
float PlayerController::GetExpMulti() const { return playerStats.expMulti * gameplayStats.expMulti; }
float PlayerController::GetGoldMulti() const { return playerStats.goldMulti * gameplayStats.goldMulti; }
float PlayerController::GetRegen() const { return playerStats.regen + gameplayStats.regen; }
float PlayerController::GetDamageReduction() const {
    return std::max(0.2f, (1.0f - playerStats.armorMulti) * (1.0f - gameplayStats.armorMulti));
}

// Not normalised: the length is the marker's distance from the position RefreshCachedPositions
// last stored. Without a marker the result is the zero vector.
Vector3 PlayerController::fronrdir() const { return dirMarker ? dirMarker->position() - _cachePos3D : Vector3(0.0f); }

void PlayerController::InitPlayerStatData() {
    CharacterStat buff;
    CharacterStat base;
    if (heroData) {
        buff = heroData->GetAbilityBuff();
        base = heroData->baseStat;
    } else {
        engine::Debug::LogError("PlayerController: no hero data; the hero runs on default stats");
    }
    CharacterStat menu, shop;
    if (GameDataController* gd = GameDataController::Instance()) {
        if (gd->menuStatData) menu = gd->menuStatData->GetCharacterStatSet();
        if (gd->shopStatData) shop = gd->shopStatData->GetCharacterStatSet();
    }
    // Permanent sources are merged here once per run, with a default CharacterStat standing in for
    // a missing one. Bonuses gained during the run stay apart in gameplayStats, and the getters
    // combine both at each call.
    playerStats = base.GetAddedCharacterStat(buff.GetAddedCharacterStat(menu).GetAddedCharacterStat(shop));
    int chapter = PlayerProfile::_CurrentChapter;
    // Compounds by 10% per chapter: chapter 1 gives a factor of 1, chapter 3 gives 1.1 * 1.1 =
    // 1.21.
    playerStats.goldMulti *= std::pow(1.1f, static_cast<float>(chapter - 1));
}

// ---- run start ---------------------------------------------------------------

void PlayerController::StartGame() {
    endRoutineStarted_ = false;
    runOn_ = true;
    popups_.Clear();
    runChapter_ = PlayerProfile::_CurrentChapter;
    runStart_ = engine::Time::timeAsDouble;
    // A negative value means the run is still going, and runGameSeconds then measures up to the
    // present moment.
    runEnd_ = -1;
    if (EnemyField* em = SceneEnemies()) em->StartSpawn();
    InitPlayerStatData();
    // Must come before GetMaxHP below, which multiplies both stat sets. An hpMulti of 1.5 left
    // from the previous run would otherwise inflate the starting HP by half.
    gameplayStats = CharacterStat{};
    _currentHP = GetMaxHP();
    CurentLevel = 1;
    // The level has to be set first, since the experience needed is derived from it.
    SetCurrentExp(0.0f);
    collectedGold = 0;
    rewardedWatch = 0;
    creatureKilled = 0;
    canRevivePlayer = true;
    StartCoroutine(StartGameTask());
}

engine::Routine PlayerController::StartGameTask() {
    // The block is counted, so this call has to stay paired with the release near the end of the
    // routine; an early exit between them would leave input blocked.
    if (LoadingManager* lm = LoadingManager::Instance()) lm->ShowBlockPanel(true);
    if (cameraAnim) cameraAnim->CamZoomOutAnim();
    SetHpBarShown(false);
    if (uIGameplay) co_await uIGameplay->StartGamme(CameraDuration() + 0.1f);

    SetHeroModelShown(true);
    SetAlive(true);
    if (playerMovement) playerMovement->SetSpeed(GetSpeed());
    if (playerItemCollect) playerItemCollect->StartCollectItem();
    if (playerCheckHit) playerCheckHit->StartTrackingHP();
    if (playerSkills) {
        // Set before StartSkill so that the flag is already current when the skills start.
        playerSkills->firstSession = SDKLogsPrefs::firstSession.Get();
        playerSkills->StartSkill();
    }
    SetHpBarShown(true);
    if (playerHpProgress) playerHpProgress->SetAmount(1.0f);
    if (LoadingManager* lm = LoadingManager::Instance()) lm->ShowBlockPanel(false);
    GameAnalytics::LogGamePlayData(PlayerProfile::_CurrentChapter, GAMEPLAY_STATE::START_LEVEL);
}

float PlayerController::CameraDuration() const { return cameraAnim ? cameraAnim->duration : 0.0f; }

// ---- experience and gold -----------------------------------------------------

void PlayerController::AddExp(float amount) {
    if (!isPlayerAlive()) return;
    SetCurrentExp(_exp + GetExpMulti() * amount);
}

// Sets the progress within the current level and raises the level at most once per call. With the
// fallback base of 6, level 2 needs 12: a value of 12 is not enough, while 13 leads to level 3
// with experience back at 0, the surplus not being carried over. The bar is updated before the
// raise, so it shows the old level's figures until the next gain.
void PlayerController::SetCurrentExp(float value) {
    _exp = value;
    float base = levelUpData ? levelUpData->baseLevel : 6.0f;
    float need = base * static_cast<float>(CurentLevel);
    if (uIGameplay) uIGameplay->UpdateLevelProgress(CurentLevel, value, need);
    if (value > need) {
        CurentLevel += 1;
        _exp = 0;
        if (levelUpEff) {
            if (auto* fx = levelUpEff->GetPooledInstance<ParticlesPool>(_cachePos3D)) {
                if (playerPhysics && playerPhysics->mainObj) fx->transform()->SetParent(playerPhysics->mainObj.get());
            }
        }
        if (playerSkills) playerSkills->OnLevelUpChooseSkill();
    }
}

// Fractions are kept during the run; EndGamePrepare rounds the total once, so small pickups do not
// each lose their fraction.
void PlayerController::AddCollectedGold(float amount) { collectedGold += GetGoldMulti() * amount; }

void PlayerController::OpenChestSkill() {
    if (playerSkills) playerSkills->OpenChestSkill();
}
void PlayerController::AddCreaturesKilled(int amount) { creatureKilled += amount; }

// ---- damage ------------------------------------------------------------------

bool PlayerController::isPlayerAlive() const { return playerPhysics && playerPhysics->isAlive(); }

float PlayerController::lifeShown() const { return playerHpProgress ? playerHpProgress->getAmount() : 1.0f; }

// Also heals: a negative dmg raises HP, capped at GetMaxHP. Heals should pass pureDam as true,
// because the armour factor would shrink them too. Death means HP strictly below 0, so a hero at
// exactly 0 is still alive. Once HP is below 0 further calls return at once, which keeps the death
// branch from running again until RevivePlayer or StartGame sets HP anew.
void PlayerController::TakeDamage(float dmg, bool pureDam) {
    if (_currentHP < 0) return;
    float factor = pureDam ? 1.0f : GetDamageReduction();
    _currentHP -= factor * dmg;
    if (_currentHP > GetMaxHP()) _currentHP = GetMaxHP();
    if (_currentHP < 0) {
        PlayDeadEFF();
        SetHeroModelShown(false);
        SetAlive(false);
        SetHpBarShown(false);
        // Offered whenever the player can pay: a held ticket serves as well as a ready video.
        if (canRevivePlayer && RewardGate::CanPay(RewardedPositionType::Revive)) {
            // One offer per run: the next death goes straight to the end routine. StartGame grants
            // the offer again.
            canRevivePlayer = false;
            if (popupRevive) {
                // Waits its turn behind a choice that fell due in the same frame.
                popups_.Open([this] {
                    popupRevive->ShowPopup([this] {
                        // Released before the defeat starts, because IEendGameEvent waits for as
                        // long as popups_ is busy.
                        popups_.Clear();
                        LoseGame();
                    });
                    return true;
                });
                return;
            }
        }
        StartCoroutine(IEendGameEvent());
        return;
    }
    if (playerHpProgress) playerHpProgress->SetAmount(GetMaxHP() > 0 ? _currentHP / GetMaxHP() : 0.0f);
}

void PlayerController::Regenation() {
    // With a regen of 0.3 and 100 maximum HP, one call heals 0.3 * 100 / 15 = 2 HP. It goes
    // through TakeDamage as negative pure damage to get the cap and the bar update.
    float amount = GetRegen() * GetMaxHP() / 15.0f;
    if (amount > 0) {
        PlayHealFX();
        TakeDamage(-amount, true);
    }
}

void PlayerController::GiveUp() {
    // Cleared first, so that TakeDamage skips the revive offer. The damage is one more than the
    // maximum and ignores armour, so even full health falls below 0: 100 becomes -1.
    canRevivePlayer = false;
    TakeDamage(GetMaxHP() + 1.0f, true);
}

void PlayerController::RevivePlayer() {
    // The defeat is already being paid out: too late to come back.
    if (endRoutineStarted_) return;
    // Has to precede CanUnPauseGame, which does nothing while popups_ is busy.
    popups_.Closed();
    CanUnPauseGame(true);
    if (playerEffects) playerEffects->Cleanse();
    SetHeroModelShown(true);
    SetAlive(true);
    if (playerPhysics) playerPhysics->KillAllCloseEnemy();
    SetHpBarShown(true);
    // Assigned directly, since TakeDamage ignores a hero whose HP is below 0. The call after it
    // heals 1 HP and thereby refreshes the bar: with a maximum of 100, HP goes to 50, then 51.
    _currentHP = 0.5f * GetMaxHP();
    TakeDamage(-1.0f, true);
}

void PlayerController::WinGame() {
    // A win arriving after a defeat has begun must not set the signal, or RestartGame would take
    // the reload path for a chapter that was not advanced.
    if (endRoutineStarted_) {
        engine::Debug::LogWarning("PlayerController.WinGame: the run is already ending");
        return;
    }
    // Set before the routine starts, because IEendGameEvent reads it to tell a win from a defeat.
    if (GameDataController* gd = GameDataController::Instance()) gd->signalWinGame = true;
    StartCoroutine(IEendGameEvent());
}

void PlayerController::LoseGame() { StartCoroutine(IEendGameEvent()); }

// ---- freeze ------------------------------------------------------------------

void PlayerController::PauseGame() {
    // Resuming takes two steps: CanUnPauseGame gives permission and UnPauseGame then restores the
    // time scale. Pausing again withdraws a permission already given.
    engine::Time::timeScale = 0;
    engine::Debug::Log("Set Timescale = 0");
    IsPause = true;
    CanUnPause = false;
}

void PlayerController::CanUnPauseGame(bool show) {
    if (!IsPause) return;
    // Another popup took the screen: the game stays frozen until it closes too.
    if (popups_.busy()) return;
    engine::Debug::Log("Can UnPause Game");
    CanUnPause = true;
    if (TapToContinue) TapToContinue->SetActive(show);
}

void PlayerController::UnPauseGame() {
    if (!IsPause || !CanUnPause) return;
    engine::Time::timeScale = 1;
    engine::Debug::Log("Set Timescale = 1");
    IsPause = false;
    CanUnPause = false;
    if (TapToContinue) TapToContinue->SetActive(false);
}

// ---- end of a run --------------------------------------------------------------

double PlayerController::runGameSeconds() const {
    return (runEnd_ >= 0 ? runEnd_ : engine::Time::timeAsDouble) - runStart_;
}

void PlayerController::EndGamePrepare() {
    // Recorded ahead of the end routine's waits, so the delay before the result popup does not
    // lengthen the reported time.
    runEnd_ = engine::Time::timeAsDouble;
    if (EnemyField* em = SceneEnemies()) em->ResetSpawn();
    if (playerItemCollect) playerItemCollect->StopCollectItem();
    if (playerCheckHit) playerCheckHit->StopTrackingHP();
    // For example, 12.5 becomes 12 and 13.5 becomes 14. The rounded value is stored back, so the
    // result popup shows the same amount that is banked below.
    collectedGold = std::nearbyint(collectedGold);  // halves to the even neighbour
    ResourcesDataController::AddResources(ResourcesType::GOLD, collectedGold);
}

engine::Routine PlayerController::IEendGameEvent() {
    // A death, a refused revive and a win can each start this routine. The flag is set before the
    // first wait, so a second start in the same run ends here and the gold is paid once.
    if (endRoutineStarted_) co_return;
    endRoutineStarted_ = true;
    runOn_ = false;
    EndGamePrepare();
    GameDataController* gd = GameDataController::Instance();
    // Read once, so the branch below and the choice of popup after the waits agree.
    const bool won = gd && gd->signalWinGame;
    if (won) {
        SetAlive(false);
        if (playerPhysics) playerPhysics->KillAllCloseEnemy();
        // Logged before the chapter advances, so the win is recorded under the chapter that was
        // played.
        GameAnalytics::LogGamePlayData(PlayerProfile::_CurrentChapter, GAMEPLAY_STATE::WIN);
        int chapter = PlayerProfile::_CurrentChapter;
        // Stored before the unlock, which depends on the new chapter: entry k of skillByChappter
        // opens at chapter k + 2, so winning chapter 1 stores 2 and entry 0 falls due.
        PlayerProfile::_CurrentChapter = chapter + 1;
        gd->AddNewSkillUnlock();
    } else {
        PauseGame();
    }
    // Real time is needed because a defeat has just set the time scale to 0, and a wait in game
    // time would not end.
    co_await engine::WaitForSecondsRealtime{1.2f};
    // Popups still waiting have nothing left to give; one still open is finished first.
    popups_.DropWaiting();
    if (popups_.busy()) co_await engine::WaitUntil{[this] { return !popups_.busy(); }};
    engine::Debug::Log("End Game");
    lastLevelData_ = GameLevelData{};
    // After a win this is already the advanced chapter: winning chapter 3 puts 4 here.
    lastLevelData_.chappter = PlayerProfile::_CurrentChapter;
    lastLevelData_.creatureKilled = creatureKilled;
    lastLevelData_.goldGain = collectedGold;
    lastLevelData_.timePass = static_cast<float>(runGameSeconds());
    lastLevelData_.rewardedWatch = rewardedWatch;
    if (uIGameplay) {
        if (won)
            uIGameplay->ShowPopupWin(lastLevelData_, [this] { RestartGame(); });
        else
            uIGameplay->ShowPopupLose(lastLevelData_, [this] { RestartGame(); });
    }
}

void PlayerController::RestartGame() {
    // The order matters after a defeat: clearing popups_ lets CanUnPauseGame pass its busy check,
    // and that sets the permission UnPauseGame requires. If the game is not paused, both calls do
    // nothing.
    popups_.Clear();
    CanUnPauseGame(false);
    UnPauseGame();
    onPlayerDeath.Invoke();
    if (playerSkills) playerSkills->ResetSkill();
    SetHeroModelShown(true);
    if (playerPhysics) {
        playerPhysics->SetPos2D(engine::Vector2(0.0f));
        if (playerPhysics->mainObj) playerPhysics->mainObj->SetRotation(engine::math::Euler(Vector3(0.0f, 180.0f, 0.0f)));
    }
    // The hero was just moved by hand, and the cached positions would otherwise stay stale until
    // the next LateUpdate.
    RefreshCachedPositions();
    GameDataController* gd = GameDataController::Instance();
    // The signal is left set on purpose here, since OnGameplaySceneLoaded in the reloaded scene
    // needs it to play the winning animation.
    if (gd && gd->signalWinGame)
        StartCoroutine(ReLoadingGameTask());
    else
        StartCoroutine(ReStartGameTask());
}

engine::Routine PlayerController::ReLoadingGameTask() {
    co_await engine::WaitForEndOfFrame{};
    // Source and target are the same scene, so it is unloaded and loaded afresh; Start then runs
    // again and picks the background for the new chapter.
    if (LoadingManager* lm = LoadingManager::Instance())
        lm->LoadScenes(LoadingManager::GAMEPLAY_SCENE, LoadingManager::GAMEPLAY_SCENE);
}

engine::Routine PlayerController::ReStartGameTask() {
    if (LoadingManager* lm = LoadingManager::Instance()) lm->ShowBlockPanel(true);
    if (cameraAnim) cameraAnim->CamZoomInAnim();
    if (uIGameplay) {
        co_await uIGameplay->ShowMainMenu(CameraDuration() + 0.1f);
        uIGameplay->UpdateLevelProgress(1, 0.0f, 1.0f);
        uIGameplay->UpdateChaptterText();
    }
    if (LoadingManager* lm = LoadingManager::Instance()) lm->ShowBlockPanel(false);
}

// ---- scene start -----------------------------------------------------------------

void PlayerController::Start() {
    RefreshCachedPositions();
    StartCoroutine(OnGameplaySceneLoaded());
}

engine::Routine PlayerController::OnGameplaySceneLoaded() {
    if (uIGameplay) uIGameplay->UpdateChaptterText();
    int chapter = PlayerProfile::_CurrentChapter;
    // Gives an index from 0 to 4, also for a negative chapter, where % alone would be negative: 7
    // gives 2, and -1 gives 4.
    if (backgroundLoop) backgroundLoop->ChangeBackgorundMaterial(((chapter % 5) + 5) % 5);
    GameDataController* gd = GameDataController::Instance();
    if (!gd) co_return;
    engine::Debug::Log(std::string("OnGameplaySceneLoaded signalFirsttime ") + (gd->signalFirsttime ? "True" : "False"));
    if (gd->signalFirsttime) {
        // The controller outlives this scene, so a signal left set would act again at the next
        // load.
        gd->signalFirsttime = false;
        if (uIGameplay) uIGameplay->HideFirstimeUnusedObject();
    }
    engine::Debug::Log(std::string("OnGameplaySceneLoaded signalNewDay ") + (gd->signalNewDay ? "True" : "False"));
    gd->signalNewDay = false;
    // The stored debt, not the signal: a launch stopped before this scene still owes them.
    if (SDKLogsPrefs::daily_tickets_owed) {
        SDKLogsPrefs::daily_tickets_owed = false;  // in the same frame's commit as the tickets
        ResourcesDataController::AddResources(ResourcesType::VIDEO_TICKET, 20);
        RewardUIManager::Show("每天收到的票", 0, 20);
        if (uIGameplay && uIGameplay->CheckNotiDailyGift()) uIGameplay->BtnShowPopupDailyGift();
    }
    if (gd->signalWinGame) {
        // Left set, it would make IEendGameEvent treat the next defeat as a win.
        gd->signalWinGame = false;
        SetHpBarShown(false);
        if (uIGameplay) uIGameplay->HideMainMenu();
        if (cameraAnim) co_await cameraAnim->PlayWinningAnim(0.33f);
        if (uIGameplay) co_await uIGameplay->ShowMainMenu(CameraDuration());
    }
}

// ---- effects and bookkeeping -----------------------------------------------------

void PlayerController::PlayHitEff() {
    if (hitEff) hitEff->GetPooledInstance<ParticlesPool>(_cachePos3D);
    HapticManager::Vibrate();
}

void PlayerController::PlayStunEFF(float duration) {
    if (!stunEff) return;
    if (auto* fx = stunEff->GetPooledInstance<ParticlesPool>(_cachePos3D)) {
        // Shown already, so its own timer started: restart it for this stun's length.
        fx->hideDuration = duration;
        fx->gameObject()->SetActive(false);
        fx->gameObject()->SetActive(true);
    }
}

void PlayerController::PlayHealFX() {
    if (!healEff) return;
    if (auto* fx = healEff->GetPooledInstance<PlayerHealPArticles>(_cachePos3D)) {
        if (playerPhysics) fx->host = playerPhysics->mainObj;
    }
}

void PlayerController::PlayDeadEFF() {
    if (deadEff) deadEff->GetPooledInstance<ParticlesPool>(_cachePos3D);
}

void PlayerController::SetHeroModelShown(bool shown) {
    if (playerPhysics && playerPhysics->mainObj) playerPhysics->mainObj->gameObject()->SetActive(shown);
}

void PlayerController::SetHpBarShown(bool shown) {
    if (playerHpProgress) playerHpProgress->gameObject()->SetActive(shown);
}

void PlayerController::SetAlive(bool alive) {
    if (playerPhysics) playerPhysics->SetIsAlive(alive);
}

void PlayerController::RefreshCachedPositions() {
    if (!playerPhysics) return;
    _cachePos3D = playerPhysics->pos3D();
    _cachePos2D = playerPhysics->pos2D();
}

// Other code sees the position as of the last refresh, so anything that moves the hero and needs
// the new place in the same frame must refresh it itself, as RestartGame does.
void PlayerController::LateUpdate() { RefreshCachedPositions(); }
