#include "net/gateway/CSocket.h"

#include "foundation/logging/Log.h"
#include "net/transport/NetworkContext.h"
#include "net/transport/TCPSocket.h"

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

#include <fmt/format.h>

namespace Dravik::Net::Gateway {
namespace {

constexpr int32_t kSocketBufferSize = 655360;
/// Frames, and their bytes, waiting for the link beyond which a gateway floods it. The link takes every frame once a
/// frame of the game, so no gateway that means well comes near either, even while a scene loads.
constexpr size_t kMostQueuedFrames = 65536;
constexpr size_t kMostQueuedBytes = 64 * 1024 * 1024;

} // namespace

CSocket::CSocket() = default;

CSocket::~CSocket() {
    closeSocket();
}

void CSocket::connect(const CDispatcherAddr& address) {
    const std::lock_guard lock(_lock);
    m_RcvConnectResult = Failed;
    const std::string& host = address._sIP();
    const int32_t port = address._iPort();
    try {
        asio::ip::tcp::resolver::results_type addresses;
        try {
            asio::ip::tcp::resolver resolver(NetworkContext());
            addresses = resolver.resolve(host, std::to_string(port));
        } catch (const std::exception& error) {
            FuncException(host, error);
        }
        if (addresses.empty()) {
            FuncWarn("IPPort : {0}:{1} Can't resolve host name.", host, port);
            return;
        }
        if (const auto old = std::exchange(_socket, nullptr))
            old->Dispose();

        auto attempt = std::make_shared<asio::ip::tcp::socket>(NetworkContext());
        attempt->open(addresses.begin()->endpoint().protocol());
        const uint64_t number = ++_attempt;
        asio::post(NetworkContext(), [weak = weak_from_this(), attempt, addresses, number] {
            asio::async_connect(*attempt, addresses,
                                [weak, attempt, number](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                                    const auto self = weak.lock();
                                    if (error || !self) {
                                        if (self && error) {
                                            // Logged once the result is set, so that whoever reads the line may
                                            // count on the result.
                                            const std::lock_guard lock(self->_lock);
                                            if (number == self->_attempt)
                                                self->m_RcvConnectResult = Failed;
                                            FuncError("{0}", error.message());
                                        }
                                        return;
                                    }
                                    self->OnConnect(attempt->release(), number);
                                });
        });
        FuncInfo("Begin Connect IPPort : {0}:{1}.", host, port);
        _ipPort = fmt::format("{0}:{1}", host, port);
        m_RcvConnectResult = Pending;
    } catch (const std::exception& error) {
        FuncError("IPPort : {0}:{1} {2}.", host, port, error.what());
        m_RcvConnectResult = Failed;
    }
}

void CSocket::OnConnect(int nativeHandle, uint64_t attempt) {
    const std::weak_ptr<CSocket> weak = weak_from_this();
    std::shared_ptr<TCPSocket> socket;
    try {
        socket = TCPSocket::Create(
            nativeHandle,
            [weak](TCPSocket& from, Bytes& data) {
                if (const auto self = weak.lock())
                    self->OnReceived(from, data);
            },
            [weak](TCPSocket& from) {
                if (const auto self = weak.lock())
                    self->OnDisconnected(from);
            },
            false, kSocketBufferSize);
    } catch (const std::exception& error) {
        FuncError("{0}", error.what());
        const std::lock_guard lock(_lock);
        if (attempt == _attempt)
            m_RcvConnectResult = Failed;
        return;
    }
    const std::lock_guard lock(_lock);
    // A connect that another has replaced, or a socket closed meanwhile, keeps nothing open.
    if (attempt != _attempt || _socket) {
        socket->Dispose();
        return;
    }
    _socket = std::move(socket);
    m_RcvConnectResult = Connected;
}

void CSocket::OnReceived(TCPSocket& socket, Bytes& data) {
    if (Current().get() != &socket)
        return;
    {
        const std::lock_guard lock(_queueMutex);
        if (m_queue.size() < kMostQueuedFrames && _queuedBytes + data.size() <= kMostQueuedBytes) {
            _queuedBytes += data.size();
            m_queue.emplace_back(data);
            return;
        }
    }
    // Only the first frame past the bound is heard of: the socket delivers nothing once disposed.
    FuncWarn("{0} floods the link with more than {1} frames or {2} bytes unread; its connection is closed.",
             socket.ToString(), kMostQueuedFrames, kMostQueuedBytes);
    socket.Dispose();
}

void CSocket::OnDisconnected(TCPSocket& socket) {
    const std::lock_guard lock(_lock);
    const bool current = _socket.get() == &socket;
    if (current)
        m_RcvConnectResult = Failed;
    FuncDebug("{0} has closed{1}", socket.ToString(), current ? ", and its connect counts as failed." : ".");
}

std::shared_ptr<TCPSocket> CSocket::Current() const {
    const std::lock_guard lock(_lock);
    return _socket;
}

void CSocket::send(const ByteArray& data) {
    if (const auto socket = Current())
        socket->Send(std::make_shared<const Bytes>(data.bytes()));
}

void CSocket::closeSocket() {
    std::shared_ptr<TCPSocket> socket;
    {
        const std::lock_guard lock(_lock);
        socket = std::exchange(_socket, nullptr);
        ++_attempt;
    }
    if (socket)
        socket->Dispose();
}

void CSocket::clearQueue() {
    const std::lock_guard lock(_queueMutex);
    m_queue.clear();
    _queuedBytes = 0;
}

std::optional<ByteArray> CSocket::getQueue() {
    const std::lock_guard lock(_queueMutex);
    if (m_queue.empty())
        return std::nullopt;
    ByteArray next = std::move(m_queue.front());
    m_queue.pop_front();
    _queuedBytes -= static_cast<size_t>(next.size());
    return next;
}

size_t CSocket::queueCount() const {
    const std::lock_guard lock(_queueMutex);
    return m_queue.size();
}

bool CSocket::isConnected() const {
    const auto socket = Current();
    return socket && socket->IsConnected();
}

double CSocket::IdlelMilliseconds() const {
    const auto socket = Current();
    return socket ? socket->IdleTime().TotalMilliseconds() : 0;
}

std::string CSocket::IPPort() const {
    const std::lock_guard lock(_lock);
    return _ipPort;
}

} // namespace Dravik::Net::Gateway
