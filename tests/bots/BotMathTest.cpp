/*
 * Pins down the small containers, the random generator and the geometry that the bots build on,
 * mostly at their edges: ties, reused nodes, empty ranges, swapped bounds and discs that do not
 * cross. Each test builds its own objects. Where random points are drawn, the seed is fixed, so a
 * run can be repeated exactly.
 */
#include "bots/containers/MinSearch.h"
#include "bots/math/FloatVec.h"
#include "bots/math/Random.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::AI::Math {
namespace {

// The tag tells apart entries with equal keys. The comparison ignores it, which makes the order of
// ties visible.
struct Keyed {
    int Key;
    char Tag;
};

int ByKey(const Keyed& x, const Keyed& y) {
    return x.Key < y.Key ? -1 : x.Key > y.Key ? 1 : 0;
}

TEST(MinSearch, LinearSearchGivesTiesInTheOrderAdded) {
    DefaultMinSearch<Keyed> search(ByKey);
    search.Add({3, 'a'});
    search.Add({1, 'b'});
    search.Add({1, 'c'});
    EXPECT_EQ(search.Pop().Tag, 'b');
    EXPECT_EQ(search.Pop().Tag, 'c');
    EXPECT_EQ(search.Pop().Tag, 'a');
    EXPECT_EQ(search.Count(), 0);
}

TEST(MinSearch, HeapPopsInOrderAndReusesItsNodes) {
    MinHeapTree<int> heap;
    for (const int key : {5, 3, 8, 1})
        heap.Add(key);
    for (const int expected : {1, 3, 5, 8})
        EXPECT_EQ(heap.Pop(), expected);
    // The four popped nodes wait in the pool; the next Add takes one of them, which leaves 3.
    EXPECT_EQ(heap.PooledNodes(), 4u);
    heap.Add(7);
    EXPECT_EQ(heap.PooledNodes(), 3u);
}

TEST(SimpleLinkedList, RemovingTheOnlyNodeEmptiesIt) {
    SimpleLinkedList<int> list;
    auto* node = list.AddLast(4);
    list.Remove(node);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    // Compares the address alone; the removed node is not read.
    EXPECT_EQ(list.AddLast(5), node) << "the node is reused";
}

TEST(BotRandom, DrawsFromTheSeededStateAndAnEmptyRangeStillAdvances) {
    Random unseeded;
    EXPECT_EQ(unseeded.Next(), 0.0f) << "an unseeded generator stays at 0";

    Random random;
    random.SetRandomSeed(12345);
    XorshiftRandom reference(12345);
    // A whole number from 0 to 999 is scaled by 0.001, so the largest draw is about 0.999 and
    // stays below 1.
    EXPECT_EQ(random.Next(), static_cast<float>(reference.NextInt(1000)) * 0.001f);
    const uint32_t before = random.InternalState();
    EXPECT_EQ(random.Next(5, 5), 5);
    // The result of an empty range is known beforehand, but a draw is spent all the same, so the
    // sequence does not depend on the range's width.
    EXPECT_NE(random.InternalState(), before);
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(random.Next(), 1.0f);
}

TEST(BotGeometry, KeepsItsEdgeCases) {
    EXPECT_EQ(FloatVec3::Angle({0, 2, 0}, {0, 6, 0}), 0.0f);
    EXPECT_EQ(FloatVec3::Angle({1, 0, 0}, {-1, 0, 0}), 3.1415927f);
    // A zero vector has no direction, and its angle is defined as 0 instead of not-a-number.
    EXPECT_EQ(FloatVec3::Angle(FloatVec3::Zero, {1, 0, 0}), 0.0f);

    const FloatVec2 turned = FloatVec2::Rotation({1, 0}, 1.5707964f);
    EXPECT_NEAR(turned.X, 0, 1e-6);
    EXPECT_NEAR(turned.Y, -1, 1e-6) << "a positive angle turns clockwise";

    // The upper face of a box and the rim of a circle count as outside.
    EXPECT_FALSE((FloatBound3D{{0, 0, 0}, {1, 1, 1}}).Contains({1, 0.5f, 0.5f}));
    EXPECT_FALSE((FloatCircle2D{{0, 0}, 2}).Contains({2, 0}));
    // The bounds are swapped here, and the lower one is tested first: 4 is below 5 and gives 5,
    // while 9 is not below 5 but is above 3 and gives 3.
    EXPECT_EQ(MathUtility::Clamp(4.0f, 5.0f, 3.0f), 5.0f);
    EXPECT_EQ(MathUtility::Clamp(9.0f, 5.0f, 3.0f), 3.0f);
    EXPECT_EQ(FixVecExtension::ToFix16Safe(1e12), Fix16::MaxValue);
    EXPECT_EQ(FixVecExtension::ToFix16Safe(-1e12), Fix16::MinValue);
    // Unlike the built-in comparison, two not-a-number values are equal here.
    EXPECT_TRUE((FloatVec2{std::nanf(""), 0}) == (FloatVec2{std::nanf(""), -0.0f}));
}

TEST(BotGeometry, SamplersStayInsideTheirDiscs) {
    Random random;
    random.SetRandomSeed(99);
    CircleRandomPos disc(random);
    disc.Circle = {{3, 4}, 2};
    IntersectCircleRandomPos2 lens(random);
    // On the x axis the two discs share the stretch from 2 to 3, so a narrow lens is left to draw
    // from.
    lens.Circle1 = {{0, 0}, 3};
    lens.Circle2 = {{4, 0}, 2};
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE((disc.Next() - FloatVec2{3, 4}).Magnitude(), 2.0f);
        const FloatVec2 p = lens.Next();
        EXPECT_TRUE(lens.Circle1.Contains(p) && lens.Circle2.Contains(p)) << p.ToString();
    }
}

TEST(BotGeometry, AnEmptyOverlapGivesUpInsteadOfHanging) {
    Random random;
    random.SetRandomSeed(5);
    IntersectCircleRandomPos2 lens(random);
    lens.Circle1 = {{0, 0}, 1};
    lens.Circle2 = {{10, 0}, 1};
    // The centres are 10 apart with radii of 1, so no point can satisfy both discs and the search
    // has to end by itself.
    const FloatVec2 p = lens.Next();
    EXPECT_LE(p.Magnitude(), 1.0f) << "the last point drawn from the smaller disc";
}

TEST(BotGeometry, ALensOfDiscsThatDoNotCrossIsNotFinite) {
    // The small disc lies inside the large one: past the small disc's far side its root is of a negative number.
    Random random;
    random.SetRandomSeed(7);
    IntersectCircleRandomPos lens(random);
    // The small disc spans x from 0 to 2, well within the radius of 5, so the two rims do not
    // meet.
    lens.Circle1 = {{0, 0}, 5};
    lens.Circle2 = {{1, 0}, 1};
    int32_t notFinite = 0;
    for (int i = 0; i < 50; ++i) {
        const FloatVec2 p = lens.Next();
        notFinite += std::isfinite(p.X) && std::isfinite(p.Y) ? 0 : 1;
    }
    EXPECT_GT(notFinite, 0);
}

} // namespace
} // namespace Dravik::ZQ::AI::Math
