#pragma once
// Internal: the shown particle systems of the current World, so the renderer finds them
// without walking every object.
#include <vector>

#include "engine/core/system.h"

namespace engine {

class ParticleSystem;

class ParticleRegistry final : public System {
public:
    // Made on first use.
    static ParticleRegistry& Current();
    // Null when no particle system was ever shown in the current World.
    static ParticleRegistry* Find();

    // In no particular order.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
