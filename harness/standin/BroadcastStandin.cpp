/*
 * Builds one kind of notify, stamped with the current UTC time in Unix seconds, and sends it over
 * the global service to one player or to all who are on it.
 */
#include "harness/standin/BroadcastStandin.h"

#include "foundation/time/TimeX.h"
#include "net/records/BroadcastRecords.h"

namespace Dravik::Standin {

namespace {

Net::Payload Announcement(Net::Broadcast::BroadcastType type, const std::string& message) {
    Net::Broadcast::BroadcastMessageNotify notify;
    notify.Type = static_cast<int32_t>(type);
    notify.Message = message;
    notify.BroadcastTime = TimeX::UtcNow().ToUnixSeconds();
    return Net::Broadcast::BroadcastMessageNotifyExtension::GetBytes(notify);
}

constexpr auto kNotify = static_cast<int16_t>(Net::Broadcast::BroadcastCommands::BroadcastMessageNotify);

} // namespace

size_t BroadcastStandin::Broadcast(const std::string& message) {
    // Built once ahead of the loop, so every player gets the same text and the same time.
    const auto payload = Announcement(Net::Broadcast::BroadcastType::Announcement, message);
    const auto players = _login.Gateway().PlayersOn(LoginStandin::kGlobalServiceId);
    for (const int64_t player : players)
        _login.SendToPlayer(player, LoginStandin::kGlobalServiceId, Net::SubsystemCategory::BroadcastSubsystem, kNotify,
                            payload);
    // Counts the players listed when the call began; the sends report nothing back into it.
    return players.size();
}

// Doesn't look the player up among those on the service; it leaves that to SendToPlayer.
void BroadcastStandin::Tell(int64_t playerId, Net::Broadcast::BroadcastType type, const std::string& message) {
    _login.SendToPlayer(playerId, LoginStandin::kGlobalServiceId, Net::SubsystemCategory::BroadcastSubsystem, kNotify,
                        Announcement(type, message));
}

} // namespace Dravik::Standin
