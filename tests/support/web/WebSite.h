#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Testing {

/// An HTTP server on a free loopback port that serves files from memory, for as long as it lives. Any path can be
/// made to fail, to break off halfway or to answer late; every request is counted. A secure site speaks HTTPS with a
/// certificate that nobody trusts.
class WebSite {
public:
    enum class Kind { Plain, Secure };

    /// Port 0 lets the system choose one.
    explicit WebSite(Kind kind = Kind::Plain, int port = 0);
    ~WebSite();
    WebSite(const WebSite&) = delete;
    WebSite& operator=(const WebSite&) = delete;

    /// The address of a path, which has no leading slash.
    std::string Url(std::string_view path = {}) const;
    int Port() const;

    void Put(const std::string& path, std::string content);
    /// Every file below `folder` on disk, under `prefix`.
    void PutFolder(const std::string& prefix, const std::string& folder);
    /// Answers the path with that status and no content.
    void FailWith(const std::string& path, int status);
    /// Promises the whole file but hangs up after half of it.
    void CutShort(const std::string& path);
    /// Puts right what FailWith and CutShort did.
    void Heal();

    int Requests(const std::string& path) const;
    int TotalRequests() const;

private:
    struct Server;
    std::unique_ptr<Server> _server;
};

} // namespace Dravik::Testing
