#include "net/transport/UDPSocket.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/scheduling/SequentialTaskScheduler.h"
#include "foundation/time/TimeX.h"
#include "net/transport/TCPSender.h"

#include <algorithm>

namespace Dravik::Net {
namespace {

using ByteArrayExtension::ReadLittleEndian;
using ByteArrayExtension::WriteLittleEndian;

constexpr size_t kLargest = UDPSocket::MaxDatagramSize;
/// A datagram that carries a trailer is one byte short of the largest.
constexpr size_t kLargestWithTrailer = kLargest - 1;
constexpr size_t kUnreliableTrailer = 5;
constexpr int64_t kAckPeriodMilliseconds = 100;
constexpr int32_t kAckTicks = 10;
constexpr int64_t kResendAgeTicks = 1'000'000;
constexpr int64_t kPacketTimeoutTicks = 149'999'999;
constexpr int64_t kFragmentLifetimeMilliseconds = 5000;
constexpr size_t kFirstBodyReserve = 64 * 1024;

int64_t Now() {
    return TimeX::Elapsed().Ticks;
}

} // namespace

struct UDPSocket::Sender {
    std::array<uint8_t, kLargest> Buffer{};
    size_t Length = 0;
    int64_t PacketNumber = 0;
    int64_t Ticks = 0;

    void Append(std::span<const uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), Buffer.begin() + static_cast<ptrdiff_t>(Length));
        Length += bytes.size();
    }
};

struct UDPSocket::Reader {
    explicit Reader(bool unreliable) : Unreliable(unreliable) {}

    void Reset() {
        HeaderCount = 0;
        Length = 0;
        Content = Bytes();
    }

    const bool Unreliable;
    int32_t HeaderCount = 0;
    std::array<uint8_t, 3> Header{};
    size_t Length = 0;
    Bytes Content;
};

/// Holds the fragments of one unordered message and reads them strictly in index order, as they become consecutive.
class UDPSocket::MultiplePacketReader {
public:
    /// False for a fragment that is already held.
    bool Add(uint16_t index, const Datagram& datagram) {
        const std::lock_guard lock(_mutex);
        if (_despawned || !_unrelialblePackets.emplace(index, datagram).second)
            return false;
        ++_enequeCount;
        return true;
    }

    void Process(UDPSocket& socket) {
        const std::lock_guard lock(_mutex);
        if (_despawned || _enequeCount == 0)
            return;
        --_enequeCount;
        for (auto found = _unrelialblePackets.find(_processNumber); found != _unrelialblePackets.end();
             found = _unrelialblePackets.find(_processNumber)) {
            const Datagram datagram = found->second;
            _unrelialblePackets.erase(found);
            ++_processNumber;
            socket.ReadBuffer(*datagram, _frame);
        }
    }

    void Despawn() {
        const std::lock_guard lock(_mutex);
        _despawned = true;
        _unrelialblePackets.clear();
        _enequeCount = 0;
        _frame.Reset();
    }

private:
    std::mutex _mutex;
    std::map<uint16_t, Datagram> _unrelialblePackets;
    uint16_t _processNumber = 0;
    uint16_t _enequeCount = 0;
    bool _despawned = false;
    Reader _frame{true};
};

UDPSocket::UDPSocket(DatagramSender send, std::string ip, uint32_t serialNumber, bool connected,
                     ReceivedHandler onReceived, DisconnectedHandler onDisconnected)
    : _send(std::move(send)), _ip(std::move(ip)), _serialNumber(serialNumber), _isConnected(connected),
      _onDisconnected(std::move(onDisconnected)), _onReceived(std::move(onReceived)),
      _taskScheduler(std::make_shared<SequentialTaskScheduler>(ToString(), 1000, 60000)), _lastReceiveTime(Now()),
      _reliableReader(std::make_unique<Reader>(false)) {
    _relialbleAckPacket[0] = static_cast<uint8_t>(UDPHeader::ReliableAcknowledgement);
    WriteLittleEndian(_relialbleAckPacket, 1, serialNumber);
}

UDPSocket::~UDPSocket() = default;

void UDPSocket::Start() {
    _liveTask = _taskScheduler->ScheduleOnInterval({weak_from_this(), [this] { SendLivePackets(); }},
                                                   SocketConstants::LiveIntervalMilliseconds,
                                                   SocketConstants::LiveIntervalMilliseconds);
}

