#pragma once

#include "foundation/events/Event.h"
#include "net/records/LogRecords.h"

#include <cstdint>
#include <string>

namespace Dravik::Net {

class BaseService;
class IServicePeer;

/// What an exception report says about the device.
struct DeviceDescription {
    std::string OperatingSystem;
    std::string Model;
    int32_t Memory = 0;
    std::string GraphicsDevice;
    int32_t GraphicsMemory = 0;
    float BatteryLevel = -1;
};

/// Reports exceptions to the server while its service is connected, each distinct trace once in a run, and sends
/// entries to the server's event log. Any thread may log.
namespace LogDBHelper {

/// Raised with an exception's condition and its trace, which may be empty.
using EngineExceptionEvent = Event<const std::string&, const std::string&>;

/// Supplies what only the engine knows. Call it once, before any service connects; the event must stay alive.
void Initialize(const DeviceDescription& device, EngineExceptionEvent* engineExceptions);
std::string SystemInformation();

/// Null for none. The service is not kept alive.
void SetService(BaseService* service);

void SendLog(IServicePeer& peer, const LogDBSystem::LogObject& logObject);
/// On the service's peer, if there is a service.
void SendLog(const LogDBSystem::LogObject& logObject);

} // namespace LogDBHelper
} // namespace Dravik::Net
