/*
 * Derives a flat rectangle from two corner objects and hands it on in two separate steps. Each
 * debug draw measures again before it outlines, which keeps the stored corner, extent and scale in
 * step with the objects. Copying measures nothing itself: it writes whatever the last measurement
 * left.
 */
#include "client/tools/mapeditor/CalculateMapGizmos.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ::MapEditor {

bool CalculateMapGizmos::Measure() {
    if (!_pointLeftTop || !_pointRightBot)
        return false;
    const Vec3 leftTop = _pointLeftTop->Position();
    const Vec3 rightBot = _pointRightBot->Position();
    _center = leftTop;
    _size = {std::abs(leftTop.x - rightBot.x), std::abs(leftTop.z - rightBot.z)};
    // The longer side sets the scale: corners at x 10, z 20 and x 110, z 70 give a size of 100 by
    // 50 and, at a resolution of 1080, a scale of 10.8.
    _scale = _screenResolution / std::max(_size.x, _size.y);
    return true;
}

void CalculateMapGizmos::DrawDebug() {
    if (!Measure())
        return;
    const Vec3 leftTop = _pointLeftTop->Position();
    const Vec3 rightBot = _pointRightBot->Position();
    // The two missing corners mix one x with the other z and lie at height 0, so the outline
    // slopes when the corner objects stand higher.
    const Vec3 acrossX{rightBot.x, 0, leftTop.z};
    const Vec3 acrossZ{leftTop.x, 0, rightBot.z};
    Engine::DebugDraw::Line(leftTop, acrossX, _lineColor);
    Engine::DebugDraw::Line(leftTop, acrossZ, _lineColor);
    Engine::DebugDraw::Line(rightBot, acrossX, _lineColor);
    Engine::DebugDraw::Line(rightBot, acrossZ, _lineColor);
}

void CalculateMapGizmos::CopyToData() {
    if (!_mapData)
        return;
    _mapData->EditorData.MiniMapData.Center = _center;
    _mapData->EditorData.MiniMapData.Size = _size;
}

void CalculateMapGizmos::Describe(Schema& schema) {
    schema("_pointLeftTop", _pointLeftTop)("_pointRightBot", _pointRightBot)("_screenResolution", _screenResolution)(
        "_lineColor", _lineColor)("_center", _center)("_size", _size)("_scale", _scale)("_mapData", _mapData)(
        "_copyButton", _copyButton);
    schema.Operation("CopyToData", this, &CalculateMapGizmos::CopyToData);
}

} // namespace Dravik::ZQ::MapEditor
