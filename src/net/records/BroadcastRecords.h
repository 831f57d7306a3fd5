#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>

/// Announcements to every player.
namespace Dravik::Net::Broadcast {

enum class BroadcastCommands : int16_t { BroadcastMessageNotify };
ZQ_ENUM_NAMES(BroadcastCommands, BroadcastMessageNotify);

struct BroadcastMessageNotify {
    BroadcastCommands Command = BroadcastCommands::BroadcastMessageNotify;
    int32_t Type = 0;
    WireString Message;
    int64_t BroadcastTime = 0;

    ZQ_REFERENCE_FIELDS(Command, Type, Message, BroadcastTime);
};

struct BroadcastMessageNotifyExtension : PayloadExtension<BroadcastMessageNotify> {
    static constexpr Decoder GetBroadcastMessageNotify{};
};

} // namespace Dravik::Net::Broadcast
