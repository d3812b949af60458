// The log's echo to stderr stops below its level; captures record every level regardless.
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct EchoCase {
    const char* name;
    LogLevel echoLevel;
    LogLevel written;
    bool echoed;
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

class LogEcho : public ::testing::TestWithParam<EchoCase> {
protected:
    void SetUp() override {
        echo_ = Debug::echoToStderr;
        level_ = Debug::echoLevel;
        Debug::echoToStderr = true;
    }
    void TearDown() override {
        Debug::echoToStderr = echo_;
        Debug::echoLevel = level_;
    }

private:
    bool echo_ = false;
    LogLevel level_ = LogLevel::Warning;
};

TEST_P(LogEcho, ReachesStderrFromItsLevelUpAndIsAlwaysCaptured) {
    const EchoCase& c = GetParam();
    Debug::echoLevel = c.echoLevel;
    LogCapture log;
    ::testing::internal::CaptureStderr();
    Debug::Write(c.written, "a line of the log");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("a line of the log") != std::string::npos, c.echoed) << err;
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, c.written);
}

const EchoCase kEchoCases[] = {
    {"AnInfoLineIsKeptFromAPlayerByDefault", LogLevel::Warning, LogLevel::Info, false},
    {"AWarningReachesAPlayerByDefault", LogLevel::Warning, LogLevel::Warning, true},
    {"AnErrorReachesAPlayerByDefault", LogLevel::Warning, LogLevel::Error, true},
    {"AnInfoLineIsEchoedWhenVerbose", LogLevel::Info, LogLevel::Info, true},
    {"AWarningIsKeptBackAtTheErrorLevel", LogLevel::Error, LogLevel::Warning, false},
    {"AnErrorIsEchoedAtTheErrorLevel", LogLevel::Error, LogLevel::Error, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LogEcho, ::testing::ValuesIn(kEchoCases),
                         [](const ::testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

TEST(LogLevelNames, AreTheTagsOfTheLinesAndNothingElse) {
    LogLevel level = LogLevel::Error;
    ASSERT_TRUE(LogLevelFromName("info", level));
    EXPECT_EQ(level, LogLevel::Info);
    ASSERT_TRUE(LogLevelFromName("warning", level));
    EXPECT_EQ(level, LogLevel::Warning);
    ASSERT_TRUE(LogLevelFromName("error", level));
    EXPECT_EQ(level, LogLevel::Error);
    for (const char* other : {"", "Info", "warn", "debug", "errors"}) {
        EXPECT_FALSE(LogLevelFromName(other, level)) << other;
        EXPECT_EQ(level, LogLevel::Error) << "a refused name leaves the level alone";
    }
}

}  // namespace
}  // namespace engine
