/*
 * Shows the party room: the player's own slot, the other members, the stage, the start button and
 * the friend list. UITeam::UpdateUI draws the party, fed by live updates through
 * OnUpdateTeamNotify or by the stored update when OpenUI runs. Slot 0 is the player's, the others
 * go to slots 1 and 2. Each slot loads its model asynchronously, and a load counter drops answers
 * that come too late. Getting ready takes two steps: OnStartMatch sends the custom data, and only
 * a successful answer to it sends readiness. The selected character and preset are read from
 * ZQLobbySystem, so it has to follow the party.
 */
#include "client/screens/lobby/UITeam.h"

#include "client/flow/GameFlow.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/SceneObjectExtension.h"
#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/meta/party/TeamSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "client/screens/lobby/UIFriendPlayerList.h"
#include "client/screens/lobby/UILobby.h"
#include "client/screens/lobby/UIStageSelect.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/widgets/UIUtility.h"
#include "client/ui/windows/UIBaseObject.h"
#include "client/view/AccessoryController.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/EnumNames.h"

#include <algorithm>
#include <functional>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableGamePreset;
using Net::Team::TeamResult;

namespace {

using ComponentBehaviourExtension::SetActive;

// Asks a yes-or-no question about a party member, naming them in it; a yes runs `onYes` on the party, if there is one.
void AskAboutMember(int32_t questionKey, const std::string& name, int32_t yesKey,
                    std::function<void(Team::TeamSystem&)> onYes) {
    // The popup is handed over through a callback, so everything the question needs is captured by
    // value and does not depend on the slot or room that asked.
    UI::LoadUISceneHelper::GetUISceneInstance<UI::UIPopupConfirm>(
        std::string(UI::UIPopupConfirm::SceneNameConst),
        [questionKey, name, yesKey, onYes = std::move(onYes)](UI::UIPopupConfirm* popup) {
            if (!popup)
                return;
            popup->SetType(PopConfirmType::GeneralDoubleBtn);
            std::string title;
            std::string content;
            const std::string parameters[] = {name};
            // Title and question are set together or not at all: if either text is missing, the
            // popup keeps the texts it came with, while its buttons are still named and wired.
            if (UI::LocalizeUtility::TryGetLocalize(FriendSystemKeys::CommonTitleKey, title) &&
                UI::LocalizeUtility::TryGetLocalize(questionKey, content, parameters))
                popup->SetInfo(title, content);
            popup->EditButtonName(UI::LocalizeUtility::GetLocalize(yesKey),
                                  UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmNBtnKey));
            popup->RegistConfirmEvent(Delegate<>([onYes] {
                // The party is looked up again when the player answers, since it may have gone
                // while the question was open; then a yes does nothing.
                if (const auto team = Team::TeamSystem::Existing())
                    onYes(*team);
            }));
        });
}

} // namespace

void UITeammateInfo::Describe(Schema& schema) {
    schema("LeaderObject", _leaderObject)("ReadyObject", _readyObject)("AwayObject", _awayObject)("KickButton",
                                                                                                  _kickButton);
    schema("NameText", _nameText)("BlockObject", _blockObject)("NoTeamateObj", _noTeamateObj);
    schema("InvitingObj", _invitingObj)("Portrait", _portrait)("PlayerModelAnchor", _playerModelAnchor)(
        "StencilMaskRenderer", _stencilMaskRenderer);
}

void UITeammateInfo::Start() {
    if (_kickButton)
        _kickButton->OnClick.Add(this, &UITeammateInfo::TryKickPlayer);
}

void UITeammateInfo::OnDestroyed() {
    if (_kickButton)
        _kickButton->OnClick.Remove(this, &UITeammateInfo::TryKickPlayer);
}

// Entry 0 is the outfit and entries 1 to 3 are accessories. A missing list or a list that is too
// short gives -1: with {12, 5}, type 1 gives 5 and type 3 gives -1, which LoadCharacterModel takes
// as "no accessory of this type".
int32_t UITeammateInfo::OutfitEntry(const Net::PlayerCustomData& data, size_t type) {
    return data.OutfitIDs && type < data.OutfitIDs->size() ? (*data.OutfitIDs)[type] : -1;
}

// Returns a reference, so the case without a name text needs a string that outlives the call,
// hence the static one.
const std::string& UITeammateInfo::ShownName() const {
    static const std::string kNone;
    return _nameText ? _nameText->Value() : kNone;
}

// Fills the slot for one member. The kick button is only ever switched on here; switching it off
// is left to ClearInfo, so a slot that changes hands should be cleared first, as UpdateStagePreset
// does for the slots of the others.
void UITeammateInfo::Initialize(const Net::Match::MatchInfo& info, bool isLeader, bool isReady, bool turnOnKick,
                                bool isAway) {
    _hasPlayer = true;
    PlayerUid = info.PlayerID;
    if (_nameText) {
        _nameText->SetValue(info.CustomData.Name.value_or(std::string()));
        _nameText->Owner().SetActive(true);
    }
    // Away wins over ready: a member flagged as both shows only the away mark.
    SetActive(_readyObject, isReady && !isAway);
    SetActive(_awayObject, isAway);
    SetActive(_leaderObject, isLeader);
    SetActive(_noTeamateObj, false);
    SetActive(_invitingObj, false);
    // The order matters. ShowCharacter puts the portrait up as a cover for the time of loading,
    // and LoadCharacterModel takes it down once a model is there. When the model can be kept, that
    // happens at once, so the reverse order would leave the portrait lying over it.
    ShowCharacter(info.CustomData.CharacterID);
    LoadCharacterModel(info.CustomData);
    const bool blocked = _blockObject && _blockObject->IsActiveSelf();
    if (turnOnKick && _kickButton && !blocked)
        _kickButton->Owner().SetActive(true);
}

