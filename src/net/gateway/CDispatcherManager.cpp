/*
 * Keeps the gateway addresses under "host:port" keys and deals them out in random order.
 * Configured text and address frames both become CDispatcherAddr objects, whose key prevents
 * duplicates and finds the entry to remove. Draws come from a queue that is refilled from the map
 * only when empty, so an address added in the middle of a pass joins the next one.
 */
#include "net/gateway/CDispatcherManager.h"

#include "foundation/common/Errors.h"

#include <fmt/format.h>

#include <charconv>
#include <random>

namespace Dravik::Net::Gateway {
namespace {

// One generator per thread, seeded at its first use, so draws need no lock on it.
std::mt19937& Generator() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

CDispatcherAddr::CDispatcherAddr(const std::string& ipPort) {
    const size_t colon = ipPort.find(':');
    if (colon == std::string::npos) {
        _sIP(ipPort);
        return;
    }
    // The port ends at a second colon or at the end of the text: "host:80:x" gives 80.
    const size_t end = std::min(ipPort.find(':', colon + 1), ipPort.size());
    const char* first = ipPort.data() + colon + 1;
    const char* last = ipPort.data() + end;
    uint16_t port = 0;
    const auto [stop, error] = std::from_chars(first, last, port);
    // Rejects an empty port, trailing characters as in "80a", and values above 65535.
    if (error != std::errc() || stop != last || first == last)
        throw FormatError("Input string was not in a correct format: " + ipPort);
    // Set directly, because _iPort below builds the key from both parts.
    m_sIP = ipPort.substr(0, colon);
    _iPort(port);
}

CDispatcherAddr::CDispatcherAddr(ByteArray& bt) {
    std::string ip;
    for (int i = 0; i < 4; ++i)
        ip += (i ? "." : "") + std::to_string(bt.readUnsignedByte());
    m_sIP = std::move(ip);
    _iPort(static_cast<int32_t>(ByteArray::readUInt(bt, 2)));
}

void CDispatcherAddr::_sIP(std::string ip) {
    m_sIP = std::move(ip);
    m_sKey = fmt::format("{}:{}", m_sIP, m_iPort);
}

void CDispatcherAddr::_iPort(int32_t port) {
    m_iPort = port;
    m_sKey = fmt::format("{}:{}", m_sIP, m_iPort);
}

CDispatcherManager::CDispatcherManager(const std::vector<std::string>& gatewayList) {
    for (const auto& text : gatewayList)
        Add(std::make_shared<CDispatcherAddr>(text));
}

void CDispatcherManager::Add(std::shared_ptr<CDispatcherAddr> address) {
    const std::string key = address->_sKey();
    if (!m_colDispatcher.contains(key))
        m_colDispatcher.Add(key, std::move(address));
}

std::shared_ptr<CDispatcherAddr> CDispatcherManager::getDispatcher_Ran() {
    if (_dispatcherQueue.empty()) {
        std::vector<std::shared_ptr<CDispatcherAddr>> draw;
        for (const auto& [key, address] : m_colDispatcher)
            draw.push_back(address);
        while (!draw.empty()) {
            // Each drawn address leaves the vector, so none repeats within a pass.
            const size_t index = std::uniform_int_distribution<size_t>(0, draw.size() - 1)(Generator());
            _dispatcherQueue.push_back(draw[index]);
            draw.erase(draw.begin() + static_cast<ptrdiff_t>(index));
        }
    }
    if (_dispatcherQueue.empty())
        return nullptr;
    auto next = std::move(_dispatcherQueue.front());
    _dispatcherQueue.pop_front();
    return next;
}

void CDispatcherManager::addDispatcher(ByteArray& bt) {
    Add(std::make_shared<CDispatcherAddr>(bt));
}

void CDispatcherManager::removeDispatcher(ByteArray& bt) {
    // Matches by key text, so an entry configured by host name is not found by its address bytes.
    m_colDispatcher.erase(CDispatcherAddr(bt)._sKey());
}

} // namespace Dravik::Net::Gateway
