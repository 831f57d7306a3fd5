#pragma once

#include "foundation/logging/CallSite.h"

#include <string_view>
#include <system_error>

namespace asio::ip {
class address;
} // namespace asio::ip

namespace Dravik::Net {

/// Logs at info level: "{0} is SocketException {1}, {2}, {3}" with the socket, the message, the error's name and its
/// number. Socket errors are the ordinary end of a connection.
void LogSocketError(const CallSite& site, std::string_view socket, const std::error_code& error);

/// An IPv4 address mapped into IPv6 reads in its IPv4 form.
std::string AddressText(const asio::ip::address& address);

} // namespace Dravik::Net
