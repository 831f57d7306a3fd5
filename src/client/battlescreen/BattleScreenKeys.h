#pragma once

#include "foundation/events/Event.h"

#include "battle/data/MapFeatures.h"
#include "battle/state/events/WorldEvents.h"
#include "battle/state/input/PlayerSystemCommand.h"
#include "battle/state/records/ActivityRecords.h"
#include "battle/state/records/BuffState.h"
#include "battle/state/records/WorldRecords.h"
#include "client/gamedata/MarkTypes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/records/Fields.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the battle and its screens say to each other over the message bus, and the payloads they pass.

namespace Dravik::Engine {
class Camera;
class SceneObject;
} // namespace Dravik::Engine

namespace Dravik::ZQ::GameCore {
struct GameState;
} // namespace Dravik::ZQ::GameCore

namespace Dravik::ZQ {

/// A buff as a player's icon row shows it: stacks of the same buff from the same source are summed.
struct SourceBuffIDPair {
    int32_t SourceID = 0;
    int32_t BuffID = 0;
    ZQ_FIELDS(SourceID, BuffID);

    friend bool operator==(const SourceBuffIDPair&, const SourceBuffIDPair&) = default;
    friend auto operator<=>(const SourceBuffIDPair&, const SourceBuffIDPair&) = default;
    int32_t GetHashCode() const { return SourceID * 397 ^ BuffID; }
};

struct UIBuffStateData {
    int32_t Stack = 0;
    int64_t StartFrame = 0;
    int64_t EndFrame = 0;
    ZQ_FIELDS(Stack, StartFrame, EndFrame);
};

/// A line of the kill log.
struct KillLogInfo {
    std::string KillerName;
    std::string KillSpriteName;
    std::string VictimName;
};

/// A kill as the announcement shows it; the battle leaves the last three to the screen.
struct KillAnnounceInfo {
    int32_t KillerIndex = -1;
    std::string KillerIconName;
    std::string KillerName;
    int32_t VictimIndex = -1;
    std::string VictimIconName;
    int32_t ContinuousKill = 0;
    int32_t AnnounceType = 0;
    std::string AnnounceText;
    std::string SoundEvent;
};

/// One member of the local team on the end-game screen.
struct EndGamePersonalScore {
    bool IsSelf = false;
    std::string PlayerName;
    int32_t PlayerIndex = 0;
    int32_t CharacterID = 0;
    int32_t KillCount = 0;
    int32_t AssistCount = 0;
    int32_t DamageCount = 0;
    /// Logic frames.
    int64_t SurvivalFrame = 0;
    int32_t ResurrectionCount = 0;
    int32_t PlayerRank = 0;
};

/// How the battle ended for the local team; the local player's score comes first.
struct EndGameInfo {
    bool IsWin = false;
    int32_t TeamRank = 0;
    std::vector<EndGamePersonalScore> PersonalScores;
};

/// The two pages of the end-game screen.
enum class EndGameToggleType : int32_t { Result = 0, Spectator = 1 };

namespace BattleScreenKeys {

inline constexpr MessageKey<KillLogInfo> KillLogInfoKey{"[InfoManager]KillLogInfoKey"};
inline constexpr MessageKey<KillAnnounceInfo> KillAnnounceInfoKey{"[InfoManager]KillAnnounceInfoKey"};

/// The local player's team has no living member left.
inline constexpr MessageKey<> MsgKeyMyTeamWiped{"BattleManager.MsgKeyMyTeamWiped"};
/// Starts the waiting panel's ready countdown with that many seconds.
inline constexpr MessageKey<int32_t> ReadyToStartKey{"[WaitingInfo]ReadyToStartKey"};
/// A battle has started, after the game-start hooks of every update system, with its first state.
inline constexpr MessageKey<const GameCore::GameState*> MsgKeyGameStart{"BattleManager.MsgKeyGameStart"};
/// A battle has ended.
inline constexpr MessageKey<> MsgKeyGameEnd{"BattleManager.MsgKeyGameEnd"};

inline constexpr MessageKey<int32_t> ShowPlayerBuffReq{"[MessageKey]ShowPlayerBuffReq"};
inline constexpr MessageKey<> GetPlayerIndexNameMapReq{"[MessageKey]GetPlayerIndexNameMapReq"};
inline constexpr MessageKey<int32_t, std::function<void(std::vector<int32_t>)>> GetPlayerOutfitIDs{
    "[MessageKey] GetPlayerOutfitIDs"};
inline constexpr MessageKey<int32_t, std::function<void(std::vector<int32_t>)>> GetPlayerDyeIDs{
    "[MessageKey] GetPlayerDyeIDs"};
inline constexpr MessageKey<> SwitchJudgeBoxManager{"[MessageKey]SwitchJudgeBoxManager"};
/// A developer command for the local player, stamped and submitted by the battle.
inline constexpr MessageKey<GameCore::PlayerSystemCommand> SendGMCommand{"[MessageKey]SendGMCommand"};
/// The answer to `ShowPlayerBuffReq`: the player's buffs in store order.
inline constexpr MessageKey<std::vector<GameCore::BuffState>> ShowPlayerBuffResp{"[MessageKey]ShowPlayerBuffResp"};

} // namespace BattleScreenKeys

/// The battle's screen as the battle manager reaches it: the root of the UI scene "UI_Battle".
class IUIBattle {
public:
    virtual ~IUIBattle() = default;

