#pragma once

#include "battle/state/input/PlayerSystemCommand.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/login/ConnectErrorHelpers.h"
#include "foundation/messaging/MessageKey.h"
#include "net/records/BattleRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// What the online battle tells the screens and overlays over the bus; a scene without them runs unchanged.
namespace Dravik::ZQ::OnlineBattleKeys {

/// A system command that the room relayed and the window took.
inline constexpr MessageKey<GameCore::PlayerSystemCommand> ReceiveGMCommand{"[MessageKey]ReceiveGMCommand"};
/// The answer to BattleScreenKeys::GetPlayerIndexNameMapReq: the session's player records.
inline constexpr MessageKey<std::vector<Net::PlayerCustomData>> GetPlayerIndexNameMapResp{
    "[MessageKey]GetPlayerIndexNameMapResp"};
/// One strike of the connection warning.
inline constexpr MessageKey<> ConnectWarningOneShot{"[ConnectWarning]OneShotKey"};
/// How many frames behind the main copy's input horizon the earliest late input lay.
inline constexpr MessageKey<int64_t> DelayFrameShow{"DelayFrameShower.Show"};
/// Ends an online match with a message; the room connection watcher shows it and returns to login.
inline constexpr auto RoomDisconnect = RoomConnectErrorHelper::DisconnectKey;
/// The server's fingerprint of the battle's design data, at the start of a battle.
inline constexpr MessageKey<std::vector<uint32_t>> DataHashCheck{"DataHashCodeChecker.Ckeck"};
/// Seconds a rollback that repaired something took.
inline constexpr MessageKey<float> RollbackStopwatch{"RollbackCountShower.Stopwatch"};
/// Seconds the loading of a snapshot took.
inline constexpr MessageKey<float> SyncStopwatch{"SyncTimeShower.Stopwatch"};
/// The reason code of a request for the whole state.
inline constexpr MessageKey<int32_t> SyncWait{"SyncTimeShower.WaitSync"};
/// A compared pair of state hashes: frame, client, server.
inline constexpr MessageKey<int64_t, int32_t, int32_t> ShowMainGame{"GameStateHashCodeShower.ShowMainGame"};
inline constexpr MessageKey<int64_t, int32_t, int32_t> ShowLastGame{"GameStateHashCodeShower.ShowLastGame"};

/// The seconds left before the battle, for the waiting information.
inline constexpr auto WaitingReadyToStart = BattleScreenKeys::ReadyToStartKey;

} // namespace Dravik::ZQ::OnlineBattleKeys
