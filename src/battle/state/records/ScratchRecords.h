#pragma once

#include "foundation/records/Fields.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// Two tree nodes, or two players, that a pair query brought together.
struct IndexPair {
    int32_t LeftIndex;
    int32_t RightIndex;

    ZQ_FIELDS(LeftIndex, RightIndex);
};

/// A face that a walk over the ground has yet to visit, entered through one edge and seen between two vertices.
struct HalfEdgeTraverseData {
    int32_t FaceIndex;
    int32_t SourceEdgeIndex;
    int32_t LeftApexIndex;
    int32_t RightApexIndex;
};

} // namespace Dravik::ZQ::GameCore
