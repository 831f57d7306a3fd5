#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "foundation/text/EnumNames.h"

namespace Dravik::ZQ::UI {

/// Colours a text, or any graphic on its object, with a two-colour gradient: the start colour at the top or the left,
/// the end colour at the bottom or the right. The colours replace those the vertices had.
class TextGradient final : public Engine::MeshModifier {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    const Engine::Color& StartColor() const { return _startColor; }
    const Engine::Color& EndColor() const { return _endColor; }
    /// The owner rebuilds the mesh.
    void SetColor(const Engine::Color& start, const Engine::Color& end);

    void ModifyMesh(Engine::UIMesh& mesh, const Engine::Rect& area) override;
    void Describe(Engine::Schema& schema) override;

private:
    Type _gradientType = Type::Vertical;
    /// Added to every interpolation factor.
    float _offset = 0;
    Engine::Color _startColor = Engine::Color::White;
    Engine::Color _endColor = Engine::Color::Black;
};

ZQ_ENUM_NAMES(TextGradient::Type, Vertical, Horizontal);

} // namespace Dravik::ZQ::UI
