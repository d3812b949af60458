// scripts/check-includes run on a small source tree of its own: a tree that keeps the
// rules passes, and each kind of breach planted in it fails naming the file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the include checker as a child process on a small source tree in a temporary folder and
// judges its exit code and output. The fixture writes a tree that keeps the rules, which must pass
// as it stands. Each Planted row then adds one file to a fresh copy of that tree, and the checker
// must exit with 1, naming the file and the reason. CheckIncludes carries both results back in an
// Outcome.
struct Planted {
    const char* name;  // reads as a sentence in the test's name
    const char* path;
    const char* text;
    const char* says;  // what the failure must say besides the file's path
};

// GoogleTest finds this overload by argument-dependent lookup and prints the path in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const Planted& p, std::ostream* os) { *os << p.path; }

// An ofstream creates no folders, so the parents come first. The stream is a temporary that closes
// at the end of its statement, so the text is on file before the checker starts.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Every rule kept: engine folders build one way, physics keeps its internal header and
// Box2D to itself, and the game's folders include the engine and the folders below them.
void WriteTidyTree(const fs::path& root) {
    Write(root / "engine/log/log.h", "#pragma once\n");
    Write(root / "engine/math/math.h", "#pragma once\n");
    Write(root / "engine/prefs/preferences.cpp", "#include \"engine/log/log.h\"\n");
    Write(root / "engine/core/world.h", "#pragma once\n#include \"engine/math/math.h\"\n");
    // Nothing writes engine/prefs/preferences.h, nor the body.h included further down, so this
    // tree passes only if the checker accepts includes whose targets do not exist.
    Write(root / "engine/core/world.cpp", "#include \"world.h\"\n#include \"engine/prefs/preferences.h\"\n");
    Write(root / "engine/physics/physics_internal.h", "#pragma once\n#include <box2d/box2d.h>\n");
    Write(root / "engine/physics/body.cpp",
          "#include \"engine/physics/physics_internal.h\"\n#include \"engine/core/world.h\"\n");
    Write(root / "engine/platform/window.cpp", "#include <SDL.h>\n#include <epoxy/gl.h>\n#include <GL/gl.h>\n");
    Write(root / "game/core/run.h", "#pragma once\n#include \"engine/core/world.h\"\n#include <vector>\n");
    Write(root / "game/persistence/save.h", "#pragma once\n#include \"game/core/run.h\"\n");
    // The relative include resolves from game/player to game/core/run.h, a folder that player may
    // build on. The breaches hold the opposite case, a relative path that leads upwards.
    Write(root / "game/player/hero.cpp", "#include \"game/persistence/save.h\"\n#include \"../core/run.h\"\n");
    Write(root / "tests/engine/physics/body_test.cpp", "#include \"engine/physics/body.h\"\n");
}

// The exit code stays -1 when the pipe cannot be opened, and a child ended by a signal gives -1
// too, so neither can be taken for a pass or for a reported breach.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome CheckIncludes(const fs::path& root) {
    // Standard error is merged into the pipe, so the output checks hold whichever stream the
    // checker writes to. The quotes keep the shell from splitting the path.
    const std::string cmd = std::string(SWARM_SOURCE_DIR) + "/scripts/check-includes '" + root.string() + "' 2>&1";
    Outcome r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    // The loop above has read to the end of the output, so closing the pipe cuts nothing off.
    // pclose returns a wait status and not the exit code itself, which is why it is unpacked
    // below.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class CheckIncludesTree : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array,
        // and root can be set only afterwards.
        char tmpl[] = "/tmp/swarm-check-includes-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        WriteTidyTree(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(CheckIncludesTree, ATreeThatKeepsEveryRulePasses) {
    const Outcome r = CheckIncludes(root);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The tree fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CheckIncludesBreach : public CheckIncludesTree, public ::testing::WithParamInterface<Planted> {};

TEST_P(CheckIncludesBreach, FailsNamingTheFile) {
    const Planted& p = GetParam();
    Write(root / p.path, p.text);
    const Outcome r = CheckIncludes(root);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The colon ties the match to the form in which the checker reports a file, such as
    // game/core/peek.cpp: at the start of a complaint.
    EXPECT_NE(r.output.find(std::string(p.path) + ":"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(p.says), std::string::npos) << r.output;
}

// Several rows reuse a path such as game/player/peek.cpp, which works because each test gets its
// own tree. The first text becomes part of the test's name, so it must be unique and made of
// letters and digits.
const Planted kBreaches[] = {
    {"AGameFolderIncludesOneItDoesNotBuildOn", "game/core/peek.cpp", "#include \"game/player/hero.h\"\n",
     "game/core does not build on player"},
    {"AnEngineFolderIncludesOneItDoesNotBuildOn", "engine/log/peek.cpp", "#include \"engine/core/world.h\"\n",
     "engine/log does not build on core"},
    {"AnEngineFolderIncludesOneAboveItByARelativePath", "engine/prefs/peek.cpp", "#include \"../core/world.h\"\n",
     "engine/prefs does not build on core"},
    {"TwoEngineFoldersIncludeEachOtherBothWays", "engine/math/peek.cpp", "#include \"engine/core/world.h\"\n",
     "these engine folders include each other in a circle: core <-> math"},
    {"AnEngineFileSitsInNoFolder", "engine/loose.cpp", "\n", "the files of engine/ belong in its folders"},
    {"AnEngineFolderIsMissingFromTheGraph", "engine/extra/thing.cpp", "\n", "engine/extra is not in the allowed graph"},
    {"TheEngineIncludesTheGame", "engine/core/peek.cpp", "#include \"game/core/run.h\"\n",
     "engine/ never includes game/"},
    {"AnotherEngineFolderIncludesAnInternalHeader", "engine/core/peek.cpp",
     "#include \"engine/physics/physics_internal.h\"\n", "internal to engine/physics"},
    {"TheGameIncludesAnInternalHeader", "game/player/peek.cpp", "#include \"engine/physics/physics_internal.h\"\n",
     "internal to engine/physics"},
    {"ATestIncludesAnInternalHeader", "tests/engine/physics/peek_test.cpp",
     "#include \"engine/physics/physics_internal.h\"\n", "internal to engine/physics"},
    {"TheGameIncludesBox2D", "game/player/peek.cpp", "#include <box2d/b2_body.h>\n", "includes box2d/b2_body.h"},
    {"TheGameIncludesSdl", "game/player/peek.cpp", "#include <SDL.h>\n", "includes SDL.h"},
    {"TheGameIncludesSdlTtfIndented", "game/core/peek.h", "#pragma once\n  # include <SDL_ttf.h>\n",
     "includes SDL_ttf.h"},
    {"TheGameIncludesGl", "game/player/peek.cpp", "#include <GL/gl.h>\n", "includes GL/gl.h"},
    {"TheGameIncludesEpoxy", "game/persistence/peek.h", "#pragma once\n#include <epoxy/gl.h>\n",
     "includes epoxy/gl.h"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, CheckIncludesBreach, ::testing::ValuesIn(kBreaches),
                         [](const ::testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

}  // namespace
