/*
 * Runs one login over the gateway. OnEnter builds the peer manager and the login service and sends
 * the login record, OnUpdate pumps the manager once a frame, and the service's events store the
 * result and set _isFinished, which ends the loop. OnExit then copies the result into the process
 * and returns the error code, where 0 is success.
 */
#include "client/login/LoginProcess.h"

#include "foundation/common/Errors.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"

#include <random>

namespace Dravik::ZQ {
namespace {

/// A non-negative 31-bit number from this thread's own generator.
int32_t NextRandom() {
    thread_local std::mt19937 generator{std::random_device{}()};
    // Clearing the top bit keeps the cast non-negative: 0xFFFFFFFF becomes 2147483647.
    return static_cast<int32_t>(generator() & 0x7FFFFFFF);
}

} // namespace

LoginProcess::~LoginProcess() = default;

void LoginProcess::CloseLink() {
    // The service goes first because it was built on the manager.
    if (LoginService)
        LoginService->Dispose();
    if (GatewayServicePeerManager)
        GatewayServicePeerManager->Dispose();
    LoginService = nullptr;
    GatewayServicePeerManager = nullptr;
}

LoginServiceState::~LoginServiceState() {
    Unsubscribe();
}

void LoginServiceState::OnEnter(LoginProcess& process) {
    // The same state object can run again, so the result of an earlier run is wiped first.
    _isFinished = false;
    _errorCode = 0;
    _playerId = 0;
    _ioKey.clear();
    const auto& ids = process.WebConfig.LoginServiceIds;
    if (ids.empty())
        throw OutOfRangeError("The web configuration names no login service.");
    // The remainder keeps the index in range: with three ids, the number 7 picks index 1. The
    // check above rules out a division by zero.
    const uint16_t mainServiceId = ids[static_cast<size_t>(NextRandom()) % ids.size()];
    _manager = std::make_shared<Net::Gateway::GatewayServicePeerManager>(
        mainServiceId, process.WebConfig.GatewayAddress, process.TaskScheduler, process.WebConfig.LiveSeconds,
        process.WebConfig.MaxRetryCount, process.WebConfig.RetryIntervalSeconds);
    process.GatewayServicePeerManager = _manager;
    _manager->Connect();
    _service = std::make_shared<Net::LoginService>(*_manager, mainServiceId);
    process.LoginService = _service;
    // The handlers are added before Login sends anything, so no answer can come before there is
    // someone to hear it.
    _service->OnConnected.Add(this, &LoginServiceState::OnConnected);
    _service->OnDisconnected.Add(this, &LoginServiceState::OnDisconnected);
    _service->ServicePeer()->OnAuthExtraData.Add(this, &LoginServiceState::OnAuthExtraData);
    _service->Login(process.LoginInfo, true);
}

Routine LoginServiceState::OnUpdate(LoginProcess&) {
    while (!_isFinished) {
        _manager->Update();
        co_yield Wait::NextFrame();
    }
}

void LoginServiceState::OnConnected(Net::BaseService&, Net::AuthResult result, int64_t playerId,
                                    const Net::WireString& ioKey) {
    _errorCode = static_cast<int32_t>(result);
    _playerId = playerId;
    _ioKey = ioKey.value_or("");
    _isFinished = true;
}

void LoginServiceState::OnDisconnected(Net::BaseService&, Net::StopReason) {
    // A stop after the answer changes nothing.
    if (_isFinished)
        return;
    // A link that stops before the answer counts as a connection error, which also ends the loop
    // in OnUpdate.
    _errorCode = static_cast<int32_t>(Net::AuthResult::ConnectError);
    _isFinished = true;
}

void LoginServiceState::OnAuthExtraData(const Net::Payload& payload) {
    if (_onAuthExtraData)
        _onAuthExtraData(payload);
}

// Runs from both OnExit and the destructor; after OnExit has dropped _service, the second call
// returns at once.
void LoginServiceState::Unsubscribe() {
    if (!_service)
        return;
    _service->OnConnected.Remove(this, &LoginServiceState::OnConnected);
    _service->OnDisconnected.Remove(this, &LoginServiceState::OnDisconnected);
    _service->ServicePeer()->OnAuthExtraData.Remove(this, &LoginServiceState::OnAuthExtraData);
}

int32_t LoginServiceState::OnExit(LoginProcess& process) {
    Unsubscribe();
    _service = nullptr;
    _manager = nullptr;
    // Only a failure closes the link. After a success the process still holds the service and the
    // manager, so the connection outlives this step.
    if (_errorCode != 0)
        process.CloseLink();
    process.PlayerId = _playerId;
    process.IOKey = _ioKey;
    return _errorCode;
}

} // namespace Dravik::ZQ
