#pragma once

#include "foundation/collections/OrderedMap.h"
#include "net/gateway/ByteArray.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Net::Gateway {

/// One gateway address.
class CDispatcherAddr {
public:
    static constexpr int32_t kDefaultPort = 13200;

    /// "host:port", or a host alone for the default port. Throws FormatError for a port that is no 16-bit number.
    explicit CDispatcherAddr(const std::string& ipPort);
    /// Four address bytes and a big-endian port, as frames 202 and 203 carry them.
    explicit CDispatcherAddr(ByteArray& bt);

    const std::string& _sKey() const { return m_sKey; }
    const std::string& _sIP() const { return m_sIP; }
    int32_t _iPort() const { return m_iPort; }
    void _sIP(std::string ip);
    void _iPort(int32_t port);

private:
    std::string m_sKey;
    std::string m_sIP;
    int32_t m_iPort = kDefaultPort;
};

/// The known gateway addresses, tried once each per pass in a new random order.
class CDispatcherManager {
public:
    explicit CDispatcherManager(const std::vector<std::string>& gatewayList);

    /// Null when no address is known.
    std::shared_ptr<CDispatcherAddr> getDispatcher_Ran();
    void addDispatcher(ByteArray& bt);
    void removeDispatcher(ByteArray& bt);
    size_t Count() const { return m_colDispatcher.size(); }
    bool Contains(const std::string& key) const { return m_colDispatcher.contains(key); }

private:
    void Add(std::shared_ptr<CDispatcherAddr> address);

    OrderedMap<std::string, std::shared_ptr<CDispatcherAddr>> m_colDispatcher;
    std::deque<std::shared_ptr<CDispatcherAddr>> _dispatcherQueue;
};

} // namespace Dravik::Net::Gateway
