#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/messaging/MessageKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// Developer switches that battle code reads directly. They last for the run and are never stored.
struct DebugSwitches {
    /// A full-state resynchronisation is asked for only while on.
    static inline bool SyncEnable = true;
    /// The on-screen controller layout that the battle screen takes when it starts.
    static inline int32_t BtnSetIndex = 0;
    /// While on, the local player's input is not sent and a bot plays the player.
    static inline bool EnableAutoBattle = false;
    static inline bool AutoNextGameEnable = false;
    /// Games still to run automatically; a process starts only while above zero.
    static inline int32_t AutoNextGameRemain = 100;
    /// Starts the next game when the own team is wiped, instead of at the end of the game.
    static inline bool ImmediatelyAutoNextGame = false;
};

/// One camera rig's orbit height, radius and aim offset.
using CameraRigCallback = Delegate<float, float, float>;
/// Answers with the online input manager's local input switch.
using LocalInputCallback = Delegate<bool>;

/// The bus keys between the developer page and a running battle, with the very argument types that the battle's
/// listeners take: the bus delivers only to matching types.
namespace DebugSettingKeys {

inline constexpr MessageKey<CameraRigCallback, CameraRigCallback, CameraRigCallback> GetCameraRigSettings{
    "[MessageKey]GetCameraRigSettings"};
inline constexpr MessageKey<float, float, float> ChangeCameraTopRig{"[MessageKey]ChangeCameraTopRig"};
inline constexpr MessageKey<float, float, float> ChangeCameraMiddleRig{"[MessageKey]ChangeCameraMiddleRig"};
inline constexpr MessageKey<float, float, float> ChangeCameraBottomRig{"[MessageKey]ChangeCameraBottomRig"};
inline constexpr MessageKey<CameraRigCallback> ResetCameraTopRig{"[MessageKey]ResetCameraTopRig"};
inline constexpr MessageKey<CameraRigCallback> ResetCameraMiddleRig{"[MessageKey]ResetCameraMiddleRig"};
inline constexpr MessageKey<CameraRigCallback> ResetCameraBottomRig{"[MessageKey]ResetCameraBottomRig"};
inline constexpr MessageKey<bool> AutoNextGameEnableChange{"UIDebugSettingPanel.MsgKeyAutoNextGameEnableChange"};
inline constexpr MessageKey<bool> ImmediatelyAutoNextGameChange{
    "UIDebugSettingPanel.MsgKeyImmediatelyAutoNextGameChange"};
/// The number of frames to roll back from the client's clock.
inline constexpr MessageKey<int32_t> TestRollback{"RemoteGameSession.TestRollback"};
inline constexpr MessageKey<int32_t> SetRollbackInterval{"RollbackManager.SetRollbackInterval"};
inline constexpr MessageKey<LocalInputCallback> GetLocalInputTriggle{"[RemoteGameInputManager]GetLocalInputTriggleKey"};
inline constexpr MessageKey<bool> LocalInputTriggle{"[RemoteGameInputManager]LocalInputTriggleKey"};
/// Switches the bot that plays the local player on or off.
inline constexpr MessageKey<bool> EnableAutoBattle{"BattleManager.EnableAutoBattle"};

} // namespace DebugSettingKeys

/// What the developer page's fields do. Each applies a field's text to the online battle's tuning overrides and gives
/// back the text that the field shows afterwards: the value then in force. A text that is not a number changes nothing.
namespace DebugSettings {

/// Every piece between commas that is an integer, in order; the list may be empty.
std::string ApplyDelays(std::string_view text);
/// Clamped to 1 up to the processor count.
std::string ApplyGameCount(std::string_view text, int32_t processorCount);
/// Clamped to 1 up to 600, and kept plus one; shown minus one.
std::string ApplyConnectWarningDelay(std::string_view text);
/// Also tells a running battle.
std::string ApplyRollbackInterval(std::string_view text);
/// Rolls a running battle back by the field's number of frames.
void TestRollback(std::string_view text);
/// Any integer, without a range check.
void ApplyAutoNextGameCount(std::string_view text);

std::string DelaysText();
std::string GameCountText();
std::string ConnectWarningDelayText();
std::string RollbackIntervalText();

/// An integer with blanks around it, or none.
std::optional<int32_t> ParseInt(std::string_view text);

} // namespace DebugSettings

} // namespace Dravik::ZQ
