/*
 * Stores 24-bit numbers at given offsets and runs whole buffers through zlib. Compress and
 * Uncompress each open a z_stream and pass it to Transform, which pumps it chunk by chunk and
 * closes it. The number functions call RequireRoom before touching the buffer, so a failure leaves
 * it unchanged.
 */
#include "foundation/bytes/ByteArrayExtension.h"

#include "foundation/common/Errors.h"

#define ZLIB_CONST
#include <fmt/core.h>
#include <zlib.h>

#include <array>
#include <limits>
#include <memory>

namespace Dravik::ByteArrayExtension {
namespace {

// zlib takes negative window bits to mean raw deflate; both directions must use the same form.
constexpr int kRawWindowBits = -MAX_WBITS;
constexpr int kMemoryLevel = 8;

/// Runs the whole input through an open compressor or decompressor, and closes it. Output past `limit` bytes is
/// refused as it comes, so that a small stream cannot take more memory than that.
std::vector<uint8_t> Transform(z_stream& stream, std::span<const uint8_t> input, int (*step)(z_stream*, int), int flush,
                               int (*close)(z_stream*), size_t limit) {
    // Closes the stream on each way out, exceptions included, so callers must not close it
    // themselves.
    const std::unique_ptr<z_stream, decltype(close)> closer(&stream, close);
    // zlib counts its input in a uInt, which can be narrower than size_t; a larger size would be
    // cut by the cast.
    if (input.size() > std::numeric_limits<uInt>::max())
        throw ArgumentError("The buffer is too large.");
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());

    std::vector<uint8_t> output;
    std::array<uint8_t, 16384> chunk;
    int status = Z_OK;
    // Z_OK means there is more to do. Input that is cut short ends the loop too, because a step
    // that can make no progress returns Z_BUF_ERROR.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = step(&stream, flush);
        const auto produced = static_cast<size_t>(stream.next_out - chunk.data());
        // The output never exceeds the limit, so the subtraction cannot wrap. With a limit of
        // 20000 and 16384 bytes held, a chunk of 3617 is refused.
        if (produced > limit - output.size())
            throw FormatError(fmt::format("The deflate stream inflates to more than {} bytes.", limit));
        output.insert(output.end(), chunk.data(), stream.next_out);
    }
    if (status != Z_STREAM_END)
        throw FormatError(fmt::format("Bad deflate stream: {}", stream.msg ? stream.msg : "it ends early"));
    return output;
}

} // namespace

void RequireRoom(size_t bufferSize, size_t offset, size_t count) {
    // Comparing the offset first keeps the subtraction from wrapping, and offset + count, which
    // could overflow, is never formed.
    if (offset > bufferSize || count > bufferSize - offset)
        throw OutOfRangeError(fmt::format("{} bytes at offset {} do not fit in {}.", count, offset, bufferSize));
}

size_t Write3BytesBigEndian(std::span<uint8_t> buffer, size_t offset, int32_t number) {
    // The shift leaves 1 for 16777216 and a negative value for negative numbers, so one test
    // catches both ends.
    if (number >> 24 != 0)
        throw ArgumentError(fmt::format("number {0} is overflow.", number));
    RequireRoom(buffer.size(), offset, 3);
    for (const int shift : {16, 8, 0})
        buffer[offset++] = static_cast<uint8_t>(number >> shift);
    return offset;
}

size_t Read3BytesBigEndian(std::span<const uint8_t> buffer, size_t offset, int32_t& number) {
    RequireRoom(buffer.size(), offset, 3);
    // The bytes 01 02 03 give 65536 + 512 + 3 = 66051.
    number = buffer[offset] << 16 | buffer[offset + 1] << 8 | buffer[offset + 2];
    return offset + 3;
}

std::vector<uint8_t> Compress(std::span<const uint8_t> buffer) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("The compressor could not start.");
    // All input is present at once, hence Z_FINISH; deflate returns Z_OK while it still has output
    // to deliver.
    return Transform(stream, buffer, deflate, Z_FINISH, deflateEnd, std::numeric_limits<size_t>::max());
}

std::vector<uint8_t> Uncompress(std::span<const uint8_t> buffer, size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK)
        throw Error("The decompressor could not start.");
    return Transform(stream, buffer, inflate, Z_NO_FLUSH, inflateEnd, limit);
}

} // namespace Dravik::ByteArrayExtension
