/*
 * Unwraps a payload for decoders; an empty one passes as an empty span.
 */
#include "net/codec/Serializer.h"

#include "foundation/common/Errors.h"

namespace Dravik::Net::Serializer {

std::span<const uint8_t> RequirePayload(const Payload& payload) {
    if (!payload)
        throw ArgumentError("The command has no payload.");
    return *payload;
}

} // namespace Dravik::Net::Serializer
