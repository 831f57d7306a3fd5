#pragma once

#include "client/host/ClientNames.h"
#include "client/meta/friend/ClientFriendData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/collections/OrderedMap.h"
#include "net/records/FriendRecords.h"
#include "net/records/RankScoreRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

namespace UI {
class AtlasImage;
}
class ObjectReusePool;
class UIFriendStatusConfig;

/// One player of the party room's lists: a friend to invite or whose party to join, or a player met recently to ask
/// to be friends. Inviting is limited: after each invitation the button rests a moment, and a friend invited too often
/// is blocked for a while once an invitation is turned down.
class UIFriendPlayer final : public Component {
public:
    enum class InviteBtnStatusCode : int32_t { Normal = 0, ShortBlock = 1, Block = 2 };
    /// Seconds the button rests after an invitation.
    static constexpr int32_t ShortBlockSeconds = 10;

    void Initialize(const ClientFriendData& data, Engine::ToggleGroup* toggleGroup, bool isFriend, bool alreadyFriend);
    void SetStatus(FriendStatus status, int32_t teamMemberCount);
    void SetScore(const std::optional<Net::RankScore::RankScoreData>& entry);
    /// Blocked once the friend was invited too often, else free.
    void CheckInviteBtn();
    void PlayOpenTween(bool isOpen);

    void Invite();
    void Join();
    void OpenPlayerUnit();
    void ClosePlayerUnit();
    /// The row's choices are shown.
    bool IsOpen() const;
    void RequestAddFriend();

    int64_t PlayerUid() const { return _playerID; }
    FriendStatus PlayerStatus() const { return _playerStatus; }
    void SetPlayerStatus(FriendStatus status);
    const std::optional<Net::RankScore::RankScoreData>& PlayerScoreData() const { return _playerScoreData; }
    bool IsWaitingAddFriend() const { return _isWaitingAddFriend; }
    bool AlreadyFriend() const { return _alreadyFriend; }
    void SetAlreadyFriend(bool value);
    /// The friend request sent from this row was refused: the button says so and takes no more presses.
    void SetRequestDeclined();
    /// A request to join the friend's party went from this row and waits for its answer: the join button says so and
    /// takes no more presses until then.
    bool IsJoinWaiting() const { return _joinWaiting; }
    void SetJoinWaiting(bool waiting);
    InviteBtnStatusCode InviteBtnStatus() const { return _inviteBtnStatus; }
    void SetInviteBtnStatus(InviteBtnStatusCode status);
    int32_t BlockSecondsLeft() const { return _blockInviteTimer; }

    /// Where the invitations and the request to join of the row's player stand, so that they stay with the player when
    /// the list is rebuilt on rows taken from the pool in another order.
    struct InviteState {
        InviteBtnStatusCode Status = InviteBtnStatusCode::Normal;
        int32_t InvitedCount = 0;
        int32_t SecondsLeft = 0;
        bool JoinWaiting = false;
    };
    InviteState Invitations() const { return {_inviteBtnStatus, _playerInvitedCount, _blockInviteTimer, _joinWaiting}; }
    void RestoreInvitations(const InviteState& state);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Wire();
    void ShowStatusText(FriendStatus status, int32_t teamMemberCount);
    void ShowInviteBtnStatus(InviteBtnStatusCode status);
    /// By name, on the invite button's atlas image.
    void ShowInviteBtnSprite(std::string_view spriteName);
    void StartCountdown(int32_t seconds);
    Engine::Routine InvitePlayerTimer();

    Ref<Engine::Button> _inviteBtn;
    Ref<Engine::Button> _joinBtn;
    Ref<Engine::Button> _openBtn;
    Ref<Engine::Button> _closeBtn;
    Ref<Engine::Toggle> _openCloseToggle;
    Ref<Engine::Button> _addFriendBtn;
    Ref<Engine::Image> _icon;
    Ref<Engine::Image> _statusIcon;
    Ref<UI::AtlasImage> _inviteBtnFace;
    Ref<Engine::Text> _playerNameText;
    Ref<Engine::Text> _playerScoreText;
    Ref<Engine::Text> _playerStatusText;
    Ref<Engine::Text> _inviteBtnText;
    Ref<Engine::Text> _joinBtnText;
    Ref<Engine::Text> _addFriendText;
    Ref<Engine::Text> _inTeamText;
    const UIFriendStatusConfig* _friendStatusConfig = nullptr;

