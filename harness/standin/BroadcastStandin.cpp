#include "harness/standin/BroadcastStandin.h"

#include "foundation/time/TimeX.h"
#include "net/records/BroadcastRecords.h"

namespace Dravik::Standin {

size_t BroadcastStandin::Broadcast(const std::string& message) {
    Net::Broadcast::BroadcastMessageNotify notify;
    notify.Message = message;
    notify.BroadcastTime = TimeX::UtcNow().ToUnixSeconds();
    const auto payload = Net::Broadcast::BroadcastMessageNotifyExtension::GetBytes(notify);
    const auto players = _login.Gateway().PlayersOn(LoginStandin::kGlobalServiceId);
    for (const int64_t player : players) {
        _login.SendToPlayer(player, LoginStandin::kGlobalServiceId, Net::SubsystemCategory::BroadcastSubsystem,
                            static_cast<int16_t>(Net::Broadcast::BroadcastCommands::BroadcastMessageNotify), payload);
    }
    return players.size();
}

} // namespace Dravik::Standin
