/*
 * Wraps an append-only binary ofstream and turns its failure flags into IoError, keeping a running
 * length that RollingLogFile compares with its size limit.
 */
#include "foundation/logging/file/WriteCountingStream.h"

#include "foundation/common/Errors.h"

#include <fmt/core.h>

namespace Dravik {

WriteCountingStream::WriteCountingStream(const std::filesystem::path& path)
    : _path(path), _stream(path, std::ios::binary | std::ios::app | std::ios::ate) {
    ThrowIfFailed("open");
    // Opening at the end makes tellp give the size of what the file already held.
    _countedLength = _stream.tellp();
}

void WriteCountingStream::Write(std::string_view bytes) {
    _stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ThrowIfFailed("write");
    // Reached only if the write succeeded, so a failed write is not counted.
    _countedLength += static_cast<int64_t>(bytes.size());
}

void WriteCountingStream::Flush() {
    _stream.flush();
    ThrowIfFailed("flush");
}

void WriteCountingStream::Close() {
    _stream.close();
    ThrowIfFailed("close");
}

void WriteCountingStream::ThrowIfFailed(std::string_view operation) {
    if (_stream)
        return;
    // A failed stream ignores every later write, although a full disk may well recover.
    _stream.clear();
    throw IoError(fmt::format("Could not {} {}", operation, _path.string()));
}

} // namespace Dravik
