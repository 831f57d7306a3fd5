/*
 * Puts a recorded battle behind the interface of a live session. The constructor picks a
 * re-simulator by the record's type, `SetReady` fills in the players and starts the game, and from
 * then on `Update` or `JumpTo` moves the re-simulator. `_playTime` is the clock of the replay:
 * `Update` derives an absolute target from it, so a jump has to rewrite it as well. Both ways of
 * moving finish in `FollowEnding`, which compares the frame reached with the recorded ending.
 */
#include "client/session/replay/ReplayGameSession.h"

#include "battle/data/GameConstants.h"
#include "battle/state/GameState.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/session/BattleManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/Time.h"
#include "foundation/common/Errors.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"

#include <cmath>
#include <optional>

namespace Dravik::ZQ {

using GameCore::FrameFraction;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;

namespace {

int32_t DefaultOutfitOf(int32_t characterID) {
    ScriptableCharacterData* character = nullptr;
    if (!DataTable::TryGetData(characterID, character) || !character->EditorData.DefaultOutfitID.Get())
        throw KeyNotFoundError("No game data for the character " + std::to_string(characterID));
    return character->EditorData.DefaultOutfitID.Get()->EditorData.OutfitID;
}

/// The one team ranked first, which the battle gives only to the last team with a living player.
std::optional<int32_t> TeamLeftStanding(const GameCore::GameState& state) {
    // Ranks 2, 1, 3 give the team at position 1. Ranks 1, 1, 2 give nothing, because two teams
    // share the first place and neither is the last one standing.
    std::optional<int32_t> standing;
    for (int32_t position = 0; position < state.TeamInfos.Length(); ++position) {
        if (!state.TeamRanks.HasIndex(position) || state.TeamRanks[position] != 1)
            continue;
        if (standing)
            return std::nullopt;
        standing = state.TeamInfos[position].TeamID;
    }
    return standing;
}

} // namespace

void ReplayData::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("IsReplay", IsReplay)("Record", Record)("CameraFOVSpeed", CameraFOVSpeed)(
        "CameraRotationSpeed", CameraRotationSpeed)("CameraMoveSpeed", CameraMoveSpeed);
}

// The handlers are added after `Initialize`, so nothing raised during it is passed on to the
// session's listeners. They capture `this`, which holds because the session owns the re-simulator.
// A server record gets no such handlers.
ReplayGameSession::ReplayGameSession(std::shared_ptr<RecordBase> record) : _record(std::move(record)) {
    if (auto client = std::dynamic_pointer_cast<ClientRecord>(_record)) {
        auto replay = std::make_unique<ClientReplay>();
        replay->Record = std::move(client);
        replay->Initialize();
        replay->OnSync().Add([this](const GameCore::GameState& state) { OnSync(state); });
        replay->OnRollback().Add([this](int64_t frame) { OnRollBack(frame); });
        _replayer = std::move(replay);
    } else if (auto server = std::dynamic_pointer_cast<ServerRecord>(_record)) {
        auto replay = std::make_unique<ServerReplay>();
        replay->Record = std::move(server);
        replay->Initialize();
        _replayer = std::move(replay);
    } else {
        throw ArgumentError("Only a client or a server record can be replayed.");
    }
    _replayer->SetEnableCustomSubsystem(true);
}

void ReplayGameSession::SetReady() {
    const GameCore::GameState& state = GameState();
    const auto& names = _record->RecordData().Names;
    _playerCustomDatas.clear();
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        Net::PlayerCustomData data;
        data.CharacterID = state.PlayerCharacterStates[player].CharacterDataID;
        data.ColorIndex = 0;
        // The record may carry no names, or fewer than there are players; those players get an
        // empty name.
        data.Name = names && player < static_cast<int32_t>(names->size()) ? (*names)[player] : std::string();
        std::vector<int32_t> items;
        for (int32_t slot = 0; slot < state.PlayerItemSlotStates.Columns(); ++slot)
            items.push_back(state.PlayerItemSlotStates(player, slot).ItemID);
        data.ItemIDs = std::move(items);
        data.OutfitIDs = std::vector<int32_t>{DefaultOutfitOf(data.CharacterID), -1, -1, -1};
        data.DyeID = std::vector<int32_t>{-1, -1, -1};
        _playerCustomDatas.push_back(std::move(data));
    }
    // Listeners need the players' data, so the list is complete before the message goes out.
    // `_isRunning` is set before `OnStartGame`, whose handlers therefore find the session running.
    MessageManager::Broadcast(BattleScreenKeys::ReadyToStartKey, 1);
    _isRunning = true;
    OnStartGame();
}

