#pragma once

#include "foundation/collections/ConcurrentBoolIndicator.h"
#include "foundation/scheduling/ITaskScheduler.h"
#include "net/codec/Payload.h"
#include "net/transport/ISocket.h"
#include "net/transport/LogLimits.h"
#include "net/transport/TCPFrameReader.h"
#include "net/transport/TCPSender.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Dravik {
class SequentialTaskScheduler;
}

namespace Dravik::Net {

/// A framed stream over one connected TCP socket. Writes, the keep-alive, frame parsing, deliveries and the close all
/// run on the socket's own sequential scheduler, named after it. The network thread reads the bytes; while the
/// scheduler has nothing else to run, it parses them itself, as the scheduler's turn, and hands each frame to the
/// owner's immediate handler if there is one, so that a frame reaches an owner that never waits without a hand-over
/// to another thread. Otherwise it queues the bytes for the scheduler.
///
/// Frames: a 3-byte big-endian body length, then the body, whose last byte is a PacketCode. The keep-alive frame is
/// dropped on arrival; an empty body is logged and dropped. A peer that sends nothing for 15 s is dropped at the next
/// check, which runs every 5 s and also writes a keep-alive frame after 3 s without writing.
///
/// What is read and not yet parsed is bounded: while the scheduler has a number of chunks waiting, nothing more is
/// read, and the peer's bytes wait in the system's buffers. Once disposed, the socket reads nothing more.
class TCPSocket : public ISocket, public std::enable_shared_from_this<TCPSocket> {
public:
    /// The body is the array allocated for that frame, and the handler may keep it.
    using ReceivedHandler = std::function<void(TCPSocket&, Bytes&)>;
    using DisconnectedHandler = std::function<void(TCPSocket&)>;
    /// Called on the network thread in the scheduler's turn, and so must not wait: it returns false when it would have
    /// to, and that frame and every later one go to the ReceivedHandler on the scheduler instead, in order.
    using ImmediateHandler = std::function<bool(TCPSocket&, Bytes&)>;

    /// Takes over a connected operating-system socket and starts to receive.
    static std::shared_ptr<TCPSocket> Create(int nativeHandle, ReceivedHandler onReceived,
                                             DisconnectedHandler onDisconnected, bool noDelay, int32_t socketBufferSize,
                                             ImmediateHandler onImmediate = nullptr);
    ~TCPSocket() override;

    bool IsConnected() const override;
    TimeSpan IdleTime() const override;

    void Send(const SharedPayload& data) override;
    void Send(PacketCode code) override;
    void Send(PacketCode code, uint16_t number) override;
    void Send(PacketCode code, uint32_t serialNumber, uint32_t randomNumber, uint16_t receiveNumber) override;
    void Send(PacketCode code, uint16_t number, uint8_t category, int16_t command, const SharedPayload& data) override;

    /// Any thread, any number of times: the close runs once, after the writes queued before it.
    void Dispose() override;

    const std::string& IP() const { return _ip; }
    /// "TCPSocket<address>"
    std::string ToString() const override;

private:
    struct Impl;
    class Receiver;

    TCPSocket(int nativeHandle, ReceivedHandler onReceived, DisconnectedHandler onDisconnected, bool noDelay,
              int32_t socketBufferSize, ImmediateHandler onImmediate);

    void Start();
    void BeginSend(TCPSender sender);
    /// The bytes of the frame that the system takes at once, without waiting; 0 when it takes none or fails.
    size_t WriteNow(const TCPSender& sender);
    void FlushSends();
    void EndFlush();
    /// Writes the frames, the first from `skip` bytes in, waiting for the system for at most the send time-out.
    void WriteAll(std::span<const TCPSender> senders, size_t skip);
    void BeginReceive();
    /// Parses the chunk now if the scheduler is free, or queues it.
    void Parse(const std::shared_ptr<Receiver>& receiver);
    /// Whether the reads stop until the scheduler has parsed some of the chunks that wait; it then begins them again.
    bool PauseReading();
    void EndQueuedChunk();
    /// `immediate`: in a turn on the network thread, where the frames go to the immediate handler while it takes them.
    void Process(const Receiver& receiver, bool immediate);
    void Deliver(Bytes& body);
    void DeliverImmediately(Bytes& body, std::vector<Bytes>& refused);
    void SendLivePackets();
    void OnException(const std::exception_ptr& error, std::string_view member);
    void Close();
    bool IsDisposed() const { return _disposeIndicator.IsToggled(); }
    ReceivedHandler CurrentReceiver() const;
    ImmediateHandler CurrentImmediate() const;

    std::unique_ptr<Impl> _impl;
    std::atomic<int64_t> _lastSendTicks;
    DisconnectedHandler _onDisconnected;
    std::shared_ptr<SequentialTaskScheduler> _taskScheduler;
    TaskHandle _liveTask;
    std::atomic<int64_t> _lastReceiveTime;
    ConcurrentBoolIndicator _disposeIndicator;
    std::string _ip;

    mutable std::mutex _receivedMutex;
    ReceivedHandler _onReceived;
    ImmediateHandler _onImmediate;

    std::mutex _readMutex;
    size_t _queuedChunks = 0;
    bool _readPaused = false;

    // Touched only in the scheduler's turns.
    TCPFrameReader _frameReader;
    RepeatedLine _emptyBodies;
    std::atomic<uint32_t> _emptyBodiesInARow = 0;
    /// Whether there is an immediate handler at all; fixed at construction.
    const bool _parsesImmediately;

    // A frame is written at once on the caller's thread while the line is quiet and no flush is queued, and otherwise
    // waits here for the flush on the socket's scheduler; either way one write at a time, in the order of the sends.
    std::mutex _sendMutex;
    std::vector<TCPSender> _pendingSends;
    /// What the first waiting frame has already written of itself.
    size_t _pendingOffset = 0;
    std::chrono::steady_clock::time_point _previousSend;
    bool _flushQueued = false;
    bool _writesClosed = false;
};

} // namespace Dravik::Net
