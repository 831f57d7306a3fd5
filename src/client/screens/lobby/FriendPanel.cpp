/*
 * Shows a player's friends, search results, incoming requests and recent players in one set of
 * pooled rows, and turns presses into FriendSystem requests. Switching tabs clears the rows, and
 * the answer events fill them again. _currentNodeDict maps a player id to its row, so a player has
 * at most one. Rows and the option panel they share only send requests; FriendPanel changes the
 * rows when the answers come in. It listens to FriendSystem while enabled, but keeps its control
 * bindings until it is destroyed.
 */
#include "client/screens/lobby/FriendPanel.h"

#include "client/assets/pools/ReusePools.h"
#include "client/host/SceneObjectExtension.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "client/screens/lobby/UIFriendStatusConfig.h"
#include "client/screens/lobby/WidgetWiring.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

using Net::Friend::FriendResult;

using ComponentBehaviourExtension::SetActive;
using LobbyScreens::Bind;

namespace {

/// Puts the option panel at `at`, moved up or down as far as it must go to stay within `room`.
void PlaceOptions(SceneObject& options, const Vec3& at, SceneObject* room) {
    // Moved first, because ScreenArea measures the panel where it stands and the shift is worked
    // out from that.
    options.SetPosition(at);
    if (!room)
        return;
    // Beside the row, but within the friend panel, so that a low row's options do not hang over the buttons below.
    const Engine::Rect shown = Engine::UIRect::Of(options).ScreenArea();
    const Engine::Rect area = Engine::UIRect::Of(*room).ScreenArea();
    float shift = 0;
    // In a room from 0 to 100, options reaching from -20 to 30 move by 20, and options from 80 to
    // 130 move by -30.
    if (shown.Y < area.Y)
        shift = area.Y - shown.Y;
    else if (shown.YMax() > area.YMax())
        shift = area.YMax() - shown.YMax();
    options.SetPosition(at + Vec3(0, shift, 0));
}

/// The text of the id with its parameters; false leaves the target as it was. A caption with a localization helper of
/// its own takes the id through it: the helper would otherwise put back its own key when it starts, after a row taken
/// from the pool for the first time has been set up.
bool SetLocalized(const Ref<Engine::Text>& text, int32_t id, std::initializer_list<std::string> parameters = {}) {
    std::string shown;
    // A missing text object or id is no error here. ShowLastOnline uses the result to keep a line
    // without text hidden.
    if (!text || !UI::LocalizeUtility::TryGetLocalize(
                     id, shown, UI::LocalizeUtility::Parameters(parameters.begin(), parameters.size())))
        return false;
    // The helper is given only the key, so a text with parameters is written directly below.
    if (auto* helper = text->Owner().GetComponent<UI::LocalizationHelper>(); helper && parameters.size() == 0) {
        helper->SetLocalizeKey(id);
        return true;
    }
    text->SetValue(shown);
    return true;
}

// An empty text counts as blank, since all_of is true for no characters. The unsigned char
// matters: std::isspace is undefined for most negative values, which the bytes of a non-ASCII text
// can have as plain char.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

// Option panel

void FriendOptionPanel::Describe(Schema& schema) {
    schema("InfoBtn", InfoBtn)("RemoveFriendBtn", RemoveFriendBtn);
    schema("CommonTitleKey", _commonTitleKey)("RemoveFriendKey", _removeFriendKey);
}

void FriendOptionPanel::Start() {
    Bind(RemoveFriendBtn, this, &FriendOptionPanel::RemoveFriendReq, true);
}

void FriendOptionPanel::OnDestroyed() {
    Bind(RemoveFriendBtn, this, &FriendOptionPanel::RemoveFriendReq, false);
}

// Opens a popup and sends the removal only from its confirm event.
void FriendOptionPanel::RemoveFriendReq() {
    // Copied, because the callbacks run later: by then the shared panel may have been given
    // another player or be gone. The lambdas hold no pointer to it.
    const int64_t target = _targetPlayerID;
    const int32_t titleKey = _commonTitleKey;
    const int32_t textKey = _removeFriendKey;
    UI::LoadUISceneHelper::GetUISceneInstance<UI::UIPopupConfirm>(
        std::string(UI::UIPopupConfirm::SceneNameConst), [target, titleKey, textKey](UI::UIPopupConfirm* popup) {
            if (!popup)
                return;
            popup->SetType(PopConfirmType::GeneralDoubleBtn);
            std::string title;
            std::string content;
            // Both texts or none: if one is missing, SetInfo is not called.
            if (UI::LocalizeUtility::TryGetLocalize(titleKey, title) &&
                UI::LocalizeUtility::TryGetLocalize(textKey, content))
                popup->SetInfo(title, content);
            popup->EditButtonName(UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey),
                                  UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmNBtnKey));
            popup->RegistConfirmEvent(Delegate<>([target] {
                // Looked up at the press, as the system may have gone while the popup was open.
                if (const auto friends = FriendSystem::Existing())
                    friends->OnFriendRemoveReq(target);
            }));
        });
}

