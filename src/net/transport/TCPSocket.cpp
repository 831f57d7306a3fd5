#include "net/transport/TCPSocket.h"

#include "foundation/logging/Log.h"
#include "foundation/scheduling/SequentialTaskScheduler.h"
#include "foundation/time/TimeX.h"
#include "net/transport/NetworkContext.h"
#include "net/transport/SocketErrors.h"

#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <future>

namespace Dravik::Net {
namespace {

constexpr size_t kChunkSize = 8192;
constexpr int kSendTimeoutMilliseconds = 1000;
/// A peer that has closed its side reads as empty at once; this keeps it from spinning until the idle limit.
constexpr auto kEmptyReadPause = std::chrono::milliseconds(50);
/// The most segments that one system call takes.
constexpr size_t kSegmentsPerWrite = 64;
/// Frames without a body in a row beyond which a peer floods the socket with them and is closed: they keep it heard
/// from while saying nothing, so a link that takes nothing else would never be found lost.
constexpr uint32_t kMostEmptyBodiesInARow = 65536;
/// Sends closer together than this are a burst. A request and its answer take longer than this even on loopback, so
/// a command sent after an answer has come is written at once.
constexpr auto kBurstGap = std::chrono::microseconds(5);
/// Chunks read and waiting for the scheduler, at which the reads stop, and to which they must fall before reading
/// begins again: a peer that sends faster than the socket's owner takes its frames waits in the system's buffers.
constexpr size_t kMostQueuedChunks = 64;
constexpr size_t kResumeQueuedChunks = 16;

int64_t Now() {
    return TimeX::Elapsed().Ticks;
}

std::string RemoteAddress(const asio::ip::tcp::socket& socket) {
    asio::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    if (error)
        return "0.0.0.0";
    return AddressText(endpoint.address());
}

} // namespace

struct TCPSocket::Impl {
    explicit Impl(int nativeHandle) : Socket(NetworkContext()), Handle(nativeHandle) {
        sockaddr_storage local{};
        socklen_t size = sizeof(local);
        ::getsockname(nativeHandle, reinterpret_cast<sockaddr*>(&local), &size);
        Socket.assign(local.ss_family == AF_INET6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), nativeHandle);
    }

    asio::ip::tcp::socket Socket;
    const int Handle;
};

class TCPSocket::Receiver {
public:
    // Not zeroed: only what a read fills is parsed.
    Receiver() {}

    std::array<uint8_t, kChunkSize> ReadBuffer;
    size_t ReadLength = 0;
};

std::shared_ptr<TCPSocket> TCPSocket::Create(int nativeHandle, ReceivedHandler onReceived,
                                             DisconnectedHandler onDisconnected, bool noDelay, int32_t socketBufferSize,
                                             ImmediateHandler onImmediate) {
    std::shared_ptr<TCPSocket> socket(new TCPSocket(nativeHandle, std::move(onReceived), std::move(onDisconnected),
                                                    noDelay, socketBufferSize, std::move(onImmediate)));
    socket->Start();
    return socket;
}

TCPSocket::TCPSocket(int nativeHandle, ReceivedHandler onReceived, DisconnectedHandler onDisconnected, bool noDelay,
                     int32_t socketBufferSize, ImmediateHandler onImmediate)
    : _impl(std::make_unique<Impl>(nativeHandle)), _lastSendTicks(Now()), _onDisconnected(std::move(onDisconnected)),
      _lastReceiveTime(Now()), _onReceived(std::move(onReceived)), _onImmediate(std::move(onImmediate)),
      _parsesImmediately(static_cast<bool>(_onImmediate)) {
    auto& socket = _impl->Socket;
    asio::error_code ignored;
    socket.set_option(asio::socket_base::receive_buffer_size(socketBufferSize), ignored);
    socket.set_option(asio::socket_base::send_buffer_size(socketBufferSize), ignored);
    socket.set_option(asio::ip::tcp::no_delay(noDelay), ignored);
    // Writes block, for at most the send time-out, through a wait of their own: the network thread must not.
    socket.non_blocking(true, ignored);

    _ip = RemoteAddress(socket);
    _taskScheduler = std::make_shared<SequentialTaskScheduler>(ToString(), 1000, 60000);
}

