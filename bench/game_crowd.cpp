/*
 * Boots the real game into a run, fills it with a chosen number of enemies, and copies the
 * resulting bodies into a plain Box2D world. GameCrowd::Start has to succeed first, since the
 * other GameCrowd methods look up objects of the running game. hero() and enemies() then hand out
 * pointers to the game's own live components, from which BareCrowd makes its copies. After that
 * BareCrowd steps on its own, steering each enemy with Chase.
 */
#include "bench/game_crowd.h"

#include <chrono>

#include <box2d/box2d.h>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/input/input_driver.h"
#include "game/choice/popup_choose_skill.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/player/player_physics.h"
#include "game/services/sdk_logs_prefs.h"
#include "game/skills/player_skills.h"

namespace crowd {

namespace {

// Boots the game, presses play and waits until the hero is out on the field, as a player seen earlier today: a first launch would open the daily gift over the menu.
bool StartRun(GameSession& s) {
    SDKLogsPrefs::MarkLaunchedEarlierToday();
    if (!s.Start()) return false;
    engine::InputDriver input;
    auto* ui = static_cast<UIGameplayController*>(nullptr);
    // The predicate also stores what it finds, so ui is set once the wait succeeds. The null check
    // must come first, as the controller may not exist yet.
    if (!s.RunUntil([&] { return (ui = engine::FindObjectOfType<UIGameplayController>()) && ui->btnPlay; }, 2000))
        return false;
    s.RunUntil([&] { return ui->uiMenu->activeInHierarchy() && !LoadingManager::ScreenCovered(); }, 2000);
    input.Click(*ui->btnPlay);
    PlayerController* pc = nullptr;
    if (!s.RunUntil([&] { return (pc = engine::FindObjectOfType<PlayerController>()) && pc->isPlayerAlive(); }, 2000))
        return false;
    // The run opens with its first choice, which freezes the game until a card is taken.
    auto* choose = pc->playerSkills ? dynamic_cast<PopupChooseSkill*>(pc->playerSkills->popupChooseSkill.get()) : nullptr;
    // One active card with a button is enough to close the choice, so the loop stops at the first.
    if (choose && choose->isOpen()) {
        for (const auto& card : choose->skillSlots) {
            if (card && card->gameObject()->activeInHierarchy() && card->button) {
                input.Click(*card->button);
                break;
            }
        }
        s.RunUntil([&] { return !choose->isOpen(); }, 50);
        // If the offer is still open after the wait, it is closed directly, so that it can't hold
        // up the run.
        if (choose->offerOpen()) choose->ClosePopupRewardChoosedSkill();
    }
    pc->UnPauseGame();
    return !pc->IsPause;
}

// Spawns `count` level-1 enemies of the first wave at once, on the usual ring, and holds the timeline.
void FillCrowd(int count) {
    EnemyManager* em = engine::FindObjectOfType<EnemyManager>();
    em->ResetSpawn();
    // The cap is set to the requested count before any enemy is made.
    em->maxEnemyAlive = count;
    const EnemyWaveData& d = *em->enemyWaveDataSO;
    EnemyUnit* tmpl = d.enemyWaves.front().enemyTemplate.get();
    for (int i = 0; i < count; ++i) {
        EnemyUnit* e = em->InitEnemy(tmpl);
        e->InitStat(0, 1e6f, d.dmgLevel.front(), d.expPerLevel.front(), 1.0f, d.speedPerLevel.front(), 0.0f);
        // The manager's count is raised by hand here, once for each enemy made.
        ++em->numberEnemy;
    }
}

// An enemy without a collider, or whose collider has no fixture yet, counts as not there; an empty
// list passes.
bool AllOnThePlane(const std::vector<Member>& enemies) {
    for (const Member& m : enemies)
        if (!m.shape || !m.shape->hasFixture()) return false;
    return true;
}

double MeanDistance(engine::Vector2 hero, const std::vector<engine::Vector2>& at) {
    if (at.empty()) return 0;
    double sum = 0;
    for (engine::Vector2 p : at) sum += engine::math::Magnitude(p - hero);
    return sum / static_cast<double>(at.size());
}

engine::Vector2 Of(const b2Vec2& v) { return engine::Vector2(v.x, v.y); }

}  // namespace

engine::Vector2 Chase(engine::Vector2 from, engine::Vector2 hero, float speed) {
    const engine::Vector2 d = hero - from;
    const float dist = engine::math::Magnitude(d);
    // On top of the hero there is no direction to take, and dividing by the distance would blow
    // up, so the enemy stands still. Otherwise the offset is scaled to the speed: from (0, 0) to a
    // hero at (3, 4) at speed 2, the distance is 5 and the velocity (1.2, 1.6).
    return dist <= 0.00001f ? engine::Vector2(0.0f) : d / dist * speed;
}

bool GameCrowd::Start(int count) {
    session_ = std::make_unique<GameSession>();
    if (!StartRun(*session_)) return false;
    engine::FindObjectOfType<PlayerController>()->invicible = true;  // the crowd must not end the run
    // The crowd scene is the bodies alone: the first skill the run hands out would thin it.
    if (auto* skills = engine::FindObjectOfType<PlayerSkills>()) skills->ResetSkill();
    FillCrowd(count);
    // Each enemy joins the plane one fixed step after it spawns.
    for (int i = 0; i < 10 && !AllOnThePlane(enemies()); ++i) Frame();
    return AllOnThePlane(enemies());
}

Member GameCrowd::hero() const {
    EnemyManager* em = engine::FindObjectOfType<EnemyManager>();
    engine::Rigidbody2D* rb = em->playerPhysics->rb2Dprojector.get();
    return {rb, rb->GetComponent<engine::CircleCollider2D>(), 0.0f};
}

std::vector<Member> GameCrowd::enemies() const {
    std::vector<Member> out;
    for (const auto& ref : engine::FindObjectOfType<EnemyManager>()->aliveEnemy) {
        EnemyUnit* e = ref.get();
        // References that no longer resolve and enemies without a physUnit are left out, so the
        // list can be shorter than aliveEnemy.
        if (!e || !e->physUnit) continue;
        out.push_back({e->physUnit->rb2Dprojector.get(), e->enemyCollider.get(), e->speed});
    }
    return out;
}

double GameCrowd::MeanDistanceToHero() const {
    std::vector<engine::Vector2> at;
    for (const Member& m : enemies()) at.push_back(m.body->position());
    return MeanDistance(hero().body->position(), at);
}

BareCrowd::BareCrowd(const GameCrowd& game) {
    const engine::PhysicsSystem2D& plane = engine::PhysicsSystem2D::Get();
    // The step length and iteration counts are read once, so later changes to the game's settings
    // don't reach this world.
    dt_ = engine::Time::fixedDeltaTime;
    velocityIterations_ = plane.velocityIterations;
    positionIterations_ = plane.positionIterations;
    // Box2D keeps only the pointer. filter_ is declared before world_ and so is destroyed after
    // it.
    world_.SetContactFilter(&filter_);
    hero_ = engine::CopyBody(*game.hero().body, world_);
    for (const Member& m : game.enemies()) enemies_.push_back({engine::CopyBody(*m.body, world_), m.speed});
}

void BareCrowd::Step() {
    // Collisions can give the hero a velocity during a step; clearing it each time keeps the hero
    // from drifting on.
    hero_->SetLinearVelocity(b2Vec2(0, 0));
    const engine::Vector2 h = Of(hero_->GetPosition());
    for (const Chaser& e : enemies_) {
        const engine::Vector2 v = Chase(Of(e.body->GetPosition()), h, e.speed);
        e.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    // Only Box2D's own step is timed, not the steering above, and the time adds up over all steps.
    const auto t0 = std::chrono::steady_clock::now();
    world_.Step(dt_, velocityIterations_, positionIterations_);
    box2dSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double BareCrowd::MeanDistanceToHero() const {
    std::vector<engine::Vector2> at;
    for (const Chaser& e : enemies_) at.push_back(Of(e.body->GetPosition()));
    return MeanDistance(Of(hero_->GetPosition()), at);
}

}  // namespace crowd
