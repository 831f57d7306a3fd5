/*
 * Runs the lobby screen: its buttons open other screens by name, and its widgets follow events
 * from the party, friend and broadcast systems. Button, friend and broadcast handlers last from
 * Start to OnDestroyed, while the party handlers that redraw members or open a joined party's room
 * last only while the lobby is enabled, so OnEnabled catches up from the last stored update.
 * Pressing start adds a one-time party handler that opens the room on the next update. Broadcasts
 * enter a queue that a single routine empties through the confirm popup, one announcement at a
 * time.
 */
#include "client/screens/lobby/UILobby.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/DelayDoHelper.h"
#include "client/input/InputSystemManager.h"
#include "client/input/touch/JoyStick.h"
#include "client/meta/broadcast/BroadcastSystem.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/salon/SalonCameraManager.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "client/screens/lobby/UIStageSelect.h"
#include "client/screens/lobby/UITeam.h"
#include "client/screens/lobby/WidgetWiring.h"
#include "client/screens/rank/RankAnnounce.h"
#include "client/tools/UIGMCommand.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/widgets/UITooltip.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/time/TimeX.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableGamePreset;
using LobbyScreens::Bind;
using Net::Friend::FriendResult;

namespace {

constexpr std::string_view kSystemSettingScreen = "UISystemSetting";
constexpr std::string_view kRankScreen = "UIRank";
constexpr std::string_view kBillingScreen = "UIBilling";
constexpr std::string_view kTrainingPathScreen = "UITrainingPath";
constexpr std::string_view kCharacterSelectScreen = "UICharacterSelect";
constexpr std::string_view kStageSelectScreen = "UIStageSelect";

/// The tips of the lobby's icon-only buttons: each tip's id is the text id of its title, and its description is the
/// text that follows.
constexpr int32_t kIconButtonTips[] = {10181001, 10181003, 10181005, 10181007, 10181009};

/// Gives the lobby's tips to every tooltip, in the language of the moment.
void InstallIconButtonTips() {
    auto tips = std::make_shared<UI::TooltipDataUtilities>();
    for (const int32_t tip : kIconButtonTips)
        tips->AddTipData(tip, UI::LocalizeUtility::GetLocalize(tip), UI::LocalizeUtility::GetLocalize(tip + 1), 0);
    // The provider is one static shared by the tooltips, and its texts are looked up here, so a
    // change of language reaches these tips when the lobby is next enabled and installs them
    // again.
    UI::UITooltip::ContentProvider = std::move(tips);
}

// Opens a screen by its type name with optional data in a std::any. The receiving screen has to
// expect the exact type put in; without data the any is empty. Nothing opens when there is no UI
// stack.
void OpenScreen(std::string_view type, std::any openData = {}) {
    if (const auto stack = UI::StackableUISystem::Instance())
        stack->OpenUI(std::string(type), std::move(openData));
}

} // namespace

void LobbyTopGroup::Describe(Schema& schema) {
    schema("PlayerIcon", _playerIcon)("PlayerLevel", _playerLevel)("PlayerName", _playerName);
    schema("LeaderIcon", _leaderIcon);
}

// Each widget is optional, so a layout without one of them still shows the others. The level is
// written straight after its prefix, without a space.
void LobbyTopGroup::UpdatePlayerInfo(const std::string& iconName, int32_t level, const std::string& name) {
    if (_playerIcon)
        LobbyScreens::ShowPortrait(*_playerIcon, iconName);
    if (_playerLevel)
        _playerLevel->SetValue(fmt::format("{}{}", LevelPreFix, level));
    if (_playerName)
        _playerName->SetValue(name);
}

void LobbyTopGroup::UpdateLeader(bool isLeader) {
    if (_leaderIcon)
        _leaderIcon->SetActive(isLeader);
}

void LobbyPartyMemberStatus::Describe(Schema& schema) {
    schema("PlayerIcon", _playerIcon)("PlayerName", _playerName)("PlayerStatus", _playerStatus);
    schema("LeaderIcon", _leaderIcon);
}

