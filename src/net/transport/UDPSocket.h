#pragma once

#include "foundation/collections/ConcurrentBoolIndicator.h"
#include "foundation/scheduling/ITaskScheduler.h"
#include "net/codec/Payload.h"
#include "net/transport/ISocket.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace Dravik {
class SequentialTaskScheduler;
}

namespace Dravik::Net {

/// The first byte of every datagram.
enum class UDPHeader : uint8_t {
    ReliablePacket = 0,
    ReliableAcknowledgement = 1,
    Connect = 2,
    Disonnect = 3,
    UnreliablePacket = 4,
};

/// Frames over datagrams of at most 508 bytes. Ordered traffic goes on a numbered reliable stream with cumulative
/// acknowledgements and resends; unordered commands go once, as messages of one or more fragments, and are reassembled
/// within 5 s or dropped.
///
/// Datagrams reach Accept from the owner's receive loop; reading, delivery, the acknowledgement timer, the keep-alive
/// and the close run on the socket's own scheduler. Datagrams too short for their header are dropped, and so is an
/// acknowledgement of a number never sent or one that arrives once the socket is disposed.
class UDPSocket : public ISocket, public std::enable_shared_from_this<UDPSocket> {
public:
    static constexpr size_t MaxDatagramSize = 508;
    static constexpr size_t HeaderSize = 13;

    using ReceivedHandler = std::function<void(UDPSocket&, Bytes&)>;
    using DisconnectedHandler = std::function<void(UDPSocket&)>;
    /// Writes one datagram to the remote end; false when it could not.
    using DatagramSender = std::function<bool(std::span<const uint8_t>)>;

    /// A client socket passes serial number 0 and is connected by the server's answer; a server socket is connected
    /// with the number it assigned.
    UDPSocket(DatagramSender send, std::string ip, uint32_t serialNumber, bool connected, ReceivedHandler onReceived,
              DisconnectedHandler onDisconnected);
    ~UDPSocket() override;
    /// Starts the keep-alive; call it once the socket is owned by a shared pointer.
    void Start();

    bool IsConnected() const override { return _isConnected; }
    TimeSpan IdleTime() const override;
    uint32_t SerialNumber() const { return _serialNumber; }

    void Send(const SharedPayload& body) override;
    void Send(PacketCode code) override;
    void Send(PacketCode code, uint16_t number) override;
    void Send(PacketCode code, uint32_t serialNumber, uint32_t randomNumber, uint16_t receiveNumber) override;
    /// Unordered codes go unreliably, all others on the reliable stream.
    void Send(PacketCode code, uint16_t number, uint8_t category, int16_t command, const SharedPayload& data) override;
    /// One datagram, at once, on the calling thread.
    void DirectSend(std::span<const uint8_t> datagram);

    /// One received datagram, on the receive loop's thread.
    void Accept(std::span<const uint8_t> datagram);

    void Dispose() override;
    /// "UDPSocket<address>"
    std::string ToString() const override;

protected:
    /// Tells the peer with a disconnect datagram.
    virtual void OnDispose();

private:
    struct Sender;
    struct Reader;
    class MultiplePacketReader;
    using Datagram = std::shared_ptr<const Bytes>;

    void SendFrame(std::span<const uint8_t> head, const SharedPayload& payload, std::span<const uint8_t> trailer);
    void SendUnreliablePacket(PacketCode code, uint8_t category, int16_t command, const SharedPayload& data);
    void AcceptReliablePacket(const Datagram& datagram);
    void AcceptReliableAcknowledgement(std::span<const uint8_t> datagram);
    void AcceptUnreliablePacket(const Datagram& datagram);
    void ReadBuffer(const Bytes& datagram, Reader& reader);
    void Finish(Reader& reader);
    void Ack();
    void SendLivePackets();
    void RemoveUnreliablePacket(int32_t number);
    void Close();
    void QueueRead(const Datagram& datagram);

    DatagramSender _send;
    const std::string _ip;
    std::atomic<uint32_t> _serialNumber;
    std::atomic<bool> _isConnected;
    ConcurrentBoolIndicator _disposeIndicator;
    DisconnectedHandler _onDisconnected;
    mutable std::mutex _receivedMutex;
    ReceivedHandler _onReceived;
    std::shared_ptr<SequentialTaskScheduler> _taskScheduler;
    TaskHandle _liveTask;
    std::atomic<int64_t> _lastReceiveTime;

    std::mutex _sendMutex;
    std::map<int64_t, std::shared_ptr<Sender>> _sendRelialblePakcets;
    int64_t _sendRelialblePacketNumber = 0;
    int64_t _lastAckNumber = 0;

    std::mutex _receiveMutex;
    std::map<int64_t, Datagram> _receiveRelialblePakcets;
    int64_t _receiveRelialblePacketNumber = 0;
    std::array<uint8_t, HeaderSize> _relialbleAckPacket{};
    int32_t _ackCount = 0;
    TaskHandle _ackTask;

    std::unique_ptr<Reader> _reliableReader;
    std::atomic<int32_t> _sendUnreliablePacketNumer = 0;
    std::mutex _unreliableMutex;
    std::map<int32_t, std::shared_ptr<MultiplePacketReader>> _unrelialbleReaders;
};

} // namespace Dravik::Net
