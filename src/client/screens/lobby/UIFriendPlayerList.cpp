/*
 * Shows friends and recent players as pooled rows and turns a row's buttons into party and friend
 * requests. The list spawns a row, fills it, gives it back its saved invitation state and sorts.
 * Each row keeps its own status, invitation count, countdown and waiting flags, and answers from
 * the server reach it through the list by player id. A refresh is ClearList, then the Add methods,
 * then SortUnit. Between the first and the last, the list remembers which row was open and which
 * had invitations running.
 */
#include "client/screens/lobby/UIFriendPlayerList.h"

#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/SceneObjectExtension.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "client/screens/lobby/UIFriendStatusConfig.h"
#include "client/screens/lobby/UILobby.h"
#include "client/screens/lobby/WidgetWiring.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableGamePreset;

using ComponentBehaviourExtension::SetActive;
using LobbyScreens::Bind;

namespace {

// An id without a text leaves the caption as it was.
void SetText(const Ref<Engine::Text>& text, int32_t id, std::initializer_list<std::string> parameters = {}) {
    std::string shown;
    if (text && UI::LocalizeUtility::TryGetLocalize(
                    id, shown, UI::LocalizeUtility::Parameters(parameters.begin(), parameters.size())))
        text->SetValue(shown);
}

/// A caption with a localization helper of its own takes the id through it: the helper would otherwise put back its own
/// key, or blank the caption, when it starts after a row taken from the pool for the first time has been set up.
void SetCaption(const Ref<Engine::Text>& text, int32_t id) {
    if (!text)
        return;
    if (auto* helper = text->Owner().GetComponent<UI::LocalizationHelper>())
        return helper->SetLocalizeKey(id);
    SetText(text, id);
}

void ShowMessage(int32_t id, std::initializer_list<std::string> parameters = {}) {
    UI::UIPopupMessage::Show(UI::LocalizeUtility::GetLocalize(id, parameters), FriendSystemKeys::MessageKindOf(id));
}

} // namespace

// Row

void UIFriendPlayer::Describe(Schema& schema) {
    schema("InviteBtn", _inviteBtn)("JoinBtn", _joinBtn)("OpenBtn", _openBtn)("CloseBtn", _closeBtn);
    schema("OpenCloseToggle", _openCloseToggle)("AddFriendBtn", _addFriendBtn)("Icon", _icon);
    schema("StatusIcon", _statusIcon)("InviteBtnFace", _inviteBtnFace)("PlayerNameText", _playerNameText);
    schema("PlayerScoreText", _playerScoreText)("PlayerStatusText", _playerStatusText);
    schema("InviteBtnText", _inviteBtnText)("JoinBtnText", _joinBtnText)("AddFriendText", _addFriendText);
    schema("InTeamText", _inTeamText);
}

// Called from both OnEnabled and Initialize, as either may come first for a pooled row. The flag
// makes the second call do nothing, so that a click is not handled twice.
void UIFriendPlayer::Wire() {
    if (std::exchange(_wired, true))
        return;
    _friendStatusConfig = UIFriendStatusConfig::Instance();
    Bind(_inviteBtn, this, &UIFriendPlayer::Invite, true);
    Bind(_joinBtn, this, &UIFriendPlayer::Join, true);
    Bind(_openBtn, this, &UIFriendPlayer::OpenPlayerUnit, true);
    Bind(_closeBtn, this, &UIFriendPlayer::ClosePlayerUnit, true);
    Bind(_addFriendBtn, this, &UIFriendPlayer::RequestAddFriend, true);
    Bind(_openCloseToggle, this, &UIFriendPlayer::PlayOpenTween, true);
}

void UIFriendPlayer::OnDestroyed() {
    // Unbinds only what Wire bound. The pairs here must match those in Wire.
    if (!std::exchange(_wired, false))
        return;
    Bind(_inviteBtn, this, &UIFriendPlayer::Invite, false);
    Bind(_joinBtn, this, &UIFriendPlayer::Join, false);
    Bind(_openBtn, this, &UIFriendPlayer::OpenPlayerUnit, false);
    Bind(_closeBtn, this, &UIFriendPlayer::ClosePlayerUnit, false);
    Bind(_addFriendBtn, this, &UIFriendPlayer::RequestAddFriend, false);
    Bind(_openCloseToggle, this, &UIFriendPlayer::PlayOpenTween, false);
}

