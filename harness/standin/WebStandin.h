#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Dravik::Standin {

class LogCollector;

/// Serves a folder over HTTP on a free loopback port: the remote configuration and the bundles. In every .json file
/// the text "{origin}" stands for this server's own address, so that an index can name the files beside it. Without a
/// file of that name, "/geo" answers as the geolocation service does, with the country "ZZ". With a collector, the
/// client's event entries posted to "/log" go to it.
class WebStandin {
public:
    /// Port 0 lets the system choose; a port that is taken throws.
    explicit WebStandin(std::filesystem::path folder, LogCollector* collector = nullptr, int port = 0);
    ~WebStandin();
    WebStandin(const WebStandin&) = delete;
    WebStandin& operator=(const WebStandin&) = delete;

    int Port() const;
    /// "http://127.0.0.1:<port>".
    std::string Origin() const;

private:
    struct Server;
    std::unique_ptr<Server> _server;
};

} // namespace Dravik::Standin