    int64_t _playerID = 0;
    std::string _playerName;
    FriendStatus _playerStatus = FriendStatus::Offline;
    std::optional<Net::RankScore::RankScoreData> _playerScoreData;
    bool _ifFriendUI = false;
    bool _alreadyFriend = false;
    bool _isWaitingAddFriend = false;
    bool _joinWaiting = false;
    InviteBtnStatusCode _inviteBtnStatus = InviteBtnStatusCode::Normal;
    int32_t _playerInvitedCount = 0;
    int32_t _blockInviteTimer = 0;
    RoutineHandle _inviteCountdown;
    bool _wired = false;
};

/// The party room's friends and players met recently, on two tabs, and the number of friend requests waiting. The
/// room fills it from the friend system's answers.
class UIFriendPlayerList final : public Component {
public:
    void Initialize();
    UIFriendPlayer* AddFriendUnit(const ClientFriendData& data);
    UIFriendPlayer* AddRecentUnit(const ClientFriendData& data);
    void RemoveFriendUnit(int64_t playerID);
    void SetFriendStatus(int64_t playerID, FriendStatus status, int32_t teamMemberCount);
    void SetIsAlreadyFriend(int64_t playerID, bool value);
    /// On the recent row of that player that sent a friend request, the refusal of it.
    void SetRequestDeclined(int64_t playerID);
    /// The request to join that waited is answered: every join button takes presses again.
    void EndJoinWaits();
    void SetFriendBlockCheck(int64_t playerID);
    void SetRecentBlockCheck(int64_t playerID);
    /// The rows go back to the pool; the player whose choices were open gets them open again when a row of theirs is
    /// added before the list is next sorted, so that a list answer does not close them under the pointer.
    void ClearList(bool ifFriend);
    /// Online before offline, ranked before unranked, higher scores first, then by player id. Ends a rebuild: a player
    /// whose row did not come back has no choices left to reopen.
    void SortUnit(bool ifFriend);

    UIFriendPlayer* FriendUnitOf(int64_t playerID) const;
    UIFriendPlayer* RecentUnitOf(int64_t playerID) const;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void OnFriendToggle(bool isOn);
    void OnRecentToggle(bool isOn);
    void OnFindAcceptListResp(Net::Friend::FriendResult result, const OrderedMap<int64_t, ClientFriendData>& map);
    void RestoreInvitations(UIFriendPlayer& row, bool ifFriend);
    void SortRows(bool ifFriend);

    Ref<ObjectReusePool> _friendItemPool;
    Ref<ObjectReusePool> _recentItemPool;
    Ref<SceneObject> _friendGroup;
    Ref<SceneObject> _recentGroup;
    Ref<Engine::Toggle> _friendToggle;
    Ref<Engine::Toggle> _recentToggle;
    Ref<SceneObject> _acceptObj;
    Ref<Engine::Text> _acceptText;
    Ref<Engine::ToggleGroup> _friendToggleGroup;
    Ref<Engine::ToggleGroup> _recentToggleGroup;

    std::vector<Ref<UIFriendPlayer>> _friendPlayerList;
    std::vector<Ref<UIFriendPlayer>> _recentPlayerList;
    /// The invitations of the players whose rows went back to the pool, until their rows come again.
    OrderedMap<int64_t, UIFriendPlayer::InviteState> _friendInvitations;
    OrderedMap<int64_t, UIFriendPlayer::InviteState> _recentInvitations;
    /// The player whose row was open when the list was cleared, until the rebuild ends.
    std::optional<int64_t> _reopenFriend;
    std::optional<int64_t> _reopenRecent;
    bool _initialized = false;
    bool _listening = false;
};

} // namespace Dravik::ZQ