// Row

void FriendPanelUnit::Describe(Schema& schema) {
    schema("PlayerNameText", _playerNameText)("AddFriendBtn", _addFriendBtn)("AddFriendText", _addFriendText);
    schema("ConfirmBtn", _confirmBtn)("CancelBtn", _cancelBtn)("FriendPanelUnitToggle", _friendPanelUnitToggle);
    schema("CharcterObj", _CharcterObj)("StatusObj", _statusObj)("StatusText", _statusText);
    schema("LastOnlineText", _lastOnlineText)("OptionPanelAnchor", _optionPanelAnchor);
}

// A pooled row goes through Initialize at each use, so its controls are bound only the first time.
// A second binding would send every request twice.
void FriendPanelUnit::Wire() {
    if (std::exchange(_wired, true))
        return;
    Bind(_addFriendBtn, this, &FriendPanelUnit::RequestAddFriend, true);
    Bind(_confirmBtn, this, &FriendPanelUnit::ConfirmFriend, true);
    Bind(_cancelBtn, this, &FriendPanelUnit::CancelFriend, true);
    Bind(_friendPanelUnitToggle, this, &FriendPanelUnit::OpenFriendPanelUnit, true);
}

void FriendPanelUnit::OnDestroyed() {
    // A row that was never initialized has nothing to unbind.
    if (!std::exchange(_wired, false))
        return;
    Bind(_addFriendBtn, this, &FriendPanelUnit::RequestAddFriend, false);
    Bind(_confirmBtn, this, &FriendPanelUnit::ConfirmFriend, false);
    Bind(_cancelBtn, this, &FriendPanelUnit::CancelFriend, false);
    Bind(_friendPanelUnitToggle, this, &FriendPanelUnit::OpenFriendPanelUnit, false);
}

// Sets up a new or reused row and puts back what an earlier use may have changed: the add button
// and its caption, the toggle and the last-online line. The type picks the controls: AddFriend
// shows the add button, WaitAccept the two reply buttons, and Friend the status text with a toggle
// that opens the options.
void FriendPanelUnit::Initialize(const ClientFriendData& data, FriendPanelUnitType type, FriendOptionPanel* optionPanel,
                                 SceneObject* clickCatcher, Engine::ToggleGroup* toggleGroup) {
    Wire();
    _playerID = data.PlayerID;
    _btnUnit = optionPanel;
    _btnUnitBG = clickCatcher;
    SetLocalized(_addFriendText, FriendSystemKeys::FriendPanelFriendRequestKey);
    if (_addFriendBtn)
        _addFriendBtn->SetInteractable(true);
    if (_playerNameText)
        _playerNameText->SetValue(data.PlayerName.value_or(std::string()));
    if (_CharcterObj)
        LobbyScreens::ShowCharacterPortrait(*_CharcterObj, data.CharacterID);
    if (_friendPanelUnitToggle) {
        // Set quietly: a notification would run OpenFriendPanelUnit(false) and hide the click
        // catcher, which the rows share.
        _friendPanelUnitToggle->SetOn(false, Engine::Notify::No);
        _friendPanelUnitToggle->SetGroup(toggleGroup);
    }
    // Has to be set before ShowStatus or ShowStatusDot, which read it.
    _friendStatusConfig = UIFriendStatusConfig::Instance();
    const bool isFriend = type == FriendPanelUnitType::Friend;
    SetActive(_addFriendBtn, type == FriendPanelUnitType::AddFriend);
    SetActive(_confirmBtn, type == FriendPanelUnitType::WaitAccept);
    SetActive(_cancelBtn, type == FriendPanelUnitType::WaitAccept);
    SetActive(_statusText, isFriend);
    if (_friendPanelUnitToggle)
        _friendPanelUnitToggle->SetInteractable(isFriend);
    // Hidden for every type; ShowStatus brings it back for a friend who is offline.
    SetActive(_lastOnlineText, false);
    if (isFriend)
        ShowStatus(data);
    else
        ShowStatusDot(data.Status);
}

