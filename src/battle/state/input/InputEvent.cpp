/*
 * Reads, writes and compares input events through one shared walk over the optional fields, so the
 * three agree on which fields count and in what order.
 */
#include "battle/state/input/InputEvent.h"

namespace Dravik::ZQ::GameCore {

namespace {

/// Calls `visit` with the member pointer of each optional field that the event carries, in wire order.
template <typename Visit>
void ForEachCarriedField(const InputEvent& event, Visit visit) {
    // The comma fold visits the fields from left to right, which fixes their order on the wire.
    // Reordering the calls below changes the format.
    const auto part = [&](InputEventType flag, auto... fields) {
        if (event.Has(flag))
            (visit(fields), ...);
    };
    part(InputEventType::JoystickState, &InputEvent::JoystickState);
    part(InputEventType::OrientationState, &InputEvent::Rotation, &InputEvent::Tilt);
    part(InputEventType::ButtonInput, &InputEvent::Buttons, &InputEvent::TreasureIndex, &InputEvent::PlayerPos);
    part(InputEventType::UseItem, &InputEvent::ItemSlotIndex);
    part(InputEventType::HoldItem, &InputEvent::IsHoldItem);
    part(InputEventType::Lock, &InputEvent::IsLock);
}

} // namespace

void InputEvent::ReadBinary(BinaryReader& reader) {
    Frame = reader.ReadInt64();
    PlayerIndex = reader.ReadInt32();
    SerialNumber = reader.ReadInt64();
    // Must be set before the walk, which asks `Type` what follows in the stream.
    Type = static_cast<InputEventType>(reader.ReadInt32());
    ForEachCarriedField(*this, [&](auto field) { Binary::Read(reader, this->*field); });
}

void InputEvent::WriteBinary(BinaryWriter& writer) const {
    writer.Write(Frame);
    writer.Write(PlayerIndex);
    writer.Write(SerialNumber);
    writer.Write(static_cast<int32_t>(Type));
    ForEachCarriedField(*this, [&](auto field) { Binary::Write(writer, this->*field); });
}

bool InputEvent::operator==(const InputEvent& other) const {
    bool equal = Frame == other.Frame && PlayerIndex == other.PlayerIndex && SerialNumber == other.SerialNumber &&
                 Type == other.Type;
    // This event's flags serve for both sides: if the types differ, `equal` is already false and
    // no field is compared.
    ForEachCarriedField(*this, [&](auto field) { equal = equal && this->*field == other.*field; });
    return equal;
}

} // namespace Dravik::ZQ::GameCore
