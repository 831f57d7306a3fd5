/*
 * Drives one gateway connection as a state machine that is polled from outside. doUpdate runs one
 * step of onRun, which starts attempts and watches timeouts, while onFixedUpdate feeds received
 * frames to handPacket, whose answers complete a handshake or a reconnect. Two clocks bound the
 * work: recordTime the wait in progress, linkHeardTime a reconnect with all its attempts. The
 * service list has a recursive lock, because methods that hold it call others, and event handlers,
 * that take it again. Failures that end the link meet in disConnect, and connect() starts afresh.
 */
#include "net/gateway/CConnectManager.h"

#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"
#include "net/gateway/GatewayFrame.h"
#include "net/transport/PacketCode.h"

#include <fmt/format.h>

#include <algorithm>

namespace Dravik::Net::Gateway {
namespace {

// Counted from the sending of the handshake frame, not from the start of the socket connect.
constexpr double kHandshakeTimeoutMilliseconds = 6000;
// Covers the reconnect answer and the rejoin of every service together, since recordTime is not
// renewed between them.
constexpr double kReconnectTimeoutMilliseconds = 12000;

// Relies on the declaration order of State: the four reconnect states must stay adjacent, from
// RECONNECT_START to RECONNECT_WAIT_SUCCESS.
bool IsReconnecting(CConnectManager::State state) {
    return state >= CConnectManager::State::RECONNECT_START && state <= CConnectManager::State::RECONNECT_WAIT_SUCCESS;
}

} // namespace

// The live time is held in milliseconds, but LiveSeconds() divides as integers: 90.5 s is kept as
// 90500 and told to the gateway as 90.
CConnectManager::CConnectManager(const std::vector<std::string>& gatewayList, int32_t mainServiceId,
                                 float livingSeconds, int32_t maxRetryCount, int32_t retryIntervalSeconds)
    : SERVICE_MAIN(mainServiceId), dispatcherManager(gatewayList), m_tcpSocket(std::make_shared<CSocket>()),
      lifeCycle(static_cast<int32_t>(livingSeconds * 1000)), MAX_CONNECT_ERROR_TIMES(maxRetryCount),
      _retryIntervalSeconds(retryIntervalSeconds) {}

// The socket is shared, so dropping this reference alone need not close it.
CConnectManager::~CConnectManager() {
    m_tcpSocket->closeSocket();
}

CConnectManager::State CConnectManager::getState() const {
    const std::lock_guard lock(L_State);
    return currentState;
}

void CConnectManager::setState(State state) {
    const std::lock_guard lock(L_State);
    currentState = state;
}

// The comparison takes in the four CONNECT states because they are declared first; a state
// inserted before them or among them would count as sendable too.
bool CConnectManager::canSend() const {
    const State state = getState();
    return state <= State::CONNECT_WAIT_SUCCESS || state == State::ONLINE;
}

std::string CConnectManager::ToString() const {
    return fmt::format("ConnectManager<{0}>({1})", m_tcpSocket->IPPort(), m_SerialNumber);
}

void CConnectManager::Log(const std::string& text) {
    m_funLog(text);
}

double CConnectManager::Elapsed() const {
    return (TimeX::Elapsed() - recordTime).TotalMilliseconds();
}

// The state is set last, so the first step of onRun finds an empty list and fresh counters.
void CConnectManager::connect() {
    {
        const std::lock_guard lock(L_ServiceingList);
        serviceList.clear();
    }
    connectError = 0;
    linkHeardTime = TimeX::Elapsed();
    answerAwaitedSince.reset();
    setState(State::CONNECT_START);
}

void CConnectManager::BeginReconnect() {
    // From any other state linkHeardTime stays as it is, so a reconnect that starts over gains no
    // extra time. From ONLINE, at 100 s with a socket idle for 4 s, it becomes 96 s.
    if (getState() == State::ONLINE)
        linkHeardTime = TimeX::Elapsed() - TimeSpan::FromMilliseconds(m_tcpSocket->IdlelMilliseconds());
    setState(State::RECONNECT_START);
}

// An exception ends only this step: isStopThread stays unset, so the next call runs onRun again
// from whatever state was reached.
bool CConnectManager::doUpdate() {
    if (isStopThread)
        return false;
    try {
        onRun();
        return true;
    } catch (const std::exception& error) {
        FuncException(ToString(), error);
        return false;
    }
}

// Acts on the state read at entry, so a transition made here is carried on by the next call.
void CConnectManager::onRun() {
    switch (getState()) {
    case State::CONNECT_START:
        // Failed connects and handshake timeouts both come back here. With a limit of 3, three
        // attempts start and the fourth entry, counting 4, ends the link. A completed handshake
        // sets the count to 0.
        if (++connectError > MAX_CONNECT_ERROR_TIMES) {
            disConnect("SecondTCP連線失敗");
            return;
        }
        StartConnect(State::CONNECT_WAIT_CONNECT, false);
        return;
    case State::CONNECT_WAIT_CONNECT:
        WaitConnect(State::CONNECT_CONNECT_SUCCESS, State::CONNECT_START, "等待socket連線超時");
        return;
    case State::CONNECT_CONNECT_SUCCESS: {
        // One type byte, two bytes of live time and the six zero bytes of UDP_IP.
        ByteArray handshake;
        handshake.writeByte(GatewayFrame::Handshake);
        handshake.writeBytes(ByteArray::writeInt(LiveSeconds(), 2));
        handshake.writeBytes(UDP_IP);
        m_tcpSocket->send(handshake);
        // Restarted here so that the time spent connecting does not shorten the wait for the
        // answer.
        recordTime = TimeX::Elapsed();
        setState(State::CONNECT_WAIT_SUCCESS);
        Log("建立socket連線後送出112");
        return;
    }
    case State::CONNECT_WAIT_SUCCESS:
        if (Elapsed() > kHandshakeTimeoutMilliseconds) {
            Log(fmt::format("第{0}次重連，等待112超時", connectError + 1));
            setState(State::CONNECT_START);
        }
        return;
    case State::RECONNECT_START:
        // Not the idle time of the socket in hand: each attempt has a new one, or none, and one that connects only to
        // be reset or to hear nothing would make the link try for good.
        if ((TimeX::Elapsed() - linkHeardTime).TotalMilliseconds() > lifeCycle) {
            disConnect("SecondTCP連線失敗");
            return;
        }
        StartConnect(State::RECONNECT_WAIT_CONNECT, true);
        return;
    case State::RECONNECT_WAIT_CONNECT:
        WaitConnect(State::RECONNECT_CONNECT_SUCCESS, State::RECONNECT_START, "等待socket重連超時");
        return;
    case State::RECONNECT_CONNECT_SUCCESS: {
        std::shared_ptr<CService> first;
        {
            // The lock covers picking the first service and clearing the flags, so send() sees
            // either none or all of them cleared.
            const std::lock_guard lock(L_ServiceingList);
            if (!serviceList.empty())
                first = serviceList.begin()->second;
            // Until the gateway has taken the link back and answered each rejoin, a frame on the new connection
            // reaches no service: it is kept for the rejoin's resend instead.
            for (const auto& [id, service] : serviceList)
                service->rejoined = false;
        }
        if (!first) {
            // Every service was left while the link was reconnecting: there is nothing to restore.
            disConnect("沒有服務,無法重連");
            return;
        }
        // The first service's id, then the serial number and random bytes stored from the
        // handshake, which go back exactly as they came.
        ByteArray reconnect;
        reconnect.writeByte(GatewayFrame::Reconnect);
        reconnect.writeBytes(first->serviceIDBytes);
        reconnect.writeBytes(SerialNumber_bt);
        reconnect.writeBytes(serverRandom_bt);
        reconnect.writeBytes(UDP_IP);
        m_tcpSocket->send(reconnect);
        recordTime = TimeX::Elapsed();
        setState(State::RECONNECT_WAIT_SUCCESS);
        Log("建立socket重連後送出113");
        return;
    }
    case State::RECONNECT_WAIT_SUCCESS:
        // Only this attempt is given up; RECONNECT_START decides whether the live time allows
        // another.
        if (Elapsed() > kReconnectTimeoutMilliseconds) {
            Log("等待113超時");
            setState(State::RECONNECT_START);
        }
        return;
    case State::ONLINE: {
        if (m_tcpSocket->isConnected()) {
            if (AnswerOverdue()) {
                // The state is set directly, not through BeginReconnect, which would replace the
                // linkHeardTime just set by AnswerOverdue with the socket's last receipt, and
                // keep-alives have kept that recent.
                m_tcpSocket->closeSocket();
                setState(State::RECONNECT_START);
            }
            return;
        }
        bool hasService = false;
        {
            const std::lock_guard lock(L_ServiceingList);
            hasService = !serviceList.empty();
        }
        // The socket is down. The link is restored only if a service needs it and the silence is
        // within the live time: with 60000 ms allowed, 4000 ms idle reconnects and 61000 ms ends
        // the link.
        const double idle = m_tcpSocket->IdlelMilliseconds();
        if (!hasService) {
            disConnect("沒有服務,無法重連");
        } else if (idle > lifeCycle) {
            disConnect("閒置太久,超過存活時間");
        } else {
            Log(m_tcpSocket->isConnected() ? fmt::format("<<開始建立重連,{0}ms沒有存活>>", idle)
                                           : std::string("<<開始建立重連,Socket斷連>>"));
            BeginReconnect();
        }
        return;
    }
    default: return;
    }
}

bool CConnectManager::AnswerOverdue() {
    if (!answerAwaitedSince)
        return false;
    const TimeSpan waited = TimeX::Elapsed() - *answerAwaitedSince;
    if (waited.Ticks < SocketConstants::IdleLimitTicks)
        return false;
    // Keep-alives alone say nothing of what the link asked: it was last heard when it asked. The link tries again for
    // it: a gateway that is there but leaves the command unanswered takes the link back at once, and nothing is then
    // awaited any more.
    Log(fmt::format("<<開始建立重連,{0}ms沒有服務回應,只收到存活封包>>", waited.TotalMilliseconds()));
    FuncWarn("{0} has had no answer for {1:.1f} s while only keep-alives came: the connection counts as lost.",
             ToString(), waited.TotalSeconds());
    // Must come before the reset, which discards the time. If the question went out at 100 s, the
    // reconnect's live time runs from 100 s, however late the loss was noticed.
    linkHeardTime = *answerAwaitedSince;
    answerAwaitedSince.reset();
    return true;
}

// Each attempt takes the next address of the dispatcher's pass, so where several gateways are
// known, retries go round them. With no address at all the link ends here, and the state passed in
// is not entered.
void CConnectManager::StartConnect(State next, bool isReconnect) {
    m_tcpSocket->closeSocket();
    const auto address = dispatcherManager.getDispatcher_Ran();
    if (!address) {
        disConnect("找不到沒有分流資訊");
        return;
    }
    if (isReconnect)
        m_funSystem("socket reconnect");
    m_tcpSocket->connect(*address);
    recordTime = TimeX::Elapsed();
    setState(next);
}

void CConnectManager::WaitConnect(State success, State retry, const char* timeoutText) {
    if (m_tcpSocket->isConnected()) {
        setState(success);
        return;
    }
    // Both conditions are needed: an attempt that fails after 0.2 s with a 3 s interval is
    // repeated only after 3 s, which spaces the retries, and one not yet reported as failed goes
    // on waiting.
    if (Elapsed() > _retryIntervalSeconds * 1000.0 && m_tcpSocket->m_RcvConnectResult == CSocket::Failed) {
        Log(timeoutText);
        setState(retry);
    }
}

// Returns a shared reference, so the service outlives its removal from the list while the caller
// uses it. Callers such as send and OnData already hold the lock taken here.
std::shared_ptr<CService> CConnectManager::FindService(int32_t id) {
    const std::lock_guard lock(L_ServiceingList);
    const auto* service = serviceList.TryGet(id);
    return service ? *service : nullptr;
}

void CConnectManager::joinService(int32_t serviceId) {
    const std::lock_guard lock(L_ServiceingList);
    // A service already listed keeps its numbers and kept frames; a new object would start
    // counting at 1 again.
    if (serviceList.contains(serviceId))
        return;
    const auto service = std::make_shared<CService>(serviceId);
    serviceList.Add(serviceId, service);
    ByteArray join;
    join.writeByte(GatewayFrame::JoinService);
    join.writeBytes(service->serviceIDBytes);
    // A first join has 0 where the rejoin in handPacket has recvNum, which runs from 1 to 60000
    // and so is never 0.
    join.writeBytes(ByteArray::writeInt(0, 2));
    join.writeBytes(ByteArray::writeInt(LiveSeconds(), 2));
    m_tcpSocket->send(join);
    Log("送加入服務[" + std::to_string(serviceId) + "]");
}

// Leaving the last service does not end the link at once; onRun does so when the socket is lost or
// a reconnect finds the list empty.
void CConnectManager::exitService(int32_t serviceId) {
    RemoveConnected(serviceId);
    const std::lock_guard lock(L_ServiceingList);
    const auto* service = serviceList.TryGet(serviceId);
    if (!service)
        return;
    // Raised before the service leaves the list and before the exit frame, so a last message sent
    // by a handler goes ahead of the exit.
    if (isMultiService(serviceId) && !MultiServiceDisconnecting.IsEmpty())
        MultiServiceDisconnecting(serviceId);
    // Copied first, because erasing the entry may destroy the service that owns these bytes.
    const ByteArray idBytes = (*service)->serviceIDBytes;
    serviceList.erase(serviceId);
    ByteArray exit;
    exit.writeByte(GatewayFrame::ExitService);
    exit.writeBytes(idBytes);
    m_tcpSocket->send(exit);
    Log(fmt::format("送離開服務[{0}]", serviceId));
}

bool CConnectManager::send(int32_t serviceId, const ByteArray& data, bool isOrder, bool awaitsAnswer) {
    // Numbering a frame and choosing between sending and keeping it is one step against a rejoin's sending the kept
    // frames again: a frame kept after them would never be sent, and the gateway, waiting for its number, would pass
    // on nothing after it.
    const std::lock_guard lock(L_ServiceingList);
    const State state = getState();
    const auto service = FindService(serviceId);
    if (!service) {
        FuncError("{0} 服務 {1} 不在列表中", ToString(), serviceId);
        return false;
    }
    const ByteArray frame = isOrder ? service->addPacket(data) : service->getNoOrderPacket(data);
    // During a reconnect the link opens service by service: one whose rejoin was answered sends
    // again while others still only keep their frames.
    const bool open = state <= State::CONNECT_WAIT_SUCCESS || state == State::ONLINE ||
                      (state == State::RECONNECT_WAIT_SUCCESS && service->rejoined);
    if (open && m_tcpSocket->isConnected()) {
        m_tcpSocket->send(frame);
        // The first open question sets the time and later ones do not postpone it: asked at 10 s
        // and again at 14 s, the wait counts from 10 s.
        if (awaitsAnswer && !answerAwaitedSince)
            answerAwaitedSince = TimeX::Elapsed();
        return true;
    }
    // In a frame the number follows one type byte and two id bytes, hence bytes 3 and 4: 0x01 and
    // 0x2C give 300.
    if (isOrder) {
        // Numbered and kept, not failed: the rejoin sends it once the gateway has its service back, and it is lost
        // only with the link, whose end stops every peer.
        FuncInfo("{0} keeps frame {1} of service {2} until the rejoin.", ToString(),
                 frame.bytes()[3] << 8 | frame.bytes()[4], serviceId);
        // A caller must not repeat an ordered message on this false: it would get a second number
        // and arrive twice.
        return false;
    }
    FuncError("{0} 無法傳送封包", ToString());
    return false;
}

void CConnectManager::sendLogOutPacket() {
    ByteArray logout;
    logout.writeByte(GatewayFrame::Logout);
    m_tcpSocket->send(logout);
}

// The order matters: the logout frame needs the socket still open, and clearing the queue drops
// received frames that belong to the ended link. The message is raised last, so a handler that
// calls connect() does not have its new state overwritten by OFFLINE.
void CConnectManager::disConnect(const std::string& msg) {
    FuncError("{0} {1}", ToString(), msg);
    {
        const std::lock_guard lock(L_ServiceingList);
        serviceList.clear();
    }
    sendLogOutPacket();
    setState(State::OFFLINE);
    m_tcpSocket->closeSocket();
    m_tcpSocket->clearQueue();
    m_funErrorMsg(msg);
}

// Sends no logout and raises no error message. Nothing sets isStopThread back, so doUpdate stays
// false even after another connect().
void CConnectManager::release() {
    std::vector<int32_t> connected;
    {
        // The list is taken out under the lock and the handlers run without it: this mutex is not
        // recursive, and a handler that calls exitService would lock it again. A second release
        // finds the list empty and raises nothing twice.
        const std::lock_guard lock(mConnectedServiceMutex);
        connected = std::exchange(mConnectedService, {});
    }
    if (!MultiServiceDisconnected.IsEmpty()) {
        for (const int32_t id : connected) {
            if (isMultiService(id))
                MultiServiceDisconnected(id);
        }
    }
    m_tcpSocket->closeSocket();
    isStopThread = true;
}

// Called for every data frame; only the first from a service adds it and can raise the event,
// which happens after the mutex is released.
void CConnectManager::AddConnected(int32_t id) {
    {
        const std::lock_guard lock(mConnectedServiceMutex);
        if (std::ranges::find(mConnectedService, id) != mConnectedService.end())
            return;
        mConnectedService.push_back(id);
    }
    if (isMultiService(id) && !MultiServiceConnected.IsEmpty())
        MultiServiceConnected(id);
}

void CConnectManager::RemoveConnected(int32_t id) {
    const std::lock_guard lock(mConnectedServiceMutex);
    std::erase(mConnectedService, id);
}

void CConnectManager::onFixedUpdate() {
    // A gateway that sends without end must not keep this thread here.
    for (size_t left = m_tcpSocket->queueCount(); left > 0 && !isStopThread; --left) {
        auto frame = m_tcpSocket->getQueue();
        // The count was taken before the loop, and a frame that ended the link has cleared the
        // queue since.
        if (!frame)
            return;
        handPacket(*frame);
    }
}

void CConnectManager::handPacket(ByteArray& frame) {
    frame.position(0);
    switch (frame.readUnsignedByte()) {
    case GatewayFrame::Data: OnData(frame); return;
    case GatewayFrame::JoinService: {
        const int32_t id = ByteArray::readInt(frame, 2);
        const std::string reason = ByteArray::readString(frame);
        if (const auto held = _refusedLine.Take())
            Log("加入服務失敗 " + std::to_string(id) + " " + ClipForLog(reason) + RepeatedLine::HeldSuffix(*held));
        // Only the log line is held back when refusals repeat; the removal is carried out for each
        // frame.
        OnServiceRemoved(id, reason);
        return;
    }
    case GatewayFrame::Logout: {
        const int32_t id = ByteArray::readInt(frame, 2);
        if (const auto held = _removedLine.Take())
            Log("被踢出服務" + std::to_string(id) + RepeatedLine::HeldSuffix(*held));
        OnServiceRemoved(id, "被服務踢出" + std::to_string(id));
        return;
    }
    case GatewayFrame::RejoinAccepted: {
        if (getState() != State::RECONNECT_WAIT_SUCCESS)
            return;
        const std::lock_guard lock(L_ServiceingList);
        const int32_t id = ByteArray::readInt(frame, 2);
        const int32_t expected = ByteArray::readInt(frame, 2);
        if (const auto service = FindService(id)) {
            // Resending and setting rejoined happen under one lock, so a new frame from send()
            // cannot overtake the older ones.
            const auto missed = service->getSendHistory(expected);
            for (const auto& packet : missed)
                m_tcpSocket->send(packet.buffer);
            service->rejoined = true;
            // What the gateway had missed may be what waits for an answer, which then waits on from when the link was
            // last heard.
            if (!missed.empty() && !answerAwaitedSince)
                answerAwaitedSince = linkHeardTime;
        }
        // Raised for each answered rejoin, not once for the whole reconnect.
        m_funFinishRecnt();
        connectError = 0;
        Log("收到34,服務" + std::to_string(id));
        // An answer counts even if its service was left meanwhile, because its rejoin was counted
        // when sent. With three rejoins the third answer brings the link ONLINE.
        if (++m_iRejoinAnswerCount >= m_iRejoinCount) {
            m_iRejoinCount = m_iRejoinAnswerCount = 0;
            Log("完成全部重連");
            setState(State::ONLINE);
        }
        return;
    }
    case GatewayFrame::EndLink:
        m_funExitGame(0, "Server中斷服務");
        disConnect("Server中斷服務");
        return;
    case GatewayFrame::Handshake: {
        if (getState() != State::CONNECT_WAIT_SUCCESS)
            return;
        for (auto& byte : SerialNumber_bt)
            byte = frame.readUnsignedByte();
        for (auto& byte : serverRandom_bt)
            byte = frame.readUnsignedByte();
        // Goes back to read the same four bytes as a number: the raw bytes serve the reconnect
        // frame, the number serves SerialNumber() and the logs.
        frame.position(1);
        m_SerialNumber = ByteArray::readInt(frame, 4);
        // joinService writes to the socket itself, so the join goes out although the state is not
        // ONLINE yet.
        joinService(SERVICE_MAIN);
        recordTime = TimeX::Elapsed();
        linkHeardTime = recordTime;
        connectError = 0;
        Log("Join Main Service");
        m_funSystem("Join Main Service");
        setState(State::ONLINE);
        return;
    }
    case GatewayFrame::Reconnect: {
        if (getState() != State::RECONNECT_WAIT_SUCCESS)
            return;
        const std::lock_guard lock(L_ServiceingList);
        // A reconnect that was cut short may have left counts behind, and answers must be matched
        // against this round's rejoins only.
        m_iRejoinCount = m_iRejoinAnswerCount = 0;
        for (const auto& [id, service] : serviceList) {
            service->rejoined = false;
            ByteArray join;
            join.writeByte(GatewayFrame::JoinService);
            join.writeBytes(service->serviceIDBytes);
            // Names the first frame still wanted: if 41 was the last one taken, the service is
            // asked to go on from 42.
            join.writeBytes(ByteArray::writeInt(service->recvNum, 2));
            join.writeBytes(ByteArray::writeInt(LiveSeconds(), 2));
            m_tcpSocket->send(join);
            ++m_iRejoinCount;
        }
        Log("收到113,發送31,重連服務數:" + std::to_string(m_iRejoinCount));
        return;
    }
    case GatewayFrame::AddressAdded: dispatcherManager.addDispatcher(frame); return;
    case GatewayFrame::AddressRemoved: dispatcherManager.removeDispatcher(frame); return;
    default: return;
    }
}

void CConnectManager::OnData(ByteArray& frame) {
    // A service speaks: the link is heard.
    answerAwaitedSince.reset();
    const int32_t id = ByteArray::readInt(frame, 2);
    const int32_t number = ByteArray::readInt(frame, 2);
    AddConnected(id);
    // The payload starts after the type byte, two id bytes and two number bytes, so a frame of 12
    // bytes carries 7.
    ByteArray message(frame, 5, frame.size() - 5);

    // Handlers behind m_funRev may send, join and leave on this thread while the lock is held.
    const std::lock_guard lock(L_ServiceingList);
    const auto service = FindService(id);
    if (!service)
        return;
    // Unordered frames skip the sequence check and are delivered even in the middle of a
    // reconnect.
    if (number == 0) {
        m_funRev(id, message);
        return;
    }
    if (!service->rejoined && IsReconnecting(getState())) {
        // The service speaks on the new connection before it has read the rejoin, which asks for everything from the
        // number the rejoin names on: this frame comes again after the answer. Taken now, it would come twice, and
        // the second would look out of sequence and cost another reconnect.
        FuncDebug("{0} service {1} sent frame {2} before its rejoin was answered: it comes again after it.", ToString(),
                  id, number);
        return;
    }
    if (number == service->recvNum) {
        // Advanced before the handler runs, so the frame counts as taken even if the handler
        // throws. After 59999 comes 60000, and 60000 % 60000 + 1 gives 1, never 0.
        service->recvNum = number % CService::kLastPacketNumber + 1;
        m_funRev(id, message);
        return;
    }
    // The frame is dropped, not delivered. If 8 was expected and 10 came, the rejoin asks from 8
    // on, which brings 10 again in its place.
    Log(fmt::format("服務[{0}]封包編號錯誤! 預期編號:[{1}] 實際編號:[{2}]", id, service->recvNum, number));
    BeginReconnect();
}

void CConnectManager::OnServiceRemoved(int32_t id, const std::string& msg) {
    RemoveConnected(id);
    bool removed = false;
    {
        const std::lock_guard lock(L_ServiceingList);
        // The result of the erase decides, so a second notice for the same service raises no
        // event.
        removed = serviceList.erase(id) > 0;
    }
    if (removed)
        OnDisconnectedService(id, msg);
}

void CConnectManager::OnDisconnectedService(int32_t id, const std::string& msg) {
    Log(fmt::format("將要移除服務[{0}] msg : {1} {2}", id, ClipForLog(msg), TimeX::Now().ToString()));
    bool anyLeft = false;
    {
        const std::lock_guard lock(L_ServiceingList);
        // Settled before m_funDisService runs: a service joined by that handler does not keep the
        // link when the list was empty here.
        anyLeft = !serviceList.empty();
    }
    if (anyLeft) {
        m_funDisService(id, msg);
        return;
    }
    Log("踢掉所有主服務，所以要斷線了");
    m_funDisService(id, msg);
    disConnect("踢掉所有主服務，所以要斷線了");
}

} // namespace Dravik::Net::Gateway