TCPSocket::~TCPSocket() = default;

void TCPSocket::Start() {
    _liveTask = _taskScheduler->ScheduleOnInterval({weak_from_this(), [this] { SendLivePackets(); }},
                                                   SocketConstants::LiveIntervalMilliseconds,
                                                   SocketConstants::LiveIntervalMilliseconds);
    asio::post(NetworkContext(), [self = shared_from_this()] { self->BeginReceive(); });
}

bool TCPSocket::IsConnected() const {
    if (IsDisposed())
        return false;
    sockaddr_storage peer{};
    socklen_t size = sizeof(peer);
    return ::getpeername(_impl->Handle, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
}

TimeSpan TCPSocket::IdleTime() const {
    return TimeSpan{Now() - _lastReceiveTime.load()};
}

std::string TCPSocket::ToString() const {
    return "TCPSocket<" + _ip + ">";
}

void TCPSocket::Send(const SharedPayload& data) {
    TCPSender sender;
    sender.SetData(data);
    BeginSend(std::move(sender));
}

void TCPSocket::Send(PacketCode code) {
    TCPSender sender;
    sender.SetData(code);
    BeginSend(std::move(sender));
}

void TCPSocket::Send(PacketCode code, uint16_t number) {
    TCPSender sender;
    sender.SetData(code, number);
    BeginSend(std::move(sender));
}

void TCPSocket::Send(PacketCode code, uint32_t serialNumber, uint32_t randomNumber, uint16_t receiveNumber) {
    TCPSender sender;
    sender.SetData(code, serialNumber, randomNumber, receiveNumber);
    BeginSend(std::move(sender));
}

void TCPSocket::Send(PacketCode code, uint16_t number, uint8_t category, int16_t command, const SharedPayload& data) {
    TCPSender sender;
    sender.SetData(code, number, category, command, data);
    BeginSend(std::move(sender));
}

void TCPSocket::BeginSend(TCPSender sender) {
    const std::lock_guard lock(_sendMutex);
    // On a quiet line, a frame that the system takes whole needs no trip through the scheduler; the rest of one that
    // it takes in part waits for the flush, ahead of everything sent later. A frame that follows another closely
    // waits for the flush too, so that a burst leaves in a few gathered writes rather than one call each.
    const auto now = std::chrono::steady_clock::now();
    const bool quiet = now - std::exchange(_previousSend, now) > kBurstGap;
    if (quiet && !_flushQueued && !_writesClosed) {
        _lastSendTicks = Now();
        const size_t written = WriteNow(sender);
        if (written == sender.Size())
            return;
        _pendingOffset = written;
    }
    _pendingSends.push_back(std::move(sender));
    if (!std::exchange(_flushQueued, true))
        _taskScheduler->Enqueue([self = shared_from_this()] { self->FlushSends(); });
}

size_t TCPSocket::WriteNow(const TCPSender& sender) {
    std::array<asio::const_buffer, 3> buffers;
    size_t count = 0;
    for (const auto segment : sender.Buffer()) {
        if (!segment.empty())
            buffers[count++] = asio::const_buffer(segment.data(), segment.size());
    }
    asio::error_code error;
    const size_t written = _impl->Socket.send(std::span(buffers).first(count), MSG_NOSIGNAL, error);
    // Whatever went wrong, the flush writes the frame again and reports what it finds.
    return error ? 0 : written;
}

void TCPSocket::FlushSends() {
    while (true) {
        std::vector<TCPSender> senders;
        size_t skip = 0;
        {
            const std::lock_guard lock(_sendMutex);
            if (_pendingSends.empty()) {
                _flushQueued = false;
                return;
            }
            senders.swap(_pendingSends);
            skip = std::exchange(_pendingOffset, 0);
        }
        _lastSendTicks = Now();
        // The OS socket decides, not IsConnected: a frame queued before Dispose is still written.
        sockaddr_storage peer{};
        socklen_t size = sizeof(peer);
        if (::getpeername(_impl->Handle, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || !_impl->Socket.is_open()) {
            EndFlush();
            Dispose();
            return;
        }
        try {
            WriteAll(senders, skip);
        } catch (...) {
            EndFlush();
            OnException(std::current_exception(), "Send");
            return;
        }
    }
}

void TCPSocket::EndFlush() {
    const std::lock_guard lock(_sendMutex);
    _pendingSends.clear();
    _pendingOffset = 0;
    _flushQueued = false;
}

void TCPSocket::WriteAll(std::span<const TCPSender> senders, size_t skip) {
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(senders.size() * 3);
    for (const auto& sender : senders) {
        for (const auto segment : sender.Buffer()) {
            if (!segment.empty())
                buffers.emplace_back(segment.data(), segment.size());
        }
    }

    size_t first = 0;
    for (; skip > 0 && first < buffers.size(); ++first) {
        const size_t step = std::min(skip, buffers[first].size());
        buffers[first] += step;
        skip -= step;
        if (buffers[first].size() > 0)
            break;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendTimeoutMilliseconds);
    std::vector<asio::const_buffer> window;
    while (first < buffers.size()) {
        window.assign(buffers.begin() + static_cast<ptrdiff_t>(first),
                      buffers.begin() + static_cast<ptrdiff_t>(std::min(buffers.size(), first + kSegmentsPerWrite)));
        asio::error_code error;
        size_t written = _impl->Socket.send(window, MSG_NOSIGNAL, error);
        if (error == asio::error::would_block || error == asio::error::try_again) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{_impl->Handle, POLLOUT, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) == 0)
                throw asio::system_error(asio::error::timed_out);
            continue;
        }
        if (error)
            throw asio::system_error(error);
        while (written > 0) {
            auto& buffer = buffers[first];
            const size_t step = std::min(written, buffer.size());
            buffer += step;
            written -= step;
            if (buffer.size() == 0)
                ++first;
        }
        while (first < buffers.size() && buffers[first].size() == 0)
            ++first;
    }
}