void UIFriendPlayer::OnEnabled() {
    Wire();
    // A row taken from the pool again may have been left open, so its buttons and tween are put
    // back to the shut look.
    PlayOpenTween(false);
    // A countdown does not run while the row is hidden; it goes on from where it stood.
    if (_blockInviteTimer > 0)
        StartCountdown(_blockInviteTimer);
}

void UIFriendPlayer::OnDisabled() {
    PlayOpenTween(false);
}

// Makes the row another player's and wipes what the last one left. Saved invitations must be
// restored after this call, since it sets the count, countdown and join wait back to nothing.
void UIFriendPlayer::Initialize(const ClientFriendData& data, Engine::ToggleGroup* toggleGroup, bool isFriend,
                                bool alreadyFriend) {
    Wire();
    _playerName = data.PlayerName.value_or(std::string());
    if (_playerNameText)
        _playerNameText->SetValue(_playerName);
    _playerInvitedCount = 0;
    // A row from the pool may have been another player's: neither that player's invitations nor rank stay on it.
    _inviteCountdown.Stop();
    _blockInviteTimer = 0;
    ShowInviteBtnStatus(InviteBtnStatusCode::Normal);
    SetJoinWaiting(false);
    // Cleared here because SetScore without an entry only changes the text. The last player's
    // score would otherwise still count in the sorting.
    _playerScoreData.reset();
    _playerID = data.PlayerID;
    _ifFriendUI = isFriend;
    SetAlreadyFriend(alreadyFriend);
    if (_openCloseToggle) {
        // Switched off silently and before it joins the group, so that it neither plays the tween
        // nor enters the group as the chosen toggle.
        _openCloseToggle->SetOn(false, Engine::Notify::No);
        _openCloseToggle->SetGroup(toggleGroup);
    }
    SetStatus(data.Status, data.TeamMemberCount);
    Net::RankScore::RankScoreData entry;
    const auto rank = RankScore::RankScoreSystem::Existing();
    // Only scores already held locally are used. Without one the row shows the first rank text and
    // sorts below the ranked rows.
    if (rank && rank->TryGetRankScoreDataLocal(data.PlayerID, entry))
        SetScore(entry);
    else
        SetScore(std::nullopt);
    if (_icon)
        LobbyScreens::ShowCharacterPortrait(*_icon, data.CharacterID);
}

void UIFriendPlayer::SetPlayerStatus(FriendStatus status) {
    // Kept even when the configuration has no entry for it, since Invite, PlayOpenTween and
    // SortRows go by the status and not by its colour.
    _playerStatus = status;
    UIFriendStatusConfig::Data entry;
    if (!_friendStatusConfig || !_friendStatusConfig->TryGetConfig(status, entry))
        return;
    if (_playerStatusText)
        _playerStatusText->SetTint(entry.IconColor);
    if (_statusIcon)
        _statusIcon->SetTint(entry.IconColor);
}

void UIFriendPlayer::SetStatus(FriendStatus status, int32_t teamMemberCount) {
    SetPlayerStatus(status);
    ShowStatusText(status, teamMemberCount);
}

void UIFriendPlayer::ShowStatusText(FriendStatus status, int32_t teamMemberCount) {
    int32_t textID = 0;
    if (!_friendStatusConfig || !_friendStatusConfig->TryGetTextID(status, textID))
        return;
    // Only this text has a place for the party's size, so a party of 3 passes "3" along.
    if (status == FriendStatus::InTeam)
        SetText(_playerStatusText, textID, {std::to_string(teamMemberCount)});
    else
        SetText(_playerStatusText, textID);
}

void UIFriendPlayer::SetScore(const std::optional<Net::RankScore::RankScoreData>& entry) {
    if (!entry) {
        SetText(_playerScoreText, FriendSystemKeys::RankText[0]);
        return;
    }
    // Stored before the group is checked: an unnamed group blanks the text, but its score still
    // counts in the sorting.
    _playerScoreData = entry;
    // A group the table does not name shows no rank.
    const int32_t group = entry->Group;
    if (group >= 0 && group < static_cast<int32_t>(FriendSystemKeys::RankText.size()))
        SetText(_playerScoreText, FriendSystemKeys::RankText[static_cast<size_t>(group)]);
    else if (_playerScoreText)
        _playerScoreText->SetValue("");
}

