#include "math/AABBTree.h"

#include "math/FixAABB3D.h"
#include "math/XorshiftRandom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

namespace Dravik {
namespace {

using Tree = AABBTree<FixAABB3D, IndexNodeData>;
using Links = std::array<int32_t, 3>;

FixAABB3D UnitBoxAt(int32_t x) {
    return {{{Fix16(x), 0_fx, 0_fx}, {Fix16(x + 1), 1_fx, 1_fx}}};
}

FixBound3D RandomBound(XorshiftRandom& random) {
    const FixVec3 center{Fix16(random.NextInt(60)), Fix16(random.NextInt(4)), Fix16(random.NextInt(60))};
    return FixBound3D{center, center}.Enlarge(Fix16(random.NextInt(1, 6)));
}

Links LinksOf(const Tree& tree, int32_t index) {
    const Tree::Node& node = tree.GetNode(index);
    return {node.Parent, node.Left, node.Right};
}

std::set<int32_t> Overlapping(const Tree& tree, const FixBound3D& area) {
    std::set<int32_t> found;
    tree.Query([&](const Tree::Node& node) { return FixBound3D::IsIntersection(node.AABB.Bound, area); },
               [&](const Tree::Node& leaf) { found.insert(leaf.NodeData.Index); });
    return found;
}

Tree TreeOf(std::initializer_list<int32_t> positions) {
    Tree tree(1);
    for (const int32_t x : positions)
        tree.Insert(UnitBoxAt(x), {x});
    return tree;
}

void Read(Tree& tree, std::span<const uint8_t> bytes) {
    BinaryReader reader(bytes);
    tree.ReadBinary(reader);
}

TEST(AABBTree, ALeafJoinsTheSideThatGrowsLeast) {
    const Tree nearRight = TreeOf({0, 10, 9});
    EXPECT_EQ(LinksOf(nearRight, 2), (Links{-1, 0, 4}));
    EXPECT_EQ(LinksOf(nearRight, 4), (Links{2, 1, 3}));
    EXPECT_EQ(nearRight.GetNodeAABB(4), UnitBoxAt(9).Union(UnitBoxAt(10)));
    EXPECT_EQ(nearRight.NodeCapacity(), 8);

    EXPECT_EQ(LinksOf(TreeOf({0, 10, 5}), 4), (Links{2, 0, 3})) << "a tie goes left";
    EXPECT_EQ(LinksOf(TreeOf({0, 10, 99}), 4), (Links{-1, 2, 3})) << "a far leaf makes a new root";
}

TEST(AABBTree, FreedSlotsAreReusedLastFirst) {
    Tree tree = TreeOf({0, 10, 9});
    tree.Remove(1);
    EXPECT_EQ(LinksOf(tree, 2), (Links{-1, 0, 3}));
    EXPECT_EQ(tree.GetNode(4), Tree::Node::Default());
    EXPECT_EQ(tree.GetNodeAABB(4).GetVolume(), -0x1p63);

    EXPECT_EQ(tree.Insert(UnitBoxAt(1), {1}), 1);
    EXPECT_EQ(tree.GetNode(1).Parent, 4);

    for (const int32_t leaf : {0, 1, 3})
        tree.Remove(leaf);
    EXPECT_EQ(tree.RootIndex(), -1);
    EXPECT_THROW(tree.Remove(tree.NodeCapacity()), OutOfRangeError);
}

TEST(AABBTree, AnswersAsBruteForceDoesAcrossCopiesAndSnapshots) {
    XorshiftRandom random(7);
    Tree tree(1);
    Tree copy(512);
    Tree restored(1);
    std::map<int32_t, std::pair<int32_t, FixBound3D>> live;

    for (int32_t id = 0; id < 2000; ++id) {
        if (id % 100 == 0) {
            tree.CopyTo(copy);
            Read(restored, Binary::ToBytes(tree));
        }
        if (random.NextInt(200) < std::ssize(live)) {
            const auto victim = std::next(live.begin(), random.NextInt(static_cast<int32_t>(live.size())));
            for (Tree* each : {&tree, &copy, &restored})
                each->Remove(victim->second.first);
            live.erase(victim);
        } else {
            const FixBound3D bound = RandomBound(random);
            for (Tree* each : {&tree, &copy, &restored})
                live[id] = {each->Insert({bound}, {id}), bound};
        }

        const FixBound3D area = RandomBound(random);
        std::set<int32_t> expected;
        for (const auto& [liveID, entry] : live) {
            if (FixBound3D::IsIntersection(entry.second, area))
                expected.insert(liveID);
        }
        ASSERT_EQ(Overlapping(tree, area), expected);
        ASSERT_TRUE(copy == tree && restored == tree);
    }
    EXPECT_GT(live.size(), 50U);
    EXPECT_EQ(copy.NodeCapacity(), 1024);
}

TEST(AABBTree, WalksMayNestAndStopEarly) {
    const Tree tree = TreeOf({0, 10, 9});
    std::vector<int32_t> order;
    tree.Query([](const Tree::Node&) { return true; },
               [&](const Tree::Node& leaf) {
                   order.push_back(*Overlapping(tree, leaf.AABB.Bound).begin());
                   return order.size() < 2;
               });
    EXPECT_EQ(order, (std::vector{9, 10}));
}

TEST(AABBTree, RejectsCorruptBytes) {
    const std::vector<uint8_t> bytes = Binary::ToBytes(TreeOf({0, 10}));
    ASSERT_EQ(bytes.size(), 17U + 3 * 40);

    const struct {
        const char* Why;
        size_t Offset;
        int32_t Value;
    } cases[] = {
        {"root outside", 0, 99},
        {"negative node count", 4, -1},
        {"more nodes than slots", 4, 5},
        {"negative free count", 8, -1},
        {"more free than slots", 8, 5},
        {"huge capacity", 13, (1 << 20) + 1},
        {"the root is its own child", 17 + 2 * 40 + 4, 2},
    };
    Tree tree(1);
    for (const auto& [why, offset, value] : cases) {
        std::vector<uint8_t> corrupt = bytes;
        std::memcpy(&corrupt[offset], &value, sizeof(value));
        EXPECT_THROW(Read(tree, corrupt), Error) << why;
    }
    EXPECT_THROW(Read(tree, std::span(bytes).first(bytes.size() - 1)), EndOfDataError);

    // Counts that the bytes cannot back are refused before room is made for them.
    std::vector<uint8_t> claimsMore = bytes;
    const std::array<int32_t, 2> countAndCapacity{1 << 19, 1 << 20};
    std::memcpy(&claimsMore[4], &countAndCapacity[0], sizeof(int32_t));
    std::memcpy(&claimsMore[13], &countAndCapacity[1], sizeof(int32_t));
    EXPECT_THROW(Read(tree, claimsMore), EndOfDataError);
    EXPECT_EQ(tree.NodeCapacity(), 4);
}

} // namespace
} // namespace Dravik
