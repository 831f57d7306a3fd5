#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Dravik::Standin {

/// Receives the client's event entries, posted as JSON to "/log" of the web stand-in. With a data folder, each entry
/// that it accepts is also appended there to "client-events.log", one compact JSON object a line.
class LogCollector {
public:
    struct Entry {
        int ActionId = 0;
        std::string Account;
        int64_t Uid = 0;
        std::array<std::string, 5> Params;
    };

    static constexpr const char* kPath = "/log";
    static constexpr const char* kFileName = "client-events.log";

    /// An empty folder keeps the entries in memory only.
    explicit LogCollector(std::filesystem::path dataDir = {});

    /// False, and nothing kept, for a body that is not one entry: a JSON object with a numeric ActionId, a numeric Uid
    /// and text in every other field it has.
    bool Receive(const std::string& body);
    std::vector<Entry> Entries() const;

private:
    mutable std::mutex _lock;
    std::filesystem::path _file;
    std::vector<Entry> _entries;
};

} // namespace Dravik::Standin
