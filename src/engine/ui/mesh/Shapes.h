#pragma once

#include "engine/ui/mesh/Edges.h"
#include "engine/ui/mesh/UIMesh.h"
#include "foundation/text/EnumNames.h"

#include <vector>

namespace Dravik::Engine {

/// The side from which a partly filled image grows. The radial ones sweep from twelve o'clock.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, CounterClockwise };
ZQ_ENUM_NAMES(FillFrom, Left, Right, Bottom, Top, Clockwise, CounterClockwise);

/// The geometry behind images and masks.
namespace Shapes {

/// Nine cells whose corners keep their size. Borders that do not fit shrink together.
void AddSliced(UIMesh& mesh, const Rect& area, Edges border, const Rect& outerUV, const Rect& innerUV, bool fillCenter,
               const Color& tint);

/// Repeats a picture from the lower left; the last row and column are cut short.
void AddTiled(UIMesh& mesh, const Rect& area, Vec2 tileSize, const Rect& uv, const Color& tint);

struct RoundedBox {
    Rect Area;
    float Radius = 0;
    /// The width over which the edge fades out: one pixel for a smooth edge, more for a shadow or a glow.
    float Feather = 0;
    Color Fill;
    float BorderWidth = 0;
    Color Border;
};

/// Every vertex samples `whiteUV`.
void AddRoundedBox(UIMesh& mesh, const RoundedBox& box, Vec2 whiteUV);

/// Counter-clockwise. A radius of half the shorter side or more gives a pill or a circle.
std::vector<Vec2> RoundedOutline(const Rect& area, float radius);

/// Cuts the mesh down to the fraction `amount` of `area`.
void KeepFilledPart(UIMesh& mesh, const Rect& area, FillFrom from, float amount);

/// The largest rectangle with the proportions of `shape` that is centred in `area`.
Rect FitInside(const Rect& area, Vec2 shape);

} // namespace Shapes
} // namespace Dravik::Engine
