#include "math/XorshiftRandom.h"

#include "foundation/records/Record.h"

#include <gtest/gtest.h>

namespace Dravik {
namespace {

XorshiftRandom WithState(uint32_t state) {
    return Binary::FromBytes<XorshiftRandom>(Binary::ToBytes(state));
}

TEST(XorshiftRandom, DrawsFromTheStateBeforeTheStep) {
    XorshiftRandom random(1);
    EXPECT_EQ(random.NextState(), 270369U);
    EXPECT_EQ(random.InternalState(), 67634689U);

    EXPECT_EQ(WithState(270369).NextInt(10), 0);
    EXPECT_EQ(WithState(4294967295).NextInt(10), 9);
    EXPECT_EQ(WithState(4294967295).NextInt(-10), -10);
    EXPECT_EQ(WithState(4294967295).NextInt(3, 7), 6);
}

TEST(XorshiftRandom, AnEmptyRangeStillAdvancesAndZeroNeverDoes) {
    XorshiftRandom random(1);
    EXPECT_EQ(random.NextInt(5, 5), 5);
    EXPECT_EQ(random.InternalState(), 67634689U);

    XorshiftRandom stuck(0);
    EXPECT_EQ(stuck.NextInt(3, 100), 3);
    EXPECT_EQ(stuck.InternalState(), 0U);
}

} // namespace
} // namespace Dravik
