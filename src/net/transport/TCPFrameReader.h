#pragma once

#include "net/codec/Payload.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace Dravik::Net {

/// Cuts a TCP stream into frame bodies: a 3-byte big-endian body length, then the body. The stream may arrive in chunks
/// of any size; a frame that a chunk leaves unfinished is finished by the next ones.
class TCPFrameReader {
public:
    /// Given each body completed by the chunk, in stream order. It may keep the bytes.
    using BodyHandler = std::function<void(Bytes&)>;

    void Read(std::span<const uint8_t> chunk, const BodyHandler& onBody);

    /// Whether a frame has been begun and not finished.
    bool InFrame() const { return _lengthCount > 0; }

private:
    std::array<uint8_t, 3> _lengthBytes{};
    size_t _lengthCount = 0;
    size_t _bodyLength = 0;
    Bytes _body;
};

} // namespace Dravik::Net