void LobbyPartyMemberStatus::UpdatePlayerInfo(const std::string& iconName, const std::string& name, int16_t status,
                                              bool isLeader) {
    if (_playerIcon)
        LobbyScreens::ShowPortrait(*_playerIcon, iconName);
    if (_playerName)
        _playerName->SetValue(name);
    // Status 1 shows the status text's object and every other value hides it, including the 0
    // passed for a member without a status.
    if (_playerStatus)
        _playerStatus->Owner().SetActive(status == 1);
    if (_leaderIcon)
        _leaderIcon->SetActive(isLeader);
}

void UILobby::ToggleGMCommand() {
    if (auto* panel = _gmUI.Get())
        panel->Toggle();
}

void UILobby::Describe(Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("Canvas", _canvas)("StartMatchButton", _startMatchButton)("CharacterButton", _characterButton);
    schema("StageText", _stageText);
    schema("StageButton", _stageButton)("SettingButton", _settingButton)("RankButton", _rankButton);
    schema("BillingButton", _billingButton)("TrainingPathButton", _trainingPathButton);
    schema("CloseGameButton", _closeGameButton)("LeftJoyStick", _leftJoyStick)("TopGroup", _topGroup);
    schema("WaitingObject", _waitingObject)("PartyMemberStatus", _partyMemberStatus)("RankAnnounce", _rankAnnounce);
    schema("GMUI", _gmUI);
    schema("FriendButton", _friendButton)("FriendPanel", _friendPanel)("Messages", _messages);
    schema.Operation("OnStartMatchBtn", this, &UILobby::OnStartMatchBtn);
    schema.Operation("ToggleGMCommand", this, &UILobby::ToggleGMCommand);
}

// The preset is initialised first because both CreateTeam and ShowStageName read the current
// preset id afterwards.
void UILobby::OpenUI(const std::any& openData) {
    UIZQBaseScene::OpenUI(openData);
    ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
    lobby.InitGamePreset();
    if (const auto team = Team::TeamSystem::Existing())
        team->CreateTeam(lobby.CurrentPresetID());
    ShowStageName();
    if (_canvas)
        _canvas->SetRenderCamera(SalonCameraManager::UICamera.Get());
    if (_topGroup)
        _topGroup->UpdatePlayerInfo(GetPlayerIcon(), GetPlayerLevel(), GetPlayerName());
    if (_rankAnnounce)
        _rankAnnounce->Open();
    MessageManager::Broadcast(LobbyScreens::SetSalonAsActiveScene);
}

void UILobby::ShowStageName() {
    ScriptableGamePreset* preset = nullptr;
    // A preset id without a table entry leaves the text as it was.
    if (_stageText && DataTable::TryGetData(ZQLobbySystem::Instance()->CurrentPresetID(), preset))
        _stageText->SetValue(LobbyScreens::StageNameText(*preset));
}

void UILobby::Start() {
    if (_rankAnnounce)
        _rankAnnounce->Initialize();
    // The last argument of Bind is true to add the handler and false to remove it. Each pair bound
    // here needs its counterpart in OnDestroyed, so a new button has to be added in both places.
    Bind(_startMatchButton, this, &UILobby::OnStartMatchBtn, true);
    Bind(_characterButton, this, &UILobby::OpenCharacterSelect, true);
    Bind(_stageButton, this, &UILobby::OpenStageSelect, true);
    Bind(_settingButton, this, &UILobby::OpenSystemSetting, true);
    Bind(_rankButton, this, &UILobby::OpenUIRank, true);
    Bind(_billingButton, this, &UILobby::OpenBilling, true);
    Bind(_trainingPathButton, this, &UILobby::OpenTrainingPath, true);
    Bind(_closeGameButton, this, &UILobby::CloseGame, true);
    Bind(_friendButton, this, &UILobby::ToggleFriendPanel, true);
    // The stick walks the square on a handheld; elsewhere the keys and the pad do.
    if (_leftJoyStick)
        _leftJoyStick->Owner().SetActive(Engine::DeviceInfo::Query().IsHandheld);
    // Subscribed here rather than in OnEnabled, so that messages arriving while the lobby is
    // covered are still queued.
    if (const auto broadcast = BroadcastSystem::Existing())
        broadcast->BroadcastMessageEvent.Add(this, &UILobby::OnBroadcastMessageEvent);
    // Made at the sign-in; a lobby reached without one makes it here.
    if (const auto friends = FriendSystem::Instance()) {
        friends->FindAcceptListRespEvent.Add(this, &UILobby::OnFindAcceptListResp);
        friends->FriendAddReplyRespEvent.Add(this, &UILobby::OnFriendAddReplyResp);
        friends->FriendNewRequestNotifyEvent.Add(this, &UILobby::OnFriendNewRequestNotify);
    }
    // The action runs later, when the lobby may already be destroyed; the Ref is tested then
    // instead of trusting a captured this.
    DelayDoHelper::DelayDoAction([self = Ref<UILobby>(this)] {
        if (self)
            self->RefreshJoystick();
    });
    // Asked for only after the handlers above are added, so that the answer reaches
    // OnFindAcceptListResp and sets the waiting mark.
    if (const auto friends = FriendSystem::Existing())
        friends->OnFindAcceptListReq();
    UIZQBaseScene::Start();
}

