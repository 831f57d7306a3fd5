#pragma once

#include "net/agents/ServiceCommandAgent.h"
#include "net/records/ServiceRecords.h"

namespace Dravik::Net {

enum class RoomInfoCommand : int16_t { RoomIPPort = 1 };

/// Hears where the player's battle room is. Nothing is asked: the server says so when the room is ready.
class RoomInfoAgent final : public ServiceCommandAgent {
public:
    using Callback = Delegate<const std::optional<RoomConnectionInfo>&>;

    explicit RoomInfoAgent(std::shared_ptr<IServicePeer> peer);

    /// The callback is called once, for the next room.
    void GetRoomConnectionInfo(Callback callback) { _onGetRoomInfo = std::move(callback); }

private:
    void OnGetRoomIPPort(const Payload& payload);

    Callback _onGetRoomInfo;
};

} // namespace Dravik::Net