// Empties the slot. A blocked slot shows the block mark and an open one the "no teammate" mark,
// never both. With `_hasPlayer` false, UpdateUI counts the slot as free again.
void UITeammateInfo::ClearInfo(bool isBlock) {
    _hasPlayer = false;
    SetActive(_leaderObject, false);
    SetActive(_readyObject, false);
    SetActive(_awayObject, false);
    SetActive(_kickButton, false);
    SetActive(_invitingObj, false);
    SetActive(_blockObject, isBlock);
    SetActive(_noTeamateObj, !isBlock);
    if (_nameText)
        _nameText->SetValue("");
    if (_portrait)
        _portrait->Owner().SetActive(false);
    // Also cancels a load still under way, so the model of the member who left cannot turn up in
    // the emptied slot.
    DestroyModel();
    CurrentCharacterID = -1;
}

// Raising the counter makes pending loads stale. If load 4 is under way, the counter goes to 5,
// and the answer carrying 4 is dropped in LoadCharacterModel before anything is instantiated.
void UITeammateInfo::DestroyModel() {
    ++_modelLoad;
    if (SceneObject* model = _characterModel.Get())
        model->Destroy();
    _characterModel = nullptr;
    _dye = nullptr;
    _currentOutfitID = -1;
}

// Does nothing until a model with a CharacterDye is there. LoadCharacterModel therefore calls it
// again after instantiating, with the custom data captured at the start of the load. A member
// without dyes passes an empty list.
void UITeammateInfo::ApplyDyes(const Net::PlayerCustomData& customData) {
    if (auto* dye = _dye.Get())
        dye->InitializeS(
            OutfitDataHelper::GetDyeIDs(OutfitEntry(customData, 0), customData.DyeID.value_or(std::vector<int32_t>{})));
}

// Brings the slot's model in line with the member's outfit, dyes and accessories, keeping the
// present model when character and outfit are unchanged. `callback` runs after a kept model, a
// failure or a finished load, but not for a load that was overtaken by a later one or by
// DestroyModel.
void UITeammateInfo::LoadCharacterModel(const Net::PlayerCustomData& customData, std::function<void()> callback) {
    // The entry sent for the member is first turned into the ID under which the outfit is found in
    // the data table; the comparison and the lookup below both use this converted ID, while
    // ApplyDyes works from the entry itself.
    const int32_t outfitID = OutfitDataHelper::GetScriptableOutfitID(OutfitEntry(customData, 0));
    const std::array<int32_t, 3> accessories{OutfitEntry(customData, 1), OutfitEntry(customData, 2),
                                             OutfitEntry(customData, 3)};
    // Compared with the model that is there, not with one still loading: a load of the same outfit started before
    // carries older dyes, and a load of another outfit would replace the model that now stays.
    if (_characterModel && customData.CharacterID == CurrentCharacterID && outfitID == _currentOutfitID) {
        ++_modelLoad;
        _modelReference.reset();
        if (_portrait)
            _portrait->Owner().SetActive(false);
        ApplyDyes(customData);
        if (SceneObject* model = _characterModel.Get()) {
            for (size_t k = 0; k < accessories.size(); ++k) {
                // Accessory types start at 1 because entry 0 is the outfit: k = 0 is type 1 and k
                // = 2 is type 3. On a kept model a missing accessory has to be taken off
                // explicitly, or the earlier one would stay on.
                const auto type = static_cast<int32_t>(k + 1);
                if (accessories[k] < 0)
                    AccessoryController::RemoveAccessory(*model, type);
                else
                    AccessoryController::ChangeAccessory(*model, outfitID, accessories[k],
                                                         [self = Ref<UITeammateInfo>(this)] {
                                                             if (auto* slot = self.Get())
                                                                 slot->MaskModel();
                                                         });
            }
        }
        if (callback)
            callback();
        return;
    }
    Gameplay::ZQ::GameData::ScriptableOutfitData* outfit = nullptr;
    if (!Gameplay::ZQ::GameData::DataTable::TryGetData(outfitID, outfit)) {
        if (callback)
            callback();
        return;
    }
    // Set before the model arrives, so the slot already answers for its new character while the
    // load is under way.
    CurrentCharacterID = customData.CharacterID;
    const std::string& address = outfit->EditorData.UIOutfitPrefab.Address;
    // Without an address there is nothing to load, and the present model belongs to another outfit
    // or character, so it goes as well. The portrait is left as it is.
    if (address.empty()) {
        FuncError("The outfit {0} has no model for the screens.", outfitID);
        DestroyModel();
        if (callback)
            callback();
        return;
    }
    // The number this load has to match when its answer comes. Any later load, kept model or
    // DestroyModel raises the counter and so overrules this one.
    const int32_t load = ++_modelLoad;
    _modelReference = std::make_unique<AssetReferenceBase<Engine::Template>>(address);
    // The slot is captured as a Ref and checked in the answer, because it may be destroyed before
    // the asset arrives. The custom data is captured by value for the same reason: the caller's
    // reference need not last that long.
    _modelReference->GetAssetAsync([self = Ref<UITeammateInfo>(this), load, outfitID, accessories, customData,
                                    callback](std::shared_ptr<Engine::Template> made) {
        auto* slot = self.Get();
        // A slot cleared or given another member meanwhile keeps what it shows now.
        if (!slot || slot->_modelLoad != load)
            return;
        // After a failed load the portrait that ShowCharacter put up stays, so the slot still
        // shows who is there.
        if (!made) {
            FuncError("The model of the outfit {0} did not load.", outfitID);
            if (callback)
                callback();
            return;
        }
        // The old model is removed only now that its successor is ready, so the slot does not
        // stand empty during the load.
        if (SceneObject* old = slot->_characterModel.Get())
            old->Destroy();
        // Without an anchor of its own the model hangs directly under the slot's object.
        SceneObject* anchor = slot->_playerModelAnchor ? slot->_playerModelAnchor.Get() : &slot->Owner();
        SceneObject& model = Engine::Instantiate(made->Root(), anchor);
        model.SetLocalPosition(Vec3(0));
        slot->_characterModel = &model;
        // Recorded only with a model in place. The test for keeping a model relies on this: the ID
        // describes what is shown, not what was last asked for.
        slot->_currentOutfitID = outfitID;
        // Inactive children are searched too, so a dye component on a part that is switched off is
        // still found.
        slot->_dye = model.FindInChildren<CharacterDye>(Engine::Inactive::Include);
        slot->ApplyDyes(customData);
        if (slot->_portrait)
            slot->_portrait->Owner().SetActive(false);
        // Masking waits until the accessories report back. MaskModel then takes whichever model
        // the slot holds at that moment, not necessarily the one made here.
        AccessoryController::ApplyAccessoryByAttrID(model, AccessoryController::AccessoryControllerType::UICosmetics,
                                                    outfitID, accessories, [self] {
                                                        if (auto* live = self.Get())
                                                            live->MaskModel();
                                                    });
        if (callback)
            callback();
    });
}