void TCPSocket::BeginReceive() {
    if (IsDisposed())
        return;
    auto receiver = std::make_shared<Receiver>();
    auto& socket = _impl->Socket;
    socket.async_read_some(asio::buffer(receiver->ReadBuffer), [self = shared_from_this(),
                                                                receiver](const asio::error_code& error, size_t count) {
        if (error == asio::error::operation_aborted || self->IsDisposed())
            return;
        if (error == asio::error::eof || (!error && count == 0)) {
            auto timer = std::make_shared<asio::steady_timer>(NetworkContext(), kEmptyReadPause);
            timer->async_wait([self, timer](const asio::error_code&) { self->BeginReceive(); });
            return;
        }
        if (error) {
            self->OnException(std::make_exception_ptr(asio::system_error(error)), "EndReceive");
            return;
        }
        receiver->ReadLength = count;
        self->Parse(receiver);

        // What the system already holds is read at once, before the next wait, unless the socket has been disposed
        // meanwhile or enough waits for the scheduler: a peer that never stops sending would otherwise keep this
        // thread here for good.
        asio::error_code drainError;
        bool paused = false;
        while (!self->IsDisposed() && !(paused = self->PauseReading()) &&
               self->_impl->Socket.available(drainError) > 0 && !drainError) {
            auto next = std::make_shared<Receiver>();
            next->ReadLength = self->_impl->Socket.read_some(asio::buffer(next->ReadBuffer), drainError);
            if (drainError || next->ReadLength < 1)
                break;
            self->Parse(next);
        }
        if (!paused)
            self->BeginReceive();
    });
}

