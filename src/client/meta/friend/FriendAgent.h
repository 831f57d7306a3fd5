/*
 * Declares the client's end of the friend service as request methods and events for the answers
 * and notifications. A request returns nothing: what the server answers arrives through an event,
 * so a listener has to be added before the answer comes. The private handlers sit in between, each
 * decoding one command's payload for its event.
 */
#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/FriendRecords.h"

#include <cstdint>

namespace Dravik::ZQ::Friend {

/// Speaks with the friend service on the global connection: it sends the requests and hands every answer and
/// notification, decoded, to whoever listens. It reads nothing into them.
class FriendAgent final : public Net::ServiceCommandAgent, public Net::Friend::FriendCommands {
public:
    // Listeners get a reference to a record that the raising handler holds only during the call,
    // so what is to be kept must be copied.
    Event<const Net::Friend::FriendListResp&> OnFindFriendListRespAction;
    Event<const Net::Friend::FriendListResp&> OnFindRecentListRespAction;
    Event<const Net::Friend::FriendListResp&> OnFriendAcceptListRespAction;
    Event<const Net::Friend::FriendListResp&> OnFriendQueryRespAction;
    Event<const Net::Friend::FriendAddResp&> OnFriendAddRespAction;
    Event<const Net::Friend::FriendDataResp&> OnFriendAddReplyRespAction;
    Event<const Net::Friend::FriendDataResp&> OnFriendRemoveRespAction;
    Event<const Net::Friend::FriendStatusNotify&> OnFriendStatusNotifyAction;
    Event<bool> OnFriendNewRequestNotifyAction;

    explicit FriendAgent(std::shared_ptr<Net::IServicePeer> peer);

    // These three requests need no data beyond the command itself.
    void OnFindFriendListReq() { SendCommand(FindFriendList); }
    void OnFindRecentListReq() { SendCommand(FindRecentList); }
    void OnFriendAcceptListReq() { SendCommand(FriendAcceptList); }
    void OnFriendQueryReq(const Net::WireString& playerName);
    void OnFriendAddReq(int64_t playerID);
    void OnFriendAddReplyReq(int64_t playerID, bool allowOrDeny);
    void OnFriendRemoveReq(int64_t playerID);
    // No answer event belongs to this request, so the caller is not told of its outcome.
    void OnFriendUpdataStatusReq(Net::Friend::FriendActiveStatus status, bool isAdd);

private:
    // Defined in the source file, which is enough because only this class's own handlers
    // instantiate it.
    template <typename Record, auto Decode>
    void Relay(const Event<const Record&>& event, const Net::Payload& payload);

    void OnFindFriendListResp(const Net::Payload& payload);
    void OnFindRecentListResp(const Net::Payload& payload);
    void OnFriendAcceptListResp(const Net::Payload& payload);
    void OnFriendQueryResp(const Net::Payload& payload);
    void OnFriendAddResp(const Net::Payload& payload);
    void OnFriendAddReplyResp(const Net::Payload& payload);
    void OnFriendRemoveResp(const Net::Payload& payload);
    void OnFriendStatusNotify(const Net::Payload& payload);
    void OnFriendNewRequestNotify(const Net::Payload& payload);
};

} // namespace Dravik::ZQ::Friend
