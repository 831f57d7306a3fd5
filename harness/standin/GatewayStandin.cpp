#include "harness/standin/GatewayStandin.h"

#include "foundation/logging/Log.h"
#include "harness/standin/TcpListener.h"
#include "net/gateway/ByteArray.h"
#include "net/gateway/GatewayFrame.h"
#include "net/transport/TCPSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <utility>

namespace Dravik::Standin {
namespace {

using Net::Bytes;
namespace Frame = Net::Gateway::GatewayFrame;

constexpr int32_t kSocketBufferSize = 1 << 20;
constexpr uint16_t kLastPacketNo = 60000;
/// Ordered frames kept per service for a resend; a client that lacks older ones has lost its place for good.
constexpr size_t kHistoryLimit = 20000;

uint16_t NextNumber(uint16_t number) {
    return number >= kLastPacketNo ? 1 : static_cast<uint16_t>(number + 1);
}

uint32_t ReadBig(const Bytes& body, size_t offset, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | (offset + i < body.size() ? body[offset + i] : 0);
    return value;
}

void WriteBig(Bytes& bytes, uint32_t value, size_t count) {
    for (size_t i = count; i-- > 0;)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

struct GatewayStandin::Core : std::enable_shared_from_this<Core> {
    struct ServiceState {
        /// The number of the next ordered frame to the client.
        uint16_t NextSend = 1;
        /// The number of the next ordered frame expected from the client.
        uint16_t Expected = 1;
        std::deque<std::pair<uint16_t, Bytes>> History;
    };

    struct Link {
        GatewayLink Public;
        uint32_t Random = 0;
        std::shared_ptr<Net::TCPSocket> Socket;
        int NativeHandle = -1;
        std::map<uint16_t, ServiceState> Services;
        /// When its last connection ended; a link that gets none back within its rejoin time has gone.
        std::chrono::steady_clock::time_point LostAt{};
        /// The live time that its client gives in the handshake and in every join: the client goes on trying to
        /// reconnect for that long, through an outage of many seconds, so the link waits for it as long.
        std::chrono::seconds RejoinTime{};
    };

    struct Connection {
        std::shared_ptr<Net::TCPSocket> Socket;
        int NativeHandle = -1;
        uint32_t Serial = 0;
    };

    std::recursive_mutex Mutex;
    std::condition_variable_any Expiry;
    /// Counts the connections that ended, so that the expiry wakes for each one and sets its deadline.
    uint64_t Losses = 0;
    bool IsClosed = false;
    std::mt19937 Random{std::random_device{}()};
    uint32_t NextSerial = 1;
    std::map<uint16_t, GatewayServiceHandlers> Handlers;
    std::vector<std::function<void(const GatewayLink&, bool)>> ConnectionHandlers;
    std::map<uint32_t, Link> Links;
    /// Links ended while they waited for their reconnect, kept until their rejoin time runs out: a game that comes back
    /// on one rejoins its services only to be sent what they told it as the link ended, and nothing it sends counts.
    std::map<uint32_t, Link> Ended;
    std::map<Connection*, std::shared_ptr<Connection>> Connections;
    std::unique_ptr<TcpListener> Listener;

    static void Write(const std::shared_ptr<Net::TCPSocket>& socket, Bytes body) {
        if (socket)
            socket->Send(std::make_shared<const Bytes>(std::move(body)));
    }

    void Accept(int handle) {
        const std::lock_guard lock(Mutex);
        if (IsClosed) {
            ::close(handle);
            return;
        }
        auto connection = std::make_shared<Connection>();
        connection->NativeHandle = handle;
        const std::weak_ptr<Core> weakCore = weak_from_this();
        const std::weak_ptr<Connection> weak = connection;
        connection->Socket = Net::TCPSocket::Create(
            handle,
            [weakCore, weak](Net::TCPSocket&, Bytes& body) {
                const auto core = weakCore.lock();
                const auto connection = weak.lock();
                if (core && connection)
                    core->Receive(*connection, body);
            },
            [weakCore, weak](Net::TCPSocket&) {
                const auto core = weakCore.lock();
                const auto connection = weak.lock();
                if (core && connection)
                    core->Forget(*connection);
            },
            true, kSocketBufferSize);
        Connections[connection.get()] = connection;
    }

    void Forget(Connection& connection) {
        const std::lock_guard lock(Mutex);
        if (const auto link = Links.find(connection.Serial);
            link != Links.end() && link->second.Socket == connection.Socket) {
            FuncInfo("Link {0} of player {1} lost its connection", link->first, link->second.Public.PlayerId);
            link->second.Socket = nullptr;
            link->second.NativeHandle = -1;
            link->second.LostAt = std::chrono::steady_clock::now();
            ++Losses;
            Expiry.notify_all();
            if (!IsClosed)
                Connected(link->second.Public, false);
        } else if (const auto ended = Ended.find(connection.Serial);
                   ended != Ended.end() && ended->second.Socket == connection.Socket) {
            ended->second.Socket = nullptr;
            ended->second.NativeHandle = -1;
            ended->second.LostAt = std::chrono::steady_clock::now();
            ++Losses;
            Expiry.notify_all();
        }
        Connections.erase(&connection);
    }

    /// Ends the link as its logout would: out of every service it was in.
    void End(std::map<uint32_t, Link>::iterator found) {
        const GatewayLink gone = found->second.Public;
        std::vector<uint16_t> services;
        for (const auto& [service, state] : found->second.Services)
            services.push_back(service);
        Links.erase(found);
        for (const uint16_t service : services)
            Left(gone, service);
    }

    /// Ends the links that lost their connection and did not come back in time: a game that was closed or lost its
    /// network for good is out of its services within moments, not once its player signs in again.
    void EndLostLinks(std::stop_token stop) {
        std::unique_lock lock(Mutex);
        while (!stop.stop_requested() && !IsClosed) {
            const auto now = std::chrono::steady_clock::now();
            auto next = now + std::chrono::hours(1);
            for (auto link = Links.begin(); link != Links.end();) {
                const auto current = link++;
                if (current->second.Socket || current->second.LostAt == std::chrono::steady_clock::time_point{})
                    continue;
                const auto deadline = current->second.LostAt + current->second.RejoinTime;
                if (now >= deadline) {
                    FuncInfo("Link {0} of player {1} did not come back", current->first,
                             current->second.Public.PlayerId);
                    End(current);
                } else {
                    next = std::min(next, deadline);
                }
            }
            for (auto link = Ended.begin(); link != Ended.end();) {
                const auto current = link++;
                if (current->second.Socket)
                    continue;
                const auto deadline = current->second.LostAt + current->second.RejoinTime;
                if (now >= deadline)
                    Ended.erase(current);
                else
                    next = std::min(next, deadline);
            }
            // A connection that ends meanwhile brings its own deadline, which may come before the one waited for.
            const uint64_t losses = Losses;
            Expiry.wait_until(lock, stop, next, [this, losses] { return IsClosed || Losses != losses; });
        }
    }

    void Receive(Connection& connection, const Bytes& body) {
        const std::lock_guard lock(Mutex);
        if (IsClosed || body.empty())
            return;
        switch (body[0]) {
        case Frame::Handshake: return Handshake(connection, static_cast<uint16_t>(ReadBig(body, 1, 2)));
        case Frame::Reconnect: return Reconnect(connection, body);
        default: break;
        }
        const auto found = Links.find(connection.Serial);
        if (const auto ended = Ended.find(connection.Serial);
            found == Links.end() && ended != Ended.end() && ended->second.Socket == connection.Socket)
            return ReceiveOnEnded(ended, body);
        if (found == Links.end() || found->second.Socket != connection.Socket) {
            // The logout of a link that has gone already, as one taken over: its connection has nothing more to carry.
            if (body[0] == Frame::Logout && found == Links.end())
                connection.Socket->Dispose();
            return;
        }
        Link& link = found->second;
        const auto serviceId = static_cast<uint16_t>(ReadBig(body, 1, 2));
        switch (body[0]) {
        case Frame::JoinService:
            if (body.size() >= 7)
                link.RejoinTime = std::chrono::seconds(ReadBig(body, 5, 2));
            return Join(link, serviceId, static_cast<uint16_t>(ReadBig(body, 3, 2)));
        case Frame::ExitService:
            if (link.Services.erase(serviceId))
                Left(link.Public, serviceId);
            return;
        case Frame::Logout: {
            link.Socket->Dispose();
            End(found);
            return;
        }
        case Frame::Data:
            return Data(link, serviceId, static_cast<uint16_t>(ReadBig(body, 3, 2)),
                        Bytes(body.begin() + std::min<size_t>(5, body.size()), body.end()));
        default: return;
        }
    }

    /// A game back on a link that was ended meanwhile: its rejoins resend what its services were told last, and its
    /// logout closes the connection; the rest no longer counts.
    void ReceiveOnEnded(std::map<uint32_t, Link>::iterator ended, const Bytes& body) {
        Link& link = ended->second;
        const auto serviceId = static_cast<uint16_t>(ReadBig(body, 1, 2));
        if (body[0] == Frame::JoinService) {
            // Every rejoin is answered, so that the game comes back online to hear it rather than trying again.
            link.Services.try_emplace(serviceId);
            return Join(link, serviceId, static_cast<uint16_t>(ReadBig(body, 3, 2)));
        }
        if (body[0] == Frame::Logout) {
            link.Socket->Dispose();
            Ended.erase(ended);
        }
    }

    void Connected(const GatewayLink& link, bool connected) {
        if (link.PlayerId == 0)
            return;
        for (const auto& handler : ConnectionHandlers)
            handler(link, connected);
    }

    /// After the link is out of the service, so that it no longer counts as there.
    void Left(GatewayLink link, uint16_t serviceId) {
        const auto handlers = Handlers.find(serviceId);
        if (handlers != Handlers.end() && handlers->second.OnLeft)
            handlers->second.OnLeft(link);
    }

    void Handshake(Connection& connection, uint16_t liveSeconds) {
        const uint32_t serial = NextSerial++;
        Link& link = Links[serial];
        link.Public.Serial = serial;
        link.RejoinTime = std::chrono::seconds(liveSeconds);
        link.Random = static_cast<uint32_t>(Random());
        link.Socket = connection.Socket;
        link.NativeHandle = connection.NativeHandle;
        connection.Serial = serial;
        Bytes reply = {Frame::Handshake};
        WriteBig(reply, serial, 4);
        WriteBig(reply, link.Random, 4);
        Write(connection.Socket, std::move(reply));
    }

    void Reconnect(Connection& connection, const Bytes& body) {
        const uint32_t serial = ReadBig(body, 3, 4);
        const uint32_t random = ReadBig(body, 7, 4);
        const auto found = Links.find(serial);
        if (const auto ended = Ended.find(serial);
            found == Links.end() && ended != Ended.end() && ended->second.Random == random) {
            // Back on a link that was ended while it was away: it is let in to hear why.
            Link& link = ended->second;
            if (link.Socket && link.Socket != connection.Socket)
                link.Socket->Dispose();
            link.Socket = connection.Socket;
            link.NativeHandle = connection.NativeHandle;
            connection.Serial = serial;
            Write(link.Socket, {Frame::Reconnect});
            return;
        }
        if (found == Links.end() || found->second.Random != random) {
            // Nothing to go back to: the client must start again.
            Write(connection.Socket, {Frame::EndLink});
            return;
        }
        Link& link = found->second;
        if (link.Socket && link.Socket != connection.Socket)
            link.Socket->Dispose();
        const bool wasLost = !link.Socket;
        link.Socket = connection.Socket;
        link.NativeHandle = connection.NativeHandle;
        connection.Serial = serial;
        Write(link.Socket, {Frame::Reconnect});
        if (wasLost)
            Connected(link.Public, true);
    }

    void Join(Link& link, uint16_t serviceId, uint16_t clientExpects) {
        const auto found = link.Services.find(serviceId);
        if (found == link.Services.end()) {
            link.Services[serviceId];
            return;
        }
        ServiceState& service = found->second;
        Bytes reply = {Frame::RejoinAccepted};
        WriteBig(reply, serviceId, 2);
        WriteBig(reply, service.Expected, 2);
        Write(link.Socket, std::move(reply));
        // Everything from the frame the client expects on; what comes before it, the client has.
        auto from = service.History.begin();
        while (from != service.History.end() && from->first != clientExpects)
            ++from;
        if (from == service.History.end())
            return;
        service.History.erase(service.History.begin(), from);
        for (const auto& [number, frame] : service.History)
            Write(link.Socket, frame);
    }

    void Data(Link& link, uint16_t serviceId, uint16_t number, const Bytes& message) {
        const auto found = link.Services.find(serviceId);
        if (found == link.Services.end())
            return;
        if (number != 0) {
            if (number != found->second.Expected)
                return;
            found->second.Expected = NextNumber(number);
        }
        const auto handlers = Handlers.find(serviceId);
        if (message.empty() || handlers == Handlers.end())
            return;
        if (message.back() == Net::Gateway::ByteArrayHelper::kAuthenticationMessage) {
            if (handlers->second.OnAuthenticate)
                handlers->second.OnAuthenticate(link.Public, Bytes(message.begin(), message.end() - 1));
        } else if (message.back() == Net::Gateway::ByteArrayHelper::kCommandMessage) {
            Net::Gateway::ByteArray array(message);
            uint8_t category = 0;
            int16_t command = 0;
            Net::Payload payload;
            Net::Gateway::ByteArrayHelper::ParsePacket(array, category, command, payload);
            if (handlers->second.OnCommand)
                handlers->second.OnCommand(link.Public, category, command, payload);
        }
    }

    void Send(uint32_t serial, uint16_t serviceId, const Bytes& message) {
        const auto link = Links.find(serial);
        if (link == Links.end())
            return;
        const auto service = link->second.Services.find(serviceId);
        if (service == link->second.Services.end())
            return;
        ServiceState& state = service->second;
        Bytes frame = {Frame::Data};
        WriteBig(frame, serviceId, 2);
        WriteBig(frame, state.NextSend, 2);
        frame.insert(frame.end(), message.begin(), message.end());
        state.History.emplace_back(state.NextSend, frame);
        if (state.History.size() > kHistoryLimit)
            state.History.pop_front();
        state.NextSend = NextNumber(state.NextSend);
        Write(link->second.Socket, std::move(frame));
    }
};

GatewayStandin::GatewayStandin(uint16_t port) : _core(std::make_shared<Core>()) {
    _core->Listener = std::make_unique<TcpListener>(
        [weak = std::weak_ptr<Core>(_core)](int handle) {
            if (const auto core = weak.lock())
                core->Accept(handle);
            else
                ::close(handle);
        },
        port);
    _expiry = std::jthread([core = _core](std::stop_token stop) { core->EndLostLinks(std::move(stop)); });
}

GatewayStandin::~GatewayStandin() {
    Shutdown();
}

uint16_t GatewayStandin::Port() const {
    return _core->Listener->Port();
}

std::string GatewayStandin::Address() const {
    return "127.0.0.1:" + std::to_string(Port());
}

void GatewayStandin::Register(uint16_t serviceId, GatewayServiceHandlers handlers) {
    const std::lock_guard lock(_core->Mutex);
    _core->Handlers[serviceId] = std::move(handlers);
}

void GatewayStandin::SendCommand(GatewayLink& link, uint16_t serviceId, uint8_t category, int16_t command,
                                 const Net::Payload& payload) {
    const std::lock_guard lock(_core->Mutex);
    _core->Send(link.Serial, serviceId,
                Net::Gateway::ByteArrayHelper::CreatePacket(category, command, payload).bytes());
}

std::vector<int64_t> GatewayStandin::PlayersOn(uint16_t serviceId) const {
    const std::lock_guard lock(_core->Mutex);
    std::set<int64_t> players;
    for (const auto& [serial, link] : _core->Links) {
        if (link.Public.PlayerId != 0 && link.Socket && link.Services.contains(serviceId))
            players.insert(link.Public.PlayerId);
    }
    return {players.begin(), players.end()};
}

void GatewayStandin::Shutdown() {
    const std::lock_guard lock(_core->Mutex);
    if (std::exchange(_core->IsClosed, true))
        return;
    _core->Listener->Close();
    for (auto& [serial, link] : _core->Links) {
        if (link.Socket) {
            Core::Write(link.Socket, {Frame::EndLink});
            link.Socket->Dispose();
        }
    }
    for (auto& [serial, link] : _core->Ended) {
        if (link.Socket) {
            Core::Write(link.Socket, {Frame::EndLink});
            link.Socket->Dispose();
        }
    }
    for (auto& [key, connection] : _core->Connections)
        connection->Socket->Dispose();
    _core->Links.clear();
    _core->Ended.clear();
    _core->Handlers.clear();
    _core->Expiry.notify_all();
}

void GatewayStandin::CutConnections() {
    const std::lock_guard lock(_core->Mutex);
    for (auto& [key, connection] : _core->Connections) {
        // A reset rather than an orderly end, so that the client's next read fails at once.
        const linger reset{1, 0};
        ::setsockopt(connection->NativeHandle, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        connection->Socket->Dispose();
    }
}

void GatewayStandin::OnConnection(std::function<void(const GatewayLink& link, bool connected)> handler) {
    const std::lock_guard lock(_core->Mutex);
    _core->ConnectionHandlers.push_back(std::move(handler));
}

void GatewayStandin::RunLocked(const std::function<void()>& work) {
    const std::lock_guard lock(_core->Mutex);
    work();
}

size_t GatewayStandin::LinkCount() const {
    const std::lock_guard lock(_core->Mutex);
    return _core->Links.size();
}

bool GatewayStandin::IsInService(uint32_t serial, uint16_t serviceId) const {
    const std::lock_guard lock(_core->Mutex);
    const auto link = _core->Links.find(serial);
    return link != _core->Links.end() && link->second.Services.contains(serviceId);
}

bool GatewayStandin::IsConnected(uint32_t serial) const {
    const std::lock_guard lock(_core->Mutex);
    const auto link = _core->Links.find(serial);
    if (link == _core->Links.end() || !link->second.Socket)
        return false;
    // The transport notices a connection that its peer closed only at its next check, seconds later; the system
    // knows at once, as soon as the peer's end has come.
    pollfd peer{link->second.NativeHandle, POLLRDHUP, 0};
    return ::poll(&peer, 1, 0) == 0;
}

void GatewayStandin::EndLink(uint32_t serial) {
    const std::lock_guard lock(_core->Mutex);
    const auto link = _core->Links.find(serial);
    if (link == _core->Links.end())
        return;
    FuncInfo("Link {0} of player {1} is ended", serial, link->second.Public.PlayerId);
    if (!link->second.Socket)
        _core->Ended[serial] = link->second;
    _core->End(link);
}

} // namespace Dravik::Standin
