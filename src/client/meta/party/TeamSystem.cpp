/*
 * Turns party requests into agent calls, and the server's answers and notices into popups, events
 * and the few party fields kept here. Outside setup, those fields change in one place, the party
 * update, which first tells the player what changed, then stores the new state, then raises its
 * events. What the player was last told lives in a static snapshot that outlasts the scene, so
 * changes held back during a match can be told by a later update. Invitations and join requests go
 * into a queue that a coroutine empties through the shared confirm popup, one window at a time.
 */
#include "client/meta/party/TeamSystem.h"

#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataTable.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/core/Scene.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"
#include "net/services/VirtualServicePeer.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace Dravik::ZQ::Team {
namespace {

using namespace Records;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableGamePreset;
using Keys = FriendSystemKeys;

// The busy test and the window request both use this one name. If they named different scenes, a
// decision window could open over a confirm popup that the test had missed.
const std::string kConfirmSceneName(UI::UIPopupConfirm::SceneNameConst);

// Gives 0 when there is no services container. That differs from the -1 an unset host id holds, so
// a missing player is not taken for the host.
int64_t OwnPlayerID() {
    const ServicesContainer* container = ServicesContainer::Existing();
    return container ? container->PlayerID() : 0;
}

/// The member's display name, or the empty text for an id that is not in the list.
std::string NameIn(const std::vector<Net::Match::MatchInfo>* members, int64_t playerID) {
    if (!members)
        return {};
    const auto found = std::ranges::find_if(
        *members, [playerID](const Net::Match::MatchInfo& member) { return member.PlayerID == playerID; });
    return found == members->end() ? std::string() : found->CustomData.Name.value_or("");
}

/// Whether a confirm popup is showing, closing or on its way: a decision window must not take it over.
bool IsConfirmPopupBusy() {
    // Three separate signs are checked because a popup can show up in one and not yet, or no
    // longer, in another: the load helper's own record, a listener registered under the scene's
    // name, and the scene itself. One sign is enough to make the queue wait.
    return UI::LoadUISceneHelper::IsAlive(kConfirmSceneName) ||
           MessageManager::HaveListener(std::string_view(kConfirmSceneName)) ||
           Engine::Scenes::Find(kConfirmSceneName) != nullptr;
}

/// The stage's name as the player reads it: the stage table names it by a text id.
std::string StageNameText(const ScriptableGamePreset& preset) {
    // The name counts as a text id when the whole of it parses as a number: "1203" is looked up as
    // text 1203, while "12a" stops at the "a", before the end, and is returned as it stands. A
    // number with no text behind it is also returned unchanged, so the player still sees
    // something.
    const std::string name = preset.EditorData.StageName();
    int32_t textId = 0;
    const char* end = name.data() + name.size();
    if (const auto [next, error] = std::from_chars(name.data(), end, textId); error != std::errc{} || next != end)
        return name;
    std::string text;
    return UI::LocalizeUtility::TryGetLocalize(textId, text) ? text : name;
}

} // namespace

TeamSystem::ToldParty TeamSystem::_told;