TimeSpan UDPSocket::IdleTime() const {
    return TimeSpan{Now() - _lastReceiveTime.load()};
}

std::string UDPSocket::ToString() const {
    return "UDPSocket<" + _ip + ">";
}

void UDPSocket::DirectSend(std::span<const uint8_t> datagram) {
    // A datagram that does not leave is lost like any other; the resend rules cover it.
    _send(datagram);
}

void UDPSocket::Send(const SharedPayload& body) {
    TCPSender frame;
    frame.SetData(body);
    const auto segments = frame.Buffer();
    SendFrame(segments[0], body, segments[2]);
}

void UDPSocket::Send(PacketCode code) {
    TCPSender frame;
    frame.SetData(code);
    SendFrame(frame.Buffer()[0], nullptr, {});
}

void UDPSocket::Send(PacketCode code, uint16_t number) {
    TCPSender frame;
    frame.SetData(code, number);
    SendFrame(frame.Buffer()[0], nullptr, {});
}

void UDPSocket::Send(PacketCode code, uint32_t serialNumber, uint32_t randomNumber, uint16_t receiveNumber) {
    TCPSender frame;
    frame.SetData(code, serialNumber, randomNumber, receiveNumber);
    SendFrame(frame.Buffer()[0], nullptr, {});
}

void UDPSocket::Send(PacketCode code, uint16_t number, uint8_t category, int16_t command, const SharedPayload& data) {
    if (code == PacketCode::NoOrderPacket || code == PacketCode::NoOrderPacketImmediately) {
        SendUnreliablePacket(code, category, command, data);
        return;
    }
    TCPSender frame;
    frame.SetData(code, number, category, command, data);
    const auto segments = frame.Buffer();
    SendFrame(segments[0], data, segments[2]);
}

void UDPSocket::SendFrame(std::span<const uint8_t> head, const SharedPayload& payload,
                          std::span<const uint8_t> trailer) {
    std::vector<std::shared_ptr<Sender>> datagrams;
    const auto next = [&] {
        auto sender = std::make_shared<Sender>();
        sender->Buffer[0] = static_cast<uint8_t>(UDPHeader::ReliablePacket);
        WriteLittleEndian(sender->Buffer, 1, _serialNumber.load());
        sender->Length = HeaderSize;
        datagrams.push_back(sender);
        return sender.get();
    };
    Sender* current = next();
    current->Append(head);
    const std::span<const uint8_t> bytes = payload ? std::span<const uint8_t>(*payload) : std::span<const uint8_t>();
    for (size_t offset = 0; offset < bytes.size();) {
        if (current->Length == kLargest)
            current = next();
        const size_t take = std::min(bytes.size() - offset, kLargest - current->Length);
        current->Append(bytes.subspan(offset, take));
        offset += take;
    }
    if (!trailer.empty()) {
        if (current->Length + trailer.size() > kLargestWithTrailer)
            current = next();
        current->Append(trailer);
    }

    // A frame's datagrams carry consecutive numbers, whatever other threads send meanwhile.
    const std::lock_guard lock(_sendMutex);
    const int64_t now = Now();
    for (const auto& sender : datagrams) {
        sender->PacketNumber = ++_sendRelialblePacketNumber;
        WriteLittleEndian(sender->Buffer, 5, sender->PacketNumber);
        sender->Ticks = now;
        _sendRelialblePakcets.emplace(sender->PacketNumber, sender);
    }
    _taskScheduler->Enqueue([self = shared_from_this(), datagrams = std::move(datagrams)] {
        for (const auto& sender : datagrams)
            self->DirectSend(std::span(sender->Buffer).first(sender->Length));
    });
}

