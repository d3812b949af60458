/*
 * Answers questions about the machine from one process-wide record. A getter with an optional slot
 * reads the machine only while that slot is empty and then keeps the answer; the setters fill the
 * same slots, so a preset value means no read at all, and the Reset calls empty them again.
 * Graphics memory is never probed, and vibration is only counted.
 */
#include "engine/device/device.h"

#include <fstream>
#include <optional>

#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "engine/log/log.h"

namespace engine {

namespace {

// An empty optional means "not asked yet", which keeps it apart from a real answer of 0 or
// NotReachable. Failed reads are kept too.
struct DeviceState {
    std::optional<std::string> deviceId;
    std::optional<int> systemMemory;
    int graphicsMemory = 0;
    std::optional<NetworkReachability> reachability;
    std::uint64_t vibrations = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// The first file with a non-empty first line wins; getline drops the newline, so it never enters
// the digest.
std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return {};
}

// An app-specific digest of the machine id, as systemd advises: the raw id stays private.
std::string DeriveDeviceId() {
    const std::string machineId = ReadMachineId();
    if (machineId.empty()) {
        Debug::LogWarning("Device: no machine id found; the device identifier is \"n/a\"");
        return "n/a";
    }
    // The prefix is part of the hashed text: changing it changes the identifier of every machine.
    const std::string input = "swarmbreak-device:" + machineId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) return "n/a";
    static const char* kHex = "0123456789abcdef";
    std::string out;
    // Keeps 20 of the 32 SHA-256 bytes, giving 40 characters, high half first: 0xAF becomes "af".
    for (unsigned int i = 0; i < 20 && i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

int ReadSystemMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes
    // give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// Any interface that is up and is not loopback counts as a local network.
NetworkReachability ReadReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // getifaddrs may list an interface without an address.
        if (it->ifa_addr == nullptr) continue;
        if ((it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) && !(it->ifa_flags & IFF_LOOPBACK)) {
            result = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    // The loop leaves by break, not return, so the list is freed on that path too.
    freeifaddrs(list);
    return result;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    DeviceState& s = State();
    if (!s.deviceId) s.deviceId = DeriveDeviceId();
    return *s.deviceId;
}

std::string SystemInfo::deviceModel() { return "Desktop"; }

int SystemInfo::systemMemorySize() {
    DeviceState& s = State();
    if (!s.systemMemory) s.systemMemory = ReadSystemMemory();
    return *s.systemMemory;
}

int SystemInfo::graphicsMemorySize() { return State().graphicsMemory; }

void SystemInfo::SetDeviceUniqueIdentifier(const std::string& id) { State().deviceId = id; }
void SystemInfo::SetSystemMemorySize(int megabytes) { State().systemMemory = megabytes; }
void SystemInfo::SetGraphicsMemorySize(int megabytes) { State().graphicsMemory = megabytes; }

// Leaves reachability and the vibration count alone; those have their own resets.
void SystemInfo::Reset() {
    DeviceState& s = State();
    s.deviceId.reset();
    s.systemMemory.reset();
    s.graphicsMemory = 0;
}

// The first answer stays until Reset() or a setter call, so a later link change does not show.
NetworkReachability Network::internetReachability() {
    DeviceState& s = State();
    if (!s.reachability) s.reachability = ReadReachability();
    return *s.reachability;
}

void Network::SetInternetReachability(NetworkReachability value) { State().reachability = value; }
void Network::Reset() { State().reachability.reset(); }

void Handheld::Vibrate() {
    // The game buzzes on every hit: one line says it happens, the count says how often.
    if (State().vibrations++ == 0) {
        Debug::Log("Device: vibrate (this machine cannot; further calls are counted, not logged)");
    }
}

std::uint64_t Handheld::vibrateCount() { return State().vibrations; }
void Handheld::ResetCount() { State().vibrations = 0; }

}  // namespace engine
