/*
 * Recolours a mesh by where each vertex lies between the lowest and highest vertex along one axis,
 * so the gradient spans the whole graphic and not each letter.
 */
#include "client/ui/widgets/TextGradient.h"

#include "engine/assets/Schema.h"

#include <algorithm>

namespace Dravik::ZQ::UI {

void TextGradient::SetColor(const Engine::Color& start, const Engine::Color& end) {
    _startColor = start;
    _endColor = end;
}

void TextGradient::ModifyMesh(Engine::UIMesh& mesh, const Engine::Rect&) {
    if (mesh.Vertices.empty())
        return;
    const int axis = _gradientType == Type::Vertical ? 1 : 0;
    const auto [lowest, highest] = std::ranges::minmax_element(
        mesh.Vertices, {}, [axis](const Engine::UIVertex& vertex) { return vertex.Position[axis]; });
    const float low = lowest->Position[axis];
    const float high = highest->Position[axis];
    // Without any extent along the axis the division below would be by zero, so the vertices keep
    // their colours.
    if (low == high)
        return;
    for (Engine::UIVertex& vertex : mesh.Vertices) {
        const float along = vertex.Position[axis];
        // Going up, the factor grows towards the start colour; going right, it shrinks towards the end colour.
        const float factor = (_gradientType == Type::Vertical ? along - low : high - along) / (high - low) + _offset;
        // Factor 1 gives the start colour. Vertically, with low 0 and high 20, a vertex at 15 gets
        // 0.75, and an offset of 0.25 raises that to 1.
        vertex.Tint = Engine::Lerp(_endColor, _startColor, factor);
    }
}

void TextGradient::Describe(Engine::Schema& schema) {
    schema("GradientType", _gradientType)("Offset", _offset)("StartColor", _startColor)("EndColor", _endColor);
}

} // namespace Dravik::ZQ::UI
