// A new day's 20 tickets arrive exactly once that day, however the launch that counted
// the day ends: the game is stopped after every frame from just before the start-up
// counts the day to the frame that pays, and launched again later that day. And a device
// clock that ran days ahead and was set right holds back no real day's tickets.
//
// A stop keeps what the frames before it committed (the preferences commit at the end of
// every frame) and loses the rest, as a kill or a crash does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/guarded_clock.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/prefs/backend.h"
#include "engine/prefs/preferences.h"
#include "game/content/game_session.h"
#include "game/flow/loading_manager.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/resources_data_controller.h"
#include "game/services/sdk_logs_prefs.h"

namespace {

using engine::PrefMap;

// 2026-03-01 12:00:00 UTC.
constexpr std::int64_t kInstallTime = 1772366400;
constexpr std::int64_t kHour = 3600;
constexpr double kFrame = 1.0 / 60.0;

// The preference file as a stopped game leaves it: only committed batches land here.
class CommittedOnly final : public engine::PreferenceBackend {
public:
    explicit CommittedOnly(PrefMap& disk) : disk_(disk) {}
    bool Load(PrefMap& out, std::string&) override {
        out = disk_;
        return true;
    }
    bool Commit(const engine::PrefBatch& batch, engine::CommitMode, std::string&) override {
        if (batch.deleteAll) disk_.clear();
        for (const engine::PrefWrite& w : batch.writes) {
            if (w.value)
                disk_[*w.key] = *w.value;
            else
                disk_.erase(*w.key);
        }
        return true;
    }
    bool Flush(std::string&) override { return true; }
    // Not persistent, so leaving it commits nothing more: what is pending dies with the game.
    bool IsPersistent() const override { return false; }
    std::string Describe() const override { return "the stopped game's file"; }

private:
    PrefMap& disk_;
};

class NewDayTickets : public ::testing::Test {
protected:
    ~NewDayTickets() override {
        Stop();
        engine::GuardedClock::Reset();
    }

    // Starts the game over `disk` with the device clock at `wallTime`.
    void Launch(PrefMap& disk, std::int64_t wallTime) {
        Stop();
        engine::Random::InitState(1234);
        engine::Application::quitRequested = false;
        ResourcesDataController::isInitialized = false;
        ASSERT_TRUE(engine::PlayerPrefs::UseBackend(std::make_unique<CommittedOnly>(disk)));
        session.emplace();
        engine::GuardedClock::StartAtWallTime(wallTime);
        ASSERT_TRUE(session->Start()) << "the authored data must load";
    }
    // Ends the game where it stands: nothing of the frame in progress is saved.
    void Stop() {
        engine::PlayerPrefs::UseMemoryStore();  // whatever the teardown writes goes nowhere
        session.reset();
    }
    bool AtMenu() {
        const UIGameplayController* ui = engine::FindObjectOfType<UIGameplayController>(true);
        return ui && ui->uiMenu && ui->uiMenu->activeInHierarchy() && !LoadingManager::ScreenCovered();
    }
    void RunToMenu() { ASSERT_TRUE(session->RunUntil([&] { return AtMenu(); }, 600, kFrame)) << "no menu"; }
    static float Tickets(const PrefMap& disk) {
        auto it = disk.find("player_resources_VIDEO_TICKET");
        return it == disk.end() ? 0.0f : it->second.AsFloat();
    }
    static int DayCount(const PrefMap& disk) {
        auto it = disk.find(SDKLogsPrefs::kDayFromInstall);
        return it == disk.end() ? -1 : it->second.intValue;
    }

    std::optional<GameSession> session;
};

TEST_F(NewDayTickets, AStopAtAnyFrameBetweenTheDayCountAndThePaymentStillPaysThemOnceThatDay) {
    PrefMap installed;
    Launch(installed, kInstallTime);
    RunToMenu();
    Stop();
    const float before = Tickets(installed);
    ASSERT_EQ(DayCount(installed), 0);

    // The next day's launch, frame by frame: where the day is counted and where it is paid.
    const std::int64_t nextDay = kInstallTime + 25 * kHour;
    PrefMap reference = installed;
    Launch(reference, nextDay);
    int countFrame = -1;
    int payFrame = -1;
    for (int frame = 1; frame <= 600 && payFrame < 0; ++frame) {
        session->world().Frame(kFrame);
        if (countFrame < 0 && DayCount(reference) == 1) countFrame = frame;
        if (Tickets(reference) > before) payFrame = frame;
    }
    Stop();
    ASSERT_GT(countFrame, 0) << "the next day was never counted";
    ASSERT_GE(payFrame, countFrame) << "the day's tickets were never paid";
    EXPECT_EQ(Tickets(reference), before + 20);

    for (int stopAfter = countFrame - 1; stopAfter <= payFrame; ++stopAfter) {
        SCOPED_TRACE(testing::Message() << "stopped after frame " << stopAfter << " (day counted at " << countFrame
                                        << ", paid at " << payFrame << ")");
        PrefMap disk = installed;
        Launch(disk, nextDay);
        for (int frame = 0; frame < stopAfter; ++frame) session->world().Frame(kFrame);
        Stop();
        Launch(disk, nextDay + kHour);
        RunToMenu();
        Stop();
        EXPECT_EQ(Tickets(disk), before + 20);
        EXPECT_EQ(DayCount(disk), 1);
        if (HasFailure()) break;  // one stop frame tells the story
    }
}

TEST_F(NewDayTickets, AfterAClockThirteenDaysAheadIsSetRightTheNextRealDayPaysThem) {
    struct Step {
        std::int64_t hoursAfterInstall;
        float tickets;
    };
    const Step steps[] = {{0, 20}, {13 * 24 + 2, 40}, {3, 40}, {20, 40}, {26, 60}};
    PrefMap disk;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "launch at +" << step.hoursAfterInstall << " h");
        Launch(disk, kInstallTime + step.hoursAfterInstall * kHour);
        RunToMenu();
        Stop();
        EXPECT_EQ(Tickets(disk), step.tickets);
    }
}

}  // namespace
