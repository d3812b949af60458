// Screenshots written as PNG files: what is written reads back, and every way a write can
// fail (a full disk among them) is reported with the file and the reason, not left as a
// cut-off file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/png_writer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using engine::PngPathProblem;
using engine::WritePng;
namespace fs = std::filesystem;

// A picture that does not compress to nothing: every pixel differs from its neighbours.
std::vector<std::uint8_t> Noise(int width, int height) {
    // The cast comes first so that the whole product is computed in size_t and not in int. Each
    // pixel takes four bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The state of this xorshift generator must not be zero, since zero would stay zero for ever.
    // Because the seed is fixed, each call with the same size returns the same bytes, so tests can
    // compare pictures exactly.
    std::uint32_t x = 2463534242u;
    for (auto& byte : rgba) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<std::uint8_t>(x);
    }
    return rgba;
}

// Gives each test a fresh folder of its own and removes it afterwards with whatever the test left
// in it.
class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place with a unique suffix, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/swarmbreak-png-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(PngFiles, APictureWrittenReadsBackPixelForPixel) {
    const std::vector<std::uint8_t> picture = Noise(7, 5);
    const std::string path = dir + "/shot.png";
    // WritePng returns an empty string on success and a one-line message on failure.
    ASSERT_EQ(WritePng(path, 7, 5, picture), "");
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the result has the same
    // layout as the picture. The file's own channel count goes to n. The buffer belongs to the
    // caller and is released with stbi_image_free.
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr) << path << " is not a PNG";
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + picture.size()), picture);
    stbi_image_free(back);
}

TEST_F(PngFiles, AWriteThatFailsNamesTheFileAndTheReason) {
    struct Case {
        const char* what;
        std::string path;
        int width, height;
        // How many picture bytes to hand over. It is separate from width and height so that a case
        // can disagree with its own size.
        std::size_t bytes;
        const char* reason;
    };
    // On Linux /dev/full opens normally and then fails each write with "No space left on device",
    // so a full disk can be tested without filling one.
    const Case cases[] = {
        {"too few bytes for the size", dir + "/short.png", 4, 4, 10, "no picture to write"},
        {"a full disk", "/dev/full", 8, 8, 8 * 8 * 4, "No space left on device"},
        {"a missing folder", dir + "/gone/shot.png", 2, 2, 16, "No such file or directory"},
        {"a folder in the file's place", dir, 2, 2, 16, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buffer is a column one pixel wide, which makes its length bytes / 4 * 4. The first
        // case passes 10, giving 2 pixels or 8 bytes, where a 4 x 4 picture needs 64.
        const std::string failure = WritePng(c.path, c.width, c.height, Noise(1, static_cast<int>(c.bytes / 4)));
        EXPECT_NE(failure.find(c.path), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        EXPECT_EQ(failure.find('\n'), std::string::npos) << "one line: " << failure;
    }
    // A picture of the wrong length must be refused without leaving a file at its path.
    EXPECT_FALSE(fs::exists(dir + "/short.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written in place, never replaced";
}

// A disk that fills up halfway through the file (here: a file-size limit of 4 KB).
class PngFilesOnAFillingDisk : public PngFiles {
protected:
    // The base class makes the folder before the limit is lowered, and both the old limit and the
    // old signal handler are kept for TearDown.
    void SetUp() override {
        PngFiles::SetUp();
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        // By default SIGXFSZ ends the process, which would take the whole test run with it. Once
        // it is ignored, the write returns the error EFBIG, and WritePng can report that.
        savedSignal_ = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        rlimit small = saved_;
        // Only the soft limit goes down. A process may raise its soft limit again up to the hard
        // one without privileges, and TearDown depends on that.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    void TearDown() override {
        // The limit is lifted before the signal handler comes back, so no write can meet the small
        // limit while SIGXFSZ would kill the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, savedSignal_);
        PngFiles::TearDown();
    }

    // The files left in the folder.
    std::vector<std::string> Files() const {
        // Names only, without the folder, and in whatever order the file system lists them. The
        // tests expect at most one entry, so the order does not matter.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

TEST_F(PngFilesOnAFillingDisk, ANewFileCutShortIsNotLeftBehind) {
    const std::string path = dir + "/big.png";
    // 64 * 64 * 4 is 16384 bytes, four times the limit of 4096. A plain picture could compress to
    // less than the limit, and then the write would succeed.
    const std::string failure = WritePng(path, 64, 64, Noise(64, 64));  // 16 KB that do not compress
    EXPECT_NE(failure.find(path), std::string::npos) << failure;
    EXPECT_NE(failure.find("cut short (File too large)"), std::string::npos) << failure;
    EXPECT_TRUE(Files().empty()) << "a half-written PNG was left: " << Files().front();
}

TEST_F(PngFilesOnAFillingDisk, AnOlderPictureStaysWholeWhenItsReplacementIsCutShort) {
    const std::string path = dir + "/shot.png";
    const std::vector<std::uint8_t> old = Noise(4, 4);
    // The limit is already in force here, but 4 x 4 pixels are just 64 bytes before compression,
    // so this first write fits under it.
    ASSERT_EQ(WritePng(path, 4, 4, old), "");
    EXPECT_NE(WritePng(path, 64, 64, Noise(64, 64)), "");
    // The failed replacement must leave no partial file beside the old one either. Together with
    // the read-back below, this shows the old picture is not overwritten until the new one is
    // complete.
    EXPECT_EQ(Files(), std::vector<std::string>{"shot.png"});
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr) << "the older picture was damaged";
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + old.size()), old);
    stbi_image_free(back);
}

// PngPathProblem answers for the path alone, with no picture at hand: an empty string when a
// screenshot could go there, otherwise a message with the path and the reason.
TEST_F(PngFiles, APathIsCheckedBeforeAnythingIsDrawn) {
    const std::string existing = dir + "/old.png";
    ASSERT_EQ(WritePng(existing, 1, 1, Noise(1, 1)), "");
    const std::string notAFolder = dir + "/plain";
    // Any regular file would do here. It is later used as if it were a folder, to get "Not a
    // directory".
    ASSERT_EQ(WritePng(notAFolder, 1, 1, Noise(1, 1)), "");
    struct Case {
        const char* what;
        std::string path;
        const char* reason;  // empty: the path takes a screenshot
    };
    // The /proc case works for root as well, because that file system lets nobody create files in
    // it. A folder with its write permission removed would not stop root.
    const Case cases[] = {
        {"a new file in a folder that takes files", dir + "/new.png", ""},
        {"an existing file", existing, ""},
        {"a device that opens for writing", "/dev/full", ""},
        {"a missing folder", dir + "/gone/shot.png", "No such file or directory"},
        {"a file where the folder should be", notAFolder + "/shot.png", "Not a directory"},
        {"a folder in the file's place", dir, "is a folder"},
        {"a folder that takes no new file", "/proc/swarmbreak-shot.png", "takes no new file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = PngPathProblem(c.path);
        if (*c.reason == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.path), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        }
    }
    // The scratch file the check makes does not stay, and the checked file is not made.
    std::size_t entries = 0;
    // Two files were written above, so a count of two means that none of the checks left anything
    // behind. The loop variable is only there to step through the folder, hence the attribute.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2u) << "only old.png and plain";
    EXPECT_FALSE(fs::exists(dir + "/new.png"));
}

}  // namespace