// A status without an entry in the config leaves the dot's tint as it was.
void FriendPanelUnit::ShowStatusDot(FriendStatus status) {
    UIFriendStatusConfig::Data entry;
    if (_friendStatusConfig && _statusObj && _friendStatusConfig->TryGetConfig(status, entry))
        _statusObj->SetTint(entry.IconColor);
}

void FriendPanelUnit::ShowStatus(const ClientFriendData& data) {
    ShowStatusDot(data.Status);
    const bool offline = data.Status == FriendStatus::Offline;
    // OnFriendStatusNotify calls this on a row in use as well, and a friend who has just signed in
    // must not keep the line with the last sign-out.
    SetActive(_lastOnlineText, false);
    if (offline)
        ShowLastOnline(data.LogoutTime);
    // The caption tells only online from offline; the dot shows the rest: matching, in battle, in a party.
    UIFriendStatusConfig::Data entry;
    if (_friendStatusConfig &&
        _friendStatusConfig->TryGetConfig(offline ? FriendStatus::Offline : FriendStatus::Online, entry) &&
        _statusText) {
        // With a parameter given, SetLocalized writes the text itself and does not go through a
        // localization helper.
        SetLocalized(_statusText, entry.TextID, {"1"});
        _statusText->SetTint(entry.IconColor);
    }
}

// Shows the largest unit that fits, rounded down: 59.9 minutes give 59 minutes, 90 minutes give 1
// hour and 50 hours give 2 days.
void FriendPanelUnit::ShowLastOnline(int64_t logoutTime) {
    // A friend who never signed out has no time to count from.
    if (logoutTime <= 0)
        return;
    const TimeSpan away = TimeX::Now() - TimeX::FromUnixTimeSeconds(logoutTime);
    // The sign-out is stamped in the server's whole seconds, which may run a little ahead of this clock: a time
    // that has not come yet counts as just now.
    const auto whole = [](double value) {
        return std::to_string(static_cast<int64_t>(std::floor(std::max(value, 0.0))));
    };
    bool shown = false;
    if (away.TotalMinutes() < 1)
        shown = SetLocalized(_lastOnlineText, _offlineTextJustNowKey);
    else if (away.TotalHours() < 1)
        shown = SetLocalized(_lastOnlineText, _offlineTextInMinutesKey, {whole(away.TotalMinutes())});
    else if (away.TotalDays() < 1)
        shown = SetLocalized(_lastOnlineText, _offlineTextInHoursKey, {whole(away.TotalHours())});
    else
        shown = SetLocalized(_lastOnlineText, _offlineTextInDaysKey, {whole(away.TotalDays())});
    // Shown only if its text was found; otherwise a reused row could show the time of another
    // player.
    SetActive(_lastOnlineText, shown);
}

// Runs when the answer to the add request arrives, not at the press. The button stays off until
// Initialize sets the row up again.
void FriendPanelUnit::RequestAddFriendResp() {
    SetLocalized(_addFriendText, FriendSystemKeys::FriendPanelAlreadyFriendRequestKey);
    if (_addFriendBtn)
        _addFriendBtn->SetInteractable(false);
}

void FriendPanelUnit::RequestAddFriendDeclined() {
    SetLocalized(_addFriendText, FriendSystemKeys::FriendPanelRequestDeclinedKey);
    if (_addFriendBtn)
        _addFriendBtn->SetInteractable(false);
}

// For a search or recent row whose player turns out to be in the friend list.
void FriendPanelUnit::SetAlreadyFriends() {
    SetLocalized(_addFriendText, FriendSystemKeys::FriendPanelAlreadyFriendKey);
    if (_addFriendBtn)
        _addFriendBtn->SetInteractable(false);
}

