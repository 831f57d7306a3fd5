/*
 * Throws the tree template's errors for bad indices and broken links, and owns the node stack that
 * all walks on a thread share.
 */
#include "math/AABBTree.h"

#include <fmt/core.h>

namespace Dravik::TreeDetail {

void ThrowNodeOutOfRange(int32_t nodeIndex) {
    throw OutOfRangeError(fmt::format("Tree node {} is out of range.", nodeIndex));
}

void ThrowBrokenTree() {
    throw InvalidOperationError("Broken tree structure");
}

void ThrowNotAChild(int32_t nodeIndex, int32_t parent, int32_t left, int32_t right) {
    throw InvalidOperationError(
        fmt::format("Broken tree structure, nodeIndex: {0}, parent: {1}, parentNode.Left: {2}, parentNode.Right: {3}",
                    nodeIndex, parent, left, right));
}

std::vector<int32_t>& WalkStack::ThreadEntries() {
    // Shrinking a vector keeps its capacity, so later walks on this thread reuse the storage.
    thread_local std::vector<int32_t> entries;
    return entries;
}

} // namespace Dravik::TreeDetail