// Without a peer this returns early and leaves the agent null, which is why each request tests the
// agent first. The told party is not reset here: it must survive a scene change so that the next
// update can be compared with it.
void TeamSystem::Awake() {
    SceneSingleton::Awake();
    _teamID = -1;
    _hostPlayerID = -1;
    _isEnableInviteFriendNotify = true;
    ServicesContainer* container = ServicesContainer::Existing();
    const auto peer = container ? container->GlobalServicePeer() : nullptr;
    if (!peer)
        return;
    _teamAgent = std::make_unique<TeamAgent>(peer);
    _teamAgent->OnCreateTeamRespAction.Add(this, &TeamSystem::OnCreateTeamResp);
    _teamAgent->OnJoinTeamRespAction.Add(this, &TeamSystem::OnJoinTeamResp);
    _teamAgent->OnLeaveTeamRespAction.Add(this, &TeamSystem::OnLeaveTeamResp);
    _teamAgent->OnKickedTeamRespAction.Add(this, &TeamSystem::OnKickedTeamResp);
    _teamAgent->OnKickPlayerRespAction.Add(this, &TeamSystem::OnKickPlayerResp);
    _teamAgent->OnInviteFriendRespAction.Add(this, &TeamSystem::OnInviteFriendResp);
    _teamAgent->OnJoinFriendTeamRespAction.Add(this, &TeamSystem::OnJoinFriendTeamResp);
    _teamAgent->OnReplyJoinFriendTeamRespAction.Add(this, &TeamSystem::OnReplyJoinFriendTeamResp);
    _teamAgent->OnChangeCharacterRespAction.Add(this, &TeamSystem::OnChangeCharacterRespHandler);
    _teamAgent->OnSetStatusRespAction.Add(this, &TeamSystem::OnSetStatusRespHandler);
    _teamAgent->OnUpdateCustomDataRespAction.Add(this, &TeamSystem::OnUpdateCustomDataRespHandler);
    _teamAgent->OnChangeToFriendTeamNotifyAction.Add(this, &TeamSystem::OnChangeToFriendTeamNotifyHandler);
    _teamAgent->OnUpdateTeamNotifyAction.Add(this, &TeamSystem::OnUpdateTeamNotify);
    _teamAgent->OnInviteFriendNotifyAction.Add(this, &TeamSystem::OnInviteFriendNotifyHandler);
    _teamAgent->OnInviteesPostBackNotifyAction.Add(this, &TeamSystem::OnInviteesPostBackNotifyHandler);
    _teamAgent->OnJoinFriendNotifyAction.Add(this, &TeamSystem::OnJoinFriendNotify);
    _teamAgent->OnUpdateTeammateStatusNotifyAction.Add(this, &TeamSystem::OnUpdateTeammateStatusNotifyHandler);
}

// The routine is stopped before the queue is cleared, since it runs on this object and reads that
// queue. Windows still waiting are dropped without an answer being sent. The agent is disposed
// before it is released, and the base class cleans up last.
void TeamSystem::OnDestroyed() {
    _decisionRoutine.Stop();
    _decisionWindows.clear();
    if (_teamAgent) {
        _teamAgent->Dispose();
        _teamAgent.reset();
    }
    SceneSingleton::OnDestroyed();
}

// False until the first party update, because the host id starts at -1, and false without an agent
// whatever the ids are.
bool TeamSystem::IsHost() const {
    return _teamAgent && OwnPlayerID() == _hostPlayerID;
}

// Asking for a new party ends the hold on change messages. The next update is then compared with
// the party as it was told before the match, so whatever happened meanwhile comes out in one go.
void TeamSystem::CreateTeam(int32_t presetID) {
    if (!_teamAgent)
        return;
    _told.InMatch = false;
    _teamAgent->OnCreateTeamReq(presetID);
}

void TeamSystem::JoinTeam(int64_t inviteMePlayerId, int64_t teamUid, TeamResult chooseJoin) {
    if (_teamAgent)
        _teamAgent->OnJoinTeamReq(inviteMePlayerId, teamUid, chooseJoin);
}

void TeamSystem::LeaveTeam() {
    if (_teamAgent)
        _teamAgent->OnLeaveTeamReq();
}

void TeamSystem::JoinFriendTeam(int64_t playerUid) {
    if (_teamAgent)
        _teamAgent->OnJoinFriendTeamReq(playerUid);
}

void TeamSystem::ReplyJoinFriendTeam(TeamResult respondType, int64_t playerUid) {
    if (_teamAgent)
        _teamAgent->OnReplyJoinFriendTeamReq(respondType, playerUid);
}

// The id is noted before the request is sent, so the update that shows the member gone finds it
// whether that update comes before or after the answer to the removal. Without the note the player
// would also read that the member left.
void TeamSystem::KickPlayer(int64_t playerUid) {
    if (!_teamAgent)
        return;
    _removing.insert(playerUid);
    _teamAgent->OnKickPlayer(playerUid);
}

