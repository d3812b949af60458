#pragma once
// The game's crowd scene, as a run makes it: the game booted, play pressed, and `count`
// level-1 enemies of the first wave spawned the game's way around the standing hero. The
// game benchmark plays it; the physics benchmarks copy its bodies into worlds of their own
// (bare Box2D, our layer), so every crowd figure is measured on the very same scene.
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "bench/brief.h"
#include "engine/math/math.h"
#include "engine/physics/box2d_copy.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_system2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/content/game_session.h"

namespace crowd {

// One fixed step per frame, as the game runs on a 50 Hz display.
constexpr double kStep = 0.02;

// The velocity an enemy gives itself each fixed step: straight at the hero, at its speed.
engine::Vector2 Chase(engine::Vector2 from, engine::Vector2 hero, float speed);

struct Member {
    engine::Rigidbody2D* body;
    engine::CircleCollider2D* shape;
    float speed;
};

class GameCrowd {
public:
    // False when the game did not start a run.
    bool Start(int count);
    GameSession& session() { return *session_; }
    // The hero's body, then the enemies with their speed, as the game made them.
    Member hero() const;
    std::vector<Member> enemies() const;
    void Frame() { session_->world().Frame(kStep); }
    double MeanDistanceToHero() const;

private:
    std::unique_ptr<GameSession> session_;
};

// Bare Box2D: a copy of the crowd's bodies (the definitions our layer made for the game's
// templates, at their current pose), stepped as the game steps them, with the hero standing
// and the enemies chasing it. Made while the game's world is the current one.
class BareCrowd {
public:
    explicit BareCrowd(const GameCrowd& game);
    void Step();
    double MeanDistanceToHero() const;
    int contacts() const { return world_.GetContactCount(); }
    int bodies() const { return world_.GetBodyCount(); }
    // Wall-clock seconds inside Box2D's own step so far, as PhysicsSystem2D counts them.
    double box2dStepSeconds() const { return box2dSeconds_; }

private:
    struct Chaser {
        b2Body* body;
        float speed;
    };
    engine::LayerContactFilter filter_;
    b2World world_{b2Vec2(0, 0)};
    float dt_ = 0;
    int velocityIterations_ = 0;
    int positionIterations_ = 0;
    double box2dSeconds_ = 0;
    b2Body* hero_ = nullptr;
    std::vector<Chaser> enemies_;
};

// The brief run's crowd settles no longer than this: it only has to run.
constexpr int kBriefSettleSteps = 100;

// Steps until the crowd has closed in and piled up around the hero: its mean distance to
// the hero has changed by less than 1 % over the last 250 steps (5 s of game time). Returns
// the steps taken (at most maxSteps).
template <class Step, class Spread>
int Settle(Step&& step, Spread&& meanDistance, int maxSteps = 8000) {
    if (swarm_bench::Brief()) maxSteps = std::min(maxSteps, kBriefSettleSteps);
    constexpr int kRound = 50;
    constexpr std::size_t kRounds = 5;
    std::deque<double> history{meanDistance()};
    int steps = 0;
    while (steps < maxSteps) {
        for (int i = 0; i < kRound; ++i) step();
        steps += kRound;
        const double now = meanDistance();
        if (history.size() == kRounds) {
            if (std::abs(history.front() - now) < 0.01 * now) break;
            history.pop_front();
        }
        history.push_back(now);
    }
    return steps;
}

}  // namespace crowd
