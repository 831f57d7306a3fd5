#pragma once

#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/MessageManager.h"

#include <cstdint>
#include <utility>

namespace Dravik::ZQ {

/// The camera's lock onto an enemy, as the HUD reads it.
class ILockController {
public:
    using TargetHandler = Event<int32_t>::Handler;

    /// Register or unregister a handler for lock-target changes (the target's player index, negative when nothing is
    /// locked). Lost while no lock controller listens.
    static constexpr MessageKey<TargetHandler> RegisterOnLockTargetIndexChangeEventKey{
        "[LockController]RegisterOnLockTargetIndexChangeEventKey"};
    static constexpr MessageKey<TargetHandler> UnregisterOnLockTargetIndexChangeEventKey{
        "[LockController]UnregisterOnLockTargetIndexChangeEventKey"};

    static void RegisterOnLockTargetIndexChangeEvent(const TargetHandler& handler) {
        MessageManager::Broadcast(RegisterOnLockTargetIndexChangeEventKey, handler);
    }
    static void UnregisterOnLockTargetIndexChangeEvent(const TargetHandler& handler) {
        MessageManager::Broadcast(UnregisterOnLockTargetIndexChangeEventKey, handler);
    }

    virtual ~ILockController() = default;

    /// Negative when nothing is locked.
    virtual int32_t LockTargetIndex() const = 0;
    /// Holds a lock on the candidate, or drops the one held.
    virtual void ToggleLock() = 0;
    /// The yaw in [0, 360) and the pitch in [-90, 90] toward the target, in degrees; (0, 1) while no lock is held.
    virtual std::pair<float, float> GetLockCameraRotation() = 0;
};

} // namespace Dravik::ZQ