// Leaves out Notify::No, unlike Initialize, so that the change reaches OpenFriendPanelUnit, which
// hides the click catcher.
void FriendPanelUnit::SetToggleOff() {
    if (_friendPanelUnitToggle)
        _friendPanelUnitToggle->SetOn(false);
}

// Leaves the row as it is; OnAddAcceptEvent changes the button once the answer is there.
void FriendPanelUnit::RequestAddFriend() {
    if (const auto friends = FriendSystem::Existing())
        friends->OnFriendAddReq(_playerID);
}

// Accepting and refusing are the same request, told apart by the bool. The row goes when
// OnFriendAddFinishEvent reports the reply as done.
void FriendPanelUnit::ConfirmFriend() {
    if (const auto friends = FriendSystem::Existing())
        friends->OnFriendAddReplyReq(_playerID, true);
}

void FriendPanelUnit::CancelFriend() {
    if (const auto friends = FriendSystem::Existing())
        friends->OnFriendAddReplyReq(_playerID, false);
}

void FriendPanelUnit::OpenFriendPanelUnit(bool isOn) {
    if (_btnUnitBG)
        _btnUnitBG->SetActive(isOn);
    if (!isOn || !_btnUnit)
        return;
    // Set before the panel is shown, so that its remove button cannot act on the player of the row
    // opened before.
    _btnUnit->SetPlayerID(_playerID);
    _btnUnit->Owner().SetActive(true);
    // The click catcher doubles as the area the options must stay within; without one they go
    // straight to the anchor.
    if (_optionPanelAnchor)
        PlaceOptions(_btnUnit->Owner(), _optionPanelAnchor->Position(), _btnUnitBG.Get());
    Engine::TweenAnimation::RestartOn(_btnUnit->Owner(), "Select");
}

// Panel

void FriendPanel::Describe(Schema& schema) {
    schema("FriendToggle", _friendToggle)("QueryToggle", _queryToggle)("AcceptListToggle", _acceptListToggle);
    schema("RecentToggle", _recentToggle)("MainContentObj", _mainContentObj)("SearchInputField", _searchInputField);
    schema("SearchBtn", _searchBtn)("SearchCancelBtn", _searchCancelBtn)("FriendPanelUnitPool", _friendPanelUnitPool);
    schema("HintText", _hintText)("WaitingListObj", _waitingListObj)("FriendCountText", _friendCountText);
    schema("RequestCountText", _requestCountText)("PanelUnit", _panelUnit)("PanelUnitBG", _panelUnitBG);
    schema("FriendUnitToggleGroup", _friendUnitToggleGroup)("Limit", _limit);
}

// One list serves both binding and unbinding, so a control added here is also released. The last
// entry lets a click on the background close the options.
void FriendPanel::Wire(bool wire) {
    Bind(_friendToggle, this, &FriendPanel::ToggleToFriendList, wire);
    Bind(_queryToggle, this, &FriendPanel::ToggleToQuery, wire);
    Bind(_acceptListToggle, this, &FriendPanel::ToggleToAcceptList, wire);
    Bind(_recentToggle, this, &FriendPanel::ToggleToRecentList, wire);
    Bind(_searchBtn, this, &FriendPanel::OnFriendQueryReq, wire);
    Bind(_searchCancelBtn, this, &FriendPanel::OnCancelSearch, wire);
    Bind(_panelUnitBG, this, &FriendPanel::CloseAllUnits, wire);
}

// Each opening starts on the friend tab. The toggles are set quietly and ToggleToFriendList is
// called by hand, so the tab is set up even when the friend toggle was on already and has no
// change to report.
void FriendPanel::OnEnabled() {
    if (!std::exchange(_wired, true))
        Wire(true);
    ClearContext();
    if (_friendToggle)
        _friendToggle->SetOn(true, Engine::Notify::No);
    if (_acceptListToggle)
        _acceptListToggle->SetOn(false, Engine::Notify::No);
    if (_queryToggle)
        _queryToggle->SetOn(false, Engine::Notify::No);
    if (_recentToggle)
        _recentToggle->SetOn(false, Engine::Notify::No);
    ToggleToFriendList(true);
    // Comes before the three requests below, so that an answer given at once is not missed. The
    // accept list is asked for although its tab is closed, because its answer also sets the
    // request count and the waiting mark.
    Listen(true);
    if (const auto friends = FriendSystem::Existing()) {
        friends->OnFindFriendListReq();
        friends->OnFindRecentListReq();
        friends->OnFindAcceptListReq();
    }
}

