/*
 * Connects the client to its global, lobby and room services, and gives callers one virtual peer
 * per connector that is bound to the real peer once the service has authenticated. The gateway
 * connectors ask the dispatch agent for a service ID and connect with it. The room connector waits
 * for a pushed address, picks the port for its mode and connects directly. Answers can arrive
 * late, so callbacks check a shared flag for a destroyed connector and a null service for a
 * disposed one. After Dispose a connector cannot connect again.
 */
#include "client/services/ServiceConnectors.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "net/agents/DispatchAgent.h"
#include "net/agents/RoomInfoAgent.h"
#include "net/gateway/GatewayService.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"

#include <nlohmann/json.hpp>

#include <charconv>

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
    // Within a destructor this call resolves to this class's own Dispose, whatever a derived class
    // might override. The flag is already cleared by then, so an answer arriving from here on is
    // dropped.
    Dispose();
}

void GatewayServiceConnector::Connect() {
    if (!_service || _service->ServicePeer()->IsConnected())
        return;
    // The lambda holds its own share of the flag, which therefore outlives the connector and can
    // be read before this is touched. The flag is a plain bool without a lock, so it relies on the
    // answer and the destructor running on the same thread.
    _dispatchAgent->GetServiceId(_names.Type, [alive = _alive, this](Net::ServiceType type, uint16_t id) {
        if (*alive)
            OnServiceId(type, id);
    });
}

void GatewayServiceConnector::OnServiceId(Net::ServiceType type, uint16_t serviceId) {
    // Dispose may have run between the question and the answer, which leaves no service to
    // connect.
    if (type != _names.Type || !_service)
        return;
    // An ID of 0 is the answer for a service that is not available. It ends the attempt, and
    // another try needs a new Connect.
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
        // Binding waits for Success, so commands queued on the virtual peer do not go to a service
        // that refused the login.
        _servicePeer->SetServicePeer(service.ServicePeer());
        return;
    }
    FuncError("{0} Service Connect Failed: {1}", _names.Label, EnumToString(result));
    if (_onConnectError)
        _onConnectError(EnumToString(result));
}

void GatewayServiceConnector::OnDisconnected(Net::BaseService&, Net::StopReason reason) {
    // Leaving on purpose, at the end of a run or a login, is no error.
    if (reason == Net::StopReason::ByClient)
        FuncInfo("{0} Service Disconnect: {1}", _names.Label, EnumToString(reason));
    else
        FuncError("{0} Service Disconnect: {1}", _names.Label, EnumToString(reason));
    // The handler hears of every stop, the client's own included; only the log level differs. A
    // handler that treats leaving as harmless has to tell it by the reason's name.
    if (_onConnectError)
        _onConnectError(EnumToString(reason));
}

// The service object is kept, so Connect can be called again afterwards. Dispose is the step that
// gives it up.
void GatewayServiceConnector::Disconnect() {
    if (_service)
        _service->Disconnect();
}

void GatewayServiceConnector::Dispose() {
    // A second call finds no service and does nothing, so the destructor may follow an explicit
    // Dispose.
    if (!_service)
        return;
    _service->Dispose();
    _service = nullptr;
}

// The service type is what the dispatch agent is asked for, and here it is Match although the
// label says Global. The label goes into log lines only, while the last text reaches the error
// handler.
GlobalConnector::GlobalConnector(Net::Gateway::GatewayServicePeerManager& manager,
                                 std::shared_ptr<Net::DispatchAgent> dispatchAgent, ErrorHandler onConnectError)
    : GatewayServiceConnector({Net::ServiceType::Match, "Global", "No Global Service"}, manager,
                              std::move(dispatchAgent), std::move(onConnectError)) {}

LobbyConnector::LobbyConnector(Net::Gateway::GatewayServicePeerManager& manager,
                               std::shared_ptr<Net::DispatchAgent> dispatchAgent, ErrorHandler onConnectError)
    : GatewayServiceConnector({Net::ServiceType::Game, "Lobby", "No Lobby Service"}, manager, std::move(dispatchAgent),
                              std::move(onConnectError)) {}

// The mode is already set when the room service is built from it, because _connectionMode is
// declared first in the class. Moving it below _roomService would pass on an uninitialised value.
RoomConnector::RoomConnector(Net::DirectServicePeerManager& manager, std::shared_ptr<Net::IServicePeer> globalPeer,
                             ErrorHandler onConnectErrorHandler, Handler onPauseHandler, Handler onResumeHandler)
    : _servicePeer(std::make_shared<Net::VirtualServicePeer>()),
      _roomService(std::make_unique<Net::RoomService>(manager, _connectionMode)),
      _roomInfoAgent(std::make_unique<Net::RoomInfoAgent>(std::move(globalPeer))),
      _onConnectErrorHandler(std::move(onConnectErrorHandler)), _onPauseHandler(std::move(onPauseHandler)),
      _onResumeHandler(std::move(onResumeHandler)) {
    _roomService->OnConnected.Add(this, &RoomConnector::OnConnected);
    _roomService->OnDisconnected.Add(this, &RoomConnector::OnDisconnected);
}

RoomConnector::~RoomConnector() {
    *_alive = false;
    Dispose();
}

bool RoomConnector::IsConnected() const {
    return _roomService && _roomService->ServicePeer()->IsConnected();
}

