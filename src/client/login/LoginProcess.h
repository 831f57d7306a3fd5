#pragma once

#include "client/assets/remote/WebConfig.h"
#include "client/login/StateProcess.h"
#include "foundation/scheduling/ITaskScheduler.h"
#include "net/records/LoginRecords.h"
#include "net/records/ServiceRecords.h"

#include <functional>
#include <memory>
#include <string>

namespace Dravik::Net {
class BaseService;
class LoginService;
namespace Gateway {
class GatewayServicePeerManager;
}
} // namespace Dravik::Net

namespace Dravik::ZQ {

/// One login attempt: what to send, where, and what the server answered.
class LoginProcess final : public StateProcess<LoginProcess> {
public:
    Net::LoginInfo LoginInfo;
    ZQ::WebConfig WebConfig;
    std::shared_ptr<ISequentTaskScheduler> TaskScheduler;
    /// Made by the login service step; null after a failed step.
    std::shared_ptr<Net::Gateway::GatewayServicePeerManager> GatewayServicePeerManager;
    std::shared_ptr<Net::LoginService> LoginService;
    int64_t PlayerId = 0;
    std::string IOKey;

    ~LoginProcess() override;
    /// Closes the link of a failed attempt: disposes the login service and the gateway peer manager, and forgets both.
    void CloseLink();
};

/// The first step of every login: opens the gateway link for a login service picked at random from the web
/// configuration, sends the login record and pumps the link each frame until the server answers or the link fails.
class LoginServiceState final : public IState<LoginProcess> {
public:
    using ExtraDataHandler = std::function<void(const Net::Payload&)>;

    LoginServiceState() = default;
    explicit LoginServiceState(ExtraDataHandler onAuthExtraData) : _onAuthExtraData(std::move(onAuthExtraData)) {}
    ~LoginServiceState() override;

    void OnEnter(LoginProcess& process) override;
    Routine OnUpdate(LoginProcess& process) override;
    int32_t OnExit(LoginProcess& process) override;

private:
    void OnConnected(Net::BaseService& service, Net::AuthResult result, int64_t playerId, const Net::WireString& ioKey);
    void OnDisconnected(Net::BaseService& service, Net::StopReason reason);
    void OnAuthExtraData(const Net::Payload& payload);
    void Unsubscribe();

    bool _isFinished = false;
    int32_t _errorCode = 0;
    int64_t _playerId = 0;
    std::string _ioKey;
    /// Kept across runs: a second run after a refused key still hears the extra data.
    ExtraDataHandler _onAuthExtraData;
    std::shared_ptr<Net::LoginService> _service;
    std::shared_ptr<Net::Gateway::GatewayServicePeerManager> _manager;
};

} // namespace Dravik::ZQ
