#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <limits>
#include <memory>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableMapData;
}

namespace Dravik::ZQ {

/// An authoring tool: replays a map's choice of ring centres, once in detail or many times over, to show where the
/// last ring tends to end up.
class RingShrinkingSimulator final : public Engine::Component {
public:
    int32_t IntervalCount = 11;
    std::vector<Color> DefaultColors{{0, 0, 1, 1}, {0, 0.5f, 1, 1}, {0, 1, 1, 1}, {0, 1, 0.5f, 1},
                                     {0, 1, 0, 1}, {0.5f, 1, 0, 1}, {1, 1, 0, 1}, {1, 0.5f, 0, 1},
                                     {1, 0, 0, 1}, {1, 0, 0.5f, 1}, {1, 0, 1, 1}, {1, 0.5f, 1, 1},
                                     {1, 1, 1, 1}};
    Color StartingColor{1, 0.92f, 0.016f, 1};
    Color EndingColor{1, 0, 0, 1};
    float DebugHeight = 50;
    int32_t MassSimulateCount = 10000;
    int32_t StatisticGap = 10;
    std::vector<bool> IsColorShown;
    std::vector<Color> CustomColors;
    Vec3 CornerA{std::numeric_limits<float>::infinity()};
    Vec3 CornerB{std::numeric_limits<float>::infinity()};
    std::vector<Vec3> DetailedCenters;
    std::vector<Vec3> CenterKeys;
    std::vector<int32_t> CenterCounts;

    void DetailedSimutation();
    void MassSimutation();
    void ClaerData();
    void GetMapData();
    /// One run: each next ring's centre is drawn among those that let it fit inside the current ring, or the first.
    void SimulateCircle(std::vector<Vec3>& centers) const;
    void StartSelectingArea();
    /// The rectangle on the ground between the two chosen corners; empty until both are chosen.
    Rect AnalyzingArea() const;
    void SetDefaultColors(bool forced);
    bool ShowAllColor() const { return _showAllColor; }
    void SetShowAllColor(bool value);

    void SetMapData(const Gameplay::ZQ::GameData::ScriptableMapData* mapData) { _mapData = mapData; }

    void Describe(Engine::Schema& schema) override;

protected:
    /// The colour bands, when none are set.
    void Start() override;
    /// The last detailed run's rings, the mass run's final centres by band, and the analysing area.
    void DrawDebug() override;

private:
    const Gameplay::ZQ::GameData::ScriptableMapData* _mapData = nullptr;
    /// The authored map; `SetMapData` overrides it.
    std::shared_ptr<Gameplay::ZQ::GameData::ScriptableMapData> _mapAsset;
    bool _showAllColor = true;
    std::vector<Vec3> _ringCenters;
    std::vector<float> _ringSizes;
    Vec3 _initRingCenter{0};
    float _initRingSize = 0;
};

} // namespace Dravik::ZQ
