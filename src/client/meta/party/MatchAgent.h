#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/MatchRecords.h"

#include <memory>

namespace Dravik::ZQ::Match {

namespace Records = Net::Match;

/// Match-making on the global peer. The client cancels, hears the queue's status and hears that its party's match was
/// called off; an answer is decoded only when someone listens, and the result and success answers have nobody who
/// does.
class MatchAgent final : public Net::ServiceCommandAgent {
public:
    template <typename Record>
    using Answer = Event<const Net::Wire<Record>&>;

    Answer<Records::MatchStatusNotify> OnMatchStatusNotifyAction;
    /// The party's match-making ended before its room: a member cancelled it, or was lost before loading.
    Answer<Records::MatchCancelNotify> OnMatchCancelNotifyAction;

    explicit MatchAgent(std::shared_ptr<Net::IServicePeer> servicePeer);

    void OnCancelMatchReq();

private:
    void OnCancelMatchResp(const Net::Payload& payload);
    void OnMatchResultNotify(const Net::Payload& payload);
    void OnMatchCancelNotify(const Net::Payload& payload);
    void OnMatchSuccessNotify(const Net::Payload& payload);
    void OnMatchStatusNotify(const Net::Payload& payload);

    Answer<Records::CancelMatchResp> OnCancelMatchRespAction;
    Answer<Records::MatchResultNotify> OnMatchResultNotifyAction;
    Answer<Records::MatchSuccessNotify> OnMatchSuccessNotifyAction;
};

} // namespace Dravik::ZQ::Match
