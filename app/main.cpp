// Swarmbreak's executable: parses the command line, prepares the data folder,
// preferences and settings, loads the authored data, boots the first scene and runs
// the frame loop; with --autoplay the built-in player plays and reports each run.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/app/application.h"
#include "engine/app/data_folder.h"
#include "engine/app/headless_runner.h"
#include "engine/app/prefs_commit.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/content/autoplayer.h"
#include "game/content/game_session.h"

int main(int argc, char** argv) {
    ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "swarmbreak: %s\n%s", parsed.error.c_str(), HelpText().c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (!o.headless) {
        std::fprintf(stderr, "swarmbreak: the window is not built yet; run with --headless\n");
        return 2;
    }

    using namespace engine;
    Application::isHeadless = o.headless;
    std::optional<std::string> dataDir = PrepareDataFolder(Application::productName, o.dataDir);
    if (dataDir) {
        Application::persistentDataPath = *dataDir;
        Settings::Load(*dataDir + "/settings.json");
        if (!PlayerPrefs::OpenFile(*dataDir + "/prefs.db")) Debug::LogWarning(PlayerPrefs::StatusText());
    } else {
        PlayerPrefs::UseMemoryStore();
        Debug::LogWarning(PlayerPrefs::StatusText());
    }

    std::uint32_t seed = o.seed ? *o.seed
                                : static_cast<std::uint32_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);

    int status = 0;
    {
        GameSession session;
        PrefsCommitSystem prefsCommit;
        session.world().AddSystem(&prefsCommit);
        Autoplayer player;
        if (o.autoplay) {
            player.runs = o.runs;
            player.patienceSeconds = Settings::GetFloat("autoplay_patience_seconds", 420.0f);
            player.onRunEnded = [](const AutoplayRunResult& r) {
                std::fputs((r.ToJson() + "\n").c_str(), stdout);
                std::fflush(stdout);
            };
            session.world().AddSystem(&player);
        }
        if (!session.Start(o.assetsDir)) {
            std::fprintf(stderr, "swarmbreak: the authored data did not load; see the errors above\n");
            status = 1;
        } else {
            HeadlessRunDef def;
            def.maxGameSeconds = o.maxGameSeconds;
            // A game that stays frozen must not hang a headless run.
            if (o.maxGameSeconds >= 0) def.maxRealSeconds = o.maxGameSeconds * 10 + 60;
            HeadlessRunResult r = RunHeadless(session.world(), def);
            Debug::Log(StrFormat("headless: %llu frames, %.2f s of game time, seed %u",
                                 static_cast<unsigned long long>(r.frames), r.gameSeconds, seed));
            if (o.autoplay && player.runsFinished() < o.runs) {
                std::fprintf(stderr, "swarmbreak: stopped after %d of %d runs\n", player.runsFinished(), o.runs);
                status = 3;
            }
        }
        session.world().NotifyQuit();
        if (o.autoplay) session.world().RemoveSystem(&player);
        session.world().RemoveSystem(&prefsCommit);
    }
    PlayerPrefs::Close();
    return status;
}
