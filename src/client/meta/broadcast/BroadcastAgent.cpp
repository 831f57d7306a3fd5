/*
 * Registers one handler for the broadcast subsystem's message notification, decodes its payload
 * and raises an event with the record. A payload that gives no record, or an event without
 * listeners, ends there quietly.
 */
#include "client/meta/broadcast/BroadcastAgent.h"

namespace Dravik::ZQ {

using Net::Broadcast::BroadcastCommands;
using Net::Broadcast::BroadcastMessageNotifyExtension;

BroadcastAgent::BroadcastAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::BroadcastSubsystem) {
    Initialize({{BroadcastCommands::BroadcastMessageNotify, {this, &BroadcastAgent::OnBroadcastMessageNotify}}});
}

void BroadcastAgent::OnBroadcastMessageNotify(const Net::Payload& payload) {
    const auto notify = BroadcastMessageNotifyExtension::GetBroadcastMessageNotify(payload);
    if (notify && !OnBroadcastMessageNotifyAction.IsEmpty())
        OnBroadcastMessageNotifyAction(*notify);
}

} // namespace Dravik::ZQ
