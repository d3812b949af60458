// The data folder: where it is made, and how a folder under the earlier name is taken over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/data_folder.h"
#include "engine/log/log.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderDef;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrepareDataFolder;
using prefs_test::TempDir;

// Sets an environment variable for the life of the object (unset when value is null).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

const DataFolderDef kGame{"swarmbreak", "Swarmbreak", ""};

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()); }
    TempDir home;
};

TEST_F(DataFolder, IsMadeUnderTheDataHomeWithTheDocumentedName) {
    struct Case {
        const char* name;
        bool useXdg;
        const char* expected;  // under the temp folder
    };
    for (const Case& c : {Case{"XDG_DATA_HOME", true, "/swarmbreak"}, Case{"HOME", false, "/.local/share/swarmbreak"}}) {
        SCOPED_TRACE(c.name);
        TempDir where;
        ASSERT_TRUE(where.ok());
        ScopedEnv xdg("XDG_DATA_HOME", c.useXdg ? where.path().c_str() : nullptr);
        ScopedEnv homeVar("HOME", where.path().c_str());
        LogCapture log;
        const std::optional<std::string> dir = PrepareDataFolder(kGame);
        ASSERT_TRUE(dir.has_value());
        EXPECT_EQ(*dir, where.path() + c.expected);
        EXPECT_TRUE(fs::is_directory(*dir));
        EXPECT_FALSE(fs::exists(where.path() + "/Swarmbreak"));
        EXPECT_EQ(log.entries().size(), 0u);
    }
}

TEST_F(DataFolder, AFolderUnderTheEarlierNameIsMovedWithItsProgressAndOneLine) {
    ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    fs::create_directories(home.File("Swarmbreak"));
    ASSERT_TRUE(prefs_test::WriteBytes(home.File("Swarmbreak/prefs.db"), "the player's progress"));

    LogCapture log;
    const std::optional<std::string> dir = PrepareDataFolder(kGame);
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(*dir, home.File("swarmbreak"));
    EXPECT_EQ(prefs_test::ReadBytes(home.File("swarmbreak/prefs.db")), "the player's progress");
    EXPECT_FALSE(fs::exists(home.File("Swarmbreak")));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "moved the data folder '" + home.File("Swarmbreak") + "' to '" +
                                            home.File("swarmbreak") + "'"),
              1u);

    // The next start finds it in place and says nothing.
    log.Clear();
    EXPECT_EQ(PrepareDataFolder(kGame), home.File("swarmbreak"));
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(DataFolder, WhenBothNamesExistTheDocumentedOneIsUsedAndTheOtherLeftAlone) {
    ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    fs::create_directories(home.File("Swarmbreak"));
    fs::create_directories(home.File("swarmbreak"));
    ASSERT_TRUE(prefs_test::WriteBytes(home.File("Swarmbreak/prefs.db"), "old"));
    ASSERT_TRUE(prefs_test::WriteBytes(home.File("swarmbreak/prefs.db"), "new"));
    EXPECT_EQ(PrepareDataFolder(kGame), home.File("swarmbreak"));
    EXPECT_EQ(prefs_test::ReadBytes(home.File("Swarmbreak/prefs.db")), "old");
    EXPECT_EQ(prefs_test::ReadBytes(home.File("swarmbreak/prefs.db")), "new");
}

TEST_F(DataFolder, AFolderGivenOnTheCommandLineIsUsedAsItIs) {
    ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    fs::create_directories(home.File("Swarmbreak"));
    const std::string chosen = home.File("chosen/deeper");
    EXPECT_EQ(PrepareDataFolder({"swarmbreak", "Swarmbreak", chosen}), chosen);
    EXPECT_TRUE(fs::is_directory(home.File("Swarmbreak"))) << "only the default place is tidied";
    EXPECT_FALSE(fs::exists(home.File("swarmbreak")));
}

TEST_F(DataFolder, AnEarlierFolderThatCannotBeMovedIsUsedWhereItIs) {
    fs::create_directories(home.File("Swarmbreak"));
    // Without write access to the data home the folder cannot be renamed; root may
    // write anywhere, so the check runs as an unprivileged user.
    ASSERT_EQ(chmod(home.File("Swarmbreak").c_str(), 0777), 0);
    ASSERT_EQ(chmod(home.path().c_str(), 0555), 0);
    const std::string report = prefs_test::RunInChild([&]() -> std::string {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "skip: cannot drop root";
        if (access(home.path().c_str(), R_OK | X_OK) != 0) return "skip: the temp folder is out of reach without root";
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        LogCapture log;
        const std::optional<std::string> dir = PrepareDataFolder(kGame);
        return (dir ? *dir : std::string("none")) + "\n" + std::to_string(log.Count(LogLevel::Warning)) + "\n" +
               std::to_string(log.Count(LogLevel::Warning, "cannot move the data folder"));
    });
    chmod(home.path().c_str(), 0700);
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, home.File("Swarmbreak") + "\n1\n1");
    EXPECT_FALSE(fs::exists(home.File("swarmbreak")));
}

}  // namespace
