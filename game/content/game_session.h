#pragma once
// One running game: the World, the checked content made into templates, the scenes
// registered and the first scene booted. The executable, the tests and the benchmarks
// all start the game this way.
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/content/runtime_content.h"

class LocalEventLog;

class GameSession {
public:
    GameSession();
    ~GameSession();

    // Loads and checks the data in assetsDir (empty: the build's own), then boots.
    // False, with the reasons logged, when the data is not fit to play.
    bool Start(const std::string& assetsDir = "");
    // Start in two steps, for a caller that reads the content before the first scene wakes.
    bool Load(const std::string& assetsDir = "");
    bool Boot();

    engine::World& world() { return world_; }
    RuntimeContent& content() { return content_; }
    // Runs frames of dt seconds until the predicate holds or maxFrames pass; true if it held.
    template <class P>
    bool RunUntil(P&& predicate, int maxFrames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            world_.Frame(dt);
        }
        return predicate();
    }

    static std::string DefaultAssetsDir();

private:
    engine::World world_;
    RuntimeContent content_;
    std::shared_ptr<LocalEventLog> eventLog_;  // set when the session records its events
};
