#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/LoginRecords.h"

namespace Dravik::Net {

enum class BindCommand : int16_t { Info, Bind, Unbind, NewInstantPlay };

/// Reads and changes the ways to sign in that are linked to the account.
class BindAgent final : public ServiceCommandAgent {
public:
    /// Called once. A second request of the same kind replaces the callback of the first.
    using Callback = Delegate<const BindResult&>;

    Event<const WireString&> OnIOKey;
    Event<const WireArray<LoginWay>&> OnBindInfo;

    explicit BindAgent(std::shared_ptr<IServicePeer> peer);

    /// Answered through OnBindInfo.
    void GetInfo();
    void Bind(const LoginInfo& loginInfo, Callback callback);
    void Unbind(LoginWay loginWay, Callback callback);

private:
    void OnInfo(const Payload& payload);
    void OnBind(const Payload& payload);
    void OnUnbind(const Payload& payload);
    void NewInstantPlay(const Payload& payload);

    Callback _onBind;
    Callback _onUnbind;
};

} // namespace Dravik::Net