// Also ends the wait for an answer to a friend request. A value of false makes the button usable
// again, after a declined request too.
void UIFriendPlayer::SetAlreadyFriend(bool value) {
    _alreadyFriend = value;
    if (_addFriendBtn)
        _addFriendBtn->SetInteractable(!value);
    SetCaption(_addFriendText,
               value ? FriendSystemKeys::FriendPanelAlreadyFriendKey : FriendSystemKeys::FriendPanelFriendRequestKey);
    _isWaitingAddFriend = false;
}

// Flag, caption and button change together, so the button stays off for as long as Join would
// refuse anyway.
void UIFriendPlayer::SetJoinWaiting(bool waiting) {
    _joinWaiting = waiting;
    SetCaption(_joinBtnText, waiting ? FriendSystemKeys::JoinTeamAskedKey : FriendSystemKeys::JoinTeamButtonKey);
    if (_joinBtn)
        _joinBtn->SetInteractable(!waiting);
}

// The button stays off until SetAlreadyFriend is called with false, as happens when the row is set
// up anew for a player who is no friend.
void UIFriendPlayer::SetRequestDeclined() {
    SetCaption(_addFriendText, FriendSystemKeys::FriendPanelRequestDeclinedKey);
    if (_addFriendBtn)
        _addFriendBtn->SetInteractable(false);
}

// Shows a new state and starts its full countdown. ShowInviteBtnStatus only changes the look, for
// callers that have their own time left.
void UIFriendPlayer::SetInviteBtnStatus(InviteBtnStatusCode status) {
    ShowInviteBtnStatus(status);
    if (status == InviteBtnStatusCode::ShortBlock)
        StartCountdown(ShortBlockSeconds);
    else if (status == InviteBtnStatusCode::Block)
        StartCountdown(FriendSystemKeys::InvitePlayerTimeLimit);
}

// Sets flag, caption and sprite without touching the countdown or the count.
void UIFriendPlayer::ShowInviteBtnStatus(InviteBtnStatusCode status) {
    _inviteBtnStatus = status;
    switch (status) {
    case InviteBtnStatusCode::Normal:
        SetCaption(_inviteBtnText, FriendSystemKeys::UITeamInviteToTeamKey);
        ShowInviteBtnSprite(FriendSystemKeys::PlayerUnitEnableSpriteKey);
        break;
    case InviteBtnStatusCode::ShortBlock:
        SetCaption(_inviteBtnText, FriendSystemKeys::UITeamAlreadyInvitedKey);
        ShowInviteBtnSprite(FriendSystemKeys::PlayerUnitDisableSpriteKey);
        break;
    case InviteBtnStatusCode::Block:
        SetCaption(_inviteBtnText, FriendSystemKeys::UITeamTooManyInvitationKey);
        ShowInviteBtnSprite(FriendSystemKeys::PlayerUnitDisableSpriteKey);
        break;
    }
}

void UIFriendPlayer::ShowInviteBtnSprite(std::string_view spriteName) {
    if (_inviteBtnFace)
        _inviteBtnFace->SetSpriteName(std::string(spriteName));
}

// Puts saved invitations back after Initialize. A block with 75 seconds left must go on from 75,
// so the look is set by ShowInviteBtnStatus; SetInviteBtnStatus would start the block from its
// full length.
void UIFriendPlayer::RestoreInvitations(const InviteState& state) {
    SetJoinWaiting(state.JoinWaiting);
    _playerInvitedCount = state.InvitedCount;
    ShowInviteBtnStatus(state.Status);
    _inviteCountdown.Stop();
    _blockInviteTimer = 0;
    // With no time left nothing is started, as a countdown of zero would at once wipe the count
    // restored above.
    if (state.SecondsLeft > 0)
        StartCountdown(state.SecondsLeft);
}

// Decides from the count whether the player may be invited again. One below the limit still gives
// Normal, the limit itself gives Block with a full countdown. Normal leaves a running countdown
// alone, and the count is cleared when that runs out.
void UIFriendPlayer::CheckInviteBtn() {
    SetInviteBtnStatus(_playerInvitedCount < FriendSystemKeys::InvitePlayerCountLimit ? InviteBtnStatusCode::Normal
                                                                                      : InviteBtnStatusCode::Block);
}

