#pragma once

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/gamedata/MarkTypes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
struct EditorMapData;
}

namespace Dravik::ZQ {

using Gameplay::ZQ::MarkRegisterData;
using Gameplay::ZQ::ZQMarkColorCategory;
using Gameplay::ZQ::ZQMarkType;

class PlayerController;

// The widgets of the battle screen that other parts of the HUD build. Each lives on its own object below the screen's
// root, in the slot of UI_Battle that bears its name ("PlayerInfo", "TopInfo", "Marks", "InfoManager"); the screen
// finds it by this interface among that object's components, so a slot may stay empty and the screen then skips it.

/// The spectated player's HP, AP and energy bars and buff row.
class IHudPlayerInfo {
public:
    virtual ~IHudPlayerInfo() = default;
    virtual void SetHP(int32_t value, int32_t max) = 0;
    virtual void SetAP(float value, float max) = 0;
    /// The controller may be null.
    virtual void SetEN(float value, PlayerController* controller) = 0;
    virtual void SkipNextBarTween() = 0;
    virtual void UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) = 0;
    /// One icon of the buff row.
    virtual void UpdateBuffStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                                 int64_t endFrame, bool playAnimation) = 0;
    virtual void ClearUIBuffState() = 0;
    /// Ticks the buff row's timers.
    virtual void UpdateBuffFrame(int64_t currentFrame, int32_t framesPerSecond) = 0;
    virtual void SetTreasure(int32_t treasureID) = 0;
    /// The press effect on the ultimate's energy gauge.
    virtual void PlayUltimatePressEffect() = 0;
};

/// Name, bars and buff row of the player that the spectated player hit or locked last.
class IHudTopInfo {
public:
    virtual ~IHudTopInfo() = default;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetNameColor(const Engine::Color& color) = 0;
    virtual void SetHP(int32_t value, int32_t max, bool immediately) = 0;
    virtual void SetAP(float value, float max, bool immediately) = 0;
    /// Starts the panel's show time again.
    virtual void ResetShowTimer() = 0;
    /// Rebuilds the buff row.
    virtual void UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) = 0;
    /// One icon of the buff row.
    virtual void UpdateBuffStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                                 int64_t endFrame, bool playAnimation) = 0;
    virtual void UpdateBuffFrame(int64_t currentFrame, int32_t framesPerSecond) = 0;
};

/// The marks of the minimap and the big map.
class IHudMarkController {
public:
    virtual ~IHudMarkController() = default;
    /// In the tutorial the minimap shows no ring countdown.
    virtual void Initlize(int32_t localPlayerIndex, const Gameplay::ZQ::GameData::EditorMapData& mapData,
                          bool isTutorial) = 0;
    virtual void RegisterMark(int32_t id, Engine::Vec3 position, float rotationY, ZQMarkType type,
                              ZQMarkColorCategory category) = 0;
    virtual void UnregisterMark(int32_t id) = 0;
    virtual void UpdateMark(int32_t id, Engine::Vec3 position, float rotationY) = 0;
    virtual void UpdateDeadArea(Engine::Vec3 center, float radius) = 0;
    virtual void UpdateSafeArea(Engine::Vec3 center, float radius) = 0;
    /// The ring's countdown in logic frames; negative while the ring stands still, which shows none.
    virtual void UpdateRingTime(int32_t countdownFrames) = 0;
    virtual void ChangeSpectatingPlayer(int32_t index, const std::vector<MarkRegisterData>& teammates) = 0;
    /// Toggles the big map.
    virtual void MapActive() = 0;
    virtual void MapActive(bool isHidden) = 0;
};

/// The kill log and the announcements.
class IHudInfoManager {
public:
    virtual ~IHudInfoManager() = default;
    virtual Engine::Color GetContinueKillPlayerNameColor(int32_t killCount) const = 0;
};

} // namespace Dravik::ZQ