// Only the events stop here; the control bindings stay for the next OnEnabled.
void FriendPanel::OnDisabled() {
    Listen(false);
    CloseAllUnits();
}

void FriendPanel::OnDestroyed() {
    Listen(false);
    if (std::exchange(_wired, false))
        Wire(false);
}

// Repeated calls do nothing: OnDisabled and OnDestroyed both end the listening, and the second
// finds the flag already cleared. While the system does not exist the flag keeps its value, so a
// later call can still subscribe.
void FriendPanel::Listen(bool listen) {
    const auto friends = FriendSystem::Existing();
    if (!friends || _listening == listen)
        return;
    _listening = listen;
    const auto bind = [this, listen](auto& event, auto method) {
        if (listen)
            event.Add(this, method);
        else
            event.Remove(this, method);
    };
    bind(friends->FindQueryListRespEvent, &FriendPanel::FriendQueryResp);
    bind(friends->FindFriendListRespEvent, &FriendPanel::FindFriendListResp);
    bind(friends->FindAcceptListRespEvent, &FriendPanel::FindFriendWaitAcceptListResp);
    bind(friends->FindRecentListRespEvent, &FriendPanel::OnFindRecentListResp);
    bind(friends->FriendAddReplyRespEvent, &FriendPanel::OnFriendAddFinishEvent);
    bind(friends->FriendRemoveRespEvent, &FriendPanel::OnFriendRemoveEvent);
    bind(friends->FriendAddAcceptRespEvent, &FriendPanel::OnAddAcceptEvent);
    bind(friends->FriendStatusNotifyEvent, &FriendPanel::OnFriendStatusNotify);
}

bool FriendPanel::IsOn(const Ref<Engine::Toggle>& toggle) const {
    return toggle && toggle->IsOn();
}

void FriendPanel::SetRequestLineShown(bool shown) {
    SetActive(_requestCountText, shown);
}

void FriendPanel::SetSearchShown(bool shown) {
    SetActive(_searchInputField, shown);
    SetActive(_searchBtn, shown);
    // The search's cancel button goes with the search; a search shows it again once answered.
    if (!shown)
        SetActive(_searchCancelBtn, false);
}

// The handler also runs when the toggle goes off, and then does nothing. When it comes on, the
// former tab's rows go at once, and FindFriendListResp fills in the new ones.
void FriendPanel::ToggleToFriendList(bool isOn) {
    if (!isOn)
        return;
    SetSearchShown(false);
    SetRequestLineShown(false);
    ClearContext();
    if (const auto friends = FriendSystem::Existing())
        friends->OnFindFriendListReq();
}

// Sends no request: the list stays empty until OnFriendQueryReq starts a search.
void FriendPanel::ToggleToQuery(bool isOn) {
    if (!isOn)
        return;
    SetSearchShown(true);
    if (_searchInputField)
        _searchInputField->SetValue("", Engine::Notify::No);
    SetActive(_searchCancelBtn, false);
    SetRequestLineShown(false);
    ClearContext();
}

void FriendPanel::ToggleToAcceptList(bool isOn) {
    if (!isOn)
        return;
    SetSearchShown(false);
    SetRequestLineShown(false);
    ClearContext();
    if (const auto friends = FriendSystem::Existing())
        friends->OnFindAcceptListReq();
}

void FriendPanel::ToggleToRecentList(bool isOn) {
    if (!isOn)
        return;
    SetSearchShown(false);
    SetRequestLineShown(true);
    ClearContext();
    if (const auto friends = FriendSystem::Existing())
        friends->OnFindRecentListReq();
}

// A blank text is not sent. Any other goes out as typed, including spaces around it, since IsBlank
// only tests it.
void FriendPanel::OnFriendQueryReq() {
    const std::string text = _searchInputField ? _searchInputField->Value() : std::string();
    if (IsBlank(text)) {
        FuncInfo("Don't use empty or blank.");
        return;
    }
    if (const auto friends = FriendSystem::Existing())
        friends->OnFriendQueryReq(text);
}

