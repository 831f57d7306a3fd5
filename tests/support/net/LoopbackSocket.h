#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace Dravik::Testing {

/// A socket of `type` (`SOCK_STREAM` or `SOCK_DGRAM`) bound to a port of the loopback address that the system picks,
/// which it writes to `port`; a stream socket listens when `listen` is set.
inline int BindLoopback(int type, uint16_t& port, bool listen) {
    const int handle = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    if (listen)
        ::listen(handle, 4);
    return handle;
}

} // namespace Dravik::Testing