// With a recorded end at 3600, frame 4000 becomes 3600 and frame 100 stays 100. Without a recorded
// end, the frame comes back unchanged.
int64_t ReplayGameSession::Clamped(int64_t frame) const {
    const std::optional<int64_t>& end = _replayer->RecordedEnding().EndFrame;
    return end ? std::min(frame, *end) : frame;
}

// Uses `>=` because an update or a jump can pass over the exact frame. When one step reaches both
// frames, the winner is announced before the end. `_winnerTeam` and `_ended` are not reset by a
// jump back, so playing the ending again does not raise the events again.
void ReplayGameSession::FollowEnding() {
    const ReplayBase::Ending& ending = _replayer->RecordedEnding();
    const int64_t frame = CurrentFrame();
    if (ending.WinnerFrame && _winnerTeam < 0 && frame >= *ending.WinnerFrame)
        AnnounceWinner(ending.WinnerTeam);
    if (ending.EndFrame && !_ended && frame >= *ending.EndFrame) {
        // A record without the room's winner ends with what its own battle reached: the team left standing, if any.
        if (!ending.WinnerFrame && _winnerTeam < 0) {
            if (const std::optional<int32_t> standing = TeamLeftStanding(GameState()))
                AnnounceWinner(*standing);
        }
        _ended = true;
        OnEndGame();
    }
}

// The team is stored and published before the event, so that handlers of `OnWinnerAnnounce` can
// read it from either place.
void ReplayGameSession::AnnounceWinner(int32_t team) {
    _winnerTeam = team;
    DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, _winnerTeam);
    OnWinnerAnnounce();
}

void ReplayGameSession::Update() {
    if (!_isPlaying)
        return;
    _playTime += Engine::Time::Delta();
    auto target = FrameFraction(0, static_cast<int64_t>(_playTime * GameCore::GameConstants::FrameUnitsPerSecond));
    if (const int64_t end = Clamped(target.Frame()); end < target.Frame()) {
        // The recorded battle went no further: the play stays at its end.
        target = {end, 0};
        // The clock is set back along with the target; otherwise it would keep growing while the
        // replay stands at its end.
        _playTime = static_cast<float>(end) / static_cast<float>(GameCore::GameConstants::FramesPerSecond);
    }
    try {
        _replayer->UpdateTo(target);
    } catch (...) {
        // Stopping here makes the next `Update` return at once instead of running into the same
        // failure every frame.
        _isPlaying = false;
        throw;
    }
    FollowEnding();
}

void ReplayGameSession::JumpTo(int64_t frame) {
    frame = Clamped(frame);
    // The re-simulator already stands there, so there is no resync, but the ending is still
    // checked.
    if (frame == CurrentFrame()) {
        FollowEnding();
        return;
    }
    // Without this the next `Update` would compute its target from the old time and leave the
    // frame just jumped to.
    _playTime = static_cast<float>(frame) / static_cast<float>(GameCore::GameConstants::FramesPerSecond);
    // What the skipped frames would sound and look like is never shown.
    _replayer->SetEnableCustomSubsystem(false);
    try {
        _replayer->JumpTo({frame, 0});
    } catch (...) {
        // The subsystem is switched back on along the failing path too, or later playing would
        // stay without it.
        _replayer->SetEnableCustomSubsystem(true);
        _isPlaying = false;
        throw;
    }
    _replayer->SetEnableCustomSubsystem(true);
    // The skipped frames' events are dropped before `OnSync` hands over the new state, and the
    // ending follows last, so that its handlers run after the resync.
    _replayer->ClearOutputEventBuffer();
    OnSync(GameState());
    FollowEnding();
}

} // namespace Dravik::ZQ
