#pragma once

#include "net/codec/ByteArrayReader.h"
#include "net/codec/ByteArrayWriter.h"
#include "net/codec/Payload.h"
#include "net/codec/WireTypes.h"

#include <concepts>
#include <span>

/// Turns records into payloads and back, in both directions from the one field list. Decoders throw on bad data and
/// ignore whatever follows the record: a received payload ends in the transport's zeroed trailer.
namespace Dravik::Net::Serializer {

namespace Detail {

template <typename T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;

template <typename T>
concept IntegerBlock = std::same_as<T, std::vector<int32_t>> || std::same_as<T, std::vector<uint32_t>> ||
    std::same_as<T, std::vector<int64_t>>;

template <typename T>
concept Dictionary = std::same_as<T, WireDictionary::value_type>;

} // namespace Detail

/// Throws ArgumentError for a missing payload.
std::span<const uint8_t> RequirePayload(const Payload& payload);

template <typename T>
void BinaryWriter(ByteArrayWriter& writer, const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string>) {
        writer.Write(value);
    } else if constexpr (std::same_as<T, DateTime>) {
        writer.Write(value.Ticks);
    } else if constexpr (Detail::Optional<T>) {
        writer.Write(value.has_value());
        if (value)
            BinaryWriter(writer, *value);
    } else if constexpr (HasFields<T>) {
        if constexpr (ReferenceRecord<T>)
            writer.Write(true);
        ForEachField(value, [&](const auto& field) { BinaryWriter(writer, field); });
    } else if constexpr (Detail::IntegerBlock<T>) {
        writer.WriteBytes(std::span(value));
    } else if constexpr (Detail::Dictionary<T>) {
        writer.Write3BytesLength(value.size());
        for (const auto& [key, entry] : value) {
            writer.Write(key);
            writer.Write(entry);
        }
    } else {
        writer.Write3BytesLength(value.size());
        for (const auto& element : value)
            BinaryWriter(writer, element);
    }
}

template <typename T>
void BinaryReader(ByteArrayReader& reader, T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        value = reader.Read<T>();
    } else if constexpr (std::same_as<T, std::string>) {
        value = reader.ReadString();
    } else if constexpr (std::same_as<T, DateTime>) {
        value = reader.ReadDateTime();
    } else if constexpr (Detail::Optional<T>) {
        value.reset();
        // A nested record of reference kind has two presence bytes: its holder's and its own.
        if (reader.Read<bool>() && (!ReferenceRecord<typename T::value_type> || reader.Read<bool>()))
            BinaryReader(reader, value.emplace());
    } else if constexpr (HasFields<T>) {
        ForEachField(value, [&](auto& field) { BinaryReader(reader, field); });
    } else if constexpr (Detail::IntegerBlock<T>) {
        value = reader.ReadBytes<typename T::value_type>();
    } else if constexpr (Detail::Dictionary<T>) {
        for (size_t remaining = reader.ReadCount(); remaining > 0; --remaining) {
            const auto key = reader.Read<int32_t>();
            value.Add(key, reader.Read<int32_t>());
        }
    } else {
        for (size_t remaining = reader.ReadCount(); remaining > 0; --remaining)
            BinaryReader(reader, value.emplace_back());
    }
}

/// The payload of a record.
template <HasFields T>
Bytes GetBytes(const T& record) {
    ByteArrayWriter writer;
    BinaryWriter(writer, record);
    return writer.ToArray();
}

template <ReferenceRecord T>
Bytes GetBytes(const std::optional<T>& record) {
    return record ? GetBytes(*record) : Bytes{0};
}

/// The payload of a list. Records of reference kind may be given with or without their `std::optional`.
template <typename T>
Bytes GetBytes(const std::vector<T>& list) {
    ByteArrayWriter writer;
    BinaryWriter(writer, WireArray<T>(std::in_place, list.begin(), list.end()));
    return writer.ToArray();
}

template <HasFields T>
Wire<T> Get(const Payload& payload) {
    ByteArrayReader reader(RequirePayload(payload));
    if constexpr (ReferenceRecord<T>) {
        if (!reader.Read<bool>())
            return std::nullopt;
    }
    T record{};
    BinaryReader(reader, record);
    return record;
}

template <typename T>
WireArray<T> GetList(const Payload& payload) {
    ByteArrayReader reader(RequirePayload(payload));
    WireArray<T> list;
    BinaryReader(reader, list);
    return list;
}

} // namespace Dravik::Net::Serializer
