#include "net/transport/TCPFrameReader.h"

#include <algorithm>
#include <utility>

namespace Dravik::Net {
namespace {

/// Bodies grow as their bytes arrive, so a length that is never filled costs nothing.
constexpr size_t kFirstBodyReserve = 64 * 1024;

} // namespace

void TCPFrameReader::Read(std::span<const uint8_t> chunk, const BodyHandler& onBody) {
    while (!chunk.empty()) {
        if (_lengthCount < _lengthBytes.size()) {
            const size_t taken = std::min(_lengthBytes.size() - _lengthCount, chunk.size());
            std::copy_n(chunk.begin(), taken, _lengthBytes.begin() + static_cast<ptrdiff_t>(_lengthCount));
            _lengthCount += taken;
            chunk = chunk.subspan(taken);
            if (_lengthCount < _lengthBytes.size())
                return;
            _bodyLength = size_t{_lengthBytes[0]} << 16 | size_t{_lengthBytes[1]} << 8 | _lengthBytes[2];
            _body = Bytes();
            _body.reserve(std::min(_bodyLength, kFirstBodyReserve));
        }
        const size_t taken = std::min(_bodyLength - _body.size(), chunk.size());
        _body.insert(_body.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(taken));
        chunk = chunk.subspan(taken);
        // An empty body is whole as soon as its length is.
        if (_body.size() < _bodyLength)
            return;
        Bytes body = std::exchange(_body, Bytes());
        _lengthCount = 0;
        onBody(body);
    }
}

} // namespace Dravik::Net
