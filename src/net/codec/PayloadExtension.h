#pragma once

#include "net/codec/Serializer.h"

namespace Dravik::Net {

/// The entry points of one record type. A record that the client receives derives its `XExtension` from this and names
/// its decoders there. Nothing is compiled until it is called.
template <typename T>
struct PayloadExtension {
    static Bytes GetBytes(const Wire<T>& record) { return Serializer::GetBytes(record); }
    static Bytes GetBytes(const std::vector<T>& list) { return Serializer::GetBytes(list); }

    struct Decoder {
        Wire<T> operator()(const Payload& payload) const { return Serializer::Get<T>(payload); }
    };

    struct ListDecoder {
        WireArray<T> operator()(const Payload& payload) const { return Serializer::GetList<T>(payload); }
    };
};

} // namespace Dravik::Net
