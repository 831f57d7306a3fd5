#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/standin/StandinServer.h"
#include "harness/standin/TcpListener.h"
#include "net/codec/SingleValuePayload.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A command's round trip against a bare TCP echo in the same run, ordered commands a second, and what an idle
// connection costs. All on loopback, against the stand-in server.
namespace Dravik::Net {
namespace {

using Standin::Session;
using Standin::StandinServer;

constexpr auto kEcho = SubsystemCategory::TeamSubsystem;

bool Await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

/// The game's main thread, which runs the peers' handlers: here it sleeps until a task comes, as the bare echo's
/// client sleeps in its read.
class MainThread final : public ManualTaskScheduler {
public:
    void Enqueue(SchedulerTask task) override {
        ManualTaskScheduler::Enqueue(std::move(task));
        const std::lock_guard lock(_mutex);
        ++_queued;
        _arrived.notify_one();
    }

    /// Runs what has come, after waiting a little for something to come. Timed tasks arrive unannounced.
    void RunNext() {
        {
            std::unique_lock lock(_mutex);
            _arrived.wait_for(lock, std::chrono::milliseconds(1), [this] { return _queued != _ran; });
            _ran = _queued;
        }
        Update();
    }

    /// Runs tasks until the condition holds, for half a minute at most.
    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            RunNext();
        }
        return true;
    }

private:
    std::mutex _mutex;
    std::condition_variable _arrived;
    uint64_t _queued = 0;
    uint64_t _ran = 0;
};

/// A server that echoes every command of one category, and a client connected to it in TCP mode.
struct EchoLine {
    EchoLine() {
        server.Register(kEcho, [](Session& session, int16_t command, const Payload& payload) {
            session.SendCommand(kEcho, command, Bytes(payload->begin(), payload->begin() + 4));
        });
        room.OnConnected.Add([this](BaseService&, AuthResult, int64_t, const WireString&) { connected = true; });
        room.Connect(server.TcpAddress(), "token");
        scheduler->RunUntil([this] { return connected.load(); });
        room.ServicePeer()->AddCommandHandler(kEcho, 1, [this](const Payload&) { ++echoes; });
    }

    ~EchoLine() {
        room.Dispose();
        manager->Dispose();
        scheduler->Dispose();
    }

    StandinServer server;
    std::shared_ptr<MainThread> scheduler = std::make_shared<MainThread>();
    std::shared_ptr<DirectServicePeerManager> manager =
        std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, 5, 5, true, 655360);
    RoomService room{*manager, ConnectionMode::TCP};
    std::atomic<bool> connected = false;
    std::atomic<int64_t> echoes = 0;
};

void BareTcpEcho(benchmark::State& state) {
    std::atomic<int> accepted = -1;
    Standin::TcpListener listener([&](int handle) { accepted = handle; });
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(listener.Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    Await([&] { return accepted >= 0; });
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    std::thread echo([fd = accepted.load()] {
        std::array<uint8_t, 64> buffer{};
        for (ssize_t n; (n = ::recv(fd, buffer.data(), buffer.size(), 0)) > 0;)
            ::send(fd, buffer.data(), static_cast<size_t>(n), MSG_NOSIGNAL);
    });

    std::array<uint8_t, 14> message{};
    for (auto _ : state) {
        ::send(client, message.data(), message.size(), MSG_NOSIGNAL);
        for (size_t got = 0; got < message.size();)
            got += static_cast<size_t>(::recv(client, message.data(), message.size() - got, 0));
    }
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
    echo.join();
    ::close(accepted);
}
BENCHMARK(BareTcpEcho)->UseRealTime();

void CommandRoundTrip(benchmark::State& state) {
    EchoLine line;
    const auto peer = line.room.ServicePeer();
    int32_t sent = 0;
    for (auto _ : state) {
        peer->SendCommand(kEcho, 1, ByteArrayExtension::GetBytes(sent));
        ++sent;
        line.scheduler->RunUntil([&] { return line.echoes >= sent; });
    }
}
BENCHMARK(CommandRoundTrip)->UseRealTime();

void OrderedCommands(benchmark::State& state) {
    EchoLine line;
    const auto peer = line.room.ServicePeer();
    // Below the 65,536 commands that may wait unrun before the link is ended as a flood: the echoes of a batch wait
    // for the main thread until the whole batch is sent.
    constexpr int32_t kBatch = 50'000;
    int64_t expected = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kBatch; ++i)
            peer->SendCommand(kEcho, 1, ByteArrayExtension::GetBytes(i));
        expected += kBatch;
        line.scheduler->RunUntil([&] { return line.echoes >= expected; });
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(OrderedCommands)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

/// Processor time that the whole process spends while one connection stands idle, in milliseconds a second.
void IdleConnection(benchmark::State& state) {
    EchoLine line;
    const auto processorTime = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
               usage.ru_stime.tv_usec / 1e3;
    };
    double spent = 0;
    for (auto _ : state) {
        const double before = processorTime();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        spent += processorTime() - before;
    }
    state.counters["cpu_ms_per_s"] = spent / (2.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(IdleConnection)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace Dravik::Net