void UDPSocket::SendUnreliablePacket(PacketCode code, uint8_t category, int16_t command, const SharedPayload& data) {
    const int32_t message = ++_sendUnreliablePacketNumer;
    const std::span<const uint8_t> bytes = data ? std::span<const uint8_t>(*data) : std::span<const uint8_t>();
    constexpr size_t kFirstPayload = HeaderSize + 3;
    const bool single = bytes.size() + kFirstPayload + kUnreliableTrailer <= kLargestWithTrailer;

    std::vector<Bytes> datagrams;
    const auto next = [&] {
        Bytes datagram(HeaderSize);
        datagram[0] = static_cast<uint8_t>(UDPHeader::UnreliablePacket);
        WriteLittleEndian(datagram, 1, _serialNumber.load());
        WriteLittleEndian(datagram, 5, message);
        WriteLittleEndian(datagram, 9, static_cast<uint16_t>(datagrams.size()));
        datagram[11] = single ? 0 : 1;
        datagram.reserve(kLargest);
        datagrams.push_back(std::move(datagram));
        return &datagrams.back();
    };
    Bytes* current = next();
    const size_t length = bytes.size() + kUnreliableTrailer;
    for (const int shift : {16, 8, 0})
        current->push_back(static_cast<uint8_t>(length >> shift));
    for (size_t offset = 0; offset < bytes.size();) {
        if (current->size() == kLargest)
            current = next();
        const size_t take = std::min(bytes.size() - offset, kLargest - current->size());
        current->insert(current->end(), bytes.begin() + static_cast<ptrdiff_t>(offset),
                        bytes.begin() + static_cast<ptrdiff_t>(offset + take));
        offset += take;
    }
    if (current->size() + kUnreliableTrailer > kLargestWithTrailer)
        current = next();
    current->push_back(category);
    current->push_back(static_cast<uint8_t>(command));
    current->push_back(static_cast<uint8_t>(static_cast<uint16_t>(command) >> 8));
    current->push_back(data ? 0xFF : 0x00);
    current->push_back(static_cast<uint8_t>(code));

    _taskScheduler->Enqueue([self = shared_from_this(), datagrams = std::move(datagrams)] {
        for (const auto& datagram : datagrams)
            self->DirectSend(datagram);
    });
}

void UDPSocket::Accept(std::span<const uint8_t> datagram) {
    if (datagram.empty())
        return;
    _lastReceiveTime = Now();
    const auto header = static_cast<UDPHeader>(datagram[0]);
    // Nothing is read from a datagram too short for its fields.
    const size_t shortest = header == UDPHeader::Connect || header == UDPHeader::Disonnect ? 5 : HeaderSize;
    if (datagram.size() < shortest && datagram[0] <= static_cast<uint8_t>(UDPHeader::UnreliablePacket))
        return;

    switch (header) {
    case UDPHeader::ReliablePacket:
        AcceptReliablePacket(std::make_shared<const Bytes>(datagram.begin(), datagram.end()));
        return;
    case UDPHeader::ReliableAcknowledgement: AcceptReliableAcknowledgement(datagram); return;
    case UDPHeader::Connect:
        if (!_isConnected) {
            uint32_t serial = 0;
            ReadLittleEndian(datagram, 1, serial);
            {
                const std::lock_guard lock(_receiveMutex);
                WriteLittleEndian(_relialbleAckPacket, 1, serial);
            }
            _serialNumber = serial;
            _isConnected = true;
        }
        return;
    case UDPHeader::Disonnect:
        FuncWarn("{0} is disconnected by remote.", ToString());
        // What arrived before the disconnect datagram is still read; the server's Disconnect frame is among it.
        _taskScheduler->Enqueue([self = shared_from_this()] { self->Dispose(); });
        return;
    case UDPHeader::UnreliablePacket:
        AcceptUnreliablePacket(std::make_shared<const Bytes>(datagram.begin(), datagram.end()));
        return;
    default: FuncError("{0} has unknow packet. : {1}", ToString(), static_cast<int>(datagram[0]));
    }
}

void UDPSocket::QueueRead(const Datagram& datagram) {
    _taskScheduler->Enqueue(
        [self = shared_from_this(), datagram] { self->ReadBuffer(*datagram, *self->_reliableReader); });
}

