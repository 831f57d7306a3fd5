#pragma once

#include "battle/state/input/JoystickState.h"
#include "foundation/common/Flags.h"
#include "foundation/records/Record.h"
#include "math/FixVec3.h"

namespace Dravik::ZQ::GameCore {

/// Which parts an `InputEvent` carries.
enum class InputEventType : uint8_t {
    None = 0,
    JoystickState = 1,
    /// `Rotation` and `Tilt`.
    OrientationState = 2,
    /// `Buttons`, `TreasureIndex` and `PlayerPos`.
    ButtonInput = 4,
    /// `IsLock`.
    Lock = 8,
    /// `ItemSlotIndex`.
    UseItem = 16,
    /// `IsHoldItem`. The slot travels only when `UseItem` is set as well.
    HoldItem = 32,
    CancelImmortal = 64,
    Interact = 128,
};
ZQ_FLAGS(InputEventType);

/// What changed in one player's controls in one logic frame. Parts that `Type` does not name are neither written nor
/// compared, and reading leaves them as they were.
struct InputEvent {
    int64_t Frame;
    int32_t PlayerIndex;
    /// The sender's running number, by which it tracks acknowledgements.
    int64_t SerialNumber;
    InputEventType Type;
    GameCore::JoystickState JoystickState;
    Fix16 Rotation;
    Fix16 Tilt;
    CompositeButtonCode Buttons;
    int32_t TreasureIndex;
    FixVec3 PlayerPos;
    int32_t ItemSlotIndex;
    bool IsHoldItem;
    bool IsLock;

    bool Has(InputEventType part) const { return HasAny(Type, part); }

    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;
    bool operator==(const InputEvent& other) const;
};

} // namespace Dravik::ZQ::GameCore
