#include "game/content/game_session.h"

#include "engine/core/application.h"
#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "game/content/content_defs.h"
#include "game/content/scenes.h"
#include "game/services/game_analytics.h"
#include "game/services/local_event_log.h"

GameSession::GameSession() = default;
GameSession::~GameSession() {
    if (eventLog_) GameAnalytics::Reset();
}

std::string GameSession::DefaultAssetsDir() { return SWARM_ASSETS_DIR; }

bool GameSession::Start(const std::string& assetsDir) { return Load(assetsDir) && Boot(); }

bool GameSession::Load(const std::string& assetsDir) {
    GameContent defs;
    const std::string dir = assetsDir.empty() ? DefaultAssetsDir() : assetsDir;
    if (!LoadGameContent(dir, defs)) {
        engine::Debug::LogError("assets: the data in " + dir + " is not fit to play; no run can start");
        return false;
    }
    SetUpPhysicsLayers();
    content_ = MakeRuntimeContent(defs);
    return true;
}

bool GameSession::Boot() {
    // The events of the session go to the data folder; without one (tests) they go nowhere
    // unless a test hands the analytics its own clients.
    if (!engine::Application::persistentDataPath.empty())
        eventLog_ = UseLocalEventLog(engine::Application::persistentDataPath);
    RegisterGameScenes(content_);
    return world_.LoadFirstScene(kFirstSceneName) != nullptr;
}
