#pragma once
// What the built-in player sees of a run's field, read from the lists the game keeps
// instead of a walk over every object: the living enemies (the wave manager's list), the
// gems and gold lying (the hero's item collector), the hearts and chests out of their
// pools, and the warned strikes out of the enemy attacks' pools.
#include <vector>

#include "game/autoplay/steering.h"

class EnemyManager;
class ObjectPool;
class PlayerController;

namespace engine {
class GameObject;
}

// The pools of the attacks the run's timeline can launch; each pool once.
std::vector<const ObjectPool*> AttackPools(const EnemyManager& enemies);

// The copies the pools have out and shown, in the order the world keeps its objects, so
// they come in the order a walk over every object finds them (the order decides ties).
// A missing pool (none made yet) has none.
std::vector<engine::GameObject*> ShownCopies(const std::vector<const ObjectPool*>& pools);

// Everything SteerDirection needs but the time.
void ReadField(PlayerController& pc, const EnemyManager* enemies, SteerView& view);
