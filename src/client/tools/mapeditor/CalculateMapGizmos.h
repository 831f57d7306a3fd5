#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>

namespace Dravik::ZQ::MapEditor {

/// Measures a map's mini-map rectangle between two corner objects, outlines it in the editor's overlay, and writes it
/// into a map asset on request. The left-top object belongs on the corner with the smallest x and z.
class CalculateMapGizmos final : public Component {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;

    Ref<SceneObject> _pointLeftTop;
    Ref<SceneObject> _pointRightBot;
    float _screenResolution = 1080;
    Color _lineColor{1, 1, 1, 1};
    /// The left-top corner itself, not the middle of the rectangle.
    Vec3 _center{0};
    /// The extent along x and along z.
    Vec2 _size{0};
    /// The screen resolution over the longer side, for the author to read.
    float _scale = 0;
    std::shared_ptr<MapData> _mapData;
    bool _copyButton = false;

    /// Measures the rectangle; false while a corner is not set.
    bool Measure();
    /// Writes the measured corner and extent into the map's mini-map record, if there is a map.
    void CopyToData();

    void Describe(Schema& schema) override;

protected:
    void DrawDebug() override;
};

} // namespace Dravik::ZQ::MapEditor