void UIFriendPlayer::StartCountdown(int32_t seconds) {
    // The old countdown must stop first, or two routines would take seconds off the same timer and
    // it would run out too soon.
    _inviteCountdown.Stop();
    _blockInviteTimer = seconds;
    // On a hidden row only the seconds are stored; OnEnabled starts the routine from them.
    if (Owner().IsActive())
        _inviteCountdown = StartRoutine(InvitePlayerTimer());
}

Engine::Routine UIFriendPlayer::InvitePlayerTimer() {
    // Waits one second per step: a timer of 3 goes to 2, 1 and 0, then the loop ends after three
    // seconds.
    while (_blockInviteTimer >= 1) {
        co_yield Engine::Wait::Seconds(1);
        --_blockInviteTimer;
    }
    // Cleared before the check, or a row at its limit would go straight back into Block and start
    // over.
    _playerInvitedCount = 0;
    CheckInviteBtn();
}

void UIFriendPlayer::Invite() {
    // Only Block is turned away here; ShortBlock goes on to the status checks below.
    if (_inviteBtnStatus == InviteBtnStatusCode::Block) {
        ClosePlayerUnit();
        // Rounds up to whole minutes: 61 seconds give 120 / 60 = 2, 60 give 119 / 60 = 1, and a
        // single second still reads as 1 rather than 0.
        const int32_t minutes = (_blockInviteTimer + 59) / 60;
        ShowMessage(FriendSystemKeys::InviteLimitBlockKey,
                    {std::to_string(FriendSystemKeys::InvitePlayerCountLimit), _playerName, std::to_string(minutes)});
        return;
    }
    ClosePlayerUnit();
    // Players who are offline, busy, in a match or in a battle get a message instead of an
    // invitation, and nothing is counted. The other statuses go on.
    switch (_playerStatus) {
    case FriendStatus::Offline: return ShowMessage(FriendSystemKeys::InviteOfflineKey);
    case FriendStatus::InMatch:
    case FriendStatus::Busy: return ShowMessage(FriendSystemKeys::InviteBusyKey);
    case FriendStatus::InBattle: return ShowMessage(FriendSystemKeys::InviteInGameKey);
    default: break;
    }
    ScriptableGamePreset* preset = nullptr;
    // The preset is not used further; the lookup only makes sure that the lobby's current stage is
    // a known one before anyone is invited.
    if (!DataTable::TryGetData(ZQLobbySystem::Instance()->CurrentPresetID(), preset)) {
        FuncError("Error presetID");
        return;
    }
    if (const auto team = Team::TeamSystem::Existing())
        team->SendOnInvitePlayer(_playerID);
    ++_playerInvitedCount;
    // Starts the short countdown over with each invitation. The count goes back to zero only when
    // a countdown runs to its end, so invitations sent in quick succession add up towards the
    // limit.
    SetInviteBtnStatus(InviteBtnStatusCode::ShortBlock);
}

void UIFriendPlayer::Join() {
    ClosePlayerUnit();
    // One request at a time: the friend's party would otherwise be asked again while it decides.
    if (_joinWaiting)
        return;
    const auto team = Team::TeamSystem::Existing();
    if (!team)
        return;
    team->JoinFriendTeam(_playerID);
    // Set only after the request has gone out, so that a missing party system leaves the button
    // usable. SetJoinWaiting(false), as from EndJoinWaits, frees it again.
    SetJoinWaiting(true);
}

void UIFriendPlayer::RequestAddFriend() {
    ClosePlayerUnit();
    if (_isWaitingAddFriend)
        return;
    // Blocks further requests from this row until SetAlreadyFriend clears it. SetRequestDeclined
    // on the list also reads it to tell whether the row has asked.
    _isWaitingAddFriend = true;
    SetCaption(_addFriendText, FriendSystemKeys::FriendPanelAlreadyFriendRequestKey);
    if (const auto friends = FriendSystem::Existing())
        friends->OnFriendAddReq(_playerID);
}

void UIFriendPlayer::OpenPlayerUnit() {
    if (_openCloseToggle)
        _openCloseToggle->SetOn(true);
}

