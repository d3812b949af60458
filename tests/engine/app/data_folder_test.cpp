// The data folder: where it is made, and how a folder under the earlier name is taken over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/data_folder.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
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
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not survive a setenv or unsetenv. Only the pointer to the name is kept, so the name must
    // outlive the object; the callers here pass literals.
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
    // Empty means the variable was not set before, which differs from set to an empty string: the
    // destructor then unsets it instead of writing "".
    std::optional<std::string> old_;
};

// In order: the folder's name, its earlier name, and a folder that replaces the default place;
// empty means the default place.
const DataFolderDef kGame{"swarmbreak", "Swarmbreak", ""};

// Gives each test its own temp folder, mostly used as the data home. A failed ASSERT in SetUp
// keeps the test body from running, so no test works on a folder that was not made.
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
        // Null unsets the variable, so a value from the machine's own environment cannot decide
        // the HOME case. HOME points to the same folder in both cases, which also shows that
        // XDG_DATA_HOME wins when both are set.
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
    // Different contents in the two files reveal a move, a merge or an overwrite in either
    // direction.
    ASSERT_TRUE(prefs_test::WriteBytes(home.File("Swarmbreak/prefs.db"), "old"));
    ASSERT_TRUE(prefs_test::WriteBytes(home.File("swarmbreak/prefs.db"), "new"));
    EXPECT_EQ(PrepareDataFolder(kGame), home.File("swarmbreak"));
    EXPECT_EQ(prefs_test::ReadBytes(home.File("Swarmbreak/prefs.db")), "old");
    EXPECT_EQ(prefs_test::ReadBytes(home.File("swarmbreak/prefs.db")), "new");
}

TEST_F(DataFolder, AFolderGivenOnTheCommandLineIsUsedAsItIs) {
    ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    // A folder under the earlier name is put in the default place as bait: with an explicit folder
    // it must be neither moved nor used.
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
    // Renaming an entry needs write access to the folder that holds it. 0555 still lets the child
    // list and enter the data home, so the move is what fails, not the lookup.
    ASSERT_EQ(chmod(home.path().c_str(), 0555), 0);
    // Dropping root cannot be undone in a process, so it happens in a child. The child hands its
    // findings back as text, and the parent does the checking.
    const std::string report = prefs_test::RunInChild([&]() -> std::string {
        // The group goes first: once the user is no longer root, setgid would be refused. A
        // process that is not root skips both calls.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "skip: cannot drop root";
        if (access(home.path().c_str(), R_OK | X_OK) != 0) return "skip: the temp folder is out of reach without root";
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        LogCapture log;
        const std::optional<std::string> dir = PrepareDataFolder(kGame);
        // Three lines: the folder used, the number of warnings, and how many of them are about the
        // move. "1" and "1" together mean that the move's warning was the only one.
        return (dir ? *dir : std::string("none")) + "\n" + std::to_string(log.Count(LogLevel::Warning)) + "\n" +
               std::to_string(log.Count(LogLevel::Warning, "cannot move the data folder"));
    });
    // Comes before the skip, which returns from the test: the temp folder needs write access again
    // for its contents to be removed.
    chmod(home.path().c_str(), 0700);
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, home.File("Swarmbreak") + "\n1\n1");
    EXPECT_FALSE(fs::exists(home.File("swarmbreak")));
}

// Under a umask that hides nothing, every folder the game makes and the preference file
// with its WAL are still the player's alone. Run in a child: the umask is the process's.
struct OwnerOnlyCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* xdgDataHome;  // under the temp folder; made by the game
    const char* overrideDir;  // under the temp folder; empty: the default place
    std::vector<const char*> made;  // every folder the game makes, parents first
};

// gtest finds this by overload and prints the case by its name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const OwnerOnlyCase& c, std::ostream* os) { *os << c.name; }

class DataFolderModes : public DataFolder, public ::testing::WithParamInterface<OwnerOnlyCase> {};

// Gives the permission bits as three octal digits, such as "700", and drops the file type. A path
// that cannot be read gives "missing", so it shows up in the compared report instead of stopping
// it.
std::string ModeOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(st.st_mode & 0777));
    return text;
}

TEST_P(DataFolderModes, AreOwnerOnlyWhateverTheUmask) {
    const OwnerOnlyCase& c = GetParam();
    // The first case expects "share 700", "share/swarmbreak 700", "prefs.db 600" and "prefs.db-wal
    // 600", one to a line; the child builds its report in the same order.
    std::string expected;
    for (const char* folder : c.made) expected += std::string(folder) + " 700\n";
    expected += "prefs.db 600\nprefs.db-wal 600\n";
    const std::string report = prefs_test::RunInChild([&]() -> std::string {
        umask(0);
        setenv("XDG_DATA_HOME", home.File(c.xdgDataHome).c_str(), 1);
        // An empty override must stay empty: turned into a path under the temp folder, it would
        // count as a chosen folder and the default place would go untested.
        const std::string overrideDir = *c.overrideDir ? home.File(c.overrideDir) : std::string();
        const std::optional<std::string> dir = PrepareDataFolder({"swarmbreak", "Swarmbreak", overrideDir});
        if (!dir) return "no data folder";
        if (!engine::PlayerPrefs::OpenFile(*dir + "/prefs.db")) return "prefs.db refused";
        // A saved value gives the database something to write, so that the WAL exists when its
        // mode is read.
        engine::PlayerPrefs::SetInt("coins", 5);
        engine::PlayerPrefs::Save();
        std::string modes;
        for (const char* folder : c.made) modes += std::string(folder) + " " + ModeOf(home.File(folder)) + "\n";
        modes += "prefs.db " + ModeOf(*dir + "/prefs.db") + "\n";
        // Read before Close, because SQLite normally deletes the WAL when the last connection
        // closes, and the report would then say "missing".
        modes += "prefs.db-wal " + ModeOf(*dir + "/prefs.db-wal") + "\n";
        engine::PlayerPrefs::Close();
        return modes;
    });
    EXPECT_EQ(report, expected);
}

// The second override ends in a slash, so a trailing separator is covered too; its folders are
// still listed without one.
const OwnerOnlyCase kOwnerOnlyCases[] = {
    {"TheDefaultFolderAndTheDataHomeMadeForIt", "share", "", {"share", "share/swarmbreak"}},
    {"AFolderGivenOnTheCommandLineAndItsParents", "share", "given/data/", {"given", "given/data"}},
};

INSTANTIATE_TEST_SUITE_P(EachPlace, DataFolderModes, ::testing::ValuesIn(kOwnerOnlyCases),
                         [](const ::testing::TestParamInfo<OwnerOnlyCase>& info) { return std::string(info.param.name); });

}  // namespace