// Runs each time the lobby shows again, unlike Start, so whatever may have changed under another
// screen is refreshed here: the message holder, tips, party members, joystick settings and queued
// announcements.
void UILobby::OnEnabled() {
    // The screen shown last holds the messages.
    UI::UIPopupMessage::PlaceOver(_messages.Get());
    InstallIconButtonTips();
    if (const auto team = Team::TeamSystem::Existing()) {
        team->OnUITeamUpdateTeamNotify.Add(this, &UILobby::OnUpdateTeamNotifyInLobby);
        team->OnJoinedAnotherParty.Add(this, &UILobby::OnJoinedAnotherParty);
    }
    // The party may have changed while another screen covered the lobby.
    if (const auto update =
            DataExchangeCenter::TryGetData<Net::Team::UpdateTeamNotify>(FriendSystemKeys::TeamDataKey)) {
        // The stored update holds enum values, while the shared method takes int16_t as the live
        // event does; the order is kept because statuses are matched to members by index.
        std::vector<int16_t> statuses;
        for (const Net::Team::PlayerStatus status : Net::OrEmpty(update->PlayersStatus))
            statuses.push_back(static_cast<int16_t>(status));
        UpdateTeamMemberStatusInLobby(update->HostPlayerID, Net::OrEmpty(update->TeamPlayersInfo), statuses);
    }
    DelayDoHelper::DelayDoAction([self = Ref<UILobby>(this)] {
        if (self)
            self->RefreshJoystick();
    });
    if (_closeGameButton)
        _closeGameButton->Owner().SetActive(false);
    // Announcements that came while another screen covered the lobby show now.
    ShowNextAnnouncements();
}

// Only the two handlers added in OnEnabled go here. The handler of a pressed start stays, so its
// answer can still open the room.
void UILobby::OnDisabled() {
    if (const auto team = Team::TeamSystem::Existing()) {
        team->OnUITeamUpdateTeamNotify.Remove(this, &UILobby::OnUpdateTeamNotifyInLobby);
        team->OnJoinedAnotherParty.Remove(this, &UILobby::OnJoinedAnotherParty);
    }
}

