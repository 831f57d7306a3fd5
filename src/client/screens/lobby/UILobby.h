#pragma once

#include "client/ui/stack/StackableUIBase.h"
#include "engine/core/Routine.h"
#include "net/codec/WireTypes.h"
#include "net/records/FriendRecords.h"
#include "net/records/MatchRecords.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Canvas;
class Image;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class RankAnnounce;

class ClientFriendData;
class JoyStick;
class UIGMCommand;
class UIAtlasImage;

/// The player's own card on the lobby screen: portrait, level and name, and the mark of a party leader.
class LobbyTopGroup final : public Component {
public:
    static constexpr std::string_view LevelPreFix = "Lv.";

    void UpdatePlayerInfo(const std::string& iconName, int32_t level, const std::string& name);
    void UpdateLeader(bool isLeader);
    void Describe(Schema& schema) override;

private:
    Ref<Engine::Image> _playerIcon;
    Ref<Engine::Text> _playerLevel;
    Ref<Engine::Text> _playerName;
    Ref<SceneObject> _leaderIcon;
};

/// One other party member in the lobby's party bar.
class LobbyPartyMemberStatus final : public Component {
public:
    /// The ready text shows only for status 1 (ready).
    void UpdatePlayerInfo(const std::string& iconName, const std::string& name, int16_t status, bool isLeader);
    void Describe(Schema& schema) override;

private:
    Ref<Engine::Image> _playerIcon;
    Ref<Engine::Text> _playerName;
    Ref<Engine::Text> _playerStatus;
    Ref<SceneObject> _leaderIcon;
};

/// The lobby's home screen, root of the screen stack: the chosen stage, the player's card, the party bar, the way
/// to every other lobby screen and the start of a party match. It also shows the server's announcements and a badge
/// for waiting friend requests.
class UILobby final : public UI::UIZQBaseScene {
public:
    using MatchInfoArray = std::vector<Net::Match::MatchInfo>;

    void OpenUI(const std::any& openData) override;

    void OnStartMatchBtn();
    void OpenCharacterSelect();
    void OpenStageSelect();
    void OpenSystemSetting();
    void OpenUIRank();
    void OpenBilling();
    void OpenTrainingPath();
    /// Shows or hides the friend panel.
    void ToggleFriendPanel();
    void CloseGame();
    /// The developers' button: opens or closes the GM panel, when the screen has one.
    void ToggleGMCommand();
    void ChangeMobilePadType(int32_t type);
    void ChangeMobilePadSize(float scale);

    /// The character's portrait name; empty for a character the game data does not hold.
    static std::string GetPlayerIcon(int32_t characterID);
    static std::string GetPlayerIcon();
    static int32_t GetPlayerLevel() { return 1; }
    static std::string GetPlayerName();

    /// Fills the party bar from a party update: the own entry marks the card's leader, every other member takes the
    /// next widget while there are widgets, and the widgets left over are hidden. A member without a status is idle.
    void UpdateTeamMemberStatusInLobby(int64_t hostID, const MatchInfoArray& members,
                                       const std::vector<int16_t>& statuses);
    /// Announcements wait while a confirm popup is open or on its way, then show one at a time in arrival order.
    void OnBroadcastMessageEvent(const Net::WireString& message, int64_t time);
    static std::string BroadcastContent(const std::string& message, int64_t time);
    bool IsStartMatchPending() const { return _startMatchPending; }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnUpdateTeamNotify(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                            const std::vector<int16_t>& statuses);
    void OpenPartyRoom(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                       const std::vector<int16_t>& statuses);
    void OnJoinedAnotherParty(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                              const std::vector<int16_t>& statuses);
    void OnUpdateTeamNotifyInLobby(int64_t teamID, int64_t hostID, int32_t presetID, const MatchInfoArray& members,
                                   const std::vector<int16_t>& statuses);
    void OnFindAcceptListResp(Net::Friend::FriendResult result, const OrderedMap<int64_t, ClientFriendData>& list);
    void OnFriendAddReplyResp(Net::Friend::FriendResult result, const ClientFriendData& data, int32_t, int32_t);
    void OnFriendNewRequestNotify(bool hasRequest);
    void RefreshJoystick();
    void ShowStageName();
    Engine::Routine ShowAnnouncements();
    void ShowNextAnnouncements();
    static void ShowPopupMessage(int32_t formatID);

    /// Drawn by the salon's UI camera, so that it shows only while that camera does.
    Ref<Engine::Canvas> _canvas;
    Ref<Engine::Button> _startMatchButton;
    Ref<Engine::Button> _characterButton;
    Ref<Engine::Text> _stageText;
    Ref<Engine::Button> _stageButton;
    Ref<Engine::Button> _settingButton;
    Ref<Engine::Button> _rankButton;
    Ref<Engine::Button> _billingButton;
    Ref<Engine::Button> _trainingPathButton;
    Ref<Engine::Button> _closeGameButton;
    Ref<UIGMCommand> _gmUI;
    Ref<JoyStick> _leftJoyStick;
    Ref<LobbyTopGroup> _topGroup;
    Ref<RankAnnounce> _rankAnnounce;
    Ref<SceneObject> _waitingObject;
    Ref<Engine::Button> _friendButton;
    Ref<SceneObject> _friendPanel;
    /// Where the lobby's messages show: above the practice buttons, clear of them, of Play and of the friend panel.
    Ref<SceneObject> _messages;
    std::vector<Ref<LobbyPartyMemberStatus>> _partyMemberStatus;

    bool _startMatchPending = false;
    std::deque<std::string> _announcements;
    Engine::RoutineHandle _announcementRoutine;
    std::shared_ptr<bool> _announcementShown = std::make_shared<bool>(false);
};

} // namespace Dravik::ZQ
