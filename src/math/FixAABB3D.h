#pragma once

#include "foundation/records/Fields.h"
#include "math/FixBound3D.h"
#include "math/Hash.h"

namespace Dravik {

/// A `FixBound3D` as the bound of an `AABBTree`.
struct FixAABB3D {
    FixBound3D Bound{};
    ZQ_FIELDS(Bound);

    constexpr FixAABB3D Union(const FixAABB3D& other) const { return {Bound.Union(other.Bound)}; }
    constexpr void SetEmpty() { Bound = FixBound3D::Empty; }
    constexpr double GetVolume() const {
        const FixVec3 size = Bound.Max - Bound.Min;
        return static_cast<double>(size.X) * static_cast<double>(size.Y) * static_cast<double>(size.Z);
    }

    int32_t GetHashCode() const { return HashSeeded(332145482, Bound.Min, Bound.Max); }
};

/// The payload of a tree whose leaves stand for the elements of an array.
struct IndexNodeData {
    int32_t Index{};
    ZQ_FIELDS(Index);

    constexpr bool IsValid() const { return Index >= 0; }
    constexpr void SetValid(bool isValid) {
        if (!isValid)
            Index = -1;
    }
    constexpr IndexNodeData Merge(const IndexNodeData& /*other*/) const { return {-1}; }

    int32_t GetHashCode() const { return HashSeeded(-1257709884, Index, IsValid()); }
};

} // namespace Dravik