void UITeammateInfo::MaskModel() {
    UI::UIUtility::MaskModel(_stencilMaskRenderer.Get(), _characterModel.Get());
}

// Records the character even in a slot without a portrait, because UITeam reads CurrentCharacterID
// to tell whether the character changed and where to go on from when the player switches.
void UITeammateInfo::ShowCharacter(int32_t characterID) {
    CurrentCharacterID = characterID;
    if (!_portrait)
        return;
    _portrait->Owner().SetActive(true);
    LobbyScreens::ShowPortrait(*_portrait, UILobby::GetPlayerIcon(characterID));
}

// Touches just these two marks. Both Initialize and ClearInfo take the inviting mark down again,
// whether the guest comes or the slot is emptied.
void UITeammateInfo::Invite() {
    SetActive(_noTeamateObj, false);
    SetActive(_invitingObj, true);
}

void UITeammateInfo::TryKickPlayer() {
    // The member named in the question is the one kicked, even if an update moves someone else into this place.
    const int64_t named = PlayerUid;
    AskAboutMember(FriendSystemKeys::KickConfirmKey, ShownName(), LocalizeCommonKeys::ConfirmYBtnKey,
                   [named](Team::TeamSystem& team) { team.KickPlayer(named); });
}

void UITeam::Describe(Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("StartMatchButton", _startMatchButton)("ReadyText", _readyText)("StageButton", _stageButton);
    schema("Messages", _messages);
    schema("StageText", _stageText)("Teammate", _teammate)("NextCharacterButton", _nextCharacterButton);
    schema("PreviousCharacterButton", _previousCharacterButton)("CharacterNameText", _characterNameText);
    schema("FriendUIList", _friendUIList)("FriendListButton", _friendListButton)("ModelLight", _modelLight);
    schema("Canvas", _canvas)("LeaveButton", _leaveButton);
    schema.Operation("OnStartMatch", this, &UITeam::OnStartMatch);
}

