#pragma once

#include "foundation/records/Fields.h"
#include "math/FixVec2.h"
#include "math/Hash.h"

#include <string>

namespace Dravik {

/// An endless line on the ground.
struct FixLine2D {
    FixVec2 Point{};
    FixVec2 Direction{};
    ZQ_FIELDS(Point, Direction);

    /// Positive to the right of the direction, zero on the line, negative to the left.
    constexpr Fix16 IsRight(FixVec2 point) const {
        const FixVec2 offset = point - Point;
        return offset.X * Direction.Y - offset.Y * Direction.X;
    }

    int32_t GetHashCode() const { return HashFromSeed(247304163, Point, Direction); }
    std::string ToString() const;
};

/// A stretch of line on the ground.
struct FixLineSegment2D {
    FixVec2 Start{};
    FixVec2 End{};

    constexpr FixVec2 ClosestPointOnSegment(FixVec2 target) const {
        const FixVec2 span = End - Start;
        const Fix16 sqrLength = span.SqrMagnitude();
        const Fix16 progress = FixVec2::Dot(span, target - Start);
        if (progress < Fix16::Zero)
            return Start;
        if (progress > sqrLength)
            return End;
        return Start + span * (progress / sqrLength);
    }
};

/// A disc on the ground. Its rim is outside.
struct FixCircle2D {
    FixVec2 Center{};
    Fix16 Radius{};
    ZQ_FIELDS(Center, Radius);

    constexpr bool Contains(FixVec2 point) const { return (point - Center).SqrMagnitude() < Radius * Radius; }
    constexpr bool IsIntersection(const FixLineSegment2D& segment) const {
        return Contains(segment.ClosestPointOnSegment(Center));
    }

    int32_t GetHashCode() const { return HashFromSeed(1641483799, Center, Radius); }
    std::string ToString() const;
};

} // namespace Dravik