void TeamSystem::SendReady() {
    if (_teamAgent)
        _teamAgent->OnSetReadyReq();
}

void TeamSystem::SendReadyCancelReq() {
    if (_teamAgent)
        _teamAgent->OnSetReadyCancelReq();
}

// Change messages are held from here on, as they are from the all-ready notice. Either one is
// enough, and the hold lasts until a party is created or an update finds a different login.
void TeamSystem::SendLoadComplete() {
    if (!_teamAgent)
        return;
    _told.InMatch = true;
    _teamAgent->OnSetCompleteLoadingReq();
}

void TeamSystem::SendOnInvitePlayer(int64_t playerUid) {
    if (_teamAgent)
        _teamAgent->OnInviteFriendReq(playerUid);
}

void TeamSystem::SendChangeCharacter(int32_t characterID) {
    if (_teamAgent)
        _teamAgent->OnChangeCharacter(characterID, -1, std::vector<int32_t>{});
}

void TeamSystem::SendChangeStage(int32_t presetID) {
    if (_teamAgent)
        _teamAgent->OnChangeGameMode(presetID);
}

// The outfit list goes out as four entries of -1 and the dye list as a present but empty one.
// Neither is left unset.
void TeamSystem::SendUpdateCustomData() {
    if (!_teamAgent)
        return;
    Net::PlayerCustomData data;
    data.CharacterID = ZQLobbySystem::Instance()->CurrentCharacterID();
    data.ColorIndex = 0;
    data.OutfitIDs.emplace(4, -1);
    data.DyeID.emplace();
    _teamAgent->OnUpdatePlayerCustomDataReq(std::move(data));
}

// Fills in the items alone; the other fields of the record keep their defaults, unlike in the
// update above, which sends the character and leaves the items unset.
void TeamSystem::SendPlayerItemIDs(std::vector<int32_t> itemIDs) {
    if (!_teamAgent)
        return;
    Net::PlayerCustomData data;
    data.ItemIDs = std::move(itemIDs);
    _teamAgent->OnUpdatePlayerCustomDataReq(std::move(data));
}

void TeamSystem::ShowPopupMessage(const std::string& msg) {
    UI::UIPopupMessage::Show(msg);
}

// The kind is derived from the same id as the text, so a message shown by id carries its kind to
// the popup, while the overload for ready text passes none.
void TeamSystem::ShowPopupMessage(int32_t formatID, std::initializer_list<std::string> parameters) {
    UI::UIPopupMessage::Show(UI::LocalizeUtility::GetLocalize(formatID, parameters), Keys::MessageKindOf(formatID));
}

// Success needs no handling here: the new party's id, host and members are taken from the party
// update.
void TeamSystem::OnCreateTeamResp(const Net::Wire<CreateTeamResp>& resp) {
    if (resp && resp->Result != TeamResult::Success)
        ShowPopupMessage(FormatText("建立隊伍失敗，原因：{0}", EnumToString(resp->Result)));
}

void TeamSystem::OnJoinTeamResp(const Net::Wire<JoinTeamResp>& resp) {
    if (resp && resp->Result != TeamResult::Success)
        ShowPopupMessage(Keys::AcceptInviteButTeamFullKey);
}

// The stored party id, host and members stay as they were after a successful leave; the next party
// update replaces them. Listeners of this event that read them still see the party just left.
void TeamSystem::OnLeaveTeamResp(const Net::Wire<LeaveTeamResp>& resp) {
    if (!resp)
        return;
    if (resp->Result != TeamResult::Success)
        return ShowPopupMessage(EnumToString(resp->Result));
    OnUITeamLeaveTeamRespEvent();
}