void FriendPanel::OnCancelSearch() {
    if (_searchInputField)
        _searchInputField->SetValue("", Engine::Notify::No);
    SetActive(_searchCancelBtn, false);
    // The query toggle does not change here, so its handler is called by hand to reset the tab.
    ToggleToQuery(true);
}

// Passes the count and the panel's limit as the two parameters: a count of 12 with a limit of 50
// gives "12" and "50".
void FriendPanel::SetCountText(Ref<Engine::Text>& text, int32_t formatID, int32_t count) {
    SetLocalized(text, formatID, {std::to_string(count), std::to_string(_limit)});
}

// Removes no rows itself: callers show a hint only once the list is empty.
void FriendPanel::ShowHint(int32_t textID) {
    if (!_hintText)
        return;
    SetLocalized(_hintText, textID);
    _hintText->Owner().SetActive(true);
}

// Empties the list before another fill. Otherwise AddUnit would find the old row of a player who
// is in both lists and keep it as the former tab had set it up.
void FriendPanel::ClearContext() {
    SetActive(_hintText, false);
    CloseAllUnits();
    // The dictionary is emptied before the rows go back, so nothing that runs during Despawn can
    // look up a row that is leaving. CloseAllUnits has to come earlier, as it walks the same
    // dictionary. A row that is already inactive is not handed back.
    for (const auto& [id, unit] : std::exchange(_currentNodeDict, {})) {
        if (unit && _friendPanelUnitPool && unit->Owner().IsActiveSelf())
            _friendPanelUnitPool->Despawn(*unit);
    }
}

void FriendPanel::CloseAllUnits() {
    for (const auto& [id, unit] : _currentNodeDict) {
        if (unit)
            unit->SetToggleOff();
    }
    // Hidden here as well, because with no row left there is no toggle to do it.
    if (_panelUnitBG)
        _panelUnitBG->Owner().SetActive(false);
}

// A player who already has a row gets that row back unchanged; data and type are then ignored. The
// result is null without a pool or when the pool gives no row.
FriendPanelUnit* FriendPanel::AddUnit(const ClientFriendData& data, FriendPanelUnitType type) {
    if (FriendPanelUnit* shown = UnitOf(data.PlayerID))
        return shown;
    FriendPanelUnit* unit = _friendPanelUnitPool ? _friendPanelUnitPool->Spawn<FriendPanelUnit>() : nullptr;
    // A full pool shows no more rows.
    if (!unit)
        return nullptr;
    unit->Initialize(data, type, _panelUnit.Get(), _panelUnitBG ? &_panelUnitBG->Owner() : nullptr,
                     _friendUnitToggleGroup.Get());
    _currentNodeDict.insert_or_assign(data.PlayerID, Ref<FriendPanelUnit>(unit));
    // A row takes the place of the hint that the list was empty.
    SetActive(_hintText, false);
    return unit;
}

// Does nothing for a player without a row, so handlers can call it whichever tab is open.
void FriendPanel::RemoveUnit(int64_t playerID) {
    const auto* found = _currentNodeDict.TryGet(playerID);
    if (!found)
        return;
    // The pointer leads into the dictionary, so the row goes back to the pool before its entry is
    // erased.
    if (*found && _friendPanelUnitPool)
        _friendPanelUnitPool->Despawn(**found);
    _currentNodeDict.erase(playerID);
    // The last row of a list gone, the list says that it is empty again.
    if (!_currentNodeDict.empty())
        return;
    // Only these two tabs get a hint here; the search and recent tabs stay empty without one.
    if (IsOn(_acceptListToggle))
        ShowHint(FriendSystemKeys::FriendPanelNoRequestKey);
    else if (IsOn(_friendToggle))
        ShowHint(FriendSystemKeys::FriendPanelNoFriendKey);
}

FriendPanelUnit* FriendPanel::UnitOf(int64_t playerID) {
    const auto* found = _currentNodeDict.TryGet(playerID);
    return found ? found->Get() : nullptr;
}

