#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/MatchRecords.h"

#include <memory>

namespace Dravik::ZQ::Match {

namespace Records = Net::Match;

/// Match-making on the global peer. The client only cancels and hears the queue's status; an answer is decoded only
/// when someone listens, and the result, cancel and success answers have nobody who does.
class MatchAgent final : public Net::ServiceCommandAgent {
public:
    template <typename Record>
    using Answer = Event<const Net::Wire<Record>&>;

    Answer<Records::MatchStatusNotify> OnMatchStatusNotifyAction;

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
    Answer<Records::MatchCancelNotify> OnMatchCancelNotifyAction;
    Answer<Records::MatchSuccessNotify> OnMatchSuccessNotifyAction;
};

} // namespace Dravik::ZQ::Match
