#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Dravik::Testing {

/// A line on loopback between a client and a server: it takes each connection that the client makes to `Address()`,
/// opens one to the server for it and passes the bytes on both ways, at once or, once it crawls, one byte a second
/// each way, in order, as a link that has slowed to a crawl does. Nothing is lost: what waits is passed on later.
/// A connection that either end closes is closed at the other end as well.
class CrawlingLine {
public:
    explicit CrawlingLine(uint16_t serverPort) : _serverPort(serverPort) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_listener, 16);
        _thread = std::thread([this] { Run(); });
    }
    ~CrawlingLine() {
        _stop = true;
        _thread.join();
        for (auto& pair : _pairs) {
            ::close(pair.Client.Socket);
            ::close(pair.Server.Socket);
        }
        ::close(_listener);
    }
    CrawlingLine(const CrawlingLine&) = delete;
    CrawlingLine& operator=(const CrawlingLine&) = delete;

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }
    /// From now on, every connection, open or new, passes one byte a second each way.
    void Crawl() { _crawling = true; }
    /// While held, nothing goes on to the client, as over a line whose way down has stalled; once let go, what waited
    /// goes on at once.
    void HoldDown(bool held) { _holdingDown = held; }
    /// Connections taken so far.
    size_t Accepted() const { return _accepted; }

private:
    /// One end of a connection and what waits to be written to it.
    struct End {
        int Socket = -1;
        std::deque<uint8_t> Waiting;
        bool Closed = false;
    };
    struct Pair {
        End Client;
        End Server;
    };

    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    void Accept() {
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0)
            return;
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = Loopback(_serverPort);
        if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(server);
            ::close(client);
            return;
        }
        _pairs.push_back({{client}, {server}});
        ++_accepted;
    }

    /// Reads what `from` has for `to`; false once `from` has closed.
    static bool Read(End& from, End& to) {
        uint8_t chunk[16384];
        const auto count = ::recv(from.Socket, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        if (count > 0)
            to.Waiting.insert(to.Waiting.end(), chunk, chunk + count);
        return true;
    }

    /// Writes to `to` what waits for it, or one byte of it.
    static void Write(End& to, size_t most) {
        std::vector<uint8_t> bytes(to.Waiting.begin(),
                                   to.Waiting.begin() + static_cast<ptrdiff_t>(std::min(most, to.Waiting.size())));
        if (bytes.empty())
            return;
        const auto sent = ::send(to.Socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0)
            to.Waiting.erase(to.Waiting.begin(), to.Waiting.begin() + sent);
    }

    void Run() {
        auto nextByte = std::chrono::steady_clock::now();
        while (!_stop) {
            std::vector<pollfd> waits{{_listener, POLLIN, 0}};
            for (const auto& pair : _pairs) {
                waits.push_back({pair.Client.Socket, POLLIN, 0});
                waits.push_back({pair.Server.Socket, POLLIN, 0});
            }
            ::poll(waits.data(), waits.size(), 5);
            if (waits[0].revents & POLLIN)
                Accept();
            const auto now = std::chrono::steady_clock::now();
            const bool drip = now >= nextByte;
            if (drip)
                nextByte = now + std::chrono::seconds(1);
            for (auto& pair : _pairs) {
                if (pair.Client.Closed)
                    continue;
                if (!Read(pair.Client, pair.Server) || !Read(pair.Server, pair.Client)) {
                    // Either end gone: the other hears of it at once.
                    ::shutdown(pair.Client.Socket, SHUT_RDWR);
                    ::shutdown(pair.Server.Socket, SHUT_RDWR);
                    pair.Client.Closed = pair.Server.Closed = true;
                    continue;
                }
                const size_t most = !_crawling ? SIZE_MAX : drip ? 1 : 0;
                Write(pair.Server, most);
                Write(pair.Client, _holdingDown ? 0 : most);
            }
        }
    }

    const uint16_t _serverPort;
    int _listener = -1;
    uint16_t _port = 0;
    std::atomic<bool> _stop = false;
    std::atomic<bool> _crawling = false;
    std::atomic<bool> _holdingDown = false;
    std::atomic<size_t> _accepted = 0;
    // The line's thread alone touches these.
    std::vector<Pair> _pairs;
    std::thread _thread;
};

} // namespace Dravik::Testing
