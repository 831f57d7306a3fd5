/*
 * Checks the small collection helpers for the cases where they must refuse, skip or leave things
 * as they were. Factories that throw stand in for call counters, and a view created over an empty
 * map shows later additions.
 */
#include "foundation/collections/ConcurrentList.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/collections/FastEnumIntEqualityComparer.h"
#include "foundation/collections/OrderedSet.h"
#include "foundation/collections/ReadOnlyDictionary.h"

#include <gtest/gtest.h>

namespace Dravik {
namespace {

TEST(ConcurrentList, RemovesOnlyTheFirstMatchAndChecksItsIndex) {
    ConcurrentList<int> list;
    for (const int value : {1, 2, 1})
        list.Add(value);

    EXPECT_THROW(list[-1], OutOfRangeError);
    EXPECT_THROW(list[3], OutOfRangeError);
    // The first 1 goes and the last stays, leaving 2, 1; removing the absent 7 reports false and
    // does not throw.
    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(7));
    EXPECT_EQ(list.ToArray(), (std::vector{2, 1}));
}

TEST(GetOrAdd, CallsTheFactoryOnlyForAMissingKeyAndShowsThroughAView) {
    OrderedMap<int, int> map;
    const ReadOnlyDictionary view(map);
    const auto fail = [](int) -> int { throw Error("no value"); };

    EXPECT_EQ(DictionaryExtensions::GetOrAdd(map, 3, [](int key) { return key * key; }), 9);
    // The key is present, so a call to the throwing factory would fail the test.
    EXPECT_EQ(DictionaryExtensions::GetOrAdd(map, 3, fail), 9);
    EXPECT_THROW(DictionaryExtensions::GetOrAdd(map, 4, fail), Error);

    // The factory that threw for key 4 left no half-made entry behind.
    EXPECT_EQ(view.Count(), 1u);
    EXPECT_EQ(view.Values().front(), 9);
    EXPECT_THROW(view[4], KeyNotFoundError);
}

TEST(FastEnumIntEqualityComparer, KeysASet) {
    enum class Side { Left = -1, Right = 7 };
    using Comparer = FastEnumIntEqualityComparer<Side>;
    const OrderedSet<Side, Comparer, Comparer> sides{Side::Left, Side::Right, Side::Left};
    EXPECT_EQ(sides.size(), 2u);
}

} // namespace
} // namespace Dravik