    /// Raised when the player asks the end-game screen to match again.
    virtual Event<>& MatchAgainRequested() = 0;
    /// Raised when the player goes on to the rank-score result, which ends an online battle early.
    virtual Event<>& EndGamePrematurelyRequested() = 0;
    /// The camera that draws the screen.
    virtual void AssignUICamera(Engine::Camera* camera) = 0;
    /// Hides or shows the whole screen.
    virtual void SetHiding(bool isHiding) = 0;
    /// The screen's part of the countdown before an online battle; the callback runs once it is over, at once
    /// without an opening animation.
    virtual void PlayPreStartOpenAnimator(std::function<void()> callback) = 0;
    /// The screen's part of a battle's opening.
    virtual void PlayPostStartOpenAnimator(std::function<void()> callback) = 0;
    /// The battle has started and its opening is over.
    virtual void OnGameStart() = 0;

    virtual void OpenSpectatorBorder(bool open) = 0;
    /// The spectator's screen when watching someone else, the player's own otherwise.
    virtual void ShowSpectatorUI(bool spectating) = 0;
    /// The spectator bar names the watched player; its previous and next controls are usable exactly when a switch
    /// can act now.
    virtual void ShowSpectatedPlayer(const std::string& name, bool canSwitch) = 0;
    virtual void SkipPlayerInfoTween() = 0;
    virtual void UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) = 0;
    virtual void SetTreasure(int32_t treasureID) = 0;
    virtual void ShowTeamWinUI(bool isWin) = 0;
    virtual void ShowWaitForHelpUI(bool show) = 0;
    virtual void ShowTeamWipedUI() = 0;
    virtual void CloseAndDisableFullScreenUI() = 0;
    /// Fills the end-game screen once; later calls change nothing.
    virtual void InitializeGameEndUI(const EndGameInfo& info) = 0;
    /// Nothing before the screen is filled.
    virtual void ShowEndGameUI(EndGameToggleType targetToggle, bool hideAgainButton) = 0;
    /// The player can no longer switch the end-game screen's pages.
    virtual void DisableEndGameToggle() = 0;
    /// The tutorial's help card; the callback runs once when the player closes it.
    virtual void ShowTutorialHelpingCard(const std::string& spriteName, std::function<void()> callback) = 0;
    virtual void SetHideGameplayUI(bool hide) = 0;
    virtual bool IsEndGameUIShowingResult() const = 0;
    /// The player's item slots and energy in the in-battle shop.
    virtual void UpdateItemContent(const std::vector<GameCore::ItemSlotState>& itemSlots) = 0;
    virtual void UpdateShopEnergy(int32_t energy) = 0;
    /// The minimap and the big map follow the watched player: its team's members are marked, in the team's order.
    virtual void ChangeMapSpectatingPlayer(int32_t index,
                                           const std::vector<Gameplay::ZQ::MarkRegisterData>& teammates) = 0;

    /// Shows or hides an on-screen action button; 4 is interact, 6 is the treasure button.
    virtual void SetButtonShown(int32_t index, bool value) = 0;
    /// The icon of the skill button, the third action button, by its name in the skills' atlas.
    virtual void SetActionSpriteName(const std::string& spriteName) = 0;
    /// Whether the interact button works for this kind of target, and its cooldown in logic frames.
    virtual void SetInteractButtonMessage(GameCore::InteractTargetType type, GameCore::NotInteractableReason reason,
                                          int32_t cooldownFrame) = 0;
    /// The ring's effect on the screen shows while the player stands outside the safe ring.
    virtual void UpdateRingEffect(Engine::Vec3 center, float radius, Engine::Vec3 playerPosition) = 0;
    /// A name plate over a winner's pose at the end, seen by that camera; `ClearEndGameHUD` takes them all away.
    virtual void SetEndGameHUD(Engine::Camera* camera, Engine::SceneObject* target, const std::string& name,
                               const Engine::Color& nameColor) = 0;
    virtual void ClearEndGameHUD() = 0;
    /// The name colour of a kill streak of that many kills.
    virtual Engine::Color GetContinueKillPlayerNameColor(int32_t killCount) = 0;
    virtual void HideWaitForHelpUI() = 0;
    /// Creates, updates or, for a total below 1, removes one icon of the buff row of the player info panel, or of the
    /// top info panel; nothing for a buff that shows no icon.
    virtual void UpdateBuffStack(bool topInfo, int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                                 int64_t endFrame, bool playAnimation) = 0;
};

} // namespace Dravik::ZQ
