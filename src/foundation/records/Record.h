#pragma once

#include "foundation/bytes/BinaryReader.h"
#include "foundation/bytes/BinaryWriter.h"
#include "foundation/records/Fields.h"

#include <array>
#include <string>
#include <vector>

namespace Dravik {

/// A type that spells out its own binary form, because it is not simply its fields in order.
template <typename T>
concept IBinaryIO = requires(T& value, const T& constant, BinaryReader& reader, BinaryWriter& writer) {
    value.ReadBinary(reader);
    constant.WriteBinary(writer);
};

/// The binary form of snapshots and record files: numbers little-endian, records field by field, a `std::array` as its
/// elements, a `std::vector` as an int32 count and its elements. Reading reuses the target's storage.
namespace Binary {

template <typename T>
void Read(BinaryReader& reader, T& value);
template <typename T>
void Write(BinaryWriter& writer, const T& value);

/// The listed fields in order, for a `ReadBinary` that adds to them.
template <HasFields T>
void ReadFields(BinaryReader& reader, T& record) {
    record.VisitFields([&](auto&... fields) { (Binary::Read(reader, fields), ...); });
}

template <HasFields T>
void WriteFields(BinaryWriter& writer, const T& record) {
    record.VisitFields([&](const auto&... fields) { (Binary::Write(writer, fields), ...); });
}

template <typename T>
concept Resizable = requires(T& list) {
    list.resize(0);
};

template <typename List>
void ReadList(BinaryReader& reader, List& list) {
    const size_t count = reader.ReadCount();
    if (list.size() > count)
        list.resize(count);
    // Growing as the elements arrive keeps a false count from allocating more than the bytes can fill.
    for (size_t i = 0; i < count; ++i) {
        if (i == list.size())
            list.emplace_back();
        if constexpr (std::is_same_v<typename List::value_type, bool>)
            list[i] = reader.ReadBoolean();
        else
            Binary::Read(reader, list[i]);
    }
}

template <typename T>
void Read(BinaryReader& reader, T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        value = reader.Read<T>();
    else if constexpr (requires { value.ReadBinary(reader); })
        value.ReadBinary(reader);
    else if constexpr (HasFields<T>)
        Binary::ReadFields(reader, value);
    else if constexpr (std::is_same_v<T, std::string>)
        value = reader.ReadString();
    else if constexpr (Resizable<T>)
        Binary::ReadList(reader, value);
    else
        for (auto& element : value)
            Binary::Read(reader, element);
}

template <typename T>
void Write(BinaryWriter& writer, const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        writer.Write(value);
    } else if constexpr (requires { value.WriteBinary(writer); }) {
        value.WriteBinary(writer);
    } else if constexpr (HasFields<T>) {
        Binary::WriteFields(writer, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.WriteString(value);
    } else {
        if constexpr (Resizable<T>)
            writer.WriteCount(value.size());
        for (const auto& element : value)
            Binary::Write(writer, element);
    }
}

template <typename T>
T Read(BinaryReader& reader) {
    T value{};
    Binary::Read(reader, value);
    return value;
}

template <typename T>
std::vector<uint8_t> ToBytes(const T& value) {
    BinaryWriter writer;
    Binary::Write(writer, value);
    return writer.TakeBytes();
}

/// Trailing bytes are ignored.
template <typename T>
T FromBytes(std::span<const uint8_t> bytes) {
    BinaryReader reader(bytes);
    return Binary::Read<T>(reader);
}

} // namespace Binary

} // namespace Dravik
