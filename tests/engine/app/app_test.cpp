// The app glue: preference commits in the frame, and the headless runner's limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/app/headless_runner.h"
#include "engine/app/prefs_commit.h"
#include "engine/core/log.h"
#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/prefs/preferences.h"

using namespace engine;

namespace {

class TempFolder {
public:
    TempFolder() {
        char tmpl[] = "/tmp/swarmbreak-app-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// Reads the file's committed values through a second store, the way the next launch would.
int CommittedInt(const std::string& file, const std::string& key) {
    PlayerPrefs::Close();
    PlayerPrefs::OpenFile(file);
    int v = PlayerPrefs::GetInt(key, -1);
    PlayerPrefs::Close();
    return v;
}

TEST(AppPrefsCommit, WritesReachTheFileAtTheEndOfTheFrameAndOnQuit) {
    TempFolder dir;
    const std::string file = dir.path + "/prefs.db";
    {
        World world;
        PrefsCommitSystem commit;
        world.AddSystem(&commit);
        ASSERT_TRUE(PlayerPrefs::OpenFile(file));
        struct Writer : Behaviour {
            int n = 0;
            void Update() override { PlayerPrefs::SetInt("frames", ++n); }
        };
        CreateGameObject("w")->AddComponent<Writer>();
        for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
        world.RemoveSystem(&commit);
    }
    EXPECT_EQ(CommittedInt(file, "frames"), 3) << "each frame's writes are committed at its end";

    {
        World world;
        PrefsCommitSystem commit;
        world.AddSystem(&commit);
        ASSERT_TRUE(PlayerPrefs::OpenFile(file));
        PlayerPrefs::SetInt("frames", 40);  // written outside any frame
        world.NotifyFocus(false);
        world.RemoveSystem(&commit);
        // Abandon the store without the usual Close: only the focus-loss commit saved it.
        PlayerPrefs::UseMemoryStore();
    }
    EXPECT_EQ(CommittedInt(file, "frames"), 40);
}

TEST(AppHeadlessRunner, StopsAtTheGameTimeLimitOrTheRealTimeGuard) {
    World world;
    HeadlessRunDef def;
    def.maxGameSeconds = 2.0;
    HeadlessRunResult r = RunHeadless(world, def);
    EXPECT_NEAR(r.gameSeconds, 2.0, 1e-6);
    EXPECT_EQ(r.frames, 120u);
    EXPECT_FALSE(r.hitRealTimeGuard);

    Time::timeScale = 0;  // a game frozen for good
    def.maxRealSeconds = 1.0;
    LogCapture log;
    r = RunHeadless(world, def);
    EXPECT_TRUE(r.hitRealTimeGuard);
    EXPECT_EQ(r.gameSeconds, 0.0);
    EXPECT_NEAR(r.realSeconds, 1.0, 1e-6);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(AppHeadlessRunner, QuitRequestEndsTheRun) {
    World world;
    struct Quitter : Behaviour {
        void Update() override {
            if (Time::frameCount == 5) Application::Quit();
        }
    };
    CreateGameObject("q")->AddComponent<Quitter>();
    HeadlessRunResult r = RunHeadless(world, {});
    Application::quitRequested = false;
    EXPECT_EQ(r.frames, 5u);
}

}  // namespace