void TeamSystem::OnKickedTeamResp(const Net::Wire<KickedTeamResp>& resp) {
    if (!resp)
        return;
    if (resp->Result != TeamResult::Success)
        return ShowPopupMessage(EnumToString(resp->Result));
    ShowPopupMessage(Keys::KickedTeamKey);
    // Set before the event and used up by the next change message that finds the player leading a
    // different party. Without it the player would read that they were removed and then that they
    // left.
    _wasRemoved = true;
    OnUITeamKickedTeamRespEvent();
}

void TeamSystem::OnKickPlayerResp(const Net::Wire<KickPlayerResp>& resp) {
    if (!resp)
        return;
    // A refused removal must not read as done.
    if (resp->Result == TeamResult::Success) {
        // The id stays in the removal set after a success. The party update that no longer lists
        // the member takes it out.
        ShowPopupMessage(Keys::LeaveTeamKey, {resp->PlayerName.value_or("")});
        return FuncInfo("Kick result={0}", EnumToString(resp->Result));
    }
    // Nobody was removed: whoever goes next goes by choice.
    _removing.clear();
    FuncWarn("Kick result={0}", EnumToString(resp->Result));
}

void TeamSystem::OnInviteFriendResp(const Net::Wire<InviteFriendResp>& resp) {
    if (!resp)
        return;
    if (resp->Result == TeamResult::Success) {
        ShowPopupMessage(Keys::InviteSuccessKey);
        return FuncInfo("Invite friend result={0}", EnumToString(resp->Result));
    }
    // Other refusals are logged without a popup.
    if (resp->Result == TeamResult::TeamIsFull)
        ShowPopupMessage(Keys::InviteTeamFullKey);
    FuncWarn("Invite friend result={0}", EnumToString(resp->Result));
}

// Success is the one result that leaves the request open, so it returns before the event. Each
// other result, with a popup of its own or not, falls through to the warning and tells listeners
// that the wait is over.
void TeamSystem::OnJoinFriendTeamResp(const Net::Wire<JoinFriendTeamResp>& resp) {
    if (!resp)
        return;
    if (resp->Result == TeamResult::SingleRoom)
        ShowPopupMessage(Keys::JoinTeamSingleModeKey);
    else if (resp->Result == TeamResult::TeamIsFull)
        ShowPopupMessage(Keys::JoinTeamFullKey);
    // The one who asked is told that the request went and waits, until the friend's answer comes.
    else if (resp->Result == TeamResult::Success)
        return ShowPopupMessage(Keys::JoinTeamWaitKey);
    FuncWarn("join friend team result={0}", EnumToString(resp->Result));
    OnJoinFriendTeamAnswered();
}

// This is where the wait begun by a successful join request ends: a denial, a missing response or
// another failure raises the answered event, and the first two also name the player who was asked.
void TeamSystem::OnReplyJoinFriendTeamResp(const Net::Wire<ReplyJoinFriendTeamResp>& resp) {
    if (!resp)
        return;
    if (resp->Result == TeamResult::DenyTeamInvite)
        ShowPopupMessage(Keys::JoinTeamDenyKey, {resp->PlayerName.value_or("")});
    else if (resp->Result == TeamResult::NoRespondTeamInvite)
        ShowPopupMessage(Keys::JoinTeamNoRespondKey, {resp->PlayerName.value_or("")});
    // Success only tells a host that his own answer to a join request went through: his own requests to join other
    // parties are still waiting.
    else if (resp->Result == TeamResult::Success)
        return;
    FuncWarn("replay join friend team result={0}", EnumToString(resp->Result));
    OnJoinFriendTeamAnswered();
}

void TeamSystem::OnChangeCharacterRespHandler(const Net::Wire<ChangeCharacterResp>& resp) {
    if (resp)
        OnChangeCharacterResp(*resp);
}

void TeamSystem::OnSetStatusRespHandler(const Net::Wire<SetStatusResp>& resp) {
    if (!resp)
        return;
    if (resp->Result == TeamResult::SingleRoom)
        ShowPopupMessage(Keys::CantReadyByTooMuchPlayerMatchSingleRoom);
    else if (resp->Result != TeamResult::Success)
        FuncError("Set Status Error, reason={0}", EnumToString(resp->Result));
    // Raised for failures too, so listeners must look at the result themselves.
    OnSetStatusResp(*resp);
}