void UITeam::Start() {
    if (_startMatchButton)
        _startMatchButton->OnClick.Add(this, &UITeam::OnStartMatch);
    if (_stageButton)
        _stageButton->OnClick.Add(this, &UITeam::OpenStageSelect);
    if (_nextCharacterButton)
        _nextCharacterButton->OnClick.Add(this, &UITeam::SelectNextCharacter);
    if (_previousCharacterButton)
        _previousCharacterButton->OnClick.Add(this, &UITeam::SelectPreviousCharacter);
    if (_friendListButton)
        _friendListButton->OnClick.Add(this, &UITeam::ToggleFriendList);
    if (_leaveButton)
        _leaveButton->OnClick.Add(this, &UITeam::AskToLeave);
    // The two sounds are told apart by their event path. If several components share a path, the
    // last one found is used.
    for (SoundEventComponent* sound : Owner().GetComponents<SoundEventComponent>()) {
        if (sound->EventPath() == FriendSystemKeys::StartMatchEventKey)
            _startMatchSoundInstance = sound;
        else if (sound->EventPath() == FriendSystemKeys::StopMatchEventKey)
            _stopMatchSoundInstance = sound;
    }
    // OpenUI fills the list too, since it needs the characters and may come first; whichever runs
    // second finds it filled and leaves it alone.
    FillCharacterList();
    if (_friendUIList)
        _friendUIList->Initialize();
    // Heard also while the room is hidden, so that a join button never waits for an answer that came meanwhile.
    if (const auto team = Team::TeamSystem::Existing())
        team->OnJoinFriendTeamAnswered.Add(this, &UITeam::OnJoinFriendTeamAnswered);
    _startMatchSubscription.Listen(MsgKeyStartMatch, this, &UITeam::OnStartMatch);
    UIZQBaseScene::Start();
}

// The party and friend events hooked here are heard only while the room is enabled. Every Add has
// its Remove in OnDisabled; a new event belongs in both, or it would go on reaching a hidden room.
// What must be heard while hidden is hooked in Start and released in OnDestroyed instead.
void UITeam::OnEnabled() {
    // The screen shown last holds the messages.
    UI::UIPopupMessage::PlaceOver(_messages.Get());
    if (const auto team = Team::TeamSystem::Existing()) {
        team->OnUITeamLeaveTeamRespEvent.Add(this, &UITeam::LeaveRoom);
        team->OnUITeamKickedTeamRespEvent.Add(this, &UITeam::LeaveRoom);
        team->OnUpdateCustomDataResp.Add(this, &UITeam::OnUpdateCustomDataResp);
        team->OnKickAllTeamPlayer.Add(this, &UITeam::KickAllTeamPlayer);
        team->OnInviteesPostBackNotify.Add(this, &UITeam::OnInviteesPostBack);
        team->OnUITeamUpdateTeamNotify.Add(this, &UITeam::OnUpdateTeamNotify);
    }
    HookFriends(true);
    // Fresh lists each time the room shows: what changed while it was hidden, a friend removed or added again, was not
    // heard by its rows.
    if (const auto friends = FriendSystem::Existing()) {
        friends->OnFindFriendListReq();
        friends->OnFindRecentListReq();
        friends->OnFindAcceptListReq();
    }
}

void UITeam::OnDisabled() {
    if (const auto team = Team::TeamSystem::Existing()) {
        team->OnUITeamLeaveTeamRespEvent.Remove(this, &UITeam::LeaveRoom);
        team->OnUITeamKickedTeamRespEvent.Remove(this, &UITeam::LeaveRoom);
        team->OnUpdateCustomDataResp.Remove(this, &UITeam::OnUpdateCustomDataResp);
        team->OnKickAllTeamPlayer.Remove(this, &UITeam::KickAllTeamPlayer);
        team->OnInviteesPostBackNotify.Remove(this, &UITeam::OnInviteesPostBack);
        team->OnUITeamUpdateTeamNotify.Remove(this, &UITeam::OnUpdateTeamNotify);
    }
    HookFriends(false);
}

// Adds or removes the same set of handlers, so that OnEnabled and OnDisabled cannot drift apart.
// The lambda is generic because the events carry different arguments.
void UITeam::HookFriends(bool hook) {
    const auto friends = FriendSystem::Existing();
    if (!friends)
        return;
    const auto bind = [this, hook](auto& event, auto method) {
        if (hook)
            event.Add(this, method);
        else
            event.Remove(this, method);
    };
    bind(friends->FindFriendListRespEvent, &UITeam::OnFindFriendListResp);
    bind(friends->FindRecentListRespEvent, &UITeam::OnFindRecentListResp);
    bind(friends->FriendAddReplyRespEvent, &UITeam::OnFriendAddReplyResp);
    bind(friends->FriendRemoveRespEvent, &UITeam::OnFriendRemoveResp);
    bind(friends->FriendAddAcceptRespEvent, &UITeam::OnFriendAddAcceptResp);
    bind(friends->FriendStatusNotifyEvent, &UITeam::OnFriendStatusNotify);
}

void UITeam::OnDestroyed() {
    if (const auto team = Team::TeamSystem::Existing())
        team->OnJoinFriendTeamAnswered.Remove(this, &UITeam::OnJoinFriendTeamAnswered);
    if (_startMatchButton)
        _startMatchButton->OnClick.Remove(this, &UITeam::OnStartMatch);
    if (_stageButton)
        _stageButton->OnClick.Remove(this, &UITeam::OpenStageSelect);
    if (_nextCharacterButton)
        _nextCharacterButton->OnClick.Remove(this, &UITeam::SelectNextCharacter);
    if (_previousCharacterButton)
        _previousCharacterButton->OnClick.Remove(this, &UITeam::SelectPreviousCharacter);
    if (_friendListButton)
        _friendListButton->OnClick.Remove(this, &UITeam::ToggleFriendList);
    if (_leaveButton)
        _leaveButton->OnClick.Remove(this, &UITeam::AskToLeave);
    _startMatchSubscription.Reset();
    _currentTeamData.ClearData();
    UIZQBaseScene::OnDestroyed();
}

