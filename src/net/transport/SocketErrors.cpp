/*
 * Turns socket errors and addresses into log text, naming system errors by their symbol and others
 * by their category.
 */
#include "net/transport/SocketErrors.h"

#include "foundation/logging/Log.h"

#include <asio/ip/address.hpp>

#include <cstring>

namespace Dravik::Net {

void LogSocketError(const CallSite& site, std::string_view socket, const std::error_code& error) {
    // Only these two categories hold errno values; numbers from others, such as asio's end of
    // file, would get a wrong symbol. An unknown errno gives null and also falls back to the
    // category.
    const char* name = error.category() == std::system_category() || error.category() == std::generic_category()
                           ? strerrorname_np(error.value())
                           : nullptr;
    FuncInfo(site, fmt::format("{0} is SocketException {1}, {2}, {3}", socket, error.message(),
                               name ? name : error.category().name(), error.value()));
}

std::string AddressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

} // namespace Dravik::Net
