#pragma once
// Tells the built-in player when the loaded scenes have changed since it last asked, so
// it looks for a scene's screens again only then rather than in every frame.
#include <vector>

namespace engine {
class World;
}

class SceneWatch {
public:
    // True on the first call, then after any scene load or unload (or a new world).
    bool Changed();

private:
    const engine::World* world_ = nullptr;
    std::vector<int> handles_;  // the loaded scenes' handles, in load order
    std::vector<int> now_;      // kept to spare an allocation each frame
    bool seen_ = false;
};