// Keeps pairs of character ID and Excel data ID for the open characters. The first is what slots,
// lobby and party use, the second is what the unlock list and the name text use;
// ChangeCurrentCharacter translates between them.
void UITeam::FillCharacterList() {
    if (!_characterDataList.empty())
        return;
    for (const ScriptableCharacterData* character : DataTable::GetDataArray<ScriptableCharacterData>()) {
        if (character->EditorData.IsOpen)
            _characterDataList.emplace_back(character->ID(), character->EditorData.ExcelDataID);
    }
}

// Expects a UITeamData. Anything else, an empty value included, is logged and skips the party
// setup, but the light and the base class's opening still follow.
void UITeam::OpenUI(const std::any& openData) {
    if (const auto* data = std::any_cast<UITeamData>(&openData)) {
        // LeaveRoom later reads this to decide whether the game flow has to be moved on.
        _currentTeamData.UIType = data->UIType;
        FillCharacterList();
        // Until the party knows the player's character, the room shows the one chosen in the lobby.
        const int32_t lobbyCharacter = ZQLobbySystem::Instance()->CurrentCharacterID();
        const auto chosen = std::find_if(_characterDataList.begin(), _characterDataList.end(),
                                         [&](const auto& entry) { return entry.first == lobbyCharacter; });
        if (chosen != _characterDataList.end())
            SetCurrentCharacter(chosen->first, chosen->second);
        // An update that came before OnEnabled hooked the room was not heard by it, so the stored
        // one is drawn here. Statuses are converted to int16_t, the form in which the live event
        // delivers them to UpdateUI.
        if (const auto update =
                DataExchangeCenter::TryGetData<Net::Team::UpdateTeamNotify>(FriendSystemKeys::TeamDataKey)) {
            std::vector<int16_t> statuses;
            for (const Net::Team::PlayerStatus status :
                 update->PlayersStatus.value_or(std::vector<Net::Team::PlayerStatus>{}))
                statuses.push_back(static_cast<int16_t>(status));
            UpdateUI(update->TeamID, update->HostPlayerID, update->CurrentPresetID,
                     update->TeamPlayersInfo.value_or(MatchInfoArray{}), statuses);
        }
        if (_canvas)
            _canvas->SetRenderCamera(data->UICamera.Get());
        const int32_t lobbyPreset = ZQLobbySystem::Instance()->CurrentPresetID();
        // The host's lobby choice wins over the party's: with preset 3 in the party and 5 in the
        // lobby, a host asks the party for 5. Any other member sends nothing.
        if (data->CurrentPresetID != lobbyPreset && data->HostPlayerID == LobbyScreens::OwnPlayerID()) {
            if (const auto team = Team::TeamSystem::Existing())
                team->SendChangeStage(lobbyPreset);
        }
    } else {
        FuncError("Invalid Typeof openData.");
    }
    if (auto* light = _modelLight.Get())
        light->Owner().SetActive(true);
    else
        FuncError("ModelLight is null");
    UIZQBaseScene::OpenUI(openData);
}

void UITeam::InitSceneData() {
    UIZQBaseScene::InitSceneData();
    // Comes after the base class's setup, so those who hear the broadcast meet a room that is
    // already initialised.
    OnFinishOpen();
}

void UITeam::OnFinishOpen() {
    MessageManager::Broadcast(MsgKeyOpened);
}

void UITeam::CloseUI() {
    if (auto* light = _modelLight.Get())
        light->Owner().SetActive(false);
    else
        FuncError("ModelLight is null");
    UIZQBaseScene::CloseUI();
}

void UITeam::OnReturnBtn() {
    AskToLeave();
}

// Only asks the party system to leave; the room itself closes in LeaveRoom, once the answer
// arrives. An empty member list counts as being alone, so no question is asked then either.
void UITeam::AskToLeave() {
    const auto team = Team::TeamSystem::Existing();
    if (!team)
        return;
    const int64_t ownID = LobbyScreens::OwnPlayerID();
    const auto& members = _currentTeamData.TeamPlayersInfo;
    const auto other = std::find_if(members.begin(), members.end(),
                                    [ownID](const Net::Match::MatchInfo& member) { return member.PlayerID != ownID; });
    // A party of one is the player's own: going back leaves it without a question.
    if (other == members.end()) {
        team->LeaveTeam();
        return;
    }
    const bool leads = _currentTeamData.HostPlayerID == ownID;
    // The question names someone other than the player. In a party of 7, 9 and 12 led by 7, player
    // 7 is asked with the name of 9, the first other member, while 9 and 12 are asked with the
    // leader's name.
    const std::string name = leads ? other->CustomData.Name.value_or("") : _currentTeamData.HostPlayerName;
    const int32_t question =
        leads ? FriendSystemKeys::LeaveOwnPartyConfirmKey : FriendSystemKeys::LeaveFriendPartyConfirmKey;
    AskAboutMember(question, name, FriendSystemKeys::LeavePartyButtonKey,
                   [](Team::TeamSystem& team) { team.LeaveTeam(); });
}

