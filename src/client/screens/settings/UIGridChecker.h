#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Dravik::ZQ {

class UIGridRenderer;

/// Snaps an element released over the layout editor's grid onto whole cells: one whose width spans an odd number of
/// cells is centred on the cell under the point, any other goes to the corner of that cell nearest the point. A point
/// outside every cell snaps to the origin.
class UIGridChecker final : public Component {
public:
    float CellWidth() const { return _width; }
    /// In screen pixels, which are world positions on a screen-space canvas. The half-cell offset of a corner is in
    /// canvas units and is added to the screen point unscaled.
    Vec3 CheckGridPosition(float width, Vec2 screenPoint) const;
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }

    void Describe(Schema& schema) override;

private:
    void Start() override;

    /// Whose cell width the grid takes, when there is one.
    Ref<UIGridRenderer> _uiGridRenderer;
    float _width = 40;
    float _halfWidth = 20;
    int _columns = 0;
    int _rows = 0;
};

} // namespace Dravik::ZQ
