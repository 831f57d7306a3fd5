/*
 * Ties each match-making answer code to a handler that decodes the payload and raises the matching
 * event. All handlers go through Relay, which looks for listeners before it decodes. The cancel is
 * the only request sent from here, and the code alone is its message.
 */
#include "client/meta/party/MatchAgent.h"

#include <utility>

namespace Dravik::ZQ::Match {
namespace {

using namespace Records;

/// With nobody listening the payload is not even read.
template <typename Decoder, typename Action>
void Relay(const Decoder& decode, const Net::Payload& payload, const Action& action) {
    if (!action.IsEmpty())
        action(decode(payload));
}

} // namespace

MatchAgent::MatchAgent(std::shared_ptr<Net::IServicePeer> servicePeer)
    : ServiceCommandAgent(std::move(servicePeer), Net::SubsystemCategory::ZQMatchManger) {
    // An answer needs both an entry here and a handler: this table is what links a command code to
    // its method.
    Initialize({
        {MatchCommands::CancelMatchResp, {this, &MatchAgent::OnCancelMatchResp}},
        {MatchCommands::MatchResultNotify, {this, &MatchAgent::OnMatchResultNotify}},
        {MatchCommands::MatchCancelNotify, {this, &MatchAgent::OnMatchCancelNotify}},
        {MatchCommands::MatchSuccessNotify, {this, &MatchAgent::OnMatchSuccessNotify}},
        {MatchCommands::MatchStatusNotify, {this, &MatchAgent::OnMatchStatusNotify}},
    });
}

void MatchAgent::OnCancelMatchReq() {
    SendCommand(MatchCommands::CancelMatchReq);
}

void MatchAgent::OnCancelMatchResp(const Net::Payload& payload) {
    Relay(CancelMatchRespExtension::GetCancelMatchResp, payload, OnCancelMatchRespAction);
}

void MatchAgent::OnMatchResultNotify(const Net::Payload& payload) {
    Relay(MatchResultNotifyExtension::GetMatchResultNotify, payload, OnMatchResultNotifyAction);
}

// MatchSystem acts only on the first of these that holds a record, and on none after its own
// CancelMatch.
void MatchAgent::OnMatchCancelNotify(const Net::Payload& payload) {
    Relay(MatchCancelNotifyExtension::GetMatchCancelNotify, payload, OnMatchCancelNotifyAction);
}

void MatchAgent::OnMatchSuccessNotify(const Net::Payload& payload) {
    Relay(MatchSuccessNotifyExtension::GetMatchSuccessNotify, payload, OnMatchSuccessNotifyAction);
}

// MatchSystem tests the record for presence before it passes on the queue count and waiting time.
void MatchAgent::OnMatchStatusNotify(const Net::Payload& payload) {
    Relay(MatchStatusNotifyExtension::GetMatchStatusNotify, payload, OnMatchStatusNotifyAction);
}

} // namespace Dravik::ZQ::Match
