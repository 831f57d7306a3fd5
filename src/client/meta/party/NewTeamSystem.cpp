/*
 * Keeps a copy of the party the server last reported, and sends the player's own changes as
 * requests whose refusals appear in a popup. The sends and the TeamID, PresetID and Members
 * getters first go through Agent(), which compares the current login with the bound one and on a
 * change clears the copy and builds a new agent. A send leaves the copy untouched: new values come
 * only from the server's notification.
 */
#include "client/meta/party/NewTeamSystem.h"

#include "client/flow/steps/BundleSteps.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/NewTeamAgent.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {
namespace {

using Net::TeamSystem::TeamResult;

/// The callback of one kind of request: a refusal shows its title and the result's name.
Delegate<TeamResult> ShowFailure(const char* title) {
    // The title is captured as a bare pointer and must outlive the wait for the answer; the
    // callers pass string literals, which do.
    return [title](TeamResult result) {
        if (result != TeamResult::Success)
            ShowSingleButtonPopup(title, "[Magic]" + std::string(EnumToString(result)), nullptr);
    };
}

// Gives the default item ids in the order of the character's data, or an empty list when the table
// has no such character. A reference that resolves to nothing is skipped, so the result can be
// shorter than that data.
std::vector<int32_t> GetItems(int32_t characterID) {
    using Gameplay::ZQ::GameData::DataTable;
    using Gameplay::ZQ::GameData::ScriptableCharacterData;
    ScriptableCharacterData* character = nullptr;
    std::vector<int32_t> items;
    if (!DataTable::TryGetData(characterID, character))
        return items;
    for (const auto& item : character->EditorData.DefaultItemID) {
        if (const auto* data = item.Get())
            items.push_back(data->ID());
    }
    return items;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares TeamAgent,
// and unique_ptr needs the complete type to delete it.
NewTeamSystem::NewTeamSystem() = default;
NewTeamSystem::~NewTeamSystem() = default;

void NewTeamSystem::OnDestroyed() {
    DropAgent();
}

// Without current peers the binding stays as it is: the result is then the earlier agent, or null
// if there was none. Callers must test it.
NewTeam::TeamAgent* NewTeamSystem::Agent() {
    const auto peers = FeaturePeers::Current();
    if (peers && peers->Owner != _login) {
        // Agent and fields are reset together, so nothing of the former login's party shows under
        // the new one.
        DropAgent();
        _teamID = 0;
        _presetID = 0;
        _members.reset();
        _status = Status::Idle;
        _login = peers->Owner;
        _playerID = peers->PlayerID;
        _agent = std::make_unique<NewTeam::TeamAgent>(peers->Global);
        _agent->OnUpdateTeamHandler.Add(this, &NewTeamSystem::HandleUpdateTeam);
    }
    return _agent.get();
}

void NewTeamSystem::DropAgent() {
    if (!_agent)
        return;
    _agent->Dispose();
    _agent.reset();
}

int64_t NewTeamSystem::TeamID() {
    // Called for its side effect: after a change of login the id is back at 0 before it is read.
    Agent();
    return _teamID;
}

int64_t NewTeamSystem::PresetID() {
    Agent();
    return _presetID;
}

// The reference is to the stored list, which the next notification or change of login overwrites;
// copy it to keep it.
const Net::WireArray<NewTeamSystem::Member>& NewTeamSystem::Members() {
    Agent();
    return _members;
}

NewTeamSystem::Member NewTeamSystem::Myself() {
    // Makes sure that _playerID belongs to the current login.
    Agent();
    return Member{_playerID, MyCustomData(), Status::Idle};
}

// Without a lobby the character id is 0 and the name keeps its default.
Net::PlayerCustomData NewTeamSystem::MyCustomData() {
    const auto lobby = ZQLobbySystem::Instance();
    Net::PlayerCustomData data;
    data.CharacterID = lobby ? lobby->CurrentCharacterID() : 0;
    data.ColorIndex = 0;
    if (lobby)
        data.Name = lobby->PlayerName;
    // Needs CharacterID to be set already, since the items are looked up by it.
    data.ItemIDs = GetItems(data.CharacterID);
    return data;
}

// Without an agent nothing is sent and no popup appears; without a lobby the preset goes out as 0.
void NewTeamSystem::SendCreate() {
    if (auto* agent = Agent()) {
        const auto lobby = ZQLobbySystem::Instance();
        agent->SendCreate(lobby ? lobby->CurrentPresetID() : 0, Myself(), ShowFailure("[Magic]建立失敗"));
    }
}

void NewTeamSystem::SendUpdatePreset() {
    if (auto* agent = Agent()) {
        const auto lobby = ZQLobbySystem::Instance();
        agent->SendUpdate(lobby ? lobby->CurrentPresetID() : 0, ShowFailure("[Magic]更新Preset失敗"));
    }
}

void NewTeamSystem::SendUpdateCustomData() {
    if (auto* agent = Agent())
        agent->SendUpdate(MyCustomData(), ShowFailure("[Magic]更新角色失敗"));
}

void NewTeamSystem::SendUpdateStatus() {
    if (auto* agent = Agent())
        agent->SendUpdate(_status, ShowFailure("[Magic]更新狀態失敗"));
}

void NewTeamSystem::SendLeave() {
    if (auto* agent = Agent())
        agent->SendLeave(ShowFailure("[Magic]離開失敗"));
}

void NewTeamSystem::HandleUpdateTeam(const Net::TeamSystem::TeamData& team) {
    _teamID = team.TeamID;
    _presetID = team.PresetID;
    _members = team.Members;
    // Raised after all three fields are stored, so a listener that calls the getters sees one
    // consistent party.
    OnUpdateTeamEvent();
    FuncWarn("Team ID: {0}", _teamID);
    FuncWarn("Preset ID: {0}", _presetID);
    const auto& members = Net::OrEmpty(_members);
    for (size_t i = 0; i < members.size(); ++i)
        FuncWarn("Member {0}: [{1},{2}]", i, members[i].PlayerID, members[i].CustomData.CharacterID);
}

} // namespace Dravik::ZQ
