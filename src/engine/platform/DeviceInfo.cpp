/*
 * Collects facts about a Linux machine from system files, the environment, the network interfaces
 * and SDL. `Query` calls one helper for most facts and fills a fresh `DeviceInfo`; a helper that
 * learns nothing yields a fallback instead of an error. Two variables shared by the static methods
 * steer it: an override replaces the whole answer, while the handheld flag sets a single field.
 * Neither is guarded by a lock.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/sha.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <span>

namespace Dravik::Engine {
namespace {

std::optional<DeviceInfo> replacement;
// Kept apart from `replacement`: `IsDeclaredHandheld` reports this flag even while an override
// says otherwise.
bool declaredHandheld = false;

/// What follows `key` on the first line of a system file that starts with it.
std::string ReadEntry(const char* file, std::string_view key = {}) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        // Starts behind the key and skips separators, so `PRETTY_NAME="Some Linux"` yields `Some
        // Linux`. A line shorter than the key gives npos, as does one without a value, and the
        // search goes on. A file that cannot be opened has no lines and ends in `kUnknown`.
        const size_t first = line.find_first_not_of(" \t:=\"", key.size());
        if (line.starts_with(key) && first != std::string::npos)
            return line.substr(first, line.find_last_not_of(" \"") + 1 - first);
    }
    return DeviceInfo::kUnknown;
}

// The machine id itself is confidential: only a digest that is ours alone may leave the machine.
std::string UniqueId() {
    const std::string machineId = ReadEntry("/etc/machine-id");
    // Hashing the placeholder would give all machines without an id the same plausible digest.
    if (machineId == DeviceInfo::kUnknown)
        return machineId;
    // Changing this prefix changes the id of every machine.
    const std::string salted = "Dravik.ZQ:" + machineId;
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest.data());
    // The first 16 of the 32 digest bytes make 32 hex digits.
    return fmt::format("{:02x}", fmt::join(std::span(digest).first(16), ""));
}

std::string OperatingSystem() {
    utsname system{};
    uname(&system);
    return fmt::format("{} {} ({})", system.sysname, system.release, ReadEntry("/etc/os-release", "PRETTY_NAME"));
}

int64_t UsedMemoryBytes() {
    int64_t mappedPages = 0;
    int64_t residentPages = 0;
    // The second number counts resident pages; the first is read only to get past it. If reading
    // fails, the result is 0.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

std::optional<std::string> Locale() {
    // In the order of precedence that POSIX gives these variables. "zh_TW.UTF-8" becomes "zh_TW";
    // unset, empty, "C" and "POSIX" pass the choice on to the next variable.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        const std::string_view setting = value ? value : "";
        const std::string_view name = setting.substr(0, setting.find_first_of(".@"));
        if (!name.empty() && name != "C" && name != "POSIX")
            return std::string(name);
    }
    return std::nullopt;
}

// An interface is listed once per address, and some entries have no address at all, hence the null
// check before the family is read.
bool LeadsOutside(const ifaddrs& link) {
    const bool hasAddress =
        link.ifa_addr && (link.ifa_addr->sa_family == AF_INET || link.ifa_addr->sa_family == AF_INET6);
    return hasAddress && (link.ifa_flags & IFF_RUNNING) != 0 && (link.ifa_flags & IFF_LOOPBACK) == 0;
}

NetworkReach Network() {
    ifaddrs* links = nullptr;
    if (getifaddrs(&links) != 0)
        return NetworkReach::NotReachable;
    NetworkReach reach = NetworkReach::NotReachable;
    // Only a local network ends the search. A modem found first can still be outranked by a later
    // link, so the order of interfaces does not matter.
    for (const ifaddrs* link = links; link && reach != NetworkReach::LocalNetwork; link = link->ifa_next) {
        // Names of mobile broadband interfaces start with "ww" under systemd's naming scheme, such
        // as "wwan0".
        const bool isModem = std::string_view(link->ifa_name).starts_with("ww");
        if (LeadsOutside(*link))
            reach = isModem ? NetworkReach::CarrierData : NetworkReach::LocalNetwork;
    }
    freeifaddrs(links);
    return reach;
}

float BatteryLevel() {
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? -1 : static_cast<float>(percent) / 100;
}

} // namespace

DeviceInfo DeviceInfo::Query() {
    if (replacement)
        return *replacement;

    DeviceInfo info;
    // `Engine::` is needed here and below: inside the member function, the bare name would find
    // the field.
    info.UniqueId = Engine::UniqueId();
    info.Model = ReadEntry("/sys/class/dmi/id/product_name");
    info.OperatingSystem = Engine::OperatingSystem();
    info.Processor = ReadEntry("/proc/cpuinfo", "model name");
    info.ProcessorCount = SDL_GetCPUCount();
    info.MemoryMegabytes = SDL_GetSystemRAM();
    info.UsedMemoryBytes = Engine::UsedMemoryBytes();
    info.Locale = Engine::Locale().value_or(info.Locale);
    info.Network = Engine::Network();
    info.IsHandheld = declaredHandheld;
    if (const Window* window = Window::Current()) {
        info.GraphicsDevice = window->GraphicsDeviceName();
        info.BatteryLevel = Engine::BatteryLevel();
    }
    return info;
}

void DeviceInfo::Override(std::optional<DeviceInfo> info) {
    replacement = std::move(info);
}

void DeviceInfo::DeclareHandheld(bool handheld) {
    declaredHandheld = handheld;
}

bool DeviceInfo::IsDeclaredHandheld() {
    return declaredHandheld;
}

} // namespace Dravik::Engine