void TCPSocket::Parse(const std::shared_ptr<Receiver>& receiver) {
    // Only while nothing is queued: a chunk never overtakes one that waits, nor a frame that an owner sent on.
    if (_parsesImmediately && _taskScheduler->TryRunNow([this, &receiver] { Process(*receiver, true); }))
        return;
    {
        const std::lock_guard lock(_readMutex);
        ++_queuedChunks;
    }
    _taskScheduler->Enqueue([self = shared_from_this(), receiver] {
        self->Process(*receiver, false);
        self->EndQueuedChunk();
    });
}

bool TCPSocket::PauseReading() {
    const std::lock_guard lock(_readMutex);
    if (_queuedChunks < kMostQueuedChunks)
        return false;
    _readPaused = true;
    return true;
}

void TCPSocket::EndQueuedChunk() {
    {
        const std::lock_guard lock(_readMutex);
        --_queuedChunks;
        if (!_readPaused || _queuedChunks > kResumeQueuedChunks)
            return;
        _readPaused = false;
    }
    // No receive is outstanding while the reads are paused, so this is the only one.
    asio::post(NetworkContext(), [self = shared_from_this()] { self->BeginReceive(); });
}

void TCPSocket::Process(const Receiver& receiver, bool immediate) {
    std::vector<Bytes> refused;
    try {
        _frameReader.Read(std::span(receiver.ReadBuffer).first(receiver.ReadLength), [&](Bytes& body) {
            // Only a whole frame shows the peer alive: one that trickles in a byte at a time is as good as gone.
            _lastReceiveTime = Now();
            if (immediate)
                DeliverImmediately(body, refused);
            else
                Deliver(body);
        });
    } catch (const std::exception& error) {
        FuncException(fmt::format("TCPSocketReceiver<{0}> Size : {1}", ToString(), receiver.ReadLength), error);
        Dispose();
    }
    if (refused.empty())
        return;
    // Queued in this turn, so ahead of any chunk read after it.
    _taskScheduler->Enqueue([self = shared_from_this(), refused = std::move(refused)]() mutable {
        for (auto& body : refused)
            self->Deliver(body);
    });
}

void TCPSocket::DeliverImmediately(Bytes& body, std::vector<Bytes>& refused) {
    // Once one frame has been refused, the rest follow it, in order.
    if (!refused.empty()) {
        refused.push_back(std::move(body));
        return;
    }
    // The live frame and an empty body reach no handler: Deliver drops the one and reports the other.
    if (body.size() <= 1 && (body.empty() || body[0] == static_cast<uint8_t>(PacketCode::Live))) {
        Deliver(body);
        return;
    }
    const auto handler = CurrentImmediate();
    if (!handler)
        return;
    const CallSite site("TCPSocketReceiver", "Process");
    try {
        if (!handler(*this, body))
            refused.push_back(std::move(body));
    } catch (const std::exception& error) {
        FuncException(fmt::format("TCPSocketReceiver<{0}> Size : {1}", ToString(), body.size()), error, site);
    }
}

void TCPSocket::Deliver(Bytes& body) {
    const CallSite site("TCPSocketReceiver", "Process");
    // What a closed socket had still read is neither delivered nor reported.
    if (IsDisposed() || (body.size() == 1 && body[0] == static_cast<uint8_t>(PacketCode::Live)))
        return;
    if (body.empty()) {
        if (const auto held = _emptyBodies.Take()) {
            FuncError(site, fmt::format("TCPSocketReceiver<{0}> Size : {1} holds a frame without a body{2}.",
                                        ToString(), body.size(), RepeatedLine::HeldSuffix(*held)));
        }
        if (++_emptyBodiesInARow > kMostEmptyBodiesInARow) {
            FuncWarn("{0} floods the socket with more than {1} frames without a body in a row; it is closed.",
                     ToString(), kMostEmptyBodiesInARow);
            Dispose();
        }
        return;
    }
    _emptyBodiesInARow = 0;
    const auto handler = CurrentReceiver();
    if (!handler)
        return;
    try {
        handler(*this, body);
    } catch (const std::exception& error) {
        FuncException(fmt::format("TCPSocketReceiver<{0}> Size : {1}", ToString(), body.size()), error, site);
    }
}

