#include "net/gateway/GatewayServicePeerManager.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/services/AnsweredRequests.h"

#include <utility>

namespace Dravik::Net::Gateway {
namespace {

constexpr int64_t kStartPollMilliseconds = 100;

std::shared_ptr<ISequentTaskScheduler> Required(std::shared_ptr<ISequentTaskScheduler> scheduler) {
    if (!scheduler)
        throw ArgumentError("taskSchduler");
    return scheduler;
}

} // namespace

DisconnectReason DisconnectReasonOf(const std::string& text) {
    static const std::pair<const char*, DisconnectReason> kReasons[] = {
        {"Server中斷服務", DisconnectReason::GatewayDisconnected},
        {"等待socket重連超過存活時間", DisconnectReason::ReconnectTimeout},
        {"SecondTCP連線失敗", DisconnectReason::NoSocketConnection},
        {"FirstUDP連線失敗", DisconnectReason::NoSocketConnection},
        {"沒有服務,無法重連", DisconnectReason::NoLiveService},
        {"主服務無法連線", DisconnectReason::MainServiceDisconnected},
        {"閒置太久,超過存活時間", DisconnectReason::IdleTimeout},
        {"找不到沒有分流資訊", DisconnectReason::NoServiceInfo},
        {"踢掉所有主服務，所以要斷線了", DisconnectReason::NoLiveService},
    };
    for (const auto& [known, reason] : kReasons) {
        if (text == known)
            return reason;
    }
    FuncError("Unknown disconnect reason.");
    return DisconnectReason::Unknown;
}

GatewayServicePeerManager::GatewayServicePeerManager(int32_t mainServiceId, const std::vector<std::string>& gatewayList,
                                                     std::shared_ptr<ISequentTaskScheduler> taskSchduler,
                                                     float livingSeconds, int32_t maxRetryTimes,
                                                     int32_t retryIntervalSeconds)
    : ServicePeerManager(Required(std::move(taskSchduler)), livingSeconds, maxRetryTimes, retryIntervalSeconds),
      _connectManager(gatewayList, mainServiceId, livingSeconds, maxRetryTimes, retryIntervalSeconds) {
    _connectManager.m_funDisService.Add([this](int32_t id, const std::string& msg) { DisconnectServicePeer(id, msg); });
    _connectManager.m_funRev.Add([this](int32_t id, ByteArray& message) { OnReceiveCommand(id, message); });
    _connectManager.m_funFinishRecnt.Add([this] { OnFinishReconnect(); });
    _connectManager.m_funSystem.Add([this](const std::string& msg) { OnSystemMessage(msg); });
    _connectManager.m_funErrorMsg.Add([this](const std::string& msg) { OnDisconnect(msg); });
    _connectManager.m_funLog.Add(
        [this](const std::string& msg) { FuncInfo("{0} {1}", _connectManager.ToString(), msg); });
}

GatewayServicePeerManager::~GatewayServicePeerManager() {
    _startTask.Dispose();
}

void GatewayServicePeerManager::Connect() {
    _connectManager.connect();
    _startTask.Dispose();
    _startTask = TaskSchduler->Schedule({weak_from_this(), [this] { StartServicePeers(); }}, kStartPollMilliseconds);
}

void GatewayServicePeerManager::Update() {
    _connectManager.doUpdate();
    _connectManager.onFixedUpdate();
}

std::shared_ptr<ServicePeer> GatewayServicePeerManager::CreateServicePeer() {
    return std::make_shared<GatewayServicePeer>(
        std::static_pointer_cast<GatewayServicePeerManager>(shared_from_this()));
}

std::shared_ptr<GatewayServicePeer> GatewayServicePeerManager::Find(int32_t id) const {
    const std::lock_guard lock(_mutex);
    const auto* peer = _servicePeers.TryGet(id);
    return peer ? *peer : nullptr;
}

std::vector<std::shared_ptr<GatewayServicePeer>> GatewayServicePeerManager::Peers() const {
    const std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<GatewayServicePeer>> peers;
    for (const auto& [id, peer] : _servicePeers)
        peers.push_back(peer);
    return peers;
}

void GatewayServicePeerManager::StartServicePeers() {
    if (_isDisposed)
        return;
    if (_connectManager.getState() != CConnectManager::State::ONLINE) {
        _startTask =
            TaskSchduler->Schedule({weak_from_this(), [this] { StartServicePeers(); }}, kStartPollMilliseconds);
        return;
    }
    _isConnected = true;
    for (const auto& peer : Peers()) {
        if (!_connectManager.isMultiService(peer->Id()))
            _connectManager.joinService(peer->Id());
        peer->StartAuthentication();
    }
}

void GatewayServicePeerManager::StartServicePeer(int32_t serviceId,
                                                 const std::shared_ptr<GatewayServicePeer>& servicePeer) {
    if (servicePeer->Id() == serviceId && Find(serviceId) == servicePeer)
        return;
    if (servicePeer->Id() != 0) {
        FuncWarn("{0} is start twice to {1}.", servicePeer->ToString(), serviceId);
        servicePeer->Stop(StopReason::StartTwice);
    }
    if (const auto other = Find(serviceId); other && other != servicePeer) {
        FuncWarn("{0} is conflicted to {1}.", other->ToString(), serviceId);
        other->Stop(StopReason::Conflict);
    }
    {
        const std::lock_guard lock(_mutex);
        _servicePeers[serviceId] = servicePeer;
    }
    servicePeer->SetId(serviceId);
    if (_isConnected) {
        if (!_connectManager.isMultiService(serviceId))
            _connectManager.joinService(serviceId);
        servicePeer->StartAuthentication();
    }
    FuncInfo("{0}", servicePeer->ToString());
}

void GatewayServicePeerManager::StopServicePeer(ServicePeer& servicePeer, StopReason reason) {
    FuncInfo("{0}", servicePeer.ToString());
    auto& peer = static_cast<GatewayServicePeer&>(servicePeer);
    const int32_t id = peer.Id();
    const auto registered = Find(id);
    if (registered.get() != &peer) {
        if (registered)
            FuncWarn("{0} is replaced.", peer.ToString());
        else
            FuncWarn("{0} is already leaved.", peer.ToString());
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _servicePeers.erase(id);
    }
    if (_isConnected)
        _connectManager.exitService(id);
    // Forgotten before the stop is heard of, so that a subscriber may start the peer again.
    peer.SetId(0);
    peer.OnStop(reason);
}

void GatewayServicePeerManager::SendCommand(ServicePeer& peer, SubsystemCategory category, int16_t command,
                                            Payload payload) {
    Send(peer, category, command, std::move(payload), true);
}

void GatewayServicePeerManager::SendNoOrderCommand(ServicePeer& peer, SubsystemCategory category, int16_t command,
                                                   Payload payload) {
    Send(peer, category, command, std::move(payload), false);
}

void GatewayServicePeerManager::Send(ServicePeer& peer, SubsystemCategory category, int16_t command, Payload payload,
                                     bool isOrder) {
    const int32_t id = static_cast<GatewayServicePeer&>(peer).Id();
    if (id < 1)
        return;
    const auto message = ByteArrayHelper::CreatePacket(static_cast<uint8_t>(category), command, payload);
    const bool awaitsAnswer = isOrder && IsAnsweredRequest(category, command);
    // An ordered command that the link cannot send now is kept for its rejoin, which the link logs.
    if (!_connectManager.send(id, message, isOrder, awaitsAnswer) && !isOrder)
        FuncWarn("Can't send {0}, {1}", EnumToString(category), command);
}

void GatewayServicePeerManager::DisconnectServicePeer(int32_t id, const std::string&) {
    if (const auto peer = Find(id))
        peer->OnStop(StopReason::Disconnect);
    FuncWarn("Service Peer {0} is kicked by server.", id);
}

void GatewayServicePeerManager::OnReceiveCommand(int32_t serviceId, ByteArray& message) {
    const auto peer = Find(serviceId);
    if (!peer)
        return;
    // A data frame of five bytes or fewer holds no message, and so no code to route by.
    if (message.size() == 0)
        return;
    const uint8_t code = message.bytes().back();
    if (code == ByteArrayHelper::kPingPongMessage) {
        peer->ReceivePingPong(message.bytes());
    } else if (code == ByteArrayHelper::kCommandMessage) {
        uint8_t category = 0;
        int16_t command = 0;
        Payload payload;
        ByteArrayHelper::ParsePacket(message, category, command, payload);
        peer->OnReceiveCommand(static_cast<SubsystemCategory>(category), command, payload);
    } else if (const auto held = _unknownCodeLine.Take()) {
        FuncWarn("{0} send unknow code {1}{2}", peer->ToString(), code, RepeatedLine::HeldSuffix(*held));
    }
}

void GatewayServicePeerManager::OnFinishReconnect() {
    for (const auto& peer : Peers())
        peer->OnResume();
}

void GatewayServicePeerManager::OnSystemMessage(const std::string& msg) {
    if (msg != "socket reconnect")
        return;
    for (const auto& peer : Peers())
        peer->OnPause();
}

void GatewayServicePeerManager::OnDisconnect(const std::string& msg) {
    for (const auto& peer : Peers())
        peer->OnStop(StopReason::ConnectFailure);
    _isConnected = false;
    OnDisconnected(DisconnectReasonOf(msg));
}

void GatewayServicePeerManager::Dispose() {
    if (std::exchange(_isDisposed, true))
        return;
    _startTask.Dispose();
    for (const auto& peer : Peers())
        StopServicePeer(*peer, StopReason::ByClient);
    _connectManager.sendLogOutPacket();
    _connectManager.release();
    FuncInfo("");
    OnDisconnected.Clear();
    _isConnected = false;
}

} // namespace Dravik::Net::Gateway
