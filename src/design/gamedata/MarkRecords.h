#pragma once

#include "design/gamedata/AssetReferences.h"
#include "design/gamedata/AuthoringValues.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

// The kinds of the battle HUD's marks and how each looks, as design data sets them.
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

struct MarkSpriteSetting {
    glm::vec3 GameViewMarkPositionOffset{};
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
    glm::vec3 MiniMapMarkSize{};
    glm::vec3 BigMapMarkSize{};
    glm::vec3 GameViewMarkSize{};
    /// A change to this type goes back to `RevertType` after `RevertFrame` frames; a negative count keeps it.
    bool AutoRevert = false;
    ZQMarkType RevertType = ZQMarkType::None;
    int32_t RevertFrame = 0;
    bool AutoUpdate = false;
    float ScaleLimit = 0;
    bool Hideable = false;
    ZQ_FIELDS(SpriteSetting, Type, Control, MiniMapMarkSize, BigMapMarkSize, GameViewMarkSize, AutoRevert, RevertType,
              RevertFrame, AutoUpdate, ScaleLimit, Hideable);

    static constexpr glm::vec2 DefaultMapMarkSize{100, 100};
    static MarkConfig Default();

    const std::string& GetGameViewSpriteName(bool isLocalPlayer) const;
    const std::string& GetMapSprtieName(bool isLocalPlayer) const;
};

struct MarkColorConfig {
    ZQMarkColorCategory Category = ZQMarkColorCategory::NotPlayer;
    GameData::EditorColor Color = GameData::EditorColor::White;
    ZQ_FIELDS(Category, Color);
};

/// An arena's minimap: the world rectangle that the picture shows.
struct MapInitlizeData {
    /// The rectangle's corner with the smallest x and z; y is the map's height.
    glm::vec3 Center{};
    /// The extent along x and along z.
    glm::vec2 Size{};
    GameData::AssetReferenceSpriteExt MiniMapSprite;
    /// Filled by the mark service before the views start.
    MarkConfig FootprintConfig;
    MarkColorConfig FootprintColorConfig;
    ZQ_FIELDS(Center, Size, MiniMapSprite, FootprintConfig, FootprintColorConfig);
};

} // namespace Dravik::Gameplay::ZQ
