#pragma once

#include "foundation/bytes/BinaryWriter.h"

#include <functional>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// Reports how many bytes were written during its lifetime, to show what makes a snapshot large.
class StreamWriterCounter {
public:
    /// Receives one line per section. Empty by default; set it only while no snapshot is being written.
    static inline std::function<void(std::string_view line)> Out;

    StreamWriterCounter(std::string_view name, const BinaryWriter& stream)
        : _name(name), _stream(stream), _initPosition(stream.Position()) {}
    StreamWriterCounter(const StreamWriterCounter&) = delete;
    StreamWriterCounter& operator=(const StreamWriterCounter&) = delete;
    ~StreamWriterCounter();

private:
    std::string_view _name;
    const BinaryWriter& _stream;
    size_t _initPosition;
};

} // namespace Dravik::ZQ::GameCore
