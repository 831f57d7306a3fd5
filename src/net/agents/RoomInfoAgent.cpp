/*
 * Decodes the room notice and passes it to the waiting callback, emptying the slot first so that
 * the callback may ask for the next room.
 */
#include "net/agents/RoomInfoAgent.h"

#include <utility>

namespace Dravik::Net {

RoomInfoAgent::RoomInfoAgent(std::shared_ptr<IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), SubsystemCategory::RoomSystem) {
    Initialize({{RoomInfoCommand::RoomIPPort, {this, &RoomInfoAgent::OnGetRoomIPPort}}});
}

void RoomInfoAgent::OnGetRoomIPPort(const Payload& payload) {
    const auto info = RoomConnectionInfoExtension::GetRoomConnectionInfo(payload);
    std::exchange(_onGetRoomInfo, nullptr)(info);
}

} // namespace Dravik::Net
