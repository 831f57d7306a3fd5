/*
 * Sends requests about linked sign-in ways and routes the answers back. Bind and Unbind each keep
 * one pending callback, which the matching answer uses up, while the info and instant-play
 * messages are raised as events to any number of listeners.
 */
#include "net/agents/BindAgent.h"

#include <utility>

namespace Dravik::Net {

BindAgent::BindAgent(std::shared_ptr<IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), SubsystemCategory::BindSystem) {
    Initialize({
        {BindCommand::Info, {this, &BindAgent::OnInfo}},
        {BindCommand::Bind, {this, &BindAgent::OnBind}},
        {BindCommand::Unbind, {this, &BindAgent::OnUnbind}},
        {BindCommand::NewInstantPlay, {this, &BindAgent::NewInstantPlay}},
    });
}

void BindAgent::GetInfo() {
    SendCommand(BindCommand::Info);
}

void BindAgent::Bind(const LoginInfo& loginInfo, Callback callback) {
    // Stored before sending, so that even an immediate answer finds its callback.
    _onBind = std::move(callback);
    SendCommand(BindCommand::Bind, LoginInfoExtension::GetBytes(loginInfo));
}

void BindAgent::Unbind(LoginWay loginWay, Callback callback) {
    _onUnbind = std::move(callback);
    SendCommand(BindCommand::Unbind, LoginWayExtension::GetBytes(loginWay));
}

void BindAgent::OnInfo(const Payload& payload) {
    OnBindInfo(LoginWayExtension::GetLoginWays(payload));
}

void BindAgent::OnBind(const Payload& payload) {
    const BindResult result = BindResultExtension::GetBindResult(payload);
    // The slot is emptied before the call, so the callback may start another Bind without its new
    // callback being wiped afterwards. Decoding comes first: if it throws, the callback stays
    // pending.
    std::exchange(_onBind, nullptr)(result);
}

void BindAgent::OnUnbind(const Payload& payload) {
    const BindResult result = BindResultExtension::GetBindResult(payload);
    std::exchange(_onUnbind, nullptr)(result);
}

void BindAgent::NewInstantPlay(const Payload& payload) {
    OnIOKey(ByteArrayExtension::GetString(payload));
}

} // namespace Dravik::Net