void TeamSystem::OnUpdateCustomDataRespHandler(const Net::Wire<UpdateCustomDataResp>& resp) {
    if (resp)
        OnUpdateCustomDataResp(*resp);
}

void TeamSystem::OnChangeToFriendTeamNotifyHandler(const Net::Wire<ChangeToFriendTeamNotify>& notify) {
    if (notify)
        OnChangeToFriendTeamNotify(*notify);
}

// The order matters: the messages, the removal cleanup and the test for a changed party all
// compare with the old state, so the fields are overwritten after them. An update lacking the
// member list or the status list is ignored whole, and the old state stays.
void TeamSystem::OnUpdateTeamNotify(const Net::Wire<UpdateTeamNotify>& notify) {
    if (!notify || !notify->TeamPlayersInfo || !notify->PlayersStatus)
        return;
    std::vector<int16_t> statuses;
    statuses.reserve(notify->PlayersStatus->size());
    for (const PlayerStatus status : *notify->PlayersStatus)
        statuses.push_back(static_cast<int16_t>(status));
    DataExchangeCenter::SetData<UpdateTeamNotify>(Keys::TeamDataKey, *notify);
    // Must run before the removal set is trimmed below. It looks up each departed member there,
    // and an id already dropped would be told as a member who left by choice.
    ShowChangeMessage(notify->HostPlayerID, notify->TeamID, *notify->TeamPlayersInfo);
    // A removal waits only for this party's next word of that member, which tells it as a removal above: one who is
    // gone, back anew, or in a party that is no longer the player's is no longer waited for, and would otherwise have
    // their own leave, however much later, not told.
    const auto isIn = [](const MatchInfoArray* members, int64_t playerID) {
        return members && std::ranges::any_of(*members, [playerID](const Net::Match::MatchInfo& member) {
                   return member.PlayerID == playerID;
               });
    };
    const MatchInfoArray* before = _teamPlayersInfo ? &*_teamPlayersInfo : nullptr;
    // With member 7 being removed, an update of the same party that still lists 7 keeps the id,
    // and one without 7 drops it. Usually the message step has taken it out by then; during a
    // match that step returns early and the id is dropped here.
    std::erase_if(_removing, [&](int64_t playerID) {
        return notify->TeamID != _teamID || !isIn(before, playerID) || !isIn(&*notify->TeamPlayersInfo, playerID);
    });
    // After a scene change both ids are -1, so the first update counts as news of the current
    // party and not as a move. If player 5 goes from party 40 to party 52 led by 9, the move is
    // reported; if 5 leads party 52, it is not.
    const bool hadParty = _hostPlayerID >= 1 || _teamID >= 1;
    const bool joinedAnother =
        hadParty && notify->TeamID != _teamID && notify->HostPlayerID != OwnPlayerID() && notify->HostPlayerID > 0;
    // Stored before the events are raised, so a listener that asks for the party id, the host or
    // the members gets the new values.
    _teamID = notify->TeamID;
    _hostPlayerID = notify->HostPlayerID;
    _teamPlayersInfo = *notify->TeamPlayersInfo;
    OnUITeamUpdateTeamNotify(notify->TeamID, notify->HostPlayerID, notify->CurrentPresetID, *_teamPlayersInfo,
                             statuses);
    if (joinedAnother)
        OnJoinedAnotherParty(notify->TeamID, notify->HostPlayerID, notify->CurrentPresetID, *_teamPlayersInfo,
                             statuses);
}

