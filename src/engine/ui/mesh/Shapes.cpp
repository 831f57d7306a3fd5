/*
 * Builds and trims the triangles of sliced, tiled, rounded and partly filled graphics. The Add
 * functions append to the mesh they are given, so several shapes can share one, while
 * KeepFilledPart cuts whatever the mesh already holds. Rounded shapes all come from TraceOutline,
 * which serves both the rings of a box and the outline used for clipping. Y points up, and the
 * cuts rely on UIMesh::KeepLeftOf, so the direction of each line decides which side survives.
 */
#include "engine/ui/mesh/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Dravik::Engine::Shapes {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kSmallestFill = 0.001f;
constexpr float kMostTilesPerAxis = 100;

float LimitRadius(const Rect& area, float radius) {
    // A radius of 30 in an area of 100 by 40 becomes 20, so opposite arcs never overlap.
    return std::max(0.0f, std::min({radius, area.Width / 2, area.Height / 2}));
}

int StepsPerCorner(float radius) {
    // Detail follows the square root of the radius: 16 gives 6 steps, and from 256 on it stays at
    // 24. Zero steps mean one point per corner.
    return radius <= 0 ? 0 : std::clamp(static_cast<int>(std::sqrt(radius) * 1.5f), 3, 24);
}

/// Visits the outline that lies `inset` inside a rounded rectangle, counter-clockwise.
template <class Visit>
void TraceOutline(const Rect& area, float radius, float inset, int steps, Visit visit) {
    // The cap stops a deep inset from turning the rectangle inside out. A negative inset moves the
    // outline outwards.
    const Rect inner = Edges::All(std::min({inset, area.Width / 2, area.Height / 2})).Shrink(area);
    // The caller passes the steps, so that rings with different radii still have matching points.
    // A sharp corner must stay at radius zero even when the inset is negative, or its single point
    // would be pushed off to one side.
    const float innerRadius = steps == 0 ? 0 : LimitRadius(inner, radius - inset);
    const Rect hubs = Edges::All(innerRadius).Shrink(inner);
    // The order is upper right, upper left, lower left, lower right, to match arcs that begin at
    // 0, 90, 180 and 270 degrees.
    const std::array<Vec2, 4> corners{{hubs.Max(), {hubs.X, hubs.Max().y}, hubs.Min(), {hubs.Max().x, hubs.Y}}};
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        for (int step = 0; step <= steps; ++step) {
            const float progress = static_cast<float>(step) / static_cast<float>(std::max(steps, 1));
            const float angle = kQuarterTurn * (static_cast<float>(corner) + progress);
            visit(corners[corner] + Vec2{std::cos(angle), std::sin(angle)} * innerRadius);
        }
    }
}

Color Transparent(Color color) {
    color.A = 0;
    return color;
}

// Keeps the part between noon and a clock hand by cutting along both. Clockwise with 0.25, the
// hand points right: the first cut keeps what is above it, the second what is right of noon. With
// 0.75 the hand points left, so `half` becomes the lower half and `mesh` the upper right quarter.
void KeepSweep(UIMesh& mesh, Vec2 hub, float amount, bool clockwise) {
    const float angle = 4 * kQuarterTurn * amount;
    const Vec2 noon{0, 1};
    const Vec2 hand{std::sin(clockwise ? angle : -angle), std::cos(angle)};
    const Vec2 first = clockwise ? hand : noon;
    const Vec2 last = clockwise ? noon : hand;

    // A sweep of more than half a turn is not convex: it is one whole half and a wedge of the other.
    UIMesh half;
    if (amount > 0.5f) {
        half = mesh;
        half.KeepLeftOf(hub, hub + first);
        mesh.KeepLeftOf(hub + first, hub);
    } else {
        mesh.KeepLeftOf(hub, hub + first);
    }
    mesh.KeepLeftOf(hub + last, hub);
    mesh.Append(half);
}

} // namespace

