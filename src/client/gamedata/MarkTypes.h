#pragma once

#include "client/gamedata/AssetReferences.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Schema.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the battle HUD's marks are: their kinds, colours and places, how a mark is registered, and how the map views
// project the world onto the map picture.
namespace Dravik::Gameplay::ZQ {

enum class ZQMarkType : int32_t {
    None = 0,
    Player = 1,
    Battle = 110,
    SoulNotPossessed = 120,
    SoulPossessed = 121,
    Mark = 200,
    Treature = 201,
    TreatureNo = 202,
    Landmark = 300,
    Footprint = 400,
    Other = 9999,
};
ZQ_ENUM_NAMES(ZQMarkType, None, Player, Battle, SoulNotPossessed, SoulPossessed, Mark, Treature, TreatureNo, Landmark,
              Footprint, Other);

enum class ZQMarkColorCategory : int32_t {
    NotPlayer = 0,
    SinglePlayer = 1,
    FirstMate = 100,
    SecondMate = 101,
    ThirdMate = 102,
};
ZQ_ENUM_NAMES(ZQMarkColorCategory, NotPlayer, SinglePlayer, FirstMate, SecondMate, ThirdMate);

/// The categories 100 to 102 are a player's teammates.
constexpr bool IsTeammateCategory(ZQMarkColorCategory category) {
    const auto value = static_cast<int32_t>(category);
    return value >= 100 && value <= 102;
}

enum class ZQMarkTypeControl : int32_t {
    MiniMap = 0,  ///< The big map and the minimap.
    GameView = 1, ///< The game view alone.
    Both = 2,
};
ZQ_ENUM_NAMES(ZQMarkTypeControl, MiniMap, GameView, Both);

/// A player's mark id is its index; an obstacle's is its index plus `ObstacleBase`.
struct MarkIDBase {
    static constexpr int32_t PlayerBase = 10000000;
    static constexpr int32_t ObstacleBase = 10010000;
};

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

struct MarkSpriteSetting {
    Engine::Vec3 GameViewMarkPositionOffset{};
    std::string GameViewSpriteName;
    std::string GameViewTweenID;
    std::string MiniMapSpriteName;
    std::string LocalPlayerGameViewSpriteName;
    std::string LocalPlayerMiniMapSpriteName;
    ZQ_FIELDS(GameViewMarkPositionOffset, GameViewSpriteName, GameViewTweenID, MiniMapSpriteName,
              LocalPlayerGameViewSpriteName, LocalPlayerMiniMapSpriteName);
};

/// How marks of one type look and behave.
struct MarkConfig {
    MarkSpriteSetting SpriteSetting;
    ZQMarkType Type = ZQMarkType::None;
    ZQMarkTypeControl Control = ZQMarkTypeControl::MiniMap;
    Engine::Vec3 MiniMapMarkSize{};
    Engine::Vec3 BigMapMarkSize{};
    Engine::Vec3 GameViewMarkSize{};
    /// A change to this type goes back to `RevertType` after `RevertFrame` frames; a negative count keeps it.
    bool AutoRevert = false;
    ZQMarkType RevertType = ZQMarkType::None;
    int32_t RevertFrame = 0;
    bool AutoUpdate = false;
    float ScaleLimit = 0;
    bool Hideable = false;
    ZQ_FIELDS(SpriteSetting, Type, Control, MiniMapMarkSize, BigMapMarkSize, GameViewMarkSize, AutoRevert, RevertType,
              RevertFrame, AutoUpdate, ScaleLimit, Hideable);

    static constexpr Engine::Vec2 DefaultMapMarkSize{100, 100};
    static MarkConfig Default();

    const std::string& GetGameViewSpriteName(bool isLocalPlayer) const;
    const std::string& GetMapSprtieName(bool isLocalPlayer) const;
};

struct MarkColorConfig {
    ZQMarkColorCategory Category = ZQMarkColorCategory::NotPlayer;
    Engine::Color Color = Engine::Color::White;
    ZQ_FIELDS(Category, Color);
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

/// An arena's minimap: the world rectangle that the picture shows.
struct MapInitlizeData {
    /// The rectangle's corner with the smallest x and z; y is the map's height.
    Engine::Vec3 Center{};
    /// The extent along x and along z.
    Engine::Vec2 Size{};
    GameData::AssetReferenceSpriteExt MiniMapSprite;
    /// Filled by the mark service before the views start.
    MarkConfig FootprintConfig;
    MarkColorConfig FootprintColorConfig;
    ZQ_FIELDS(Center, Size, MiniMapSprite, FootprintConfig, FootprintColorConfig);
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