void RoomConnector::Connect() {
    if (!_roomService || IsConnected())
        return;
    // A new wait cancels an earlier leave. If the flag stayed set, OnRoomInfo would ignore the
    // next address.
    _prepareLeaveRoom = false;
    _roomInfoAgent->GetRoomConnectionInfo([alive = _alive, this](const std::optional<Net::RoomConnectionInfo>& info) {
        if (*alive)
            OnRoomInfo(info);
    });
}

void RoomConnector::OnRoomInfo(const std::optional<Net::RoomConnectionInfo>& info) {
    // A room left before its address came, as from a waiting room, is not joined after all.
    if (!_roomService || IsConnected() || !info || _prepareLeaveRoom)
        return;
    try {
        ConnectTo(*info);
    } catch (...) {
        // A room that cannot be reached this way is logged by the command dispatch; the next push is still heard.
        Connect();
        // The exception goes on unchanged, with the new wait already in place.
        throw;
    }
}

// Picks the port for the connector's mode out of a JSON object and starts the connection. An
// absent text is parsed as an empty one, which makes the parser throw just as malformed JSON does.
void RoomConnector::ConnectTo(const Net::RoomConnectionInfo& info) {
    const auto infos = nlohmann::json::parse(info.ConnectionInfos.value_or(""));
    if (!infos.is_object())
        throw FormatError("The room's connection infos are not an object.");
    const std::string modeName = EnumToString(_connectionMode);
    // The mode may be keyed by its name or by its number written as a string; the name wins if
    // both are there. Having neither is reported through the handler and does not throw.
    auto entry = infos.find(modeName);
    if (entry == infos.end())
        entry = infos.find(std::to_string(static_cast<int>(_connectionMode)));
    if (entry == infos.end()) {
        FuncError("No Connection Port For: {0}", modeName);
        if (_onConnectErrorHandler)
            _onConnectErrorHandler("No Connection");
        return;
    }
    int port = 0;
    if (entry->is_number_integer()) {
        port = entry->get<int>();
    } else {
        // A port may also come as text. The whole text has to be a number: "7000" gives 7000,
        // while "7000x" stops before the end and throws, as do an empty text and a fraction such
        // as 7000.5.
        const std::string text = entry->is_string() ? entry->get<std::string>() : entry->dump();
        const char* end = text.data() + text.size();
        if (const auto [next, ec] = std::from_chars(text.data(), end, port); ec != std::errc{} || next != end)
            throw FormatError("The room's port is not a number: " + text);
    }
    if (port < 1)
        throw NotSupportedError(modeName + " is not supported.");
    // Each room's stop removed the connector from the peer's pause and resume.
    const auto peer = _roomService->ServicePeer();
    // Removing before adding keeps a repeated attempt, whose handlers may still be attached, from
    // subscribing twice. Both are in place before Connect, so an early pause is heard.
    peer->OnPaused.Remove(this, &RoomConnector::OnPaused);
    peer->OnResumed.Remove(this, &RoomConnector::OnResumed);
    peer->OnPaused.Add(this, &RoomConnector::OnPaused);
    peer->OnResumed.Add(this, &RoomConnector::OnResumed);
    _roomService->Connect(info.IPForClient.value_or("") + ":" + std::to_string(port), info.Token);
}

void RoomConnector::OnConnected(Net::BaseService& service, Net::AuthResult result, int64_t, const Net::WireString&) {
    if (result == Net::AuthResult::Success) {
        _prepareLeaveRoom = false;
        _servicePeer->SetServicePeer(service.ServicePeer());
        FuncInfo("Enter Room {0}", service.ServicePeer()->ToString());
        return;
    }
    FuncError("Room Service Connect Failed: {0}", EnumToString(result));
    if (_onConnectErrorHandler)
        _onConnectErrorHandler(EnumToString(result));
}

void RoomConnector::OnDisconnected(Net::BaseService&, Net::StopReason reason) {
    if (reason == Net::StopReason::ByClient)
        FuncInfo("Room Service Disconnect: {0}", EnumToString(reason));
    else
        FuncError("Room Service Disconnect: {0}", EnumToString(reason));
    if (_onConnectErrorHandler)
        _onConnectErrorHandler(EnumToString(reason));
}

void RoomConnector::OnPaused(Net::ServicePeer&) {
    if (_onPauseHandler)
        _onPauseHandler();
}

void RoomConnector::OnResumed(Net::ServicePeer&) {
    if (_onResumeHandler)
        _onResumeHandler();
}

void RoomConnector::Disconnect() {
    // The flag is set first so that a handler called during the disconnect already sees
    // PrepareLeaveRoom as true. It also makes OnRoomInfo drop an address that is still on its way.
    _prepareLeaveRoom = true;
    if (_roomService)
        _roomService->Disconnect();
}

// Unlike Disconnect, this leaves PrepareLeaveRoom as it is, so the stop is not marked as the
// client's own leave.
void RoomConnector::Lose() {
    if (!_roomService)
        return;
    if (const auto peer = _roomService->ServicePeer())
        peer->Stop(Net::StopReason::ConnectFailure);
}

void RoomConnector::Dispose() {
    // The agent goes first, so no new address can start a connection while the service is being
    // taken down. Both pointers end up null together, which lets Connect test only the service
    // before it uses the agent.
    if (_roomInfoAgent) {
        _roomInfoAgent->Dispose();
        _roomInfoAgent = nullptr;
    }
    if (_roomService) {
        _roomService->Dispose();
        _roomService = nullptr;
    }
}

} // namespace Dravik::ZQ
