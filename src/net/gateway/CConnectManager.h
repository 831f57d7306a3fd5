#pragma once

#include "foundation/collections/OrderedMap.h"
#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"
#include "foundation/time/TimeSpan.h"
#include "net/gateway/ByteArray.h"
#include "net/gateway/CDispatcherManager.h"
#include "net/gateway/CService.h"
#include "net/gateway/CSocket.h"
#include "net/transport/LogLimits.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Net::Gateway {

/// Runs the gateway link: connects to one of the gateways, joins and leaves services, numbers each service's ordered
/// frames and keeps them, reconnects when the link is lost, rejoins every service and sends again what the gateway
/// missed. Everything but the connect completion and the socket's receipt of frames runs on the thread that calls
/// doUpdate and onFixedUpdate, once a frame each, in that order.
class CConnectManager {
public:
    enum class State : int32_t {
        CONNECT_START,
        CONNECT_WAIT_CONNECT,
        CONNECT_CONNECT_SUCCESS,
        CONNECT_WAIT_SUCCESS,
        RECONNECT_START,
        RECONNECT_WAIT_CONNECT,
        RECONNECT_CONNECT_SUCCESS,
        RECONNECT_WAIT_SUCCESS,
        ONLINE,
        OFFLINE,
        CONNECT_FIRST_UDP,
        CONNECT_WAIT_UDP,
    };

    using FUNDEF_OutputMsg = Event<const std::string&>;
    using FUNDEF_DisconnectService = Event<int32_t, const std::string&>;
    using FUNDEF_Recv = Event<int32_t, ByteArray&>;
    using FUNDEF_FinishReconnect = Event<>;
    using FUNDEF_ExitGame = Event<uint8_t, const std::string&>;

    /// Throws FormatError for a gateway address whose port is no 16-bit number.
    CConnectManager(const std::vector<std::string>& gatewayList, int32_t mainServiceId, float livingSeconds,
                    int32_t maxRetryCount, int32_t retryIntervalSeconds);
    ~CConnectManager();
    CConnectManager(const CConnectManager&) = delete;
    CConnectManager& operator=(const CConnectManager&) = delete;

    void connect();
    /// One step of the connection; false after release, or when the step failed.
    bool doUpdate();
    /// Handles the frames received since the last call, those that arrive meanwhile at the next.
    void onFixedUpdate();
    /// One frame body from the gateway, as onFixedUpdate takes them from the socket.
    void handPacket(ByteArray& frame);
    void joinService(int32_t serviceId);
    void exitService(int32_t serviceId);
    /// False when the message cannot go out now. An ordered one is numbered and kept all the same.
    ///
    /// `awaitsAnswer`: the service answers the message. Should the link then bring nothing but keep-alives for as long
    /// as a silent connection takes to be found dead, however they trickle in, the gateway is taken not to hear the
    /// link: the connection counts as lost, and the link reconnects, counting its live time from when it asked.
    bool send(int32_t serviceId, const ByteArray& data, bool isOrder, bool awaitsAnswer = false);
    /// Takes the link down for good; m_funErrorMsg hears why.
    void disConnect(const std::string& msg);
    void sendLogOutPacket();
    void release();

    bool canSend() const;
    bool isConnected() const { return getState() == State::ONLINE; }
    bool isMultiService(int32_t serviceID) const { return serviceID == SERVICE_MAIN; }
    State getState() const;
    int32_t SerialNumber() const { return m_SerialNumber; }
    /// "ConnectManager<address>(serial number)"
    std::string ToString() const;

    FUNDEF_OutputMsg m_funLog;
    FUNDEF_OutputMsg m_funErrorMsg;
    FUNDEF_DisconnectService m_funDisService;
    FUNDEF_Recv m_funRev;
    FUNDEF_FinishReconnect m_funFinishRecnt;
    FUNDEF_ExitGame m_funExitGame;
    FUNDEF_OutputMsg m_funSystem;
    // Raised for the main service only.
    Event<int32_t> MultiServiceConnected;
    Event<int32_t> MultiServiceDisconnecting;
    Event<int32_t> MultiServiceDisconnected;

    const int32_t SERVICE_MAIN;

private:
    void onRun();
    void setState(State state);
    /// Goes to RECONNECT_START; from ONLINE, the live time of the reconnect counts from what the socket last heard.
    void BeginReconnect();
    void StartConnect(State next, bool isReconnect);
    void WaitConnect(State success, State retry, const char* timeoutText);
    void OnData(ByteArray& frame);
    /// Whether an answer has waited for the dead-link time; the connection is then given up.
    bool AnswerOverdue();
    void OnServiceRemoved(int32_t id, const std::string& msg);
    void OnDisconnectedService(int32_t id, const std::string& msg);
    void AddConnected(int32_t id);
    void RemoveConnected(int32_t id);
    void Log(const std::string& text);
    double Elapsed() const;
    int32_t LiveSeconds() const { return lifeCycle / 1000; }
    std::shared_ptr<CService> FindService(int32_t id);

    mutable std::mutex L_State;
    State currentState = State::OFFLINE;
    CDispatcherManager dispatcherManager;
    std::shared_ptr<CSocket> m_tcpSocket;
    OrderedMap<int32_t, std::shared_ptr<CService>> serviceList;
    std::recursive_mutex L_ServiceingList;
    TimeSpan recordTime;
    /// When the link last heard from its gateway while it was up. A reconnect gives up once that is lifeCycle ago,
    /// whatever the sockets of its attempts hear or fail to.
    TimeSpan linkHeardTime;
    /// Since when the link has waited for a service's answer, with no frame of a service heard meanwhile.
    std::optional<TimeSpan> answerAwaitedSince;
    const std::array<uint8_t, 6> UDP_IP{};
    const int32_t lifeCycle;
    int32_t m_SerialNumber = 0;
    std::array<uint8_t, 4> SerialNumber_bt{};
    std::array<uint8_t, 4> serverRandom_bt{};
    const int32_t MAX_CONNECT_ERROR_TIMES;
    int32_t connectError = 0;
    int32_t m_iRejoinCount = 0;
    int32_t m_iRejoinAnswerCount = 0;
    std::atomic<bool> isStopThread = false;
    std::mutex mConnectedServiceMutex;
    std::vector<int32_t> mConnectedService;
    const int32_t _retryIntervalSeconds;
    RepeatedLine _refusedLine;
    RepeatedLine _removedLine;
};

ZQ_ENUM_NAMES(CConnectManager::State, CONNECT_START, CONNECT_WAIT_CONNECT, CONNECT_CONNECT_SUCCESS,
              CONNECT_WAIT_SUCCESS, RECONNECT_START, RECONNECT_WAIT_CONNECT, RECONNECT_CONNECT_SUCCESS,
              RECONNECT_WAIT_SUCCESS, ONLINE, OFFLINE, CONNECT_FIRST_UDP, CONNECT_WAIT_UDP);

} // namespace Dravik::Net::Gateway
