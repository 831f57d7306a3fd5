#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Dravik::Engine {
class UIRect;
}

namespace Dravik::ZQ {

class ObjectReusePool;

/// One cell of the grid as an object of its own.
class UIGridUnit final : public Component {
public:
    Engine::UIRect& RectTransform() const;
    /// The cell's lower-left and upper-right corners, in the coordinates of the rectangle it covers.
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    /// Its size becomes width by width, and it stands at the local position of the covered rectangle.
    void InitTransform(const Engine::UIRect& covered, Vec3 localPosition, float width, float halfWidth);

private:
    Vec2 _anchorMin{0, 0};
    Vec2 _anchorMax{0, 0};
};

/// Covers a rectangle with one pooled cell object per cell, and answers the snapping query as `UIGridChecker` does.
class UIGridPool final : public Component {
public:
    /// In screen pixels; the origin when no cell holds the point.
    Vec3 CheckGridPosition(float width, Vec2 screenPoint) const;
    size_t Rows() const { return _gridBoard.size(); }

    void Describe(Schema& schema) override;

private:
    void Start() override;

    int32_t _width = 40;
    Ref<ObjectReusePool> _gridPool;
    Ref<SceneObject> _baseTransform;
    float _halfWidth = 20;
    std::vector<std::vector<Ref<UIGridUnit>>> _gridBoard;
};

} // namespace Dravik::ZQ
