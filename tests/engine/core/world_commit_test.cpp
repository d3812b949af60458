// The world's frame saves the preferences. Each case plays in a child that dies without
// closing anything; the file must still hold what the frame end, the focus loss or the quit
// committed, and nothing that was written after the last of them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/object_api.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "tests/support/dying_child.h"
#include "tests/engine/prefs/prefs_test_support.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Handed to GetInt as the fallback, so a key that never reached the file reads as -1, a number no
// case writes.
constexpr int kNotSaved = -1;

class CountsFrames : public Behaviour {
public:
    // Three frames write 1, 2 and 3, so reading 3 back shows that the last frame was saved too,
    // not just an earlier one.
    void Update() override { PlayerPrefs::SetInt("saved", ++frames_); }

private:
    int frames_ = 0;
};

class SavesOnDestroy : public Behaviour {
public:
    void OnDestroy() override { PlayerPrefs::SetInt("saved", 9); }
};

struct DyingGame {
    const char* name;
    void (*play)(World& world);  // writes "saved"; the child dies as soon as it returns
    int expected;
};
// GoogleTest finds this by name lookup and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const DyingGame& c, std::ostream* os) { *os << c.name; }

const DyingGame kDyingGames[] = {
    {"AFrameSavesWhatItsUpdatesWrote",
     [](World& w) {
         CreateGameObject("counter")->AddComponent<CountsFrames>();
         for (int i = 0; i < 3; ++i) w.Frame(kFrame);
     },
     3},
    {"AFrameSavesWhatItsDeferredDestroysWrote",
     [](World& w) {
         GameObject* doomed = CreateGameObject("doomed");
         doomed->AddComponent<SavesOnDestroy>();
         w.Frame(kFrame);
         // The destroy is deferred, so OnDestroy writes its 9 during the next frame. That frame's
         // save has to come after its destroys, or the 9 would be lost.
         Destroy(doomed);
         w.Frame(kFrame);
     },
     9},
    {"LosingFocusSavesWhatWasWrittenOutsideAFrame",
     [](World& w) {
         w.Frame(kFrame);
         // Written after the frame's own save, so the focus loss is the one thing left that can
         // commit it.
         PlayerPrefs::SetInt("saved", 40);
         w.NotifyFocus(false);
     },
     40},
    {"QuittingSavesWhatWasWrittenOutsideAFrame",
     [](World& w) {
         w.Frame(kFrame);
         PlayerPrefs::SetInt("saved", 41);
         w.NotifyQuit();
     },
     41},
    {"AWriteAfterTheLastFrameIsLost",
     [](World& w) {
         // This frame's save comes too early for the 42, and nothing later commits it: the file
         // must hold no value.
         w.Frame(kFrame);
         PlayerPrefs::SetInt("saved", 42);
     },
     kNotSaved},
};

// The parameter interface is mixed in beside the preferences fixture, which gives TEST_P its
// GetParam.
class WorldCommit : public prefs_test::PrefsTest, public ::testing::WithParamInterface<DyingGame> {};

TEST_P(WorldCommit, TheFileHoldsWhatTheEngineCommittedBeforeTheGameDied) {
    prefs_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.File("prefs.db");
    const DyingGame& game = GetParam();

    const std::string report = dying_child::PlayThenDie([&](const dying_child::Die& die) {
        if (!PlayerPrefs::OpenFile(path)) die("the child could not open " + path);
        World world;
        game.play(world);
        // Called while the world is still in scope, so its destructor gets no chance to save what
        // the case left uncommitted.
        die("");
    });
    // A message from the child means its setup failed; stop before blaming the file.
    ASSERT_EQ(report, "");

    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    EXPECT_EQ(PlayerPrefs::GetInt("saved", kNotSaved), game.expected);
    PlayerPrefs::Close();
}

// Case names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, WorldCommit, ::testing::ValuesIn(kDyingGames),
                         [](const ::testing::TestParamInfo<DyingGame>& info) { return std::string(info.param.name); });

}  // namespace