// The toggle holds the open state. PlayOpenTween is bound to it, so the look follows the toggle
// and needs no call here.
void UIFriendPlayer::ClosePlayerUnit() {
    if (_openCloseToggle)
        _openCloseToggle->SetOn(false);
}

bool UIFriendPlayer::IsOpen() const {
    return _openCloseToggle && _openCloseToggle->IsOn();
}

void UIFriendPlayer::PlayOpenTween(bool isOpen) {
    // Starts the tween and sets the buttons to match. The three action buttons are hidden first,
    // then those that fit the row come back: a recent player can be added as a friend, a friend
    // can be invited or joined.
    Engine::TweenAnimation::RestartOn(Owner(), isOpen ? "Open" : "Close");
    SetActive(_inviteBtn, false);
    SetActive(_joinBtn, false);
    SetActive(_addFriendBtn, false);
    SetActive(_closeBtn, isOpen);
    SetActive(_openBtn, !isOpen);
    if (!isOpen)
        return;
    if (!_ifFriendUI) {
        SetActive(_addFriendBtn, true);
        return;
    }
    // Someone already in the party can be neither invited nor joined, so an open teammate row
    // shows only its close button. The status is read at opening, so a change shows on these
    // buttons the next time the row opens.
    const bool teammate = _playerStatus == FriendStatus::IsTeammate;
    SetActive(_inviteBtn, !teammate);
    SetActive(_joinBtn, !teammate);
}

// List

void UIFriendPlayerList::Describe(Schema& schema) {
    schema("FriendItemPool", _friendItemPool)("RecentItemPool", _recentItemPool)("FriendGroup", _friendGroup);
    schema("RecentGroup", _recentGroup)("FriendToggle", _friendToggle)("RecentToggle", _recentToggle);
    schema("AcceptObj", _acceptObj)("AcceptText", _acceptText)("FriendToggleGroup", _friendToggleGroup);
    schema("RecentToggleGroup", _recentToggleGroup);
}

void UIFriendPlayerList::Initialize() {
    // Can be called repeatedly; the toggles are bound once, until OnDestroyed clears the flag.
    if (std::exchange(_initialized, true))
        return;
    Bind(_friendToggle, this, &UIFriendPlayerList::OnFriendToggle, true);
    Bind(_recentToggle, this, &UIFriendPlayerList::OnRecentToggle, true);
}

void UIFriendPlayerList::OnEnabled() {
    const auto friends = FriendSystem::Existing();
    // The system is tested before the flag is set. While there is none the flag stays false, and a
    // later enabling tries again.
    if (!friends || std::exchange(_listening, true))
        return;
    friends->FindAcceptListRespEvent.Add(this, &UIFriendPlayerList::OnFindAcceptListResp);
}

void UIFriendPlayerList::OnDestroyed() {
    if (std::exchange(_initialized, false)) {
        Bind(_friendToggle, this, &UIFriendPlayerList::OnFriendToggle, false);
        Bind(_recentToggle, this, &UIFriendPlayerList::OnRecentToggle, false);
    }
    // Removed only if OnEnabled had added it. Disabling the list keeps the listener, so the mark
    // for open requests stays current while the list is hidden.
    if (const auto friends = FriendSystem::Existing(); friends && std::exchange(_listening, false))
        friends->FindAcceptListRespEvent.Remove(this, &UIFriendPlayerList::OnFindAcceptListResp);
}

void UIFriendPlayerList::OnFindAcceptListResp(Net::Friend::FriendResult,
                                              const OrderedMap<int64_t, ClientFriendData>& map) {
    if (!_acceptObj)
        return;
    // The mark shows only while someone waits for an answer. The number is written just for a
    // filled map, so an empty one hides the mark instead of showing 0.
    _acceptObj->SetActive(!map.empty());
    if (_acceptText && !map.empty())
        _acceptText->SetValue(std::to_string(map.size()));
}

void UIFriendPlayerList::OnFriendToggle(bool isOn) {
    if (_friendGroup)
        _friendGroup->SetActive(isOn);
    // Rows are shut when their tab comes up, so a tab starts with every row closed. Leaving a tab
    // only hides its group.
    if (isOn) {
        for (const auto& row : _friendPlayerList)
            row->ClosePlayerUnit();
    }
}

