/*
 * Checks that the ordered containers keep insertion order through edits, and that a value keeps
 * its address while the map grows or is moved. The sources are cleared or moved from before the
 * results are compared, so shared storage would show.
 */
#include "foundation/collections/OrderedMap.h"
#include "foundation/collections/OrderedSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Dravik {
namespace {

TEST(OrderedMap, KeepsInsertionOrderThroughEditsAndCopies) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    // Assigning to an existing key keeps its place, while erasing and adding again moves it to the
    // end: c, b, a.
    map.insert_or_assign("c", 4);
    map.erase("a");
    map["a"] = 5;

    OrderedMap<std::string, int> copy;
    copy = map;
    map.clear();
    copy.at("b") = 6;

    EXPECT_EQ(copy, (OrderedMap<std::string, int>{{"c", 4}, {"b", 6}, {"a", 5}}));
    EXPECT_THROW(copy.Add("a", 0), ArgumentError);
    EXPECT_THROW(copy.at("z"), KeyNotFoundError);
}

TEST(OrderedMap, ReferencesSurviveGrowthAndMoves) {
    OrderedMap<int, std::unique_ptr<int>> map;
    // Add returns a reference to the stored value, whose address must outlast 99 more insertions
    // and the move.
    const auto* first = &map.Add(0, std::make_unique<int>(7));
    for (int key = 1; key < 100; ++key)
        map.emplace(key, nullptr);
    const auto moved = std::move(map);
    EXPECT_EQ(moved.TryGet(0), first);
}

TEST(OrderedSet, IgnoresDuplicatesAndErasesInPlace) {
    OrderedSet<int> set{5, 2, 5, 9, 4, 1};
    EXPECT_EQ(set.EraseIf([](int value) { return value % 2 == 0; }), 2u);
    EXPECT_FALSE(set.contains(2));
    EXPECT_EQ(std::vector(set.begin(), set.end()), (std::vector{5, 9, 1}));
}

} // namespace
} // namespace Dravik
