#include "client/services/ServiceConnectors.h"

#include "foundation/logging/Log.h"
#include "net/agents/DispatchAgent.h"
#include "net/gateway/GatewayService.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/VirtualServicePeer.h"

namespace Dravik::ZQ {

GatewayServiceConnector::GatewayServiceConnector(Names names, Net::Gateway::GatewayServicePeerManager& manager,
                                                 std::shared_ptr<Net::DispatchAgent> dispatchAgent,
                                                 ErrorHandler onConnectError)
    : _names(names), _servicePeer(std::make_shared<Net::VirtualServicePeer>()),
      _service(std::make_unique<Net::Gateway::GatewayService>(manager)), _dispatchAgent(std::move(dispatchAgent)),
      _onConnectError(std::move(onConnectError)) {
    _service->OnConnected.Add(this, &GatewayServiceConnector::OnConnected);
    _service->OnDisconnected.Add(this, &GatewayServiceConnector::OnDisconnected);
}

GatewayServiceConnector::~GatewayServiceConnector() {
    *_alive = false;
    Dispose();
}

void GatewayServiceConnector::Connect() {
    if (!_service || _service->ServicePeer()->IsConnected())
        return;
    _dispatchAgent->GetServiceId(_names.Type, [alive = _alive, this](Net::ServiceType type, uint16_t id) {
        if (*alive)
            OnServiceId(type, id);
    });
}

void GatewayServiceConnector::OnServiceId(Net::ServiceType type, uint16_t serviceId) {
    if (type != _names.Type || !_service)
        return;
    if (serviceId == 0) {
        FuncError("{0}", _names.NoService);
        if (_onConnectError)
            _onConnectError(_names.NoService);
        return;
    }
    _service->Connect(serviceId);
}

void GatewayServiceConnector::OnConnected(Net::BaseService& service, Net::AuthResult result, int64_t,
                                          const Net::WireString&) {
    if (result == Net::AuthResult::Success) {
        _servicePeer->SetServicePeer(service.ServicePeer());
        return;
    }
    FuncError("{0} Service Connect Failed: {1}", _names.Label, EnumToString(result));
    if (_onConnectError)
        _onConnectError(EnumToString(result));
}

void GatewayServiceConnector::OnDisconnected(Net::BaseService&, Net::StopReason reason) {
    FuncError("{0} Service Disconnect: {1}", _names.Label, EnumToString(reason));
    if (_onConnectError)
        _onConnectError(EnumToString(reason));
}

void GatewayServiceConnector::Disconnect() {
    if (_service)
        _service->Disconnect();
}

void GatewayServiceConnector::Dispose() {
    if (!_service)
        return;
    _service->Dispose();
    _service = nullptr;
}

GlobalConnector::GlobalConnector(Net::Gateway::GatewayServicePeerManager& manager,
                                 std::shared_ptr<Net::DispatchAgent> dispatchAgent, ErrorHandler onConnectError)
    : GatewayServiceConnector({Net::ServiceType::Match, "Global", "No Global Service"}, manager,
                              std::move(dispatchAgent), std::move(onConnectError)) {}

LobbyConnector::LobbyConnector(Net::Gateway::GatewayServicePeerManager& manager,
                               std::shared_ptr<Net::DispatchAgent> dispatchAgent, ErrorHandler onConnectError)
    : GatewayServiceConnector({Net::ServiceType::Game, "Lobby", "No Lobby Service"}, manager, std::move(dispatchAgent),
                              std::move(onConnectError)) {}

} // namespace Dravik::ZQ