void UDPSocket::AcceptReliablePacket(const Datagram& datagram) {
    int64_t number = 0;
    ReadLittleEndian(*datagram, 5, number);
    const std::lock_guard lock(_receiveMutex);
    if (number <= _receiveRelialblePacketNumber || _receiveRelialblePakcets.contains(number))
        return;
    if (number == _receiveRelialblePacketNumber + 1) {
        QueueRead(datagram);
        ++_receiveRelialblePacketNumber;
        for (auto found = _receiveRelialblePakcets.find(_receiveRelialblePacketNumber + 1);
             found != _receiveRelialblePakcets.end();
             found = _receiveRelialblePakcets.find(_receiveRelialblePacketNumber + 1)) {
            QueueRead(found->second);
            ++_receiveRelialblePacketNumber;
            _receiveRelialblePakcets.erase(found);
        }
        WriteLittleEndian(_relialbleAckPacket, 5, _receiveRelialblePacketNumber);
    } else {
        _receiveRelialblePakcets.emplace(number, datagram);
    }
    if (!_receiveRelialblePakcets.empty() && !_ackTask) {
        _ackCount = kAckTicks;
        _ackTask = _taskScheduler->ScheduleOnInterval({weak_from_this(), [this] { Ack(); }}, kAckPeriodMilliseconds,
                                                      kAckPeriodMilliseconds);
    }
}

void UDPSocket::Ack() {
    const std::lock_guard lock(_receiveMutex);
    DirectSend(_relialbleAckPacket);
    --_ackCount;
    if (_ackCount <= 0 || _receiveRelialblePakcets.empty()) {
        std::exchange(_ackTask, {}).Dispose();
        // Otherwise the keep-alive, which acknowledges only at zero, would fall silent.
        _ackCount = 0;
    }
}

void UDPSocket::AcceptReliableAcknowledgement(std::span<const uint8_t> datagram) {
    int64_t acknowledged = 0;
    ReadLittleEndian(datagram, 5, acknowledged);
    const std::lock_guard lock(_sendMutex);
    // A number never drawn would walk the table up to it. Once disposed, the socket neither resends nor times out again
    // while its close waits on the scheduler.
    if (acknowledged > _sendRelialblePacketNumber || _disposeIndicator.IsToggled())
        return;
    if (acknowledged > _lastAckNumber) {
        _sendRelialblePakcets.erase(_sendRelialblePakcets.begin(), _sendRelialblePakcets.upper_bound(acknowledged));
        _lastAckNumber = acknowledged;
    }
    const int64_t now = Now();
    for (auto found = _sendRelialblePakcets.find(_lastAckNumber + 1); found != _sendRelialblePakcets.end();
         found = _sendRelialblePakcets.find(found->first + 1)) {
        const int64_t age = now - found->second->Ticks;
        if (age <= kResendAgeTicks)
            break;
        if (age > kPacketTimeoutTicks) {
            FuncWarn("{0} is packet timeout in {1} seconds.", ToString(), TimeSpan{age}.TotalSeconds());
            Dispose();
            break;
        }
        DirectSend(std::span(found->second->Buffer).first(found->second->Length));
    }
}

void UDPSocket::AcceptUnreliablePacket(const Datagram& datagram) {
    int32_t message = 0;
    uint16_t index = 0;
    ReadLittleEndian(*datagram, 5, message);
    ReadLittleEndian(*datagram, 9, index);
    if ((*datagram)[11] == 0) {
        _taskScheduler->Enqueue([self = shared_from_this(), datagram] {
            Reader single(true);
            self->ReadBuffer(*datagram, single);
        });
        return;
    }

    std::shared_ptr<MultiplePacketReader> reader;
    {
        const std::lock_guard lock(_unreliableMutex);
        auto& entry = _unrelialbleReaders[message];
        if (!entry) {
            entry = std::make_shared<MultiplePacketReader>();
            _taskScheduler->Schedule({weak_from_this(), [this, message] { RemoveUnreliablePacket(message); }},
                                     kFragmentLifetimeMilliseconds);
        }
        reader = entry;
    }
    if (!reader->Add(index, datagram)) {
        FuncError("{0} receives fragment {1} of message {2} twice.", ToString(), index, message);
        return;
    }
    _taskScheduler->Enqueue([self = shared_from_this(), reader] { reader->Process(*self); });
}

void UDPSocket::RemoveUnreliablePacket(int32_t number) {
    std::shared_ptr<MultiplePacketReader> reader;
    {
        const std::lock_guard lock(_unreliableMutex);
        const auto found = _unrelialbleReaders.find(number);
        if (found == _unrelialbleReaders.end())
            return;
        reader = found->second;
        _unrelialbleReaders.erase(found);
    }
    reader->Despawn();
}

