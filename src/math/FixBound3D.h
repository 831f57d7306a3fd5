#pragma once

#include "foundation/records/Fields.h"
#include "math/FixMatrix2.h"
#include "math/FixVec2.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

namespace Dravik {

/// An axis-aligned rectangle on the ground. Its border is outside.
struct FixBound2D {
    FixVec2 Min{};
    FixVec2 Max{};

    constexpr bool Contains(FixVec2 pos) const {
        return pos.X > Min.X && pos.Y > Min.Y && pos.X < Max.X && pos.Y < Max.Y;
    }
};

/// An axis-aligned box. Every test is strict: its faces are outside, and boxes that only touch do not intersect.
struct FixBound3D {
    FixVec3 Min{};
    FixVec3 Max{};
    ZQ_FIELDS(Min, Max);

    /// Inside out, so that its union with any bound is that bound.
    static const FixBound3D Empty;

    /// The bound of a triangle.
    static constexpr FixBound3D GetBound(FixVec3 vert0, FixVec3 vert1, FixVec3 vert2) {
        return FixBound3D{vert0, vert0}.Union(vert1, vert1).Union(vert2, vert2);
    }

    constexpr bool IsEmpty() const { return Min.X > Max.X || Min.Y > Max.Y || Min.Z > Max.Z; }
    constexpr FixVec3 Center() const { return (Min + Max) * Fix16::Half; }
    constexpr FixBound2D To2D() const { return {Min.XZ(), Max.XZ()}; }

    constexpr bool Contains(FixVec3 pos) const { return IsBelow(Min, pos) && IsBelow(pos, Max); }
    constexpr bool Contains(const FixBound3D& other) const {
        return IsBelow(Min, other.Min) && IsBelow(other.Max, Max);
    }
    static constexpr bool IsIntersection(const FixBound3D& a, const FixBound3D& b) {
        return IsBelow(a.Min, b.Max) && IsBelow(b.Min, a.Max);
    }

    [[nodiscard]] constexpr FixBound3D Union(const FixBound3D& other) const { return Union(other.Min, other.Max); }
    [[nodiscard]] constexpr FixBound3D Union(FixVec3 min, FixVec3 max) const {
        namespace Scalar = Fix16Extension;
        return {{Scalar::Min(Min.X, min.X), Scalar::Min(Min.Y, min.Y), Scalar::Min(Min.Z, min.Z)},
                {Scalar::Max(Max.X, max.X), Scalar::Max(Max.Y, max.Y), Scalar::Max(Max.Z, max.Z)}};
    }
    [[nodiscard]] constexpr FixBound3D Translate(FixVec3 offset) const { return {Min + offset, Max + offset}; }
    [[nodiscard]] constexpr FixBound3D Enlarge(Fix16 amount) const {
        const FixVec3 margin{amount, amount, amount};
        return {Min - margin, Max + margin};
    }
    /// The bound of this box turned about the vertical axis through the origin. An odd raw width grows by one, even
    /// for a rotation of zero.
    [[nodiscard]] constexpr FixBound3D HorizontalRotate(const FixMatrix2& rotation) const {
        const FixVec2 center = rotation * Center().XZ();
        const FixVec2 size = Max.XZ() - Min.XZ();
        const Fix16 halfX = (Fix16::Abs(size.Y * rotation.M01) + Fix16::Abs(size.X * rotation.M00)) / 2_fx;
        const Fix16 halfZ = (Fix16::Abs(size.Y * rotation.M00) + Fix16::Abs(size.X * rotation.M01)) / 2_fx;
        return {{center.X - halfX, Min.Y, center.Y - halfZ},
                {Fix16::FastAdd(center.X, halfX), Max.Y, Fix16::FastAdd(center.Y, halfZ)}};
    }

    int32_t GetHashCode() const { return HashFromSeed(1537547080, Min, Max); }

private:
    static constexpr bool IsBelow(const FixVec3& a, const FixVec3& b) { return a.X < b.X && a.Z < b.Z && a.Y < b.Y; }
};

inline constexpr FixBound3D FixBound3D::Empty{FixVec3::Max, FixVec3::Min};

} // namespace Dravik