TCPSocket::ReceivedHandler TCPSocket::CurrentReceiver() const {
    const std::lock_guard lock(_receivedMutex);
    return _onReceived;
}

TCPSocket::ImmediateHandler TCPSocket::CurrentImmediate() const {
    const std::lock_guard lock(_receivedMutex);
    return _onImmediate;
}

void TCPSocket::SendLivePackets() {
    if (IsDisposed())
        return;
    const TimeSpan idle = IdleTime();
    if (idle.Ticks >= SocketConstants::IdleLimitTicks) {
        FuncWarn("{0} is not lived in {1} seconds.", ToString(), idle.TotalSeconds());
        Dispose();
        return;
    }
    if (Now() - _lastSendTicks.load() > SocketConstants::LiveAfterSilentSendTicks) {
        static const auto liveBody =
            std::make_shared<const Bytes>(SocketConstants::LivePacket.begin() + 3, SocketConstants::LivePacket.end());
        Send(liveBody);
    }
}

void TCPSocket::OnException(const std::exception_ptr& error, std::string_view member) {
    const CallSite site("TCPSocket", member);
    try {
        std::rethrow_exception(error);
    } catch (const asio::system_error& socketError) {
        if (socketError.code() != asio::error::bad_descriptor)
            LogSocketError(site, ToString(), socketError.code());
    } catch (const std::exception& other) {
        FuncException(ToString(), other, site);
    }
    Dispose();
}

void TCPSocket::Dispose() {
    if (_disposeIndicator.CheckAndToggle())
        return;
    _liveTask.Dispose();
    {
        const std::lock_guard lock(_receivedMutex);
        _onReceived = nullptr;
        _onImmediate = nullptr;
    }
    _taskScheduler->Enqueue([self = shared_from_this()] { self->Close(); });
}

void TCPSocket::Close() {
    const CallSite site("TCPSocket", "Close");
    try {
        if (const auto onDisconnected = std::exchange(_onDisconnected, nullptr))
            onDisconnected(*this);
    } catch (const asio::system_error& error) {
        LogSocketError(site, ToString(), error.code());
    } catch (const std::exception& error) {
        FuncException(ToString(), error, site);
    }
    if (const uint64_t held = _emptyBodies.TakeHeld())
        FuncError(site, fmt::format("{0}: {1} more frames without a body went unwritten.", ToString(), held));

    // However the callback went, and even when the peer has reset the connection, the OS socket is closed.
    using Errors = std::pair<asio::error_code, asio::error_code>;
    const auto closed = std::make_shared<std::promise<Errors>>();
    auto done = closed->get_future();
    asio::post(NetworkContext(), [self = shared_from_this(), closed] {
        {
            // A write on a caller's thread is either over or never begins.
            const std::lock_guard lock(self->_sendMutex);
            self->_writesClosed = true;
        }
        Errors errors;
        self->_impl->Socket.shutdown(asio::socket_base::shutdown_send, errors.first);
        self->_impl->Socket.close(errors.second);
        closed->set_value(errors);
    });
    // Only a network thread that has already stopped for the process's end fails to answer.
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        return;
    const auto [shutdownError, closeError] = done.get();
    for (const auto& error : {shutdownError, closeError}) {
        if (error && error != asio::error::bad_descriptor)
            LogSocketError(site, ToString(), error);
    }

    SequentialTaskScheduler::Background().Schedule([scheduler = _taskScheduler] { scheduler->Dispose(); }, 1000);
}

} // namespace Dravik::Net