void UITeam::OnHomeBtn() {
    LeaveRoom();
}

// Shared end for an answered leave, a kick and the home button. Only a room opened for battle also
// sets the flow's trigger; otherwise closing the screen is enough.
void UITeam::LeaveRoom() {
    if (_currentTeamData.UIType == UITeamType::Battle) {
        if (AnimStateMachine* flow = GameFlow::Controller())
            flow->SetTrigger(GameFlow::IsFinished);
    }
    UIZQBaseScene::CloseUI();
}

void UITeam::OnUpdateTeamNotify(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                                const std::vector<int16_t>& statuses) {
    // The lobby takes over the party's preset first, because OnStartMatch and OpenStageSelect read
    // the preset from the lobby and not from the party data. Without this a member could start
    // with, or a host could be shown, a stage the party has left.
    ZQLobbySystem::Instance()->SelectGamePreset(presetID);
    UpdateUI(teamID, hostID, presetID, members, statuses);
    if (const auto friends = FriendSystem::Existing()) {
        friends->OnFindFriendListReq();
        friends->OnFindRecentListReq();
        friends->OnFindAcceptListReq();
    }
}

// Besides the stage name, this empties the slots of the other members, and UpdateUI counts on that
// to find them free. Slot 0 is skipped: it is the player's own and keeps its model from one update
// to the next.
bool UITeam::UpdateStagePreset(int32_t presetID) {
    ScriptableGamePreset* preset = nullptr;
    if (!DataTable::TryGetData(presetID, preset)) {
        FuncError("Not found data, presetID={0}", presetID);
        return false;
    }
    if (_stageText)
        _stageText->SetValue(LobbyScreens::StageNameText(*preset));
    for (size_t slot = 1; slot < _teammate.size(); ++slot) {
        if (_teammate[slot])
            _teammate[slot]->ClearInfo(false);
    }
    return true;
}

// Redraws the whole room from one party update. `members` and `statuses` run in parallel by index;
// a member without a status counts as neither ready nor away.
void UITeam::UpdateUI(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                      const std::vector<int16_t>& statuses) {
    UpdateStagePreset(presetID);
    const int64_t ownID = LobbyScreens::OwnPlayerID();
    const bool isHost = hostID == ownID;
    const std::string* hostName = nullptr;
    for (size_t i = 0; i < members.size(); ++i) {
        const Net::Match::MatchInfo& member = members[i];
        const bool isReady = i < statuses.size() && statuses[i] == static_cast<int16_t>(Net::Team::PlayerStatus::Ready);
        const bool isAway = i < statuses.size() && statuses[i] == static_cast<int16_t>(Net::Team::PlayerStatus::Away);
        const bool isLeader = hostID == member.PlayerID;
        if (isLeader && member.CustomData.Name)
            hostName = &*member.CustomData.Name;
        // The player goes to slot 0 wherever they stand in the list, and never gets a kick button
        // there.
        if (member.PlayerID == ownID) {
            if (!_teammate.empty() && _teammate[0])
                _teammate[0]->Initialize(member, isLeader, isReady, false);
            const auto found =
                std::find_if(_characterDataList.begin(), _characterDataList.end(),
                             [&](const auto& entry) { return entry.first == member.CustomData.CharacterID; });
            // Initialize has just given the slot this character, so SetCurrentCharacter sees no
            // change and only refreshes the name, without putting the portrait back over the
            // model.
            if (found != _characterDataList.end())
                SetCurrentCharacter(found->first, found->second);
            // The character can be switched only while the player is not ready, since readiness is
            // sent after the character data.
            SetActive(_nextCharacterButton, !isReady);
            SetActive(_previousCharacterButton, !isReady);
            ShowStartCaption(members.size(), isReady);
            // A lone player hears the change of their own readiness; a party's members are told otherwise.
            if (members.size() == 1 && isReady != _hasReady) {
                const auto& sound = isReady ? _startMatchSoundInstance : _stopMatchSoundInstance;
                if (sound)
                    sound->Play();
            }
            // Set after the comparison above, which needs the former value. OnStartMatch reads it
            // to choose between getting ready and cancelling.
            _hasReady = isReady;
            continue;
        }
        // For 9, 7 and 12 with 7 the player, 9 finds slot 1 free and takes it, 7 goes to slot 0,
        // and 12 finds slot 1 taken and goes to slot 2. The player's place in the list does not
        // matter.
        const bool slot1Free = _teammate.size() > 1 && _teammate[1] && !_teammate[1]->HasPlayer();
        const size_t slot = slot1Free ? 1 : 2;
        if (slot < _teammate.size() && _teammate[slot])
            _teammate[slot]->Initialize(member, isLeader, isReady, isHost, isAway);
    }
    const bool hostIsMember =
        std::any_of(members.begin(), members.end(), [&](const auto& member) { return member.PlayerID == hostID; });
    // The stored party is replaced only if its host is among the members. Otherwise the former
    // data stays, and AskToLeave and OpenStageSelect go on judging by it. A host without a name is
    // stored with an empty one.
    if (hostIsMember)
        _currentTeamData.SetData(hostName ? *hostName : std::string(), hostID, teamID, members);
    // The count includes the player, so the button shows only when there is someone to leave.
    SetActive(_leaveButton, members.size() > 1);
}

