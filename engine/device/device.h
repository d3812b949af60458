#pragma once
// What the game may ask of the device: identifier, memory, network, vibration.
// Every value can be set by tests and headless runs; otherwise it is read from
// the machine on first use.
#include <cstdint>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct SystemInfo {
    // A stable per-machine mark, derived from the OS machine id so the raw id is never
    // handed out; "n/a" when the machine has none.
    static std::string deviceUniqueIdentifier();
    static std::string deviceModel();
    static int systemMemorySize();    // MB
    static int graphicsMemorySize();  // MB; 0 until a renderer reports it

    static void SetDeviceUniqueIdentifier(const std::string& id);
    static void SetSystemMemorySize(int megabytes);
    static void SetGraphicsMemorySize(int megabytes);
    static void Reset();  // back to reading the machine
};

struct Network {
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability value);
    static void Reset();
};

// Desktop machines cannot vibrate: every call is counted so tests can see it, and
// only the first one since the count was reset is logged.
struct Handheld {
    static void Vibrate();
    static std::uint64_t vibrateCount();
    static void ResetCount();
};

}  // namespace engine
