/*
 * Formats a line and a circle as text, leaving their vectors and numbers to their own ToString.
 */
#include "math/Shapes2D.h"

#include <fmt/core.h>

namespace Dravik {

std::string FixLine2D::ToString() const {
    return fmt::format("Point: {0}, Direction: {1}", Point.ToString(), Direction.ToString());
}

std::string FixCircle2D::ToString() const {
    return fmt::format("Center: {0}, Radius: {1}", Center.ToString(), Radius.ToString());
}

} // namespace Dravik
