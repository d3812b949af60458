// The remote configuration: typed reads give the caller's fallback until the service is
// ready; the local remote file is read on a worker, and its values become active on the
// main thread only when each has its default's type and the file is a JSON object
// within the size cap.
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/core/dispatch.h"
#include "engine/log/log.h"
#include "tests/game/services/startup_support.h"

namespace {

namespace fs = std::filesystem;

class RemoteConfig : public ::testing::Test {
protected:
    // The manager is reset first because its state is static and may still hold values from an
    // earlier test.
    RemoteConfig() {
        RemoteConfigManager::Reset();
        // The seed and the test's name keep the folders of different tests apart. The name of a
        // parameterised test contains a slash, which makes this a nested path, so the folder must
        // be made with create_directories.
        dir_ = fs::temp_directory_path() /
               ("swarm_remote_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted run may have left, or a case that expects no file could find
        // one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / RemoteConfigManager::kFileName).string();
    }
    ~RemoteConfig() override {
        // The manager is reset before its file's folder is deleted.
        RemoteConfigManager::Reset();
        fs::remove_all(dir_);
    }

    void WriteFile(const std::string& text) {
        // Binary mode keeps the bytes as given, which matters for the size cap. The stream closes
        // on return, so the file is complete before a fetch starts.
        std::ofstream out(path_, std::ios::binary);
        out << text;
    }
    // Starts the fetch as the analytics set-up does and lets its result reach the game.
    void FetchAndDrain() {
        RemoteConfigManager::SetReady(true);
        RemoteConfigManager::InitializeRemoteConfig(path_);
        // Once the worker is done its result waits in the main-thread queue, so a single frame is
        // enough to make the values active.
        RemoteConfigManager::WaitForFetch();
        world.Frame(1.0 / 60.0);
    }

    engine::World world;
    fs::path dir_;
    std::string path_;
};

// Follows kpi_threshold through three stages: the caller's 1.0 before ready, the default 5.0 once
// ready, and the file's 7.5 after a frame has run the queue. Being ready and being fetched are
// separate states.
TEST_F(RemoteConfig, AReadBeforeReadyReturnsTheFallbackAndAfterItTheRegisteredDefault) {
    WriteFile(R"({"kpi_threshold": 7.5})");
    RemoteConfigManager::InitializeRemoteConfig(path_);
    RemoteConfigManager::WaitForFetch();
    EXPECT_EQ(RemoteConfigManager::GetString("ads_config", "x"), "x");
    EXPECT_EQ(RemoteConfigManager::GetBool("check_level_internet_connect", false), false);
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("kpi_threshold", 1.0), 1.0);
    EXPECT_EQ(RemoteConfigManager::GetString("ads_config"), RemoteConfigManager::kDefaultAdsConfig)
        << "the one-argument form falls back to the registered default";
    EXPECT_FALSE(RemoteConfigManager::IsFetched()) << "the result waits in the main-thread queue";

    RemoteConfigManager::SetReady(true);
    EXPECT_EQ(RemoteConfigManager::GetString("ads_config", "x"), RemoteConfigManager::kDefaultAdsConfig);
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("kpi_threshold", 1.0), 5.0) << "not active before the queue runs";
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(RemoteConfigManager::IsFetched());
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("kpi_threshold", 1.0), 7.5);
}

TEST_F(RemoteConfig, TheCompletionRunsOnceOnTheMainThread) {
    int done = 0;
    bool onMain = false;
    // Registered before the fetch starts. It also records whether IsFetched was already true, as a
    // listener needs in order to read the new values from inside the callback.
    RemoteConfigManager::OnRemoteConfigDone.push_back([&] {
        ++done;
        onMain = engine::IsMainThread() && RemoteConfigManager::IsFetched();
    });
    WriteFile(R"({"check_level_internet_connect": false})");
    FetchAndDrain();
    // A further frame gives a second call the chance to show up, which the count of 1 then rules
    // out.
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(RemoteConfigManager::GetBool("check_level_internet_connect"));
}

