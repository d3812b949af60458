#pragma once
// The enemies as the run, the hero and its skills see them: Hostile is one enemy,
// EnemyField the wave manager that fills the field (EnemyManager in the game).
#include "engine/core/component.h"

class Hostile {
public:
    // The number the wave manager gave it when it came onto the field.
    virtual int spawnId() const = 0;
    // What touching the hero costs it every contact tick, before armour.
    virtual float ContactDamage() const = 0;
    // Kills an ordinary enemy at once; a boss shrugs it off.
    virtual void Kill() = 0;

protected:
    ~Hostile() = default;
};

class EnemyField : public engine::Behaviour {
public:
    // A run begins: the wave timeline starts from its first tick.
    virtual void StartSpawn() = 0;
    // The run is over: the timeline stops and the enemies' attacks are forgotten.
    virtual void ResetSpawn() = 0;
};