void AddSliced(UIMesh& mesh, const Rect& area, Edges border, const Rect& outerUV, const Rect& innerUV, bool fillCenter,
               const Color& tint) {
    const Vec2 needed = border.Total();
    const float fitX = needed.x > 0 ? area.Width / needed.x : 1;
    const float fitY = needed.y > 0 ? area.Height / needed.y : 1;
    // One factor shrinks all four borders: left and right borders of 30 in a width of 40 give 2/3,
    // hence 20 each. The limit of 1 keeps borders from growing in a large area.
    const Rect inner = (border * std::min({fitX, fitY, 1.0f})).Shrink(area);

    const std::array points{area.Min(), inner.Min(), inner.Max(), area.Max()};
    const std::array uvs{outerUV.Min(), innerUV.Min(), innerUV.Max(), outerUV.Max()};
    const auto cell = [](const std::array<Vec2, 4>& lines, size_t column, size_t row) {
        return Rect::FromMinMax({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
    };
    for (size_t column = 0; column < 3; ++column) {
        for (size_t row = 0; row < 3; ++row) {
            const Rect piece = cell(points, column, row);
            const bool isCenter = column == 1 && row == 1;
            if (piece.Width > 0 && piece.Height > 0 && (fillCenter || !isCenter))
                mesh.AddQuad(piece, cell(uvs, column, row), tint);
        }
    }
}

void AddTiled(UIMesh& mesh, const Rect& area, Vec2 tileSize, const Rect& uv, const Color& tint) {
    // This holds each axis to about a hundred tiles, and gives a tile size of zero a positive
    // step, without which the loops would not end.
    tileSize = glm::max(tileSize, area.Size() / kMostTilesPerAxis);
    for (float y = 0; y < area.Height; y += tileSize.y) {
        for (float x = 0; x < area.Width; x += tileSize.x) {
            const Vec2 size = glm::min(tileSize, area.Size() - Vec2{x, y});
            // The picture is cut in step with the tile: at tile width 40 in an area 100 wide, the
            // third tile is 20 wide and shows half the picture's width.
            const Rect shown{uv.X, uv.Y, uv.Width * size.x / tileSize.x, uv.Height * size.y / tileSize.y};
            mesh.AddQuad({area.X + x, area.Y + y, size.x, size.y}, shown, tint);
        }
    }
}

// Lays rings of vertices from the outside in, joins each to the one before, and closes the middle
// with a fan. Every ring has the same number of points, 28 for a radius of 16, so joining works by
// index alone.
void AddRoundedBox(UIMesh& mesh, const RoundedBox& box, Vec2 whiteUV) {
    const float radius = LimitRadius(box.Area, box.Radius);
    const int steps = StepsPerCorner(radius);
    const auto ringSize = static_cast<uint32_t>(4 * (steps + 1));
    const auto firstVertex = static_cast<uint32_t>(mesh.Vertices.size());

    const auto addRing = [&](float inset, const Color& color) {
        const auto ring = static_cast<uint32_t>(mesh.Vertices.size());
        TraceOutline(box.Area, radius, inset, steps, [&](Vec2 point) {
            mesh.Vertices.push_back({point, whiteUV, color});
        });
        // The first ring has nothing outside it to join to.
        if (ring == firstVertex)
            return;
        for (uint32_t point = 0; point < ringSize; ++point) {
            const uint32_t next = (point + 1) % ringSize;
            mesh.AddTriangle(ring - ringSize + point, ring + point, ring + next);
            mesh.AddTriangle(ring + next, ring - ringSize + next, ring - ringSize + point);
        }
    };

    const float fade = box.Feather / 2;
    const bool hasBorder = box.BorderWidth > 0;
    const Color& edge = hasBorder ? box.Border : box.Fill;
    if (fade > 0)
        addRing(-fade, Transparent(edge));
    // The fade straddles the true edge: a feather of 1 puts the transparent ring half a pixel
    // outside and the solid one half a pixel inside.
    addRing(fade, edge);
    if (hasBorder) {
        // A border of 4 with a feather of 1 turns into the fill between 3.5 and 4.5. The maximum
        // keeps this ring from lying outside the previous one when the border is thin. Without a
        // fill, the border fades to its own colour at zero alpha, so no other hue bleeds in.
        addRing(std::max(box.BorderWidth - fade, fade), edge);
        addRing(box.BorderWidth + fade, box.Fill.A > 0 ? box.Fill : Transparent(edge));
    }
    if (box.Fill.A <= 0)
        return;

    const auto innermost = static_cast<uint32_t>(mesh.Vertices.size()) - ringSize;
    // The fan takes the counter-clockwise ring backwards, so its triangles wind clockwise like
    // those of the rings and quads.
    for (uint32_t point = 2; point < ringSize; ++point)
        mesh.AddTriangle(innermost, innermost + point, innermost + point - 1);
}

std::vector<Vec2> RoundedOutline(const Rect& area, float radius) {
    radius = LimitRadius(area, radius);
    std::vector<Vec2> outline;
    // The arcs of a circle meet, and an edge without length has no direction to clip by.
    const auto coincide = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) < 0.01f; };
    TraceOutline(area, radius, 0, StepsPerCorner(radius), [&](Vec2 point) {
        // The front is compared too, because the last arc of a full circle ends where the first
        // began.
        if (outline.empty() || !(coincide(point, outline.back()) || coincide(point, outline.front())))
            outline.push_back(point);
    });
    return outline;
}

void KeepFilledPart(UIMesh& mesh, const Rect& area, FillFrom from, float amount) {
    if (amount >= 1)
        return;
    if (amount < kSmallestFill) {
        mesh.Clear();
        return;
    }

    // For a width of 200 and an amount of 0.25, filling from the left cuts at 50 and from the
    // right at 150, measured from the left side.
    const Vec2 fromLow = area.Min() + area.Size() * amount;
    const Vec2 fromHigh = area.Max() - area.Size() * amount;
    switch (from) {
    case FillFrom::Left: return mesh.KeepLeftOf(fromLow, fromLow + Vec2{0, 1});
    case FillFrom::Right: return mesh.KeepLeftOf(fromHigh, fromHigh + Vec2{0, -1});
    case FillFrom::Bottom: return mesh.KeepLeftOf(fromLow, fromLow + Vec2{-1, 0});
    case FillFrom::Top: return mesh.KeepLeftOf(fromHigh, fromHigh + Vec2{1, 0});
    case FillFrom::Clockwise:
    case FillFrom::CounterClockwise: return KeepSweep(mesh, area.Center(), amount, from == FillFrom::Clockwise);
    }
}

Rect FitInside(const Rect& area, Vec2 shape) {
    if (shape.x <= 0 || shape.y <= 0)
        return area;
    // The smaller ratio makes both sides fit: a shape of 2 by 1 in 100 by 100 becomes 100 by 50.
    const Vec2 size = shape * std::min(area.Width / shape.x, area.Height / shape.y);
    return Rect::FromMinMax(area.Center() - size / 2.0f, area.Center() + size / 2.0f);
}

} // namespace Dravik::Engine::Shapes