// Ready comes first: a ready player is offered to cancel whatever the party's size. When not
// ready, one member gets the start caption and three get the prepare caption. If the text is
// missing, the button keeps its former caption.
void UITeam::ShowStartCaption(size_t memberCount, bool isReady) {
    const int32_t caption = isReady            ? FriendSystemKeys::UITeamCancelKey
                            : memberCount <= 1 ? FriendSystemKeys::UITeamStartKey
                                               : FriendSystemKeys::UITeamPreparedKey;
    std::string text;
    if (_readyText && UI::LocalizeUtility::TryGetLocalize(caption, text))
        _readyText->SetValue(text);
}

// Reached by the start button, by the MsgKeyStartMatch message and under its name in the schema.
// It toggles: a ready player cancels, anyone else sends their custom data, and readiness follows
// in OnUpdateCustomDataResp.
void UITeam::OnStartMatch() {
    const ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
    const int32_t characterID = lobby.CurrentCharacterID();
    const int32_t presetID = lobby.CurrentPresetID();
    ScriptableCharacterData* character = nullptr;
    ScriptableGamePreset* preset = nullptr;
    const bool valid = DataTable::TryGetData(characterID, character) && DataTable::TryGetData(presetID, preset);
    if (const auto items = BattleItemSystem::Existing())
        items->SetExchangeData(characterID);
    // The exchange data is set even when the check failed, so it follows the lobby's character in
    // either case; only the requests to the party depend on valid data.
    OutfitExchangeData::SetExchangeData(characterID);
    if (!valid) {
        FuncError("Unable to start match by invalid data, character : {0}, preset : {1}", characterID, presetID);
        return;
    }
    const auto team = Team::TeamSystem::Existing();
    if (!team)
        return;
    // Not flipped here: the flag changes only when a party update shows the new status, so it
    // tells what the party last reported.
    if (_hasReady)
        team->SendReadyCancelReq();
    else
        team->SendUpdateCustomData();
}

// Second step of getting ready. Readiness is sent only after the custom data was accepted; a
// refusal is logged and leaves the player not ready.
void UITeam::OnUpdateCustomDataResp(const Net::Team::UpdateCustomDataResp& resp) {
    if (resp.Result != TeamResult::Success) {
        FuncError("Update custom data fail, reason:{0}", EnumName(resp.Result));
        return;
    }
    if (const auto team = Team::TeamSystem::Existing())
        team->SendReady();
}

void UITeam::KickAllTeamPlayer() {
    const auto team = Team::TeamSystem::Existing();
    // Starts at 1 to spare the player's own slot and stops after slot 2, or earlier if fewer slots
    // are set up: with two slots only slot 1 is looked at. Without a party the loop does not run.
    for (size_t slot = 1; team && slot < std::min<size_t>(_teammate.size(), 3); ++slot) {
        if (_teammate[slot] && _teammate[slot]->HasPlayer())
            team->KickPlayer(_teammate[slot]->PlayerUid);
    }
}

void UITeam::OnFindFriendListResp(Net::Friend::FriendResult, const OrderedMap<int64_t, ClientFriendData>& map) {
    if (!_friendUIList)
        return;
    // Rebuilt from scratch rather than patched, so rows of people no longer in the answer
    // disappear. True stands for the friend list and false for the recent one, in ClearList as in
    // SortUnit; sorting once at the end covers all the new rows.
    _friendUIList->ClearList(true);
    for (const auto& [id, data] : map) {
        _friendUIList->AddFriendUnit(data);
        // One who accepted a request sent from a recent row, as the server's unasked list says, is a friend there too.
        _friendUIList->SetIsAlreadyFriend(id, true);
    }
    _friendUIList->SortUnit(true);
}

void UITeam::OnFindRecentListResp(Net::Friend::FriendResult, const OrderedMap<int64_t, ClientFriendData>& map) {
    if (!_friendUIList)
        return;
    _friendUIList->ClearList(false);
    for (const auto& [id, data] : map)
        _friendUIList->AddRecentUnit(data);
    _friendUIList->SortUnit(false);
}

// A new friend can appear twice, as a row of the friend list and as a recent player, so both are
// updated. OnFriendRemoveResp undoes the same two steps.
void UITeam::OnFriendAddReplyResp(Net::Friend::FriendResult result, const ClientFriendData& data, int32_t, int32_t) {
    if (!_friendUIList || result != Net::Friend::FriendResult::Success)
        return;
    _friendUIList->AddFriendUnit(data);
    _friendUIList->SetIsAlreadyFriend(data.PlayerID, true);
}

void UITeam::OnFriendRemoveResp(Net::Friend::FriendResult result, const ClientFriendData& data, int32_t) {
    if (!_friendUIList || result != Net::Friend::FriendResult::Success)
        return;
    _friendUIList->RemoveFriendUnit(data.PlayerID);
    _friendUIList->SetIsAlreadyFriend(data.PlayerID, false);
}

