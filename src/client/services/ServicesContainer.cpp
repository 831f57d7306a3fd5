/*
 * Builds, replaces and tears down the server connections that belong to one login. Create installs
 * a new current container, whose constructor hooks the login service's disconnect event and the
 * host's update and destroy events. InitZQConnection then adds the dispatch agent, the direct
 * manager and the global and lobby connectors, and EnterRoom adds the room connector on first use.
 * Teardown has two halves: Dispose ends the login and gateway side, DisposeZQ the rest. A
 * container that Create replaces gets the first half at once and the second from Shutdown or the
 * host's destroy event.
 */
#include "client/services/ServicesContainer.h"

#include "client/assets/remote/WebConfigSetting.h"
#include "client/host/EngineTaskScheduler.h"
#include "client/host/Singleton.h"
#include "foundation/logging/Log.h"
#include "net/agents/DispatchAgent.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/services/LoginService.h"
#include "net/services/VirtualServicePeer.h"

namespace Dravik::ZQ {
namespace {

constexpr int32_t kRoomRetryIntervalSeconds = 5;
constexpr int32_t kRoomSocketBufferSize = 655360;

/// The current container and those it replaced, whose connectors stay until the end of the run.
struct Containers {
    std::shared_ptr<ServicesContainer> Current;
    std::vector<std::shared_ptr<ServicesContainer>> Replaced;
};

Containers& All() {
    static Containers containers;
    return containers;
}

} // namespace

const std::shared_ptr<Net::VirtualServicePeer>& AgenetContainer::LoginServicePeer() {
    // One peer serves the whole run. Each new container points it at its own login service, so
    // whoever keeps this pointer follows the player from login to login.
    static const auto peer = std::make_shared<Net::VirtualServicePeer>();
    return peer;
}

std::shared_ptr<ServicesContainer>
ServicesContainer::Create(std::shared_ptr<Net::Gateway::GatewayServicePeerManager> manager,
                          std::shared_ptr<Net::LoginService> loginService) {
    Containers& all = All();
    if (all.Current) {
        FuncWarn("Have instance already!!! Create new instance and replace it.");
        // Disposed before the new container is built, so the old Update is off the host before the
        // new one goes on.
        all.Current->Dispose();
        // Kept rather than released: dropping the last reference would run the destructor, and
        // with it DisposeZQ.
        all.Replaced.push_back(std::move(all.Current));
    }
    // The constructor is private, so make_shared could not reach it.
    all.Current.reset(new ServicesContainer(std::move(manager), std::move(loginService)));
    return all.Current;
}

ServicesContainer::ServicesContainer(std::shared_ptr<Net::Gateway::GatewayServicePeerManager> manager,
                                     std::shared_ptr<Net::LoginService> loginService)
    : _gatewayServicePeerManager(std::move(manager)), _loginService(std::move(loginService)) {
    // The login service is used without a test here, so Create must be given one.
    _loginService->OnDisconnected.Add(this, &ServicesContainer::LoginServiceOnDisconnected);
    AgenetContainer::LoginServicePeer()->SetServicePeer(_loginService->ServicePeer());
    Singleton<>::OnUpdate().Add(this, &ServicesContainer::Update);
    Singleton<>::OnDestroy().Add(this, &ServicesContainer::Dispose);
}

ServicesContainer::~ServicesContainer() {
    Dispose();
    DisposeZQ();
}

ServicesContainer* ServicesContainer::Instance() {
    if (!All().Current)
        FuncError("Not Awake!!");
    return All().Current.get();
}

ServicesContainer* ServicesContainer::Existing() {
    return All().Current.get();
}

void ServicesContainer::Shutdown() {
    Containers& all = All();
    // Both are moved out first, so Existing already returns null to anything that asks while the
    // teardown runs.
    const auto current = std::move(all.Current);
    const auto replaced = std::move(all.Replaced);
    // Create has already called Dispose on these; only their second half is left.
    for (const auto& container : replaced)
        container->DisposeZQ();
    if (current) {
        current->Dispose();
        current->DisposeZQ();
    }
}

// May be called again on the same container: each old part is disposed before its successor is
// made.
void ServicesContainer::InitZQConnection(int64_t playerID) {
    _playerId = playerID;
    // The room connector goes first because it was built from the direct manager and the global
    // connector's peer, both replaced below. The next EnterRoom makes a new one from the new
    // parts.
    if (_roomConnector)
        _roomConnector->Dispose();
    _roomConnector = nullptr;
    if (_directServicePeerManager)
        _directServicePeerManager->Dispose();
    const WebConfig& config = WebConfigSetting::Instance()->RuntimeConfig()->WebConfig;
    // This shared_ptr shares an empty owner, so it points at the default scheduler without
    // counting or ever deleting it. The scheduler must therefore outlive the direct manager.
    const std::shared_ptr<ISequentTaskScheduler> scheduler(std::shared_ptr<void>(), &EngineTaskScheduler::Default());
    _directServicePeerManager = std::make_shared<Net::DirectServicePeerManager>(
        scheduler, config.LiveSeconds, config.MaxRetryCount, kRoomRetryIntervalSeconds, true, kRoomSocketBufferSize);
    if (_dispatchAgent)
        _dispatchAgent->Dispose();
    // Made before the two connectors, since both take it.
    _dispatchAgent = std::make_shared<Net::DispatchAgent>(_loginService->ServicePeer());
    if (_globalConnector)
        _globalConnector->Dispose();
    _globalConnector =
        std::make_unique<GlobalConnector>(*_gatewayServicePeerManager, _dispatchAgent,
                                          [this](const std::string& reason) { GlobalConnectErrorNotify(reason); });
    if (_lobbyConnector)
        _lobbyConnector->Dispose();
    _lobbyConnector =
        std::make_unique<LobbyConnector>(*_gatewayServicePeerManager, _dispatchAgent,
                                         [this](const std::string& reason) { LobbyConnectErrorNotify(reason); });
    // Removing first keeps a single registration when this method runs a second time.
    Singleton<>::OnDestroy().Remove(this, &ServicesContainer::DisposeZQ);
    Singleton<>::OnDestroy().Add(this, &ServicesContainer::DisposeZQ);
}

void ServicesContainer::EnterGlobal() {
    if (_globalConnector)
        _globalConnector->Connect();
}

void ServicesContainer::EnterLobby() {
    if (_lobbyConnector)
        _lobbyConnector->Connect();
}

void ServicesContainer::LeaveGlobal() {
    if (_globalConnector)
        _globalConnector->Disconnect();
}

void ServicesContainer::LeaveLobby() {
    if (_lobbyConnector)
        _lobbyConnector->Disconnect();
}

void ServicesContainer::EnterRoom() {
    if (!_roomConnector) {
        // Before InitZQConnection both are null, and after DisposeZQ the manager is. No connector
        // is made then, and the caller gets no error.
        if (!_directServicePeerManager || !_globalConnector)
            return;
        _roomConnector = std::make_unique<RoomConnector>(
            *_directServicePeerManager, _globalConnector->ServicePeer(),
            [this](const std::string& reason) { RoomConnectErrorNotify(reason); }, [this] { RoomConnectPauseNotify(); },
            [this] { RoomConnectResumeNotify(); });
    }
    _roomConnector->Connect();
}

void ServicesContainer::LeaveRoom() {
    if (_roomConnector)
        _roomConnector->Disconnect();
}

void ServicesContainer::LoseRoom() {
    if (_roomConnector)
        _roomConnector->Lose();
}

// Does not disconnect by itself. A caller that also wants the line closed calls LeaveRoom
// afterwards, as the end of an online battle does.
void ServicesContainer::SafeLeaveRoom() {
    if (_roomConnector && _roomConnector->IsConnected())
        SendLeaveRoom();
}

bool ServicesContainer::PrepareLeaveRoom() const {
    return _roomConnector && _roomConnector->PrepareLeaveRoom();
}

std::shared_ptr<Net::VirtualServicePeer> ServicesContainer::RoomServicePeer() const {
    return _roomConnector ? _roomConnector->ServicePeer() : nullptr;
}

std::shared_ptr<Net::VirtualServicePeer> ServicesContainer::GlobalServicePeer() const {
    return _globalConnector ? _globalConnector->ServicePeer() : nullptr;
}

std::shared_ptr<Net::VirtualServicePeer> ServicesContainer::LobbyServicePeer() const {
    return _lobbyConnector ? _lobbyConnector->ServicePeer() : nullptr;
}

// Dispose ends the pumping by unhooking this handler, not by clearing the manager.
void ServicesContainer::Update() {
    if (_gatewayServicePeerManager)
        _gatewayServicePeerManager->Update();
}

void ServicesContainer::LoginServiceOnDisconnected(Net::BaseService& service, Net::StopReason reason) {
    FuncInfo("Player is disconnected : {0}", EnumToString(reason));
    OnLoginDisconnected(service, reason);
}

void ServicesContainer::Dispose() {
    // The flag is set before any work, so a repeated or nested call returns at once. Create,
    // Shutdown, the destroy event and the destructor can all lead here.
    if (std::exchange(_isDisposed, true))
        return;
    if (_loginService) {
        // Unhooked before the logout, so a disconnect caused by our own Dispose is not passed on
        // through OnLoginDisconnected.
        _loginService->OnDisconnected.Remove(this, &ServicesContainer::LoginServiceOnDisconnected);
        _loginService->Dispose();
    }
    if (_gatewayServicePeerManager)
        _gatewayServicePeerManager->Dispose();
    Singleton<>::OnUpdate().Remove(this, &ServicesContainer::Update);
    Singleton<>::OnDestroy().Remove(this, &ServicesContainer::Dispose);
}

// Has no flag like Dispose's: after Shutdown the destructor runs it again, so the Dispose of the
// agent and the connectors must bear repeating.
void ServicesContainer::DisposeZQ() {
    if (_roomConnector)
        _roomConnector->Dispose();
    if (_directServicePeerManager)
        _directServicePeerManager->Dispose();
    // Only this pointer is cleared, which keeps EnterRoom from making a new connector. The
    // connectors stay, so the peer getters can still return a peer afterwards.
    _directServicePeerManager = nullptr;
    if (_dispatchAgent)
        _dispatchAgent->Dispose();
    if (_lobbyConnector)
        _lobbyConnector->Dispose();
    if (_globalConnector)
        _globalConnector->Dispose();
    Singleton<>::OnDestroy().Remove(this, &ServicesContainer::DisposeZQ);
}

} // namespace Dravik::ZQ
