/*
 * Answers whether an instance may still be made: once the host is quitting, RefusesOnQuit warns
 * and returns true, and its callers leave their reference empty.
 */
#include "client/host/SingleInstance.h"

#include "client/host/Singleton.h"
#include "foundation/common/TypeName.h"
#include "foundation/logging/ShareLogger.h"

namespace Dravik::ZQ {

void WarnDestroyedOnQuit(std::string_view kind, const std::type_info* type) {
    ShareLogger::Instance()->Warn(
        "[{0}] Instance '{1}' already destroyed on application quit. Won't create again - returning null.", kind,
        type ? TypeName(*type) : std::string());
}

bool RefusesOnQuit(std::string_view kind, const std::type_info* type) {
    // Asking makes the host if there is none yet.
    if (!Singleton<>::ApplicationIsQuitting())
        return false;
    WarnDestroyedOnQuit(kind, type);
    return true;
}

} // namespace Dravik::ZQ
