/*
 * Times fixed-point operations and an AABB tree on pseudo-random input. Every benchmark seeds its
 * own generator with 1, so repeated runs draw the same sequence. The tree benchmarks first fill a
 * tree with the requested number of leaves, outside the timed loop, and then move leaves or query
 * areas of the same kind as the leaves.
 */
#include "math/AABBTree.h"
#include "math/FixAABB3D.h"
#include "math/XorshiftRandom.h"

#include <benchmark/benchmark.h>

namespace Dravik {
namespace {

using Tree = AABBTree<FixAABB3D, IndexNodeData>;

/// Somewhere in an arena of 100 by 100.
FixVec3 RandomPoint(XorshiftRandom& random) {
    constexpr int32_t kSize = 100 * Fix16::RawOne;
    // A braced list is evaluated from left to right, so X takes the first draw and Z the second
    // whatever the compiler.
    return {Fix16::FromRaw(random.NextInt(kSize)), Fix16::Zero, Fix16::FromRaw(random.NextInt(kSize))};
}

FixBound3D RandomBound(XorshiftRandom& random) {
    const FixVec3 center = RandomPoint(random);
    return FixBound3D{center, center}.Enlarge(1_fx);
}

// Each leaf carries its own position in the returned list as node data, which TreeMoveLeaf keeps
// up when it replaces one.
std::vector<int32_t> Fill(Tree& tree, int64_t leafCount, XorshiftRandom& random) {
    std::vector<int32_t> leaves;
    for (int32_t i = 0; i < leafCount; ++i)
        leaves.push_back(tree.Insert({RandomBound(random)}, {i}));
    return leaves;
}

template <typename Operation>
void FixedPoint(benchmark::State& state, Operation operation) {
    XorshiftRandom random(1);
    // The two draws for the point are timed along with the operation, so the results serve to
    // compare operations with each other.
    for (auto _ : state)
        benchmark::DoNotOptimize(operation(RandomPoint(random)));
}
BENCHMARK_CAPTURE(FixedPoint, Multiply, [](FixVec3 v) { return v.X * v.Z; });
BENCHMARK_CAPTURE(FixedPoint, Divide, [](FixVec3 v) { return v.X / v.Z; });
BENCHMARK_CAPTURE(FixedPoint, Sin, [](FixVec3 v) { return Fix16::Sin(v.X); });
BENCHMARK_CAPTURE(FixedPoint, Atan2, [](FixVec3 v) { return Fix16::Atan2(v.X, v.Z); });
BENCHMARK_CAPTURE(FixedPoint, Normalize, [](FixVec3 v) { return v.Normalized(); });

void TreeMoveLeaf(benchmark::State& state) {
    XorshiftRandom random(1);
    Tree tree(32);
    std::vector<int32_t> leaves = Fill(tree, state.range(), random);
    for (auto _ : state) {
        const int32_t moved = random.NextInt(static_cast<int32_t>(leaves.size()));
        tree.Remove(leaves[moved]);
        // The new leaf's id takes the old one's place, so the list names only leaves that are in
        // the tree and the leaf count stays constant.
        leaves[moved] = tree.Insert({RandomBound(random)}, {moved});
    }
}
BENCHMARK(TreeMoveLeaf)->Arg(48)->Arg(1024);

void TreeQuery(benchmark::State& state) {
    XorshiftRandom random(1);
    Tree tree(32);
    Fill(tree, state.range(), random);
    for (auto _ : state) {
        const FixBound3D area = RandomBound(random);
        tree.Query([&](const Tree::Node& node) { return FixBound3D::IsIntersection(node.AABB.Bound, area); },
                   [](const Tree::Node& leaf) { benchmark::DoNotOptimize(leaf.NodeData.Index); });
    }
}
BENCHMARK(TreeQuery)->Arg(48)->Arg(1024);

} // namespace
} // namespace Dravik