void UDPSocket::ReadBuffer(const Bytes& datagram, Reader& reader) {
    if (datagram.size() <= HeaderSize)
        return;
    try {
        size_t i = HeaderSize;
        while (i < datagram.size()) {
            if (reader.HeaderCount < 3) {
                const size_t n = std::min<size_t>(3 - reader.HeaderCount, datagram.size() - i);
                std::copy_n(datagram.begin() + static_cast<ptrdiff_t>(i), n,
                            reader.Header.begin() + reader.HeaderCount);
                reader.HeaderCount += static_cast<int32_t>(n);
                i += n;
                if (reader.HeaderCount < 3)
                    continue;
                reader.Length = size_t{reader.Header[0]} << 16 | size_t{reader.Header[1]} << 8 | reader.Header[2];
                if (reader.Length == 0)
                    throw FormatError("A frame announces an empty body.");
                reader.Content = Bytes();
                reader.Content.reserve(std::min(reader.Length, kFirstBodyReserve));
            }
            const size_t n = std::min(reader.Length - reader.Content.size(), datagram.size() - i);
            reader.Content.insert(reader.Content.end(), datagram.begin() + static_cast<ptrdiff_t>(i),
                                  datagram.begin() + static_cast<ptrdiff_t>(i + n));
            i += n;
            if (reader.Content.size() == reader.Length) {
                if (reader.Length == 1 && reader.Content[0] == static_cast<uint8_t>(PacketCode::Live))
                    reader.Reset();
                else
                    Finish(reader);
                break;
            }
        }
    } catch (const std::exception& error) {
        FuncException(ToString(), error, CallSite("UDPSocket", "ReadBuffer"));
        reader.Reset();
        Dispose();
    }
}

void UDPSocket::Finish(Reader& reader) {
    Bytes body = std::move(reader.Content);
    reader.Reset();
    const CallSite site("UDPSocket", "Finish");
    if (reader.Unreliable) {
        if (body.size() < kUnreliableTrailer) {
            FuncError(site, fmt::format("{0} receives an unordered command of {1} bytes.", ToString(), body.size()));
            return;
        }
        // The unordered trailer has no number; two zero bytes give it the layout of the ordered one.
        body.insert(body.end() - kUnreliableTrailer, 2, uint8_t{0});
    }
    ReceivedHandler handler;
    {
        const std::lock_guard lock(_receivedMutex);
        handler = _onReceived;
    }
    if (!handler)
        return;
    try {
        handler(*this, body);
    } catch (const std::exception& error) {
        FuncException(ToString(), error, site);
    }
}

void UDPSocket::SendLivePackets() {
    if (!_isConnected)
        return;
    const TimeSpan idle = IdleTime();
    if (idle.Ticks >= SocketConstants::IdleLimitTicks) {
        FuncWarn("{0} is not lived in {1} seconds.", ToString(), idle.TotalSeconds());
        Dispose();
        return;
    }
    const std::lock_guard lock(_receiveMutex);
    if (_ackCount == 0)
        DirectSend(_relialbleAckPacket);
}

void UDPSocket::Dispose() {
    if (_disposeIndicator.CheckAndToggle())
        return;
    _isConnected = false;
    _liveTask.Dispose();
    {
        const std::lock_guard lock(_receivedMutex);
        _onReceived = nullptr;
    }
    _taskScheduler->Enqueue([self = shared_from_this()] { self->Close(); });
}

void UDPSocket::OnDispose() {
    std::array<uint8_t, 5> disconnect{static_cast<uint8_t>(UDPHeader::Disonnect)};
    WriteLittleEndian(disconnect, 1, _serialNumber.load());
    DirectSend(disconnect);
}

void UDPSocket::Close() {
    try {
        {
            const std::lock_guard lock(_sendMutex);
            _sendRelialblePakcets.clear();
        }
        OnDispose();
        if (const auto onDisconnected = std::exchange(_onDisconnected, nullptr))
            onDisconnected(*this);
        const std::lock_guard lock(_receiveMutex);
        std::exchange(_ackTask, {}).Dispose();
    } catch (const std::exception& error) {
        FuncException(ToString(), error, CallSite("UDPSocket", "Close"));
    }
    SequentialTaskScheduler::Background().Schedule([scheduler = _taskScheduler] { scheduler->Dispose(); }, 1000);
}

} // namespace Dravik::Net