TEST_F(RemoteConfig, ExtraParamsAreRegisteredButNeverReplaceADefault) {
    // One new key and one that clashes with a built-in default in both value and type. The new one
    // is registered, so the file may set it to 2.0; the clashing one is dropped, and kpi_threshold
    // stays a double of 5.0.
    RemoteConfigManager::RemoteConfigParams = {{"boss_hp_scale", 1.5}, {"kpi_threshold", std::string("nope")}};
    WriteFile(R"({"boss_hp_scale": 2.0})");
    FetchAndDrain();
    EXPECT_TRUE(std::holds_alternative<double>(RemoteConfigManager::defaults().at("kpi_threshold")));
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("kpi_threshold"), 5.0);
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("boss_hp_scale", 0.0), 2.0);
}

// ---- what a file can hold ------------------------------------------------------------

struct FileCase {
    const char* name;
    std::string text;
    // When false no file is made and the text is not used.
    bool writeFile;
    std::string adsConfig;
    bool checkInternet;
    double kpi;
    int warnings;  // lines logged about the file
};

const std::string kDefaultAds = RemoteConfigManager::kDefaultAdsConfig;

// A valid object of 22 bytes padded with as many spaces as the cap allows, so it is 22 bytes too
// long. Trailing spaces are legal JSON, so size is the only ground for refusing it.
std::string Oversized() {
    std::string text = R"({"kpi_threshold": 9.0})";
    text.append(RemoteConfigManager::kMaxFileBytes, ' ');
    return text;
}

// Prints the size instead of the text, since the oversized case would flood the output of a failed
// test.
void PrintTo(const FileCase& c, std::ostream* os) {
    if (!c.writeFile) *os << "no file";
    else *os << "a file of " << c.text.size() << " bytes";
}

class RemoteFile : public RemoteConfig, public ::testing::WithParamInterface<FileCase> {};

TEST_P(RemoteFile, ActivatesOnlyValuesOfTheirDefaultsType) {
    const FileCase& c = GetParam();
    if (c.writeFile) WriteFile(c.text);
    engine::LogCapture log;
    FetchAndDrain();
    // Holds for a missing or refused file as well: fetched means that the attempt is over, not
    // that values were found.
    EXPECT_TRUE(RemoteConfigManager::IsFetched());
    EXPECT_EQ(RemoteConfigManager::GetString("ads_config", "x"), c.adsConfig);
    // The fallback is the opposite of the expected value, so a read that returned it would fail.
    EXPECT_EQ(RemoteConfigManager::GetBool("check_level_internet_connect", !c.checkInternet), c.checkInternet);
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("kpi_threshold", -1.0), c.kpi);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "RemoteConfigManager"), static_cast<std::size_t>(c.warnings));
}

// A value of the wrong type costs only its own key: with "high" for the number, the flag in the
// same file still applies. A file that is cut short, is an array or is too large is refused as a
// whole; each of those holds 9.0, so the expected 5.0 shows that nothing leaked through. The whole
// number 4 is accepted where a double is registered.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteFile,
    ::testing::Values(
        FileCase{"NoFileKeepsTheDefaults", "", false, kDefaultAds, true, 5.0, 0},
        FileCase{"AGoodFileReplacesEachValue",
                 R"({"ads_config": "{\"rewarded_enabled\":false}", "check_level_internet_connect": false,
                     "kpi_threshold": 3.25})",
                 true, R"({"rewarded_enabled":false})", false, 3.25, 0},
        FileCase{"AWholeNumberServesANumber", R"({"kpi_threshold": 4})", true, kDefaultAds, true, 4.0, 0},
        FileCase{"AWronglyTypedValueKeepsItsDefaultAndTheOthersApply",
                 R"({"kpi_threshold": "high", "check_level_internet_connect": false})", true, kDefaultAds, false,
                 5.0, 1},
        FileCase{"AnObjectWhereTextIsExpectedKeepsTheDefault", R"({"ads_config": {"rewarded_enabled": false}})",
                 true, kDefaultAds, true, 5.0, 1},
        FileCase{"AMalformedFileKeepsEveryDefault", R"({"kpi_threshold": 9.0,)", true, kDefaultAds, true, 5.0, 1},
        FileCase{"AnArrayKeepsEveryDefault", R"([{"kpi_threshold": 9.0}])", true, kDefaultAds, true, 5.0, 1},
        FileCase{"AnOversizedFileKeepsEveryDefault", Oversized(), true, kDefaultAds, true, 5.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
