#pragma once

#include "client/assets/AssetReference.h"
#include "client/meta/friend/ClientFriendData.h"
#include "client/meta/party/UITeamData.h"
#include "client/ui/stack/StackableUIBase.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/messaging/Subscription.h"
#include "net/records/FriendRecords.h"
#include "net/records/MatchRecords.h"
#include "net/records/TeamRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Canvas;
class Image;
class Light;
class Renderer;
class Template;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class SoundEventComponent;
class UIFriendPlayerList;
class CharacterDye;

/// One member's place in the party room: name, leader and ready marks, the mark of a member whose connection is lost,
/// and the host's kick button.
class UITeammateInfo final : public Component {
public:
    int64_t PlayerUid = -1;
    int32_t CurrentCharacterID = -1;

    /// `isAway`: the member's connection is lost; the card is shaded and says so instead of Ready.
    void Initialize(const Net::Match::MatchInfo& info, bool isLeader, bool isReady, bool turnOnKick,
                    bool isAway = false);
    void ClearInfo(bool isBlock);
    void Invite();
    /// Shows that character's portrait.
    void ShowCharacter(int32_t characterID);
    /// The member's model in its outfit, dyes and accessories, shown only inside the slot's stencil window. The same
    /// character in the same outfit as the model shown is only dyed and dressed again. `callback` runs once the model
    /// is there, or the load has failed.
    void LoadCharacterModel(const Net::PlayerCustomData& customData, std::function<void()> callback = {});
    SceneObject* CharacterModel() const { return _characterModel.Get(); }
    /// Asks for confirmation; confirming kicks the member named when the question was asked.
    void TryKickPlayer();
    bool HasPlayer() const { return _hasPlayer; }
    const std::string& ShownName() const;
    /// The outfit attribute id of a type (0 outfit, 1 head, 2 back, 3 other); -1 where the list is short or absent.
    static int32_t OutfitEntry(const Net::PlayerCustomData& data, size_t type);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;

    bool _hasPlayer = false;
    int32_t _currentOutfitID = -1;
    Ref<SceneObject> _leaderObject;
    Ref<SceneObject> _readyObject;
    Ref<SceneObject> _awayObject;
    Ref<Engine::Button> _kickButton;
    Ref<Engine::Text> _nameText;
    Ref<SceneObject> _blockObject;
    Ref<SceneObject> _noTeamateObj;
    Ref<SceneObject> _invitingObj;
    Ref<Engine::Image> _portrait;
    Ref<SceneObject> _playerModelAnchor;
    Ref<Engine::Renderer> _stencilMaskRenderer;
    Ref<SceneObject> _characterModel;
    Ref<CharacterDye> _dye;
    std::unique_ptr<AssetReferenceBase<Engine::Template>> _modelReference;
    int32_t _modelLoad = 0;

    void DestroyModel();
    void ApplyDyes(const Net::PlayerCustomData& customData);
    void MaskModel();
};

/// The party room: up to three members, the chosen stage, the player's character, and the start button that makes
/// the player ready or takes it back. The host can kick members and change the stage. Leaving the party or being
/// kicked closes it.
class UITeam final : public UI::UIZQBaseScene {
public:
    using MatchInfoArray = std::vector<Net::Match::MatchInfo>;
    static constexpr MessageKey<> MsgKeyOpened{"UITeam.MsgKeyOpened"};
    static constexpr MessageKey<> MsgKeyStartMatch{"UITeam.OnStartMatch"};

    void OpenUI(const std::any& openData) override;
    void CloseUI() override;
    void OnReturnBtn() override;
    void OnHomeBtn() override;
    void InitSceneData() override;

    void OnStartMatch();
    void OpenStageSelect();
    void SelectNextCharacter() { ChangeCurrentCharacter(true); }
    void SelectPreviousCharacter() { ChangeCurrentCharacter(false); }
    /// A member without a status is idle.
    void UpdateUI(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                  const std::vector<int16_t>& statuses);
    const UITeamData& CurrentTeamData() const { return _currentTeamData; }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnUpdateTeamNotify(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                            const std::vector<int16_t>& statuses);
    void OnUpdateCustomDataResp(const Net::Team::UpdateCustomDataResp& resp);
    void KickAllTeamPlayer();
    void OnFinishOpen();
    void OnFindFriendListResp(Net::Friend::FriendResult result, const OrderedMap<int64_t, ClientFriendData>& map);
    void OnFindRecentListResp(Net::Friend::FriendResult result, const OrderedMap<int64_t, ClientFriendData>& map);
    void OnFriendAddReplyResp(Net::Friend::FriendResult result, const ClientFriendData& data, int32_t, int32_t);
    void OnFriendRemoveResp(Net::Friend::FriendResult result, const ClientFriendData& data, int32_t);
    void OnFriendAddAcceptResp(Net::Friend::FriendResult result, const ClientFriendData& data, int32_t);
    void OnJoinFriendTeamAnswered();
    void OnFriendStatusNotify(const ClientFriendData& data);
    void OnInviteesPostBack(int64_t playerID, Net::Team::TeamResult result);
    void SetFriendBlockCheck(int64_t playerID);
    void HookFriends(bool hook);
    void ToggleFriendList();
    /// Leaving a party of others is asked first, naming its leader, or who will lead once the player is gone.
    void AskToLeave();
    void LeaveRoom();
    bool UpdateStagePreset(int32_t presetID);
    void ShowStartCaption(size_t memberCount, bool isReady);
    /// The open characters in table order, as (game-data id, attribute id); filled once.
    void FillCharacterList();
    void ChangeCurrentCharacter(bool next);
    void SetCurrentCharacter(int32_t characterID, int32_t excelDataID);

    Ref<Engine::Light> _modelLight;
    /// Drawn by the camera that the room is opened with.
    Ref<Engine::Canvas> _canvas;
    Ref<Engine::Button> _startMatchButton;
    /// Where the party room's messages show: between the stage and Start buttons, under the character's.
    Ref<SceneObject> _messages;
    Ref<Engine::Text> _readyText;
    Ref<Engine::Button> _stageButton;
    Ref<Engine::Text> _stageText;
    std::vector<Ref<UITeammateInfo>> _teammate;
    Ref<Engine::Button> _nextCharacterButton;
    Ref<Engine::Button> _previousCharacterButton;
    Ref<Engine::Text> _characterNameText;
    Ref<UIFriendPlayerList> _friendUIList;
    Ref<Engine::Button> _friendListButton;
    /// Shown while the party has other members.
    Ref<Engine::Button> _leaveButton;
    Ref<SoundEventComponent> _startMatchSoundInstance;
    Ref<SoundEventComponent> _stopMatchSoundInstance;

    std::vector<std::pair<int32_t, int32_t>> _characterDataList;
    UITeamData _currentTeamData;
    bool _hasReady = false;

    Subscription _startMatchSubscription;
};

} // namespace Dravik::ZQ