void TeamSystem::ShowChangeMessage(int64_t hostID, int64_t teamID, const MatchInfoArray& members) {
    // The snapshot belongs to one login. A different peer means another login, so the old party is
    // forgotten, and the match hold with it, before anything is compared.
    const ServicesContainer* container = ServicesContainer::Existing();
    const auto login = container ? container->GlobalServicePeer() : nullptr;
    if (_told.Login.lock() != login)
        _told = {login};
    // In a match the battle says who left it; the party's own word would take the place of that one.
    if (_told.InMatch)
        return;
    // The snapshot moves on to the new party whatever is shown below, so the same change is not
    // told twice. The early return above leaves it alone, which is how changes during a match are
    // kept for later.
    const ToldParty told = std::exchange(_told, {login, teamID, hostID, members});
    // Points into the local copy taken out of the snapshot, since the snapshot itself already
    // holds the new members.
    const MatchInfoArray* oldMembers = told.Members ? &*told.Members : nullptr;
    const auto contains = [](const MatchInfoArray* list, int64_t playerID) {
        return list && std::ranges::any_of(*list, [playerID](const Net::Match::MatchInfo& member) {
                   return member.PlayerID == playerID;
               });
    };
    const bool hadNoParty = told.HostID < 1 && told.TeamID < 1;
    if (teamID == told.TeamID) {
        // One who left and came back, or came and left, before the first word was read: the word waiting is untrue.
        const auto withdraw = [](int32_t key, const std::string& name) {
            UI::UIPopupMessage::WithdrawWaiting(UI::LocalizeUtility::GetLocalize(key, {name}));
        };
        // Arrivals are told before departures. Each message first withdraws the waiting opposite
        // one, built from the same key and name, so a quick leave and return ends with the joining
        // message alone.
        for (const auto& member : members) {
            if (contains(oldMembers, member.PlayerID))
                continue;
            withdraw(Keys::SomeoneLeaveTeamKey, member.CustomData.Name.value_or(""));
            ShowPopupMessage(Keys::SomeoneJoinTeamKey, {member.CustomData.Name.value_or("")});
        }
        if (!oldMembers)
            return;
        for (const auto& member : *oldMembers) {
            // The removal is looked up once the member is known to be gone, so the note for
            // someone still listed is not used up early.
            if (contains(&members, member.PlayerID) || _removing.erase(member.PlayerID) > 0)
                continue;
            // Whoever leads now is named: the player, or another member.
            if (member.PlayerID == told.HostID && hostID == OwnPlayerID() && hostID != told.HostID)
                ShowPopupMessage(Keys::ChangeLeaderSelfKey, {NameIn(oldMembers, told.HostID)});
            else if (member.PlayerID == told.HostID && members.size() >= 2)
                ShowPopupMessage(Keys::ChangeLeaderOtherKey,
                                 {NameIn(oldMembers, told.HostID), NameIn(&members, hostID)});
            else {
                withdraw(Keys::SomeoneJoinTeamKey, member.CustomData.Name.value_or(""));
                ShowPopupMessage(Keys::SomeoneLeaveTeamKey, {member.CustomData.Name.value_or("")});
            }
        }
        return;
    }
    // From here the party id has changed. A party led by the player means they left the last one,
    // and the wording depends on whether they led that one too. A party led by someone else means
    // they joined it.
    if (hostID == OwnPlayerID()) {
        // One who was removed has read so already.
        if (hadNoParty || std::exchange(_wasRemoved, false))
            return;
        if (told.HostID == hostID)
            ShowPopupMessage(Keys::SelfLeaveTeamKey);
        else
            ShowPopupMessage(Keys::SelfLeaveSomeoneTeamKey, {NameIn(oldMembers, told.HostID)});
        return;
    }
    // A new login's first word of the party the player is already in is no news.
    if (hadNoParty)
        return;
    ShowPopupMessage(Keys::SelfJoinSomeoneTeamKey, {NameIn(&members, hostID)});
}

void TeamSystem::OnInviteFriendNotifyHandler(const Net::Wire<InviteFriendNotify>& notify) {
    if (!notify)
        return;
    const std::string inviterName = notify->InviterPlayerName.value_or("");
    ShowInviteWindow(notify->TeamUID, inviterName, notify->InviterPlayerID, notify->GamePresetID);
    // Raised even when no window is queued, because invitations are turned off or the preset is
    // unknown.
    OnInviteFriendNotify(notify->TeamUID, inviterName, notify->InviterPlayerID, notify->GamePresetID);
}