void UILobby::OnDestroyed() {
    Bind(_startMatchButton, this, &UILobby::OnStartMatchBtn, false);
    Bind(_characterButton, this, &UILobby::OpenCharacterSelect, false);
    Bind(_stageButton, this, &UILobby::OpenStageSelect, false);
    Bind(_settingButton, this, &UILobby::OpenSystemSetting, false);
    Bind(_rankButton, this, &UILobby::OpenUIRank, false);
    Bind(_billingButton, this, &UILobby::OpenBilling, false);
    Bind(_trainingPathButton, this, &UILobby::OpenTrainingPath, false);
    Bind(_closeGameButton, this, &UILobby::CloseGame, false);
    Bind(_friendButton, this, &UILobby::ToggleFriendPanel, false);
    if (const auto broadcast = BroadcastSystem::Existing())
        broadcast->BroadcastMessageEvent.Remove(this, &UILobby::OnBroadcastMessageEvent);
    // Existing is used instead of Instance, which would make a friend system just to unsubscribe
    // from it.
    if (const auto friends = FriendSystem::Existing()) {
        friends->FindAcceptListRespEvent.Remove(this, &UILobby::OnFindAcceptListResp);
        friends->FriendAddReplyRespEvent.Remove(this, &UILobby::OnFriendAddReplyResp);
        friends->FriendNewRequestNotifyEvent.Remove(this, &UILobby::OnFriendNewRequestNotify);
    }
    // Start may have been pressed without an answer yet, which leaves this handler on the team
    // system; it must not outlive the lobby.
    if (const auto team = Team::TeamSystem::Existing())
        team->OnUITeamUpdateTeamNotify.Remove(this, &UILobby::OnUpdateTeamNotify);
    UIZQBaseScene::OnDestroyed();
}

// Copies the player's pad type and size from the input settings to the stick. It changes nothing
// when there is no input manager.
void UILobby::RefreshJoystick() {
    const auto input = InputSystemManager::Instance();
    if (!input)
        return;
    ChangeMobilePadType(static_cast<int32_t>(input->MobilePadType()));
    ChangeMobilePadSize(input->MobilePadSize());
}

void UILobby::ChangeMobilePadType(int32_t type) {
    // Both the holder and the stick inside it can be absent, so each is tested before the mode is
    // set.
    if (_leftJoyStick && _leftJoyStick->LeftJoyStick())
        _leftJoyStick->LeftJoyStick()->SetMode(static_cast<JoystickType>(type));
}

void UILobby::ChangeMobilePadSize(float scale) {
    if (_leftJoyStick && _leftJoyStick->LeftJoyStick())
        _leftJoyStick->LeftJoyStick()->UpdateScale(scale);
}

void UILobby::OnStartMatchBtn() {
    const auto team = Team::TeamSystem::Existing();
    if (!team)
        return;
    // One subscription however often start is pressed before the answer, so the room opens once.
    if (!_startMatchPending) {
        // Added before CreateTeam is called, so that the update which answers it cannot be missed.
        team->OnUITeamUpdateTeamNotify.Add(this, &UILobby::OnUpdateTeamNotify);
        _startMatchPending = true;
    }
    // Sent on each press, even while an earlier one waits; the pending flag limits the
    // subscription, not the request.
    team->CreateTeam(ZQLobbySystem::Instance()->CurrentPresetID());
}

// Answers a pressed start. It removes itself before opening the room, so later party updates go
// only to the lobby's own display and do not open the room again; clearing the flag lets the next
// press subscribe anew.
void UILobby::OnUpdateTeamNotify(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                                 const std::vector<int16_t>& statuses) {
    if (const auto team = Team::TeamSystem::Existing())
        team->OnUITeamUpdateTeamNotify.Remove(this, &UILobby::OnUpdateTeamNotify);
    _startMatchPending = false;
    OpenPartyRoom(teamID, hostID, presetID, members, statuses);
}

// Shared by a pressed start and by joining another party. The party's preset becomes the current
// one before the room opens, so that the lobby's choice agrees with the room's.
void UILobby::OpenPartyRoom(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                            const std::vector<int16_t>& statuses) {
    ZQLobbySystem::Instance()->SelectGamePreset(presetID);
    UITeamData room = UITeamData::FromUpdate(UITeamType::Lobby, teamID, hostID, presetID, members, statuses);
    room.UICamera = SalonCameraManager::UICamera;
    if (const auto stack = UI::StackableUISystem::Instance())
        stack->OpenUI<UITeam>(std::move(room));
}

void UILobby::OnJoinedAnotherParty(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                                   const std::vector<int16_t>& statuses) {
    // A friend's party is played from its room: the player goes there from the lobby, as after pressing start. A room
    // already open, or on its way, shows the new party by itself.
    const auto stack = UI::StackableUISystem::Instance();
    // While a start is pending, OnUpdateTeamNotify opens the room, and opening it here as well
    // would do so twice. When the lobby is not the current screen, something else is on top and is
    // left there.
    if (_startMatchPending || !stack || stack->CurrentUI() != this)
        return;
    OpenPartyRoom(teamID, hostID, presetID, members, statuses);
}

