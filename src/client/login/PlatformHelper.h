#pragma once

#include "net/records/LoginRecords.h"

namespace Dravik::ZQ::PlatformHelper {

/// The kind of device this is to the login server: phones name themselves, everything else is Standalone.
inline Net::Platform GetPlatform() {
#if defined(__ANDROID__)
    return Net::Platform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return Net::Platform::iOS;
#else
    return Net::Platform::Standalone;
#endif
}

} // namespace Dravik::ZQ::PlatformHelper
