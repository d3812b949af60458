#include "engine/device/device.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

class DeviceTest : public testing::Test {
protected:
    void TearDown() override {
        SystemInfo::Reset();
        Network::Reset();
        Handheld::ResetCount();
    }
};

TEST_F(DeviceTest, DeviceIdIsStableAndDoesNotExposeTheMachineId) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);  // derived again, same answer
    // A machine may yield no id and report "n/a"; otherwise the id is 40 lowercase hex digits.
    if (id != "n/a") {
        EXPECT_EQ(id.size(), 40u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST_F(DeviceTest, ValuesCanBeSetForHeadlessRunsAndReset) {
    SystemInfo::SetDeviceUniqueIdentifier("n/a");
    SystemInfo::SetSystemMemorySize(2048);
    SystemInfo::SetGraphicsMemorySize(512);
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "n/a");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 512);
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
    SystemInfo::Reset();
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);  // read from the machine again
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
}

TEST_F(DeviceTest, EveryVibrationIsCountedAndOnlyTheFirstIsLogged) {
    // Starts from zero, because the log line appears only for the first vibration after a reset.
    Handheld::ResetCount();
    LogCapture log;
    for (int hit = 0; hit < 500; ++hit) Handheld::Vibrate();
    EXPECT_EQ(Handheld::vibrateCount(), 500u);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "vibrate"), 1u);

    Handheld::ResetCount();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::vibrateCount(), 1u);
    // The capture spans both rounds: one line from the 500 calls and one from the call after the
    // reset.
    EXPECT_EQ(log.Count(LogLevel::Info, "vibrate"), 2u) << "a reset count starts a new report";
}

}  // namespace
}  // namespace engine
