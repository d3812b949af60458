/*
 * Keeps an unordered list of raw ParticleSystem pointers, with each system remembering its own
 * slot so that removal needs no search. A system must be removed before it is destroyed.
 */
#include "engine/particles/particle_registry.h"

#include <cstdint>

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace engine {

ParticleRegistry& ParticleRegistry::Current() { return World::Current().GetOrAddSystem<ParticleRegistry>(); }

ParticleRegistry* ParticleRegistry::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<ParticleRegistry>() : nullptr;
}

void ParticleRegistry::Add(ParticleSystem* system) {
    // A remembered slot counts only if the list holds this very system there, which also makes
    // repeated adds harmless.
    if (system->registrySlot_ < systems_.size() && systems_[system->registrySlot_] == system) return;
    system->registrySlot_ = systems_.size();
    systems_.push_back(system);
}

void ParticleRegistry::Remove(ParticleSystem* system) {
    const std::size_t slot = system->registrySlot_;
    system->registrySlot_ = SIZE_MAX;
    if (slot >= systems_.size() || systems_[slot] != system) return;
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], with C's slot now 0.
    systems_[slot] = systems_.back();
    systems_[slot]->registrySlot_ = slot;
    systems_.pop_back();
}

}  // namespace engine
