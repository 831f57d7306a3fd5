#include "harness/standin/BroadcastStandin.h"

#include "foundation/time/TimeX.h"
#include "net/records/BroadcastRecords.h"

namespace Dravik::Standin {

namespace {

auto Announcement(const std::string& message) {
    Net::Broadcast::BroadcastMessageNotify notify;
    notify.Message = message;
    notify.BroadcastTime = TimeX::UtcNow().ToUnixSeconds();
    return Net::Broadcast::BroadcastMessageNotifyExtension::GetBytes(notify);
}

} // namespace

size_t BroadcastStandin::Broadcast(const std::string& message) {
    const auto payload = Announcement(message);
    const auto players = _login.Gateway().PlayersOn(LoginStandin::kGlobalServiceId);
    for (const int64_t player : players) {
        _login.SendToPlayer(player, LoginStandin::kGlobalServiceId, Net::SubsystemCategory::BroadcastSubsystem,
                            static_cast<int16_t>(Net::Broadcast::BroadcastCommands::BroadcastMessageNotify), payload);
    }
    return players.size();
}

void BroadcastStandin::Tell(int64_t playerId, const std::string& message) {
    _login.SendToPlayer(playerId, LoginStandin::kGlobalServiceId, Net::SubsystemCategory::BroadcastSubsystem,
                        static_cast<int16_t>(Net::Broadcast::BroadcastCommands::BroadcastMessageNotify),
                        Announcement(message));
}

} // namespace Dravik::Standin
