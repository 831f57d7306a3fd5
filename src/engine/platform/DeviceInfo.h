#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Dravik::Engine {

enum class NetworkReach : uint8_t { NotReachable, CarrierData, LocalNetwork };

/// What the game knows of the machine that it runs on.
struct DeviceInfo {
    /// Stands for a fact that the system does not give.
    static constexpr char kUnknown[] = "n/a";

    /// The same on every run, but of no use to tell this machine in another program's records.
    std::string UniqueId = kUnknown;
    std::string Model = kUnknown;
    std::string OperatingSystem = kUnknown;
    std::string Processor = kUnknown;
    int ProcessorCount = 1;
    /// Known once a window is open.
    std::string GraphicsDevice = kUnknown;
    int MemoryMegabytes = 0;
    /// What this process holds in memory.
    int64_t UsedMemoryBytes = 0;
    /// The player's locale without its encoding, such as "zh_TW".
    std::string Locale = "en_US";
    /// A phone or a tablet, played by touch.
    bool IsHandheld = false;
    NetworkReach Network = NetworkReach::NotReachable;
    /// From 0 to 1; -1 without a battery.
    float BatteryLevel = -1;

    /// Asks the system afresh, which is too slow to do in every frame.
    static DeviceInfo Query();

    /// Makes `Query` answer with `info`; none goes back to the system.
    static void Override(std::optional<DeviceInfo> info);

    /// The desktop gives no sign of being held in the hand, so whoever starts the program says so: from now on `Query`
    /// reports a handheld, played by touch, or a desktop again.
    static void DeclareHandheld(bool handheld);
    /// What was declared, cheap enough for every input event.
    static bool IsDeclaredHandheld();
};

} // namespace Dravik::Engine
