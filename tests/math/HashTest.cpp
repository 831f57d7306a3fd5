#include "math/Hash.h"

#include "foundation/collections/ReadOnlyArray.h"

#include <gtest/gtest.h>

namespace Dravik {
namespace {

using Ints = ReadOnlyArray<int32_t>;

TEST(Hash, FieldsAndChainsGiveTheAgreedValues) {
    EXPECT_EQ(HashOf(int64_t{-2}), 1);
    EXPECT_EQ(HashOf(int64_t{4294967301}), 4);
    EXPECT_EQ(HashOf(-0.0F), 0);
    EXPECT_EQ(HashOf(1.0F), 0x3F800000);
    EXPECT_EQ(Hash397(7), 7);
    EXPECT_EQ(Hash397(3, 4), 1187);
    EXPECT_EQ(HashSeeded(0, 3, 4), -268435585);
    EXPECT_EQ(HashSeeded(-55426706, 3, 4), -323862291);
}

TEST(Hash, CollectionsTellOrderAndAbsence) {
    EXPECT_EQ(HashOf(Ints()), 0);
    EXPECT_EQ(HashOf(Ints::Empty()), 17);
    EXPECT_EQ(HashOf(Ints{1, 2}), 16370);
    EXPECT_EQ(HashOf(std::vector{2, 1}), 16400);
    EXPECT_EQ(HashOf(std::vector<uint8_t>{255}), 782);

    EXPECT_EQ(Ints(), Ints());
    EXPECT_NE(Ints(), Ints::Empty());
    EXPECT_EQ((Ints{1, 2}), (Ints{1, 2}));
    EXPECT_NE((Ints{1, 2}), (Ints{2, 1}));
}

} // namespace
} // namespace Dravik