// Each party update carries the preset, so the current preset follows the party's even when
// another player is its host.
void UILobby::OnUpdateTeamNotifyInLobby(int64_t, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                                        const std::vector<int16_t>& statuses) {
    ZQLobbySystem::Instance()->SelectGamePreset(presetID);
    UpdateTeamMemberStatusInLobby(hostID, members, statuses);
}

// Fills the member widgets from the front with everyone except the own player, who appears in the
// top group. For members A, own, B with statuses 1, 0, 1, A takes widget 0 with statuses[0] and B
// takes widget 1 with statuses[2]: widget and i drift apart once the own player is skipped.
void UILobby::UpdateTeamMemberStatusInLobby(int64_t hostID, const MatchInfoArray& members,
                                            const std::vector<int16_t>& statuses) {
    const int64_t ownID = LobbyScreens::OwnPlayerID();
    size_t widget = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        const Net::Match::MatchInfo& member = members[i];
        if (member.PlayerID == ownID) {
            if (_topGroup)
                _topGroup->UpdateLeader(hostID == ownID);
            continue;
        }
        if (widget < _partyMemberStatus.size() && _partyMemberStatus[widget]) {
            // The status list may be shorter than the member list; a member past its end gets 0,
            // which hides the status text.
            const int16_t status = i < statuses.size() ? statuses[i] : int16_t{0};
            LobbyPartyMemberStatus& shown = *_partyMemberStatus[widget];
            shown.Owner().SetActive(true);
            shown.UpdatePlayerInfo(GetPlayerIcon(member.CustomData.CharacterID),
                                   member.CustomData.Name.value_or(std::string()), status, hostID == member.PlayerID);
        }
        // Counted even when the slot is empty or past the end, so members beyond the last widget
        // are not shown and the loop below then has nothing to do.
        ++widget;
    }
    // Hides the widgets left over, so that players who have left the party do not stay on screen.
    for (; widget < _partyMemberStatus.size(); ++widget) {
        if (_partyMemberStatus[widget])
            _partyMemberStatus[widget]->Owner().SetActive(false);
    }
}

void UILobby::OpenCharacterSelect() {
    OpenScreen(kCharacterSelectScreen);
}

void UILobby::OpenStageSelect() {
    const auto team = Team::TeamSystem::Existing();
    // Only the host may change the stage. A missing team system is treated like not being the
    // host, and the player gets the message instead of the screen.
    if (!team || !team->IsHost()) {
        ShowPopupMessage(FriendSystemKeys::CantChangeStage);
        return;
    }
    // The current preset id goes along, so the stage screen knows the stage chosen at the moment
    // it opens.
    OpenScreen(kStageSelectScreen, UIStageSelect::UIStageSelectData{ZQLobbySystem::Instance()->CurrentPresetID()});
}

void UILobby::OpenSystemSetting() {
    OpenScreen(kSystemSettingScreen);
}

void UILobby::OpenUIRank() {
    OpenScreen(kRankScreen);
}

void UILobby::OpenBilling() {
    OpenScreen(kBillingScreen);
}

void UILobby::OpenTrainingPath() {
    OpenScreen(kTrainingPathScreen);
}

void UILobby::ToggleFriendPanel() {
    if (_friendPanel)
        _friendPanel->SetActive(!_friendPanel->IsActiveSelf());
}

void UILobby::CloseGame() {
    Engine::FrameLoop::RequestQuit();
}

// Gives an empty name for a character id that the table does not hold.
std::string UILobby::GetPlayerIcon(int32_t characterID) {
    ScriptableCharacterData* character = nullptr;
    return DataTable::TryGetData(characterID, character) ? character->EditorData.CharacterIconName : std::string();
}

std::string UILobby::GetPlayerIcon() {
    return GetPlayerIcon(ZQLobbySystem::Instance()->CurrentCharacterID());
}

