// Swarmbreak's executable: parses the command line, prepares the data folder,
// preferences and settings, loads the authored data, boots the first scene and runs
// the frame loop, in a window or headless; with --autoplay the built-in player plays
// and reports each run.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/start_chapter.h"
#include "engine/app/data_folder.h"
#include "engine/app/headless_runner.h"
#include "engine/app/log_level.h"
#include "engine/app/window_runner.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/sdl_window.h"
#include "engine/prefs/preferences.h"
#include "game/autoplay/autoplayer.h"
#include "game/content/game_session.h"
#include "game/services/event_log_summary.h"
#include "game/services/sdk_logs_prefs.h"
#include "game/skills/parse_skill_stat_tools.h"

using namespace engine;

namespace {

// Exit codes besides 0 (done), 1 (authored data unusable) and 2 (bad command line).
constexpr int kExitRunsUnfinished = 3;
constexpr int kExitNoDisplay = 4;
constexpr int kExitNoGraphics = 5;
constexpr int kExitScreenshotFailed = 6;
constexpr int kExitSaveFailed = 7;

void PrepareStorage(const Options& o) {
    // Earlier builds made the folder as "Swarmbreak"; a player's folder of that name is taken over.
    std::optional<std::string> dataDir = PrepareDataFolder({"swarmbreak", "Swarmbreak", o.dataDir});
    if (dataDir) {
        Application::persistentDataPath = *dataDir;
        Settings::Load(*dataDir + "/settings.json");
        if (!o.verbose) Debug::echoLevel = LogLevelSetting();
        PlayerPrefs::OpenFile(*dataDir + "/prefs.db");  // a refused file is logged, and play goes on in memory
    } else {
        PlayerPrefs::UseMemoryStore();
        Debug::LogWarning(PlayerPrefs::StatusText());
    }
}

// What the simulated ad service does: --ads, else nothing headless (runs stay comparable),
// else settings.json's "ads.outcome", else a video watched to its end.
void ChooseAdsOutcome(const Options& o) {
    if (!o.ads.empty()) {
        Settings::Set("ads.outcome", o.ads);
    } else if (o.headless) {
        Settings::Set("ads.outcome", "off");
    } else if (!Settings::HasKey("ads.outcome")) {
        Settings::Set("ads.outcome", "complete");
    }
}

// A game that stays frozen must not hang a run with a time limit.
double RealTimeGuard(const Options& o) { return o.maxGameSeconds >= 0 ? o.maxGameSeconds * 10 + 60 : -1; }

int RunWithoutWindow(World& world, const Options& o, std::uint32_t seed) {
    HeadlessRunDef def;
    def.maxGameSeconds = o.maxGameSeconds;
    def.maxFrames = o.frames;
    def.maxRealSeconds = RealTimeGuard(o);
    HeadlessRunResult r = RunHeadless(world, def);
    Debug::Log(StrFormat("headless: %llu frames, %.2f s of game time, seed %u",
                         static_cast<unsigned long long>(r.frames), r.gameSeconds, seed));
    return 0;
}

// Windowed, or headless drawing off-screen for a screenshot.
int RunWithWindow(World& world, const Options& o) {
    WindowRunDef def;
    def.virtualClock = o.headless;
    def.audio = !o.headless;
    def.maxFrames = o.frames;
    def.maxGameSeconds = o.maxGameSeconds;
    def.screenshotPath = o.screenshot;
    if (o.windowWidth > 0 && o.windowHeight > 0) {
        def.width = o.windowWidth;
        def.height = o.windowHeight;
    }
    // Headless needs no display: SDL draws through EGL into an off-screen surface.
    if (o.headless) PreferOffscreenVideo();
    WindowRunResult r = RunWindowed(world, def);
    switch (r.status) {
        case WindowRunStatus::Finished:
            return 0;
        case WindowRunStatus::NoDisplay:
            std::fprintf(stderr, "swarmbreak: %s\n", r.message.c_str());
            return kExitNoDisplay;
        case WindowRunStatus::NoGraphics:
            std::fprintf(stderr, "swarmbreak: %s\n", r.message.c_str());
            return kExitNoGraphics;
        case WindowRunStatus::ScreenshotFailed:
            std::fprintf(stderr, "swarmbreak: %s\n", r.message.c_str());
            return kExitScreenshotFailed;
    }
    return 0;
}

// The designers' stat tool: the file's eight rows as skills.json tables on stdout, or a
// line on stderr for each problem and nothing on stdout.
int PrintSkillTable(const std::string& path) {
    std::string text;
    std::string error;
    if (!ReadSkillStatFile(path, text, error)) {
        std::fprintf(stderr, "swarmbreak: --skill-table: '%s' %s\n", path.c_str(), error.c_str());
        return 2;
    }
    SkillStatRows rows;
    if (!SkillStatRowsFromText(text, rows, error)) {
        std::fprintf(stderr, "swarmbreak: --skill-table: '%s' %s\n", path.c_str(), error.c_str());
        return 2;
    }
    const SkillStatParse parsed = ParseSkillStatTools::Parse(rows);
    // Every problem, so that one pass over the sheet fixes them all; nothing to paste then.
    for (const SkillStatProblem& p : parsed.problems) {
        std::fprintf(stderr, "swarmbreak: --skill-table: '%s' %s\n", path.c_str(), DescribeSkillStatProblem(p).c_str());
    }
    if (!parsed.ok()) return 2;
    std::fputs(SkillTablesAsJsonLines(parsed.tables).c_str(), stdout);
    return 0;
}

// What an event log holds: counts by event, sorted by name.
int PrintEventSummary(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        std::fprintf(stderr, "swarmbreak: --events: cannot read '%s'\n", path.c_str());
        return 2;
    }
    const EventLogSummary summary = SummarizeEventLog(in);
    if (in.bad()) {
        std::fprintf(stderr, "swarmbreak: --events: cannot read '%s' to its end\n", path.c_str());
        return 2;
    }
    std::fputs(EventLogSummaryText(summary).c_str(), stdout);
    return 0;
}

}  // namespace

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
    if (o.version) {
        std::printf("swarmbreak %s\n", SWARM_VERSION);
        return 0;
    }
    if (!o.skillTable.empty()) return PrintSkillTable(o.skillTable);
    if (!o.events.empty()) return PrintEventSummary(o.events);

    Application::isHeadless = o.headless;
    if (o.verbose) Debug::echoLevel = LogLevel::Info;  // before the data folder's own lines
    PrepareStorage(o);
    ChooseAdsOutcome(o);
    std::uint32_t seed = o.seed ? *o.seed
                                : static_cast<std::uint32_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);

    int status = 0;
    {
        GameSession session;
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
        const bool loaded = session.Load(o.assetsDir);
        // Set before the first scene wakes: the skill pool reads the chapter then.
        const std::string chapterError = loaded && o.chapter > 0 ? StartAtChapter(o.chapter, session.content()) : "";
        if (loaded && o.returningPlayer) SDKLogsPrefs::MarkLaunchedEarlierToday();
        if (!chapterError.empty()) {
            std::fprintf(stderr, "swarmbreak: %s\n", chapterError.c_str());
            status = 2;
        } else if (!loaded || !session.Boot()) {
            std::fprintf(stderr, "swarmbreak: the authored data did not load; see the errors above\n");
            status = 1;
        } else {
            const bool window = !o.headless || !o.screenshot.empty();
            status = window ? RunWithWindow(session.world(), o) : RunWithoutWindow(session.world(), o, seed);
            // A player closing the window early is no failure; a headless run cut short is.
            if (status == 0 && o.autoplay && o.headless && o.screenshot.empty() && player.runsFinished() < o.runs) {
                std::fprintf(stderr, "swarmbreak: stopped after %d of %d runs\n", player.runsFinished(), o.runs);
                status = kExitRunsUnfinished;
            }
        }
        // Commits the preferences durably, whatever ended the run.
        session.world().NotifyQuit();
        if (o.autoplay) session.world().RemoveSystem(&player);
    }
    // Progress that did not reach the disk is a failure of the run, whatever else happened.
    std::string unsaved;
    if (!PlayerPrefs::Close(&unsaved)) {
        std::fprintf(stderr, "swarmbreak: %s\n", unsaved.c_str());
        if (status == 0) status = kExitSaveFailed;
    }
    return status;
}