void TeamSystem::OnInviteesPostBackNotifyHandler(const Net::Wire<InviteesPostBackNotify>& notify) {
    if (!notify)
        return;
    // Both a lookup that is not installed and a player who is no friend give no name. The popups
    // are then skipped, but the event below still goes out.
    if (const auto friendName = FindFriendName ? FindFriendName(notify->PlayerID) : std::nullopt) {
        if (notify->RespondType == TeamResult::NoRespondTeamInvite)
            ShowPopupMessage(Keys::InviteNoRespondKey, {*friendName});
        else if (notify->RespondType == TeamResult::DenyTeamInvite)
            ShowPopupMessage(Keys::InviteDenyKey, {*friendName});
        else if (notify->RespondType == TeamResult::AcceptTeamInvite)
            ShowPopupMessage(Keys::JoinTeamSuccessKey, {*friendName});
    }
    OnInviteesPostBackNotify(notify->PlayerID, notify->RespondType);
}

void TeamSystem::OnJoinFriendNotify(const Net::Wire<JoinFriendNotify>& notify) {
    if (notify)
        ShowJoinRequestWindow(notify->PlayerID, notify->PlayerName.value_or(""));
}

void TeamSystem::OnUpdateTeammateStatusNotifyHandler(const Net::Wire<UpdateTeammateStatusNotify>& notify) {
    if (!notify)
        return;
    // A notice that not all are ready leaves the hold as it is, so it cannot end one that has
    // begun.
    if (notify->IsAllReady)
        _told.InMatch = true;
    OnUpdateTeammateStatusNotify(notify->IsAllReady);
}

void TeamSystem::ShowInviteWindow(int64_t teamUid, const std::string& inviterName, int64_t inviterId,
                                  int32_t presetId) {
    // While invitations are turned off, none is queued and no answer is sent from here.
    if (!_isEnableInviteFriendNotify)
        return;
    ScriptableGamePreset* preset = nullptr;
    if (!DataTable::TryGetData(presetId, preset) || !preset) {
        FuncError("Not found data, presetID={0}", presetId);
        return;
    }
    std::string message;
    const std::string parameters[] = {inviterName, StageNameText(*preset)};
    // A text that cannot be found leaves the message empty. The window still opens with its
    // buttons and countdown, but without title and message.
    if (!UI::LocalizeUtility::TryGetLocalize(Keys::InviteTeamReqKey, message, parameters))
        message.clear();
    // The answer comes long after this method has returned, when the system may be gone with its
    // scene. The reference is tested first, and a late answer is then dropped.
    const Engine::Ref<TeamSystem> self(this);
    EnqueueDecisionWindow({std::move(message), [self, inviterId, teamUid, inviterName](TeamResult answer) {
                               if (!self)
                                   return;
                               self->JoinTeam(inviterId, teamUid, answer);
                               // An accepted invitation is told by the party that follows.
                               if (answer == TeamResult::DenyTeamInvite)
                                   ShowPopupMessage(Keys::InviteDeclinedSelfKey, {inviterName});
                               else if (answer == TeamResult::NoRespondTeamInvite)
                                   ShowPopupMessage(Keys::InviteRanOutSelfKey, {inviterName});
                           }});
}

void TeamSystem::ShowJoinRequestWindow(int64_t playerId, const std::string& playerName) {
    std::string message;
    const std::string parameters[] = {playerName};
    if (!UI::LocalizeUtility::TryGetLocalize(Keys::JoinTeamReqKey, message, parameters))
        message.clear();
    const Engine::Ref<TeamSystem> self(this);
    EnqueueDecisionWindow({std::move(message), [self, playerId, playerName](TeamResult answer) {
                               if (!self)
                                   return;
                               // The answer goes to the server in all three cases, but the host
                               // gets a message just for a request that ran out, since the other
                               // two were their own choice.
                               self->ReplyJoinFriendTeam(answer, playerId);
                               if (answer == TeamResult::NoRespondTeamInvite)
                                   ShowPopupMessage(Keys::JoinRequestRanOutSelfKey, {playerName});
                           }});
}