// Only a rejected request matters here; every other result leaves the rows unchanged.
void UITeam::OnFriendAddAcceptResp(Net::Friend::FriendResult result, const ClientFriendData& data, int32_t) {
    if (_friendUIList && result == Net::Friend::FriendResult::RejectApply)
        _friendUIList->SetRequestDeclined(data.PlayerID);
}

void UITeam::OnFriendStatusNotify(const ClientFriendData& data) {
    if (!_friendUIList)
        return;
    _friendUIList->SetFriendStatus(data.PlayerID, data.Status, data.TeamMemberCount);
    _friendUIList->SortUnit(true);
}

// Every result except an accepted invitation is passed on to the friend's row, refusals and
// failures alike.
void UITeam::OnInviteesPostBack(int64_t playerID, Net::Team::TeamResult result) {
    if (result != Net::Team::TeamResult::AcceptTeamInvite)
        SetFriendBlockCheck(playerID);
}

void UITeam::OnJoinFriendTeamAnswered() {
    if (_friendUIList)
        _friendUIList->EndJoinWaits();
}

void UITeam::SetFriendBlockCheck(int64_t playerID) {
    if (_friendUIList)
        _friendUIList->SetFriendBlockCheck(playerID);
}

void UITeam::ToggleFriendList() {
    if (_friendUIList)
        _friendUIList->Owner().SetActive(!_friendUIList->Owner().IsActiveSelf());
}

void UITeam::OpenStageSelect() {
    // Only the host may change the stage; the others get a message. The host is taken from the
    // last stored party, not asked for anew.
    if (_currentTeamData.HostPlayerID != LobbyScreens::OwnPlayerID()) {
        UI::UIPopupMessage::Show(UI::LocalizeUtility::GetLocalize(FriendSystemKeys::CantChangeStage));
        return;
    }
    if (const auto stack = UI::StackableUISystem::Instance())
        stack->OpenUI<UIStageSelect>(UIStageSelect::UIStageSelectData{ZQLobbySystem::Instance()->CurrentPresetID()});
}

// Steps through the unlocked characters in ascending order of Excel data ID, wrapping round at
// both ends. The slot knows character IDs and the unlock list Excel IDs, so the pairs in
// `_characterDataList` are used once in each direction.
void UITeam::ChangeCurrentCharacter(bool next) {
    const auto unlocks = FeatureUnlockSystem::Instance();
    if (!unlocks || _teammate.empty() || !_teammate[0])
        return;
    std::vector<int32_t> unlocked = unlocks->UnlockedCharacterIDs().value_or(std::vector<int32_t>{});
    if (unlocked.empty())
        return;
    // Works on a copy, so sorting does not disturb the unlock system's own list.
    std::sort(unlocked.begin(), unlocked.end());
    const int32_t currentID = _teammate[0]->CurrentCharacterID;
    const auto current = std::find_if(_characterDataList.begin(), _characterDataList.end(),
                                      [&](const auto& entry) { return entry.first == currentID; });
    const auto at = current == _characterDataList.end() ? unlocked.end()
                                                        : std::find(unlocked.begin(), unlocked.end(), current->second);
    const int32_t count = static_cast<int32_t>(unlocked.size());
    const int32_t index = at == unlocked.end() ? -1 : static_cast<int32_t>(at - unlocked.begin());
    // With unlocked {101, 103} and 101 current, the index is 0: next gives 1, so 103, and previous
    // falls below 0 and wraps to 1, also 103. If the current character is not in the list the
    // index is -1, so next starts at the first entry and previous at the last.
    const int32_t wanted = next ? (index + 1) % count : (index - 1 < 0 ? count - 1 : index - 1);
    const auto chosen = std::find_if(_characterDataList.begin(), _characterDataList.end(),
                                     [&](const auto& entry) { return entry.second == unlocked[wanted]; });
    if (chosen == _characterDataList.end())
        return;
    SetCurrentCharacter(chosen->first, chosen->second);
    const int32_t characterID = _teammate[0]->CurrentCharacterID;
    // Lobby and exchange data have to follow the slot: OnStartMatch takes the character from the
    // lobby, and would otherwise start with the former one.
    ZQLobbySystem::Instance()->SelectCharacter(characterID);
    if (const auto items = BattleItemSystem::Existing())
        items->SetExchangeData(characterID);
    OutfitExchangeData::SetExchangeData(characterID);
}

void UITeam::SetCurrentCharacter(int32_t characterID, int32_t excelDataID) {
    UITeammateInfo* own = _teammate.empty() ? nullptr : _teammate[0].Get();
    // Portrait and broadcast only follow a real change, so repeated party updates with the same
    // character do not set them off again. The name below is written every time, even when there
    // is no slot for the player.
    if (own && own->CurrentCharacterID != characterID) {
        own->ShowCharacter(characterID);
        MessageManager::Broadcast(LobbyScreens::ChangeSalonCharacter, characterID);
    }
    if (_characterNameText)
        _characterNameText->SetValue(LobbyScreens::CharacterNameText(excelDataID));
}

} // namespace Dravik::ZQ
