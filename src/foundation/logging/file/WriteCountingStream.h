#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Dravik {

/// A buffered file that can only be appended to, and that knows its length without asking the system. Failures throw
/// IoError.
class WriteCountingStream {
public:
    explicit WriteCountingStream(const std::filesystem::path& path);

    void Write(std::string_view bytes);
    void Flush();
    void Close();

    /// Includes what the file held when it was opened.
    int64_t CountedLength() const { return _countedLength; }

private:
    void ThrowIfFailed(std::string_view operation);

    std::filesystem::path _path;
    std::ofstream _stream;
    int64_t _countedLength = 0;
};

} // namespace Dravik