// A routine already running finds the new window when it next tests the queue. Starting a second
// one would let two routines compete for the same popup.
void TeamSystem::EnqueueDecisionWindow(DecisionWindow window) {
    _decisionWindows.push_back(std::move(window));
    if (!_decisionRoutine.IsRunning())
        _decisionRoutine = StartRoutine(ShowDecisionWindows());
}

Engine::Routine TeamSystem::ShowDecisionWindows() {
    // The conditions are named once, outside the loop: this compiler destroys a coroutine's loop-scoped captures twice.
    const std::function<bool()> popupIsFree = [] { return !IsConfirmPopupBusy(); };
    // Reads the member each time it is asked, so it follows the flag of the window shown last,
    // though each window gets a new flag.
    const std::function<bool()> windowIsShown = [this] { return *_decisionShown; };
    while (!_decisionWindows.empty()) {
        // Another confirm popup keeps its own actions: the window waits instead of taking it over.
        co_yield Engine::Wait::Until(popupIsFree);
        // The queue cannot be empty here: it was tested at the top of the loop, nothing else takes
        // windows out while the routine runs, and teardown stops the routine before clearing.
        ShowNextDecisionWindow();
        // Two waits are needed: the first lasts until the load has called back, the second until
        // that popup has gone. The next window is taken up after both.
        co_yield Engine::Wait::Until(windowIsShown);
        co_yield Engine::Wait::Until(popupIsFree);
    }
}

// Needs a window in the queue. The flag is replaced for each window and shared with the load's
// callback, so a late callback sets its own flag and not that of a later window.
void TeamSystem::ShowNextDecisionWindow() {
    DecisionWindow window = std::move(_decisionWindows.front());
    _decisionWindows.pop_front();
    _decisionShown = std::make_shared<bool>(false);
    UI::LoadUISceneHelper::GetUISceneInstance<UI::UIPopupConfirmWithTimer>(
        kConfirmSceneName, [window = std::move(window), shown = _decisionShown](UI::UIPopupConfirmWithTimer* popup) {
            *shown = true;
            if (popup)
                FillDecisionWindow(*popup, window);
        });
}

void TeamSystem::FillDecisionWindow(UI::UIPopupConfirmWithTimer& popup, const DecisionWindow& window) {
    popup.SetType(PopConfirmType::GeneralDoubleBtn);
    std::string title;
    if (!window.Message.empty() && UI::LocalizeUtility::TryGetLocalize(LocalizeCommonKeys::CommonTitleKey, title))
        popup.SetInfo(title, window.Message);
    popup.EditButtonName(UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey),
                         UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmNBtnKey));
    popup.StartCloseCountdown(Keys::CloseDownTime);
    UI::UIPopupConfirmWithTimer* const shown = &popup;
    // Copied because the handlers run after this method has returned, when the window passed in by
    // reference may no longer exist.
    const auto answer = window.Answer;
    // A button takes the unanswered close away first, so that each outcome sends exactly one answer.
    popup.RegistConfirmEvent([shown, answer] {
        shown->ClearOnDestroyEvent();
        answer(TeamResult::AcceptTeamInvite);
    });
    popup.RegistCancelEvent([shown, answer] {
        shown->ClearOnDestroyEvent();
        answer(TeamResult::DenyTeamInvite);
    });
    // Covers each close without a button, such as the countdown running out. If the player
    // confirms, that handler clears this one first, then accepts, and the destruction that follows
    // sends nothing more.
    popup.RigistOnDestroyEvent([answer] { answer(TeamResult::NoRespondTeamInvite); });
}

} // namespace Dravik::ZQ::Team
