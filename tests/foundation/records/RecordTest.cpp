/*
 * Checks that records turn into bytes field by field and back, and that damaged input is refused
 * with a fitting error. One sample record and its exact bytes serve several tests. The field list
 * of a record drives its encoding, its comparison and the lookup of field names.
 */
#include "foundation/records/Record.h"
#include "foundation/text/EnumNames.h"

#include <gtest/gtest.h>

namespace Dravik {
namespace {

using Bytes = std::vector<uint8_t>;

enum class Suit : uint8_t { Clubs, Hearts = 7 };
ZQ_ENUM_NAMES(Suit, Clubs, Hearts);

struct Card {
    Suit Kind;
    int16_t Rank;
    // The order of this list is the order on the wire, so changing it changes the format.
    ZQ_FIELDS(Kind, Rank);
};

struct Hand {
    std::string Owner;
    bool IsOpen;
    std::vector<Card> Cards;
    std::array<int8_t, 2> Score;
    ZQ_FIELDS(Owner, IsOpen, Cards, Score);
};

const Hand kHand{"Al", true, {{Suit::Hearts, 0x0102}}, {3, -1}};
// Text length 2 and its letters, true as 1, a four-byte count of 1, then the card: 7 for Hearts
// and 0x0102 low byte first. The array has a fixed size and no count; -1 is 0xFF.
const Bytes kHandBytes{2, 'A', 'l', 1, 1, 0, 0, 0, 7, 2, 1, 3, 0xFF};

TEST(Record, TravelsAsItsFieldsInOrder) {
    EXPECT_EQ(Binary::ToBytes(kHand), kHandBytes);
    EXPECT_EQ(Binary::FromBytes<Hand>(kHandBytes), kHand);
    EXPECT_EQ(FieldName<Hand>(2), "Cards");

    Hand other = kHand;
    other.Cards[0].Rank = 1;
    EXPECT_NE(other, kHand);
}

TEST(Record, RejectsEveryTruncation) {
    for (size_t size = 0; size < kHandBytes.size(); ++size)
        EXPECT_THROW(Binary::FromBytes<Hand>(std::span(kHandBytes).first(size)), EndOfDataError) << size;
}

TEST(Record, RejectsCountsThatTheBytesCannotHold) {
    // A count of 2147483647 with one byte left runs out of data; the next one reads as -1 and is
    // malformed whatever follows.
    EXPECT_THROW(Binary::FromBytes<std::vector<Card>>(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1}), EndOfDataError);
    EXPECT_THROW(Binary::FromBytes<std::vector<Card>>(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1}), FormatError);
    // Five bytes with the top bit set ask for a sixth, more than a 32-bit length can need.
    EXPECT_THROW(Binary::FromBytes<std::string>(Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0}), FormatError);
}

TEST(Record, CountsALongTextInGroupsOfSevenBits) {
    const std::string text(300, 'x');
    const auto bytes = Binary::ToBytes(text);
    // 300 is 2 * 128 + 44: the low seven bits come first as 44 + 0x80 = 0xAC, then 2.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), (Bytes{0xAC, 0x02, 'x'}));
    EXPECT_EQ(Binary::FromBytes<std::string>(bytes), text);
}

TEST(EnumNames, MapsBothWaysAndFallsBackToTheNumber) {
    EXPECT_EQ(EnumToString(Suit::Hearts), "Hearts");
    EXPECT_EQ(EnumToString(Suit{3}), "3");
    EXPECT_EQ(ParseEnum<Suit>("Hearts"), Suit::Hearts);
    EXPECT_EQ(ParseEnum<Suit>("Heart"), std::nullopt);
}

} // namespace
} // namespace Dravik
