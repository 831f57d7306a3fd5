#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>

/// Announcements to every player.
namespace Dravik::Net::Broadcast {

enum class BroadcastCommands : int16_t { BroadcastMessageNotify };
ZQ_ENUM_NAMES(BroadcastCommands, BroadcastMessageNotify);

/// The kinds of announcement, its `Type`, which the server sets and the game does not read: every kind is shown as its
/// text. A sign-in that took its account over from another game still on it hears so as `TookOver`.
enum class BroadcastType : int32_t { Announcement, TookOver };
ZQ_ENUM_NAMES(BroadcastType, Announcement, TookOver);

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
