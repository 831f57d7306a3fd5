// What the battle's screens and the game's other parts ask of the battle manager: the local player, the map, the
// players' names, sides, outfits and buffs, and the treasure and developer commands they send through it.
#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "client/session/BattleManager.h"

#include "client/battlescreen/HudKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/input/BattleInputManager.h"
#include "client/session/AINameUtility.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/RemoteGameSession.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <regex>

namespace Dravik::ZQ {

namespace {

using namespace Gameplay::ZQ::GameData;

// An absent array and an empty one both come out as an empty vector, so callers cannot tell the
// two apart.
std::vector<int32_t> ToVector(const Net::WireArray<int32_t>& array) {
    if (!array)
        return {};
    return {array->begin(), array->end()};
}

} // namespace

// Gives -1 while no session is active, so a caller has to check the range before using the result
// as an index.
int32_t BattleManager::LocalPlayerIndex() const {
    return _activeGameSession ? _activeGameSession->LocalPlayerIndex() : -1;
}

// Answers only while a remote session exists and some other session is the active one. Once the
// remote session itself becomes active, or the preset is unknown, there is no size to report.
std::optional<BattleManager::MatchSize> BattleManager::AwaitedMatchSize() const {
    if (!_remoteGameSession || !_activeGameSession || _activeGameSession == _remoteGameSession)
        return std::nullopt;
    ScriptableGamePreset* preset = nullptr;
    if (!DataTable::TryGetData(_currentPresetID, preset))
        return std::nullopt;
    const int32_t players = preset->EditorData.PlayerCount;
    // A team size of zero would divide by zero below, so it counts as 1.
    const int32_t teamSize = std::max(1, preset->EditorData.TeamSize);
    // The team count is rounded up so that a last, partly filled team still counts: 10 players in
    // teams of 3 give (10 + 2) / 3 = 4 teams.
    return MatchSize{(players + teamSize - 1) / teamSize, players};
}

// The first map found is kept and returned from then on, so a change of preset shows here only
// after `_currentMapData` has been emptied. A failed search keeps nothing and is tried again on
// the next call.
std::optional<EditorMapData> BattleManager::TryGetCurrentMapData() {
    if (_currentMapData)
        return _currentMapData;
    ScriptableGamePreset* preset = nullptr;
    const ScriptableMapData* map = nullptr;
    if (DataTable::TryGetData(_currentPresetID, preset))
        map = preset->EditorData.MapID.Get();
    // The preset's map comes first. The map named by the running state is asked for only when the
    // preset is unknown or has none.
    if (!map && _activeGameSession) {
        ScriptableMapData* found = nullptr;
        if (DataTable::TryGetData(_activeGameSession->GameState().Map->MapID, found))
            map = found;
    }
    if (map)
        _currentMapData = map->EditorData;
    return _currentMapData;
}

// For callers that need some map: a failed search is logged and answered with a default one.
// `TryGetCurrentMapData` is the way to learn that there is none.
EditorMapData BattleManager::GetCurrentMapData() {
    if (std::optional<EditorMapData> map = TryGetCurrentMapData())
        return *std::move(map);
    FuncError("Can't get GamePreset. ID : {0}", _currentPresetID);
    return {};
}

int32_t BattleManager::GetTargetPlayerTeamID(int32_t playerIndex) const {
    const GameCore::GameState* state = State();
    if (playerIndex < 0 || !state || !state->Players.HasIndex(playerIndex))
        return -1;
    return state->Players[playerIndex].TeamID;
}

std::string BattleManager::GetPlayerName(int32_t index) const {
    if (!_activeGameSession)
        return {};
    const auto& datas = _activeGameSession->PlayerCustomDatas();
    if (index < 0 || index >= static_cast<int32_t>(datas.size()) || !datas[index].Name)
        return {};
    const std::string& name = *datas[index].Name;
    // The pattern has to match the whole name, so a player whose name merely contains it keeps
    // that name.
    return std::regex_match(name, _botNameRegex) ? AINameUtility::GetNextName(name) : name;
}

// Allies are counted from the player being watched, not from the local player, so the answers can
// change when the view moves to another team.
bool BattleManager::IsAlly(int32_t sourcePlayerIndex) const {
    return sourcePlayerIndex == SpectatingPlayerIndex() ||
           GetTargetPlayerTeamID(sourcePlayerIndex) == GetTargetPlayerTeamID(SpectatingPlayerIndex());
}

// An unknown player gets four entries of -1. A known player's list is passed on as it is, whatever
// its length, and may be empty.
std::vector<int32_t> BattleManager::GetOutfitIDs(int32_t playerIndex) const {
    if (_activeGameSession && playerIndex >= 0 &&
        playerIndex < static_cast<int32_t>(_activeGameSession->PlayerCustomDatas().size()))
        return ToVector(_activeGameSession->PlayerCustomDatas()[playerIndex].OutfitIDs);
    return {-1, -1, -1, -1};
}

std::vector<int32_t> BattleManager::GetDyeIDs(int32_t playerIndex) const {
    if (_activeGameSession && playerIndex >= 0 &&
        playerIndex < static_cast<int32_t>(_activeGameSession->PlayerCustomDatas().size()))
        return ToVector(_activeGameSession->PlayerCustomDatas()[playerIndex].DyeID);
    return {-1, -1, -1};
}

void BattleManager::OnOutfitIDsReq(const int32_t& playerIndex,
                                   const std::function<void(std::vector<int32_t>)>& callback) {
    if (callback)
        callback(GetOutfitIDs(playerIndex));
}

void BattleManager::OnDyeIDsReq(const int32_t& playerIndex, const std::function<void(std::vector<int32_t>)>& callback) {
    if (callback)
        callback(GetDyeIDs(playerIndex));
}

void BattleManager::OnChangeTreasure(const int32_t& treasureIndex) {
    // The take-treasure control asks for the treasure the panel picked, where the player stands.
    if (GetPlayerController(LocalPlayerIndex())) {
        ObtainTreasure(treasureIndex);
        return;
    }
    // A battle without views still takes treasure, at the player's place in the state.
    const GameCore::GameState* state = State();
    const int32_t local = LocalPlayerIndex();
    if (!_battleInputManager || !state || !state->PlayerTransforms.HasIndex(local))
        return;
    _battleInputManager->GetTreasure(treasureIndex, VectorHelper::ToVector3(state->PlayerTransforms[local].Position));
}

void BattleManager::SendGMCommand(const GameCore::PlayerSystemCommand& command) {
    if (!_activeGameSession)
        return;
    // The command is copied because the frame and the player are overwritten here: whatever the
    // caller put in them is ignored, and the command goes out in the local player's name for the
    // session's current frame.
    GameCore::PlayerSystemCommand stamped = command;
    stamped.Frame = _activeGameSession->CurrentFrame();
    stamped.PlayerIndex = _activeGameSession->LocalPlayerIndex();
    _activeGameSession->SubmitPlayerSystemCommand(stamped);
}

// Buffs are sent one by one as the state holds them, whereas `GetBuffStates` merges those with the
// same source and ID. A player without buffs is answered with an empty list, but without a state
// no answer is sent at all.
void BattleManager::GetPlayerBuffReq(const int32_t& playerIndex) {
    const GameCore::GameState* state = State();
    if (!state)
        return;
    std::vector<GameCore::BuffState> buffs;
    for (const GameCore::Entity entity : state->BuffStore) {
        const auto buff = state->BuffStore.TryGetComponentData(entity);
        if (buff && buff->Target == playerIndex)
            buffs.push_back(*buff);
    }
    MessageManager::Broadcast(BattleScreenKeys::ShowPlayerBuffResp, buffs);
}

void BattleManager::GetPlayerCustomDataReq() {
    if (_activeGameSession)
        MessageManager::Broadcast(OnlineBattleKeys::GetPlayerIndexNameMapResp, _activeGameSession->PlayerCustomDatas());
}

} // namespace Dravik::ZQ