std::string UILobby::GetPlayerName() {
    return ZQLobbySystem::Instance()->PlayerName;
}

void UILobby::ShowPopupMessage(int32_t formatID) {
    UI::UIPopupMessage::Show(UI::LocalizeUtility::GetLocalize(formatID));
}

// The mark depends only on whether requests are in the list; the result code is not looked at, so
// an answer with an empty list hides it.
void UILobby::OnFindAcceptListResp(FriendResult, const OrderedMap<int64_t, ClientFriendData>& list) {
    if (_waitingObject)
        _waitingObject->SetActive(!list.empty());
}

void UILobby::OnFriendAddReplyResp(FriendResult result, const ClientFriendData&, int32_t, int32_t) {
    // Accepting and rejecting both use up a request, so either one asks for the list again, and
    // its answer updates the waiting mark. Other results leave the mark alone.
    if (result != FriendResult::Success && result != FriendResult::RejectApply)
        return;
    if (const auto friends = FriendSystem::Existing())
        friends->OnFindAcceptListReq();
}

// The notification already says whether a request waits, so the mark changes at once without
// asking for the list.
void UILobby::OnFriendNewRequestNotify(bool hasRequest) {
    if (_waitingObject)
        _waitingObject->SetActive(hasRequest);
}

std::string UILobby::BroadcastContent(const std::string& message, int64_t time) {
    // The time is in Unix seconds and goes on its own line below the message.
    return fmt::format("{0}\n公告時間：{1}", message, TimeX::FromUnixTimeSeconds(time).ToString());
}

void UILobby::OnBroadcastMessageEvent(const Net::WireString& message, int64_t time) {
    // The text is finished on arrival, so the queue holds plain strings. A message without a value
    // becomes an empty one and still shows its time line.
    _announcements.push_back(BroadcastContent(message.value_or(std::string()), time));
    ShowNextAnnouncements();
}

void UILobby::ShowNextAnnouncements() {
    // A hidden lobby runs no routine: the queue waits for the lobby to show again.
    if (_announcements.empty() || _announcementRoutine.IsRunning() || !Owner().IsActive())
        return;
    _announcementRoutine = StartRoutine(ShowAnnouncements());
}

Engine::Routine UILobby::ShowAnnouncements() {
    // The conditions are named once, outside the loop: this compiler destroys a coroutine's loop-scoped captures twice.
    const std::function<bool()> popupIsFree = [] { return !LobbyScreens::IsConfirmPopupBusy(); };
    const std::function<bool()> announcementIsShown = [this] { return *_announcementShown; };
    while (!_announcements.empty()) {
        // An open confirm popup keeps its own question: the announcement waits instead of taking it over.
        co_yield Engine::Wait::Until(popupIsFree);
        // Taken out of the queue before the popup is requested, and moved on into the callback,
        // which may run after this step has passed.
        std::string content = std::move(_announcements.front());
        _announcements.pop_front();
        // Each announcement gets a fresh flag. The callback holds its own share of it, so it can
        // set the flag without touching the lobby, even if the lobby is gone by then.
        _announcementShown = std::make_shared<bool>(false);
        UI::LoadUISceneHelper::GetUISceneInstance<UI::UIPopupConfirm>(
            std::string(UI::UIPopupConfirm::SceneNameConst),
            [content = std::move(content), shown = _announcementShown](UI::UIPopupConfirm* popup) {
                *shown = true;
                if (!popup)
                    return;
                popup->SetType(PopConfirmType::GeneralSingleBtn);
                popup->SetInfo("[Magic]公告", content);
                // The button says what it does; the popup keeps whatever caption it had otherwise.
                const std::string ok = UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey);
                popup->EditButtonName(ok, ok);
            });
        // Both waits are needed, in this order. Until the callback has run, the popup still counts
        // as free, and testing only that would let the next announcement start before this one is
        // seen; the second wait then lasts until the player closes it.
        co_yield Engine::Wait::Until(announcementIsShown);
        co_yield Engine::Wait::Until(popupIsFree);
    }
}

} // namespace Dravik::ZQ