// Sorted by sibling index, because that is where SortUnit keeps the order on screen.
std::vector<FriendPanelUnit*> FriendPanel::ShownUnits() const {
    std::vector<FriendPanelUnit*> units;
    for (const auto& [id, unit] : _currentNodeDict) {
        if (unit)
            units.push_back(unit.Get());
    }
    std::sort(units.begin(), units.end(), [](FriendPanelUnit* a, FriendPanelUnit* b) {
        return a->Owner().SiblingIndex() < b->Owner().SiblingIndex();
    });
    return units;
}

// Everyone who is not offline comes first, then the lower player id: 7 offline, 3 offline and 9 in
// battle give 9, 3, 7. Moving each row to the end in that order leaves the rows sorted. The list
// is taken by value, since sorting rearranges it, and entries without a row are passed over.
void FriendPanel::SortUnit(std::vector<ClientFriendData> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const ClientFriendData& a, const ClientFriendData& b) {
        const bool aOffline = a.Status == FriendStatus::Offline;
        const bool bOffline = b.Status == FriendStatus::Offline;
        // Exactly one of the two is offline here; if it is b, a goes first.
        if (aOffline != bOffline)
            return bOffline;
        return a.PlayerID < b.PlayerID;
    });
    for (const ClientFriendData& entry : entries) {
        if (FriendPanelUnit* unit = UnitOf(entry.PlayerID))
            unit->Owner().MoveToLastSibling();
    }
}

void FriendPanel::SetAcceptNode(int32_t count) {
    SetCountText(_requestCountText, FriendSystemKeys::FriendPanelRequestCountKey, count);
    if (_waitingListObj)
        _waitingListObj->SetActive(count > 0);
}

// The friend count is updated whichever tab is open, but the rows are rebuilt only on the friend
// tab.
void FriendPanel::FindFriendListResp(FriendResult, const FriendMap& map) {
    SetCountText(_friendCountText, FriendSystemKeys::FriendPanelFriendCountKey, static_cast<int32_t>(map.size()));
    if (!IsOn(_friendToggle)) {
        // A request that was accepted meanwhile no longer waits on its search or recent row.
        for (const auto& [id, data] : map) {
            if (FriendPanelUnit* unit = UnitOf(id))
                unit->SetAlreadyFriends();
        }
        return;
    }
    ClearContext();
    if (map.empty())
        return ShowHint(FriendSystemKeys::FriendPanelNoFriendKey);
    std::vector<ClientFriendData> entries;
    for (const auto& [id, data] : map) {
        AddUnit(data, FriendPanelUnitType::Friend);
        entries.push_back(data);
    }
    SortUnit(std::move(entries));
}

void FriendPanel::OnFindRecentListResp(FriendResult, const FriendMap& map) {
    if (!IsOn(_recentToggle))
        return;
    ClearContext();
    if (map.empty())
        return ShowHint(FriendSystemKeys::FriendPanelNoRecentKey);
    const auto friends = FriendSystem::Existing();
    std::vector<ClientFriendData> entries;
    for (const auto& [id, data] : map) {
        FriendPanelUnit* unit = AddUnit(data, FriendPanelUnitType::AddFriend);
        // Works from the friends known at this moment. If the friend list arrives later,
        // FindFriendListResp marks the row then.
        if (unit && friends && friends->GetFriendDict().contains(id))
            unit->SetAlreadyFriends();
        entries.push_back(data);
    }
    SortUnit(std::move(entries));
}

// The count and the waiting mark are updated on every tab, the rows only while the accept tab is
// open.
void FriendPanel::FindFriendWaitAcceptListResp(FriendResult, const FriendMap& map) {
    SetAcceptNode(static_cast<int32_t>(map.size()));
    if (!IsOn(_acceptListToggle))
        return;
    ClearContext();
    if (map.empty())
        return ShowHint(FriendSystemKeys::FriendPanelNoRequestKey);
    std::vector<ClientFriendData> entries;
    for (const auto& [id, data] : map) {
        AddUnit(data, FriendPanelUnitType::WaitAccept);
        entries.push_back(data);
    }
    SortUnit(std::move(entries));
}