void UIFriendPlayerList::OnRecentToggle(bool isOn) {
    if (_recentGroup)
        _recentGroup->SetActive(isOn);
    if (isOn) {
        for (const auto& row : _recentPlayerList)
            row->ClosePlayerUnit();
    }
}

// Spawns and fills a friend's row, then sorts it in. Gives null when there is no pool or the pool
// yields no row. The order matters: Initialize wipes the row, so invitations are restored and the
// row reopened after it.
UIFriendPlayer* UIFriendPlayerList::AddFriendUnit(const ClientFriendData& data) {
    UIFriendPlayer* row = _friendItemPool ? _friendItemPool->Spawn<UIFriendPlayer>() : nullptr;
    if (!row)
        return nullptr;
    row->Initialize(data, _friendToggleGroup.Get(), true, true);
    RestoreInvitations(*row, true);
    // An empty optional equals no id, so this holds only for the row that was open at ClearList.
    // It is reset at once and reopens that row a single time.
    if (_reopenFriend == data.PlayerID) {
        _reopenFriend.reset();
        row->OpenPlayerUnit();
    }
    _friendPlayerList.emplace_back(row);
    // SortRows and not SortUnit, which would forget the row to reopen before its player has been
    // added.
    SortRows(true);
    return row;
}

UIFriendPlayer* UIFriendPlayerList::AddRecentUnit(const ClientFriendData& data) {
    UIFriendPlayer* row = _recentItemPool ? _recentItemPool->Spawn<UIFriendPlayer>() : nullptr;
    if (!row)
        return nullptr;
    // Whether a recent player is a friend is read from the friend rows as they are now, so those
    // should be added first. Later changes come through SetIsAlreadyFriend.
    row->Initialize(data, _recentToggleGroup.Get(), false, FriendUnitOf(data.PlayerID) != nullptr);
    RestoreInvitations(*row, false);
    if (_reopenRecent == data.PlayerID) {
        _reopenRecent.reset();
        row->OpenPlayerUnit();
    }
    _recentPlayerList.emplace_back(row);
    SortRows(false);
    return row;
}

void UIFriendPlayerList::RemoveFriendUnit(int64_t playerID) {
    const auto found =
        std::find_if(_friendPlayerList.begin(), _friendPlayerList.end(),
                     [&](const Ref<UIFriendPlayer>& row) { return row && row->PlayerUid() == playerID; });
    if (found == _friendPlayerList.end())
        return;
    // Given back before the entry is erased, since the iterator is needed to reach the row. The
    // invitation state is not saved here, unlike in ClearList.
    if (_friendItemPool)
        _friendItemPool->Despawn(**found);
    _friendPlayerList.erase(found);
}

UIFriendPlayer* UIFriendPlayerList::FriendUnitOf(int64_t playerID) const {
    for (const auto& row : _friendPlayerList) {
        if (row && row->PlayerUid() == playerID)
            return row.Get();
    }
    return nullptr;
}

UIFriendPlayer* UIFriendPlayerList::RecentUnitOf(int64_t playerID) const {
    for (const auto& row : _recentPlayerList) {
        if (row && row->PlayerUid() == playerID)
            return row.Get();
    }
    return nullptr;
}

void UIFriendPlayerList::SetFriendStatus(int64_t playerID, FriendStatus status, int32_t teamMemberCount) {
    if (UIFriendPlayer* row = FriendUnitOf(playerID))
        row->SetStatus(status, teamMemberCount);
}

void UIFriendPlayerList::SetIsAlreadyFriend(int64_t playerID, bool value) {
    if (UIFriendPlayer* row = RecentUnitOf(playerID))
        row->SetAlreadyFriend(value);
}

void UIFriendPlayerList::SetRequestDeclined(int64_t playerID) {
    // A recent row that has not asked keeps its button, even when the answer names its player.
    if (UIFriendPlayer* row = RecentUnitOf(playerID); row && row->IsWaitingAddFriend())
        row->SetRequestDeclined();
}

void UIFriendPlayerList::EndJoinWaits() {
    for (const auto& row : _friendPlayerList) {
        if (row && row->IsJoinWaiting())
            row->SetJoinWaiting(false);
    }
    // States saved by ClearList are cleared as well, or a row rebuilt afterwards would come back
    // waiting for an answer that has already been dealt with.
    for (auto& [id, state] : _friendInvitations)
        state.JoinWaiting = false;
}

