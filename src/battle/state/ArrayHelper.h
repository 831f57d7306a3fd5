#pragma once

#include "foundation/records/Record.h"
#include "math/XorshiftRandom.h"

#include <numeric>
#include <span>
#include <vector>

namespace Dravik::ZQ::GameCore {

namespace ArrayHelper {

/// The payload of a room command: an int32 count, then the records.
template <typename Collection>
std::vector<uint8_t> WriteBinary(const Collection& datas) {
    BinaryWriter writer;
    writer.WriteCount(std::size(datas));
    for (const auto& record : datas)
        Binary::Write(writer, record);
    return writer.TakeBytes();
}

/// Reads a payload into the start of `datas`, which only ever grows, and returns those records. Trailing bytes are
/// ignored.
template <typename T>
std::span<const T> ReadBinary(std::span<const uint8_t> payload, std::vector<T>& datas) {
    static const size_t smallestRecord = Binary::ToBytes(T{}).size();
    BinaryReader reader(payload);
    const size_t count = reader.ReadCount(smallestRecord);
    if (datas.size() < count)
        datas.resize(count);
    // Zeroed first: a record may leave fields out, and those must not show what an earlier payload held.
    for (size_t index = 0; index < count; ++index)
        datas[index] = Binary::Read<T>(reader);
    return std::span(datas).first(count);
}

inline void FillWithIndex(std::span<int32_t> array) {
    std::iota(array.begin(), array.end(), 0);
}

/// Draws from a copy: the caller's generator does not advance.
template <typename Array>
void Shuffle(Array& array, XorshiftRandom rand) {
    const auto length = static_cast<int32_t>(std::size(array));
    for (int32_t index = 0; index < length - 1; ++index)
        std::swap(array[index], array[rand.NextInt(index, length)]);
}

} // namespace ArrayHelper

} // namespace Dravik::ZQ::GameCore
