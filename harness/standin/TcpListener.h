#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Dravik::Standin {

/// Accepts TCP connections on a loopback port (port 0: one that the system chooses), and hands each connected socket on
/// as its operating-system handle, on the network thread.
class TcpListener {
public:
    using Accepted = std::function<void(int nativeHandle)>;

    explicit TcpListener(Accepted onAccepted, uint16_t port = 0);
    ~TcpListener();

    uint16_t Port() const;
    /// Stops accepting; connections already made stay open.
    void Close();

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace Dravik::Standin