void FriendPanel::FriendQueryResp(FriendResult, const std::vector<ClientFriendData>& found) {
    ClearContext();
    SetActive(_searchCancelBtn, true);
    const int64_t ownID = LobbyScreens::OwnPlayerID();
    std::vector<ClientFriendData> others;
    for (const ClientFriendData& data : found) {
        // The player's own entry is dropped, so a search that finds nobody else ends with the hint
        // that there is no such player.
        if (data.PlayerID != ownID)
            others.push_back(data);
    }
    if (others.empty())
        return ShowHint(FriendSystemKeys::FriendPanelNoPlayerKey);
    SetActive(_hintText, false);
    for (const ClientFriendData& data : others)
        AddUnit(data, FriendPanelUnitType::AddFriend);
    SortUnit(std::move(others));
}

// Handles two directions. AddWaitListSuccess and RejectApply answer a request sent from a search
// or recent row and change that row's button. Success brings a request from another player, which
// gets a row while the accept tab is open.
void FriendPanel::OnAddAcceptEvent(FriendResult result, const ClientFriendData& data, int32_t requestCount) {
    if (result == FriendResult::AddWaitListSuccess || result == FriendResult::RejectApply) {
        if (!IsOn(_recentToggle) && !IsOn(_queryToggle))
            return;
        if (FriendPanelUnit* unit = UnitOf(data.PlayerID)) {
            if (result == FriendResult::RejectApply)
                unit->RequestAddFriendDeclined();
            else
                unit->RequestAddFriendResp();
        }
        return;
    }
    if (result == FriendResult::Success && IsOn(_acceptListToggle)) {
        // A request from a player who already has a row adds no second one, because AddUnit
        // returns the row that is there.
        AddUnit(data, FriendPanelUnitType::WaitAccept);
        SetCountText(_requestCountText, FriendSystemKeys::FriendPanelRequestCountKey, requestCount);
    }
}

// A refused request loses its row, and an accepted one goes on to AddFriend. Any other result
// changes nothing, so the row keeps its buttons.
void FriendPanel::OnFriendAddFinishEvent(FriendResult result, const ClientFriendData& data, int32_t requestCount,
                                         int32_t friendCount) {
    if (result == FriendResult::RejectApply) {
        RemoveUnit(data.PlayerID);
        SetCountText(_requestCountText, FriendSystemKeys::FriendPanelRequestCountKey, requestCount);
    } else if (result == FriendResult::Success) {
        AddFriend(data.PlayerID, requestCount, friendCount);
    }
}

// Takes away the row that held the request and updates both counts. The new friend's own row comes
// with the next friend list, which ToggleToFriendList asks for.
void FriendPanel::AddFriend(int64_t playerID, int32_t requestCount, int32_t friendCount) {
    RemoveUnit(playerID);
    SetCountText(_friendCountText, FriendSystemKeys::FriendPanelFriendCountKey, friendCount);
    SetAcceptNode(requestCount);
}

void FriendPanel::OnFriendRemoveEvent(FriendResult, const ClientFriendData& data, int32_t friendCount) {
    RemoveFriend(data.PlayerID, friendCount);
}

void FriendPanel::OnFriendStatusNotify(const ClientFriendData& data) {
    if (!IsOn(_friendToggle))
        return;
    FriendPanelUnit* unit = UnitOf(data.PlayerID);
    if (!unit)
        return;
    unit->ShowStatus(data);
    // One who signed in or out moves between the online friends and the offline ones.
    if (const auto friends = FriendSystem::Existing()) {
        // The order is taken from the statuses in GetFriendDict, not from data, so that dictionary
        // must hold the new status by the time this event comes. All friends are passed, since
        // moving one row to the end would not put it in its place.
        std::vector<ClientFriendData> entries;
        for (const auto& [id, entry] : friends->GetFriendDict())
            entries.push_back(entry);
        SortUnit(std::move(entries));
    }
}

void FriendPanel::RemoveFriend(int64_t playerID, int32_t friendCount) {
    RemoveUnit(playerID);
    SetCountText(_friendCountText, FriendSystemKeys::FriendPanelFriendCountKey, friendCount);
    // The removed row is no longer in the dictionary, so its toggle is not reached, but the call
    // still hides the click catcher that came up with the options.
    CloseAllUnits();
}

} // namespace Dravik::ZQ
