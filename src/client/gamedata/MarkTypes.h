#pragma once

#include "client/gamedata/RecordFieldReading.h"
#include "design/gamedata/MarkRecords.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Schema.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// How the battle HUD's marks are registered and configured, and how the map views project the world onto the map
// picture. The marks' kinds and looks are design data, in design/gamedata/MarkRecords.h.
namespace Dravik::Gameplay::ZQ {

struct MarkRegisterData {
    int32_t Index = 0;
    Engine::Vec3 Position{};
    float RotationY = 0;
    int32_t TextID = -1;
    ZQMarkType MarkType = ZQMarkType::None;
    ZQMarkColorCategory MarkColorCategory = ZQMarkColorCategory::NotPlayer;

    MarkRegisterData() = default;
    /// A mark.
    MarkRegisterData(int32_t index, Engine::Vec3 position, float rotationY, ZQMarkType type,
                     ZQMarkColorCategory category)
        : Index(index), Position(position), RotationY(rotationY), MarkType(type), MarkColorCategory(category) {}
    /// A landmark: a name on the big map.
    MarkRegisterData(int32_t index, Engine::Vec3 position, int32_t textID, ZQMarkColorCategory category)
        : Index(index), Position(position), TextID(textID), MarkType(ZQMarkType::Landmark),
          MarkColorCategory(category) {}
};

/// Every mark type's look and every colour category's colour. A type without an entry shows no mark.
class MarkConfigTable : public Engine::Asset {
public:
    void Describe(Engine::Schema& schema) override;

    /// When two entries share a key, the later one wins.
    void Initlize();
    bool TryGetConfig(ZQMarkType type, const MarkConfig*& config);
    bool TryGetColorConfig(ZQMarkColorCategory category, const MarkColorConfig*& config);

    std::vector<MarkConfig> _configs;
    std::vector<MarkColorConfig> _colorConfigs;

private:
    std::optional<std::map<ZQMarkType, MarkConfig>> _configByType;
    std::optional<std::map<ZQMarkColorCategory, MarkColorConfig>> _colorByCategory;
};

struct RingInitlizeData {
    float ratio = 0; ///< 1 over the smaller side of the map.
    float scale = 0;
    float displayRadius = 0;
    Engine::Vec2 offset{};
};

/// Projects world positions onto one map view.
class MapCalculator {
public:
    MapCalculator() = default;
    MapCalculator(Engine::Vec3 center, Engine::Vec2 size, Engine::Vec2 resolution)
        : _center(center), _size(size), _resolution(resolution) {}

    /// Positions outside the rectangle land on its edge. Without an extent, everything is at the corner.
    Engine::Vec2 WorldPositionToProportion(Engine::Vec3 position) const;
    Engine::Vec2 WorldPositionToShaderUV(Engine::Vec3 position) const { return WorldPositionToProportion(position); }
    Engine::Vec2 WorldPositionToUIPosition(Engine::Vec3 position) const;
    Engine::Vec2 WorldPositionToZeroCenterProportion(Engine::Vec3 position) const;
    Engine::Vec3 ShaderUVToWorldPosition(Engine::Vec2 uv) const;
    void UpdateResolution(Engine::Vec2 resolution) { _resolution = resolution; }
    Engine::Vec2 Resolution() const { return _resolution; }
    Engine::Vec2 Size() const { return _size; }
    Engine::Vec3 Center() const { return _center; }

private:
    Engine::Vec3 _center{};
    Engine::Vec2 _size{};
    Engine::Vec2 _resolution{};
};

class IMapModule {
public:
    virtual ~IMapModule() = default;
    virtual void OnReferencePositionUpdated(Engine::Vec3 position) = 0;
    virtual void OnLocalPlayerPositionUpdated(Engine::Vec3 position, Engine::Vec2 uvPosition) = 0;
    virtual void OnOffsetUpdated(Engine::Vec3 offset) = 0;
    virtual void OnScaleUpdated(float scale) = 0;
};

} // namespace Dravik::Gameplay::ZQ
