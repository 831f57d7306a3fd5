#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <array>
#include <functional>
#include <limits>
#include <vector>

namespace Dravik::ZQ::MapEditor {

/// Shows a level designer what the battle's ring rule makes of a map: one random sequence of phase centres drawn from
/// the first phase to the last, and a mass simulation that marks every centre where the last phase ended, coloured by
/// how often. It follows the battle's rule in floating point, on horizontal distances, with a general random source.
class MapRingSimulator final : public Component {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;
    /// Gives an integer in [0, count).
    using RandomSource = std::function<int32_t(int32_t count)>;

    static constexpr int32_t kColorCount = 13;
    static constexpr float kNotSet = std::numeric_limits<float>::infinity();

    int32_t IntervalCount = 11;
    std::array<Color, kColorCount> DefaultColors = {
        Color{0, 0, 1, 1},    Color{0, 0.5f, 1, 1}, Color{0, 1, 1, 1},    Color{0, 1, 0.5f, 1}, Color{0, 1, 0, 1},
        Color{0.5f, 1, 0, 1}, Color{1, 1, 0, 1},    Color{1, 0.5f, 0, 1}, Color{1, 0, 0, 1},    Color{1, 0, 0.5f, 1},
        Color{1, 0, 1, 1},    Color{1, 0.5f, 1, 1}, Color{1, 1, 1, 1}};
    Color InitRingColor{0, 0, 0, 1};
    Color StartingColor{1, 0.92156863f, 0.015686275f, 1};
    Color EndingColor{1, 0, 0, 1};
    float DebugHeight = 50;
    int32_t MassSimulateCount = 10000;
    int32_t StatisticGap = 10;
    std::vector<bool> IsColorShown;
    std::vector<Color> CustomColors;
    Vec3 CornerA{kNotSet};
    Vec3 CornerB{kNotSet};
    std::vector<Vec3> DetailedCenters;
    std::vector<Vec3> CenterKeys;
    std::vector<int32_t> CenterCounts;
    bool IsShowInitRing = false;

    MapRingSimulator();

    /// Remembers the map and loads its ring values; earlier results stay.
    void SetData(const MapData* mapData);
    void ClearData();
    void DetailedSimutation();
    void MassSimutation();
    /// Unless forced, custom colours stay while both colour lists hold entries.
    void SetDefaultColors(bool forced);
    bool ShowAllColor() const { return _showAllColor; }
    void SetShowAllColor(bool show);
    void ResetInitRingData();
    void StartSelectingArea();
    /// The zero rectangle until both corners are set.
    Engine::Rect AnalyzingArea() const;

    /// The colour bucket of a final centre reached `count` times.
    int32_t BucketOf(int32_t count) const;
    /// For tests: the random source of the draws.
    void SetRandomSource(RandomSource random) { _random = std::move(random); }

    const std::vector<Vec3>& RingCenters() const { return _ringCenters; }

    void Describe(Schema& schema) override;

protected:
    void DrawDebug() override;

private:
    void LoadMapValues();
    std::vector<Vec3> SimulateOnce();
    /// At most the colours there are.
    int32_t Buckets() const;
    Vec3 AtDisplayHeight(const EditorFixVec3& center) const;

    const MapData* _mapData = nullptr;
    std::vector<Vec3> _ringCenters;
    std::vector<float> _ringSizes;
    Vec3 _initRingCenter{0};
    float _initRingSize = 0;
    bool _showAllColor = true;
    RandomSource _random;
};

} // namespace Dravik::ZQ::MapEditor