void UIFriendPlayerList::SetFriendBlockCheck(int64_t playerID) {
    if (UIFriendPlayer* row = FriendUnitOf(playerID))
        row->CheckInviteBtn();
}

void UIFriendPlayerList::SetRecentBlockCheck(int64_t playerID) {
    if (UIFriendPlayer* row = RecentUnitOf(playerID))
        row->CheckInviteBtn();
}

// Gives the rows back to their pool and keeps what a rebuild needs: the id of the open row and any
// invitation state that differs from a fresh row's.
void UIFriendPlayerList::ClearList(bool ifFriend) {
    auto& rows = ifFriend ? _friendPlayerList : _recentPlayerList;
    auto& invitations = ifFriend ? _friendInvitations : _recentInvitations;
    ObjectReusePool* pool = ifFriend ? _friendItemPool.Get() : _recentItemPool.Get();
    auto& reopen = ifFriend ? _reopenFriend : _reopenRecent;
    reopen.reset();
    // The member is emptied first and the loop runs over the old rows, so the list holds none of
    // them while they go back to the pool.
    for (const auto& row : std::exchange(rows, {})) {
        if (!row)
            continue;
        if (row->IsOpen())
            reopen = row->PlayerUid();
        // Read before the row is despawned, as the pool may hand it to another player. The saved
        // seconds stand still until the row is back: 30 left at clearing are 30 left after the
        // rebuild.
        if (const UIFriendPlayer::InviteState state = row->Invitations();
            state.Status != UIFriendPlayer::InviteBtnStatusCode::Normal || state.InvitedCount > 0 ||
            state.SecondsLeft > 0 || state.JoinWaiting)
            invitations.insert_or_assign(row->PlayerUid(), state);
        if (pool)
            pool->Despawn(*row);
    }
}

void UIFriendPlayerList::RestoreInvitations(UIFriendPlayer& row, bool ifFriend) {
    auto& invitations = ifFriend ? _friendInvitations : _recentInvitations;
    if (const auto* state = invitations.TryGet(row.PlayerUid())) {
        row.RestoreInvitations(*state);
        // Erased once handed over, so the row alone holds the state and a later rebuild cannot
        // bring back an old copy.
        invitations.erase(row.PlayerUid());
    }
}

// Sorts at the end of a refresh. If the player whose row was open has not come back by now, the id
// is dropped, so that the row does not spring open when that player appears much later.
void UIFriendPlayerList::SortUnit(bool ifFriend) {
    (ifFriend ? _reopenFriend : _reopenRecent).reset();
    SortRows(ifFriend);
}

void UIFriendPlayerList::SortRows(bool ifFriend) {
    auto& rows = ifFriend ? _friendPlayerList : _recentPlayerList;
    // Rows that no longer exist are removed first, as the comparison below reads both sides
    // without a test.
    std::erase_if(rows, [](const Ref<UIFriendPlayer>& row) { return !row; });
    // Orders by online, ranked, higher score, then lower id. Given A offline with 2000, B online
    // without a rank, and C and D online with 1500 each, C having the lower id, the order is C, D,
    // B, A.
    std::stable_sort(rows.begin(), rows.end(), [](const Ref<UIFriendPlayer>& a, const Ref<UIFriendPlayer>& b) {
        const bool aOffline = a->PlayerStatus() == FriendStatus::Offline;
        const bool bOffline = b->PlayerStatus() == FriendStatus::Offline;
        // Returning bOffline puts the row that is not offline first, whatever the scores.
        if (aOffline != bOffline)
            return bOffline;
        const auto& aScore = a->PlayerScoreData();
        const auto& bScore = b->PlayerScoreData();
        if (aScore.has_value() != bScore.has_value())
            return aScore.has_value();
        if (aScore && bScore && aScore->Score != bScore->Score)
            return aScore->Score > bScore->Score;
        // Ids settle a tie, so equal rows do not change places from one refresh to the next.
        return a->PlayerUid() < b->PlayerUid();
    });
    // Moving each row to the end in turn leaves the objects on screen in the same order as the
    // list.
    for (const auto& row : rows)
        row->Owner().MoveToLastSibling();
}

} // namespace Dravik::ZQ
