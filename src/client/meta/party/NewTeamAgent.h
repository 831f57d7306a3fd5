#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/TeamSystemRecords.h"

#include <cstdint>

namespace Dravik::ZQ::NewTeam {

/// The request-and-answer party protocol, on codes 31 to 38 of the party category beside the older one. Each request
/// takes a callback for the server's result; the whole party comes back in one notification.
class TeamAgent final : public Net::ServiceCommandAgent {
public:
    enum Command : int16_t {
        CreateRpc = 31,
        UpdatePresetRpc = 32,
        UpdateCustomDataRpc = 33,
        UpdateStatusRpc = 34,
        JoinRpc = 35,
        LeaveRpc = 36,
        KickRpc = 37,
        UpdateNotify = 38,
    };
    using Callback = Delegate<Net::TeamSystem::TeamResult>;

    Event<const Net::TeamSystem::TeamData&> OnUpdateTeamHandler;

    explicit TeamAgent(std::shared_ptr<Net::IServicePeer> peer);

    /// A request whose kind already waits for an answer is dropped, and its callback never called. The three updates
    /// wait as one kind.
    void SendCreate(int32_t presetID, const Net::TeamSystem::Member& member, Callback callback);
    void SendUpdate(int32_t presetID, Callback callback);
    void SendUpdate(const Net::PlayerCustomData& customData, Callback callback);
    void SendUpdate(Net::TeamSystem::Status status, Callback callback);
    void SendLeave(Callback callback);

private:
    bool Send(Callback& slot, Callback callback, Command command, Net::Payload payload);
    static void CommonHandler(Callback& slot, const Net::Payload& payload);
    void HandleCreate(const Net::Payload& payload) { CommonHandler(_onCreateRespHandler, payload); }
    void HandleUpdatePreset(const Net::Payload& payload) { CommonHandler(_onUpdateRespHandler, payload); }
    void HandleUpdateCustomData(const Net::Payload& payload) { CommonHandler(_onUpdateRespHandler, payload); }
    void HandleUpdateStatus(const Net::Payload& payload) { CommonHandler(_onUpdateRespHandler, payload); }
    void HandleJoin(const Net::Payload& payload) { CommonHandler(_onJoinRespHandler, payload); }
    void HandleLeave(const Net::Payload& payload) { CommonHandler(_onLeaveRespHandler, payload); }
    void HandleKick(const Net::Payload& payload) { CommonHandler(_onKickRespHandler, payload); }
    void UpdateTeamHandler(const Net::Payload& payload);

    Callback _onCreateRespHandler;
    Callback _onUpdateRespHandler;
    Callback _onJoinRespHandler;
    Callback _onLeaveRespHandler;
    Callback _onKickRespHandler;
};

} // namespace Dravik::ZQ::NewTeam
