/*
 * Checks byte packing, raw deflate and hashing against known bytes and at the edges of their
 * ranges. The write and read helpers return the offset after the bytes they handled, so calls can
 * be nested to walk through a buffer.
 */
#include "foundation/bytes/ByteArrayExtension.h"

#include "foundation/bytes/CryptoHelper.h"
#include "foundation/bytes/HexConvertor.h"
#include "foundation/common/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Dravik {
namespace {

using namespace ByteArrayExtension;

TEST(ByteArrayExtension, ReadsAndWritesInByteOrderWithinBounds) {
    std::vector<uint8_t> buffer(5);
    // The inner call fills bytes 0 to 2 and returns 3; the outer one fills bytes 3 and 4 and
    // returns 5.
    EXPECT_EQ(WriteLittleEndian(buffer, Write3BytesBigEndian(buffer, 0, 0xABCDEF), int16_t{-32768}), 5u);
    EXPECT_THROW(Write3BytesBigEndian(buffer, 0, 1 << 24), ArgumentError);
    EXPECT_THROW(Write3BytesBigEndian(buffer, 0, -1), ArgumentError);
    // Four bytes from offset 2 would end at 6, one past the buffer.
    EXPECT_THROW(WriteLittleEndian(buffer, 2, int32_t{1}), OutOfRangeError);
    // Compared after the refused writes, so it also shows that they changed nothing. -32768 is
    // 0x8000, stored low byte first as 00 80.
    EXPECT_EQ(HexConvertor::ToHexString(buffer), "ABCDEF0080");

    int32_t length = 0;
    int16_t lowest = 0;
    ReadLittleEndian(buffer, Read3BytesBigEndian(buffer, 0, length), lowest);
    EXPECT_EQ(length, 0xABCDEF);
    EXPECT_EQ(lowest, -32768);
    // SIZE_MAX + 2 wraps round to 1, so a bounds check that simply adds offset and size would let
    // this through.
    EXPECT_THROW(ReadLittleEndian(buffer, SIZE_MAX, lowest), OutOfRangeError);
}

TEST(ByteArrayExtension, CompressesToRawDeflateAndRejectsBrokenStreams) {
    std::vector<uint8_t> data(200'000);
    // Values 0 to 3 carry two bits in each byte, which makes packing below half the size certain
    // to be within reach.
    std::ranges::generate(data, [random = std::mt19937(1)]() mutable { return static_cast<uint8_t>(random() % 4); });
    const auto packed = Compress(data);
    // A final stored block: the header, length 1 low byte first, its complement 0xFFFE, then the
    // one byte 42.
    const std::vector<uint8_t> storedBlock{0x01, 0x01, 0x00, 0xFE, 0xFF, 42};

    EXPECT_LT(packed.size(), data.size() / 2);
    EXPECT_EQ(Uncompress(packed), data);
    EXPECT_TRUE(Uncompress(Compress({})).empty());
    EXPECT_EQ(Uncompress(storedBlock), std::vector<uint8_t>{42});
    EXPECT_THROW(Uncompress(std::span(packed).first(packed.size() / 2)), FormatError);
    // The low three bits of 0xFF mark a final block of the reserved type 3.
    EXPECT_THROW(Uncompress(std::vector<uint8_t>{0xFF, 0xFF}), FormatError);
}

// A few kilobytes of deflated zeros stand for a megabyte: the limit holds the output, not the input.
TEST(ByteArrayExtension, RefusesAStreamThatInflatesPastItsLimit) {
    const std::vector<uint8_t> zeros(1 << 20);
    const auto packed = Compress(zeros);
    ASSERT_LT(packed.size(), 8192u);
    EXPECT_EQ(Uncompress(packed, zeros.size()), zeros) << "exactly the limit inflates";
    EXPECT_THROW(Uncompress(packed, zeros.size() - 1), FormatError);
    EXPECT_THROW(Uncompress(packed, 1000), FormatError);
}

TEST(CryptoHelper, HashesJoinedValuesAsAscii) {
    EXPECT_EQ(CryptoHelper::GetSHA384("abc"), "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED163"
                                              "1A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7");
    // A null adds nothing, and a character outside ASCII becomes one question mark however many
    // bytes it takes.
    EXPECT_EQ(CryptoHelper::GetSHA384(1, nullptr, "x密é"), CryptoHelper::GetSHA384("1x??"));
}

} // namespace
} // namespace Dravik
