/*
 * Signs a player in over a gateway manager of its own, then connects to the global and lobby
 * services through that same manager. The constructor only starts the sign-in: `PlayerID` and
 * `Key` are filled by the login's callback, as the test goes on calling `Pump`. Both connectors
 * share one dispatch agent, made on the login service's peer when the first of them is entered.
 */
#include "tests/support/e2e/GatewayPlayer.h"

#include "client/services/ServiceConnectors.h"
#include "foundation/bytes/CryptoHelper.h"
#include "net/agents/DispatchAgent.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"
#include "net/services/ServicePeer.h"

#include <fmt/format.h>

#include <vector>

namespace Dravik::Testing {

namespace {

// False for a missing connector, and also while the virtual peer holds no inner peer or one of
// another type, since the cast then gives null.
bool IsUp(const ZQ::GatewayServiceConnector* connector) {
    const auto real =
        connector ? std::dynamic_pointer_cast<Net::ServicePeer>(connector->ServicePeer()->ServicePeer()) : nullptr;
    return real && real->IsConnected();
}

} // namespace

GatewayPlayer::GatewayPlayer(int gatewayPort, const std::string& account, const std::string& password, bool create)
    : _manager(std::make_shared<Net::Gateway::GatewayServicePeerManager>(
          1000, std::vector{fmt::format("127.0.0.1:{}", gatewayPort)}, _scheduler, 60.0f, 3, 1)),
      _login(std::make_unique<Net::LoginService>(*_manager, 1000)) {
    // Added before the connection and the login are started, so that no result can be missed.
    // After a refused sign-in `PlayerID` stays 0.
    _login->OnConnected.Add([this](Net::BaseService&, Net::AuthResult result, int64_t id, const Net::WireString& key) {
        if (result != Net::AuthResult::Success)
            return;
        PlayerID = id;
        Key = key.value_or("");
    });
    _manager->Connect();
    Net::LoginInfo info;
    info.LoginWay = Net::LoginWay::ZQLogin;
    info.Account = account;
    info.Token = CryptoHelper::GetSHA384(password);
    info.NeedCreateAccount = create;
    _login->Login(info, false);
}

// Disposes users before what they stand on: the connectors, then the dispatch agent they were
// given, then the login whose peer that agent uses, and last the manager beneath them all.
GatewayPlayer::~GatewayPlayer() {
    if (_global)
        _global->Dispose();
    if (_lobby)
        _lobby->Dispose();
    if (_dispatch)
        _dispatch->Dispose();
    _login->Dispose();
    _manager->Dispose();
}

void GatewayPlayer::Dispatch() {
    if (!_dispatch)
        _dispatch = std::make_shared<Net::DispatchAgent>(_login->ServicePeer());
}

void GatewayPlayer::EnterGlobal() {
    Dispatch();
    _global = std::make_unique<ZQ::GlobalConnector>(*_manager, _dispatch, [](const std::string&) {});
    _global->Connect();
}

void GatewayPlayer::EnterLobby() {
    Dispatch();
    _lobby = std::make_unique<ZQ::LobbyConnector>(*_manager, _dispatch, [](const std::string&) {});
    _lobby->Connect();
}

std::shared_ptr<Net::VirtualServicePeer> GatewayPlayer::GlobalPeer() const {
    return _global ? _global->ServicePeer() : nullptr;
}

std::shared_ptr<Net::VirtualServicePeer> GatewayPlayer::LobbyPeer() const {
    return _lobby ? _lobby->ServicePeer() : nullptr;
}

bool GatewayPlayer::IsOnGlobal() const {
    return IsUp(_global.get());
}

bool GatewayPlayer::IsInLobby() const {
    return IsUp(_lobby.get());
}

void GatewayPlayer::Pump() {
    _manager->Update();
    _scheduler->Update();
}

} // namespace Dravik::Testing
