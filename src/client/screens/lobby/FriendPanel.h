#pragma once

#include "client/host/ClientNames.h"
#include "client/meta/friend/ClientFriendData.h"
#include "engine/core/Component.h"
#include "foundation/collections/OrderedMap.h"
#include "net/records/FriendRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::Engine {
class Button;
class Image;
class Text;
class TextField;
class Toggle;
class ToggleGroup;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class ObjectReusePool;
class UIFriendStatusConfig;

enum class FriendPanelUnitType : int32_t { Friend = 0, AddFriend = 1, WaitAccept = 2 };

/// The small panel that a friend row opens: the friend's profile (not yet) and the removal, behind a question.
class FriendOptionPanel final : public Component {
public:
    Ref<Engine::Button> InfoBtn;
    Ref<Engine::Button> RemoveFriendBtn;

    void SetPlayerID(int64_t playerID) { _targetPlayerID = playerID; }
    void RemoveFriendReq();

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    int32_t _commonTitleKey = 0;
    int32_t _removeFriendKey = 0;
    int64_t _targetPlayerID = 0;
};

/// One player of the friend panel: a friend with status and last time online, a player to ask to be friends, or one
/// who asked, to accept or refuse.
class FriendPanelUnit final : public Component {
public:
    void Initialize(const ClientFriendData& data, FriendPanelUnitType type, FriendOptionPanel* optionPanel,
                    SceneObject* clickCatcher, Engine::ToggleGroup* toggleGroup);
    int64_t PlayerID() const { return _playerID; }
    /// The friend request went out: the button says so and takes no more presses.
    void RequestAddFriendResp();
    /// The player refused the request: the button says so until the list is shown again.
    void RequestAddFriendDeclined();
    /// A friend row's status dot, caption and last time online, as the friend is now.
    void ShowStatus(const ClientFriendData& data);
    void SetAlreadyFriends();
    void SetToggleOff();

    void RequestAddFriend();
    void ConfirmFriend();
    void CancelFriend();
    void OpenFriendPanelUnit(bool isOn);

    void Describe(Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    void Wire();
    void ShowLastOnline(int64_t logoutTime);
    void ShowStatusDot(FriendStatus status);

    static constexpr int32_t _offlineTextJustNowKey = 89928023;
    static constexpr int32_t _offlineTextInMinutesKey = 89928020;
    static constexpr int32_t _offlineTextInHoursKey = 89928021;
    static constexpr int32_t _offlineTextInDaysKey = 89928022;

    Ref<Engine::Text> _playerNameText;
    Ref<Engine::Button> _addFriendBtn;
    Ref<Engine::Text> _addFriendText;
    Ref<Engine::Button> _confirmBtn;
    Ref<Engine::Button> _cancelBtn;
    Ref<Engine::Toggle> _friendPanelUnitToggle;
    Ref<Engine::Image> _CharcterObj;
    Ref<Engine::Image> _statusObj;
    Ref<Engine::Text> _statusText;
    Ref<Engine::Text> _lastOnlineText;
    Ref<SceneObject> _optionPanelAnchor;
    const UIFriendStatusConfig* _friendStatusConfig = nullptr;

    int64_t _playerID = 0;
    Ref<FriendOptionPanel> _btnUnit;
    Ref<SceneObject> _btnUnitBG;
    bool _wired = false;
};

/// Where the player manages friends: the friend list, a search by name, the requests waiting for an answer and the
/// players met recently, as four tabs over one list. It follows the friend system while it is shown and asks for fresh
/// lists each time it shows.
class FriendPanel final : public Component {
public:
    using FriendResult = Net::Friend::FriendResult;
    using FriendMap = OrderedMap<int64_t, ClientFriendData>;

    void ToggleToFriendList(bool isOn);
    void ToggleToQuery(bool isOn);
    void ToggleToAcceptList(bool isOn);
    void ToggleToRecentList(bool isOn);
    void OnFriendQueryReq();
    void OnCancelSearch();

    void FindFriendListResp(FriendResult result, const FriendMap& map);
    void OnFindRecentListResp(FriendResult result, const FriendMap& map);
    void FindFriendWaitAcceptListResp(FriendResult result, const FriendMap& map);
    void FriendQueryResp(FriendResult result, const std::vector<ClientFriendData>& found);
    void OnAddAcceptEvent(FriendResult result, const ClientFriendData& data, int32_t requestCount);
    void OnFriendAddFinishEvent(FriendResult result, const ClientFriendData& data, int32_t requestCount,
                                int32_t friendCount);
    void OnFriendRemoveEvent(FriendResult result, const ClientFriendData& data, int32_t friendCount);
    /// A friend signed in or out, or their party or activity changed: their row follows at once.
    void OnFriendStatusNotify(const ClientFriendData& data);

    void AddFriend(int64_t playerID, int32_t requestCount, int32_t friendCount);
    void RemoveFriend(int64_t playerID, int32_t friendCount);
    /// Offline players last; otherwise by player id.
    void SortUnit(std::vector<ClientFriendData> entries);
    void SetAcceptNode(int32_t count);
    void ClearContext();

    /// The rows shown, in the order shown.
    std::vector<FriendPanelUnit*> ShownUnits() const;
    FriendPanelUnit* UnitOf(int64_t playerID);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Wire(bool wire);
    void Listen(bool listen);
    void ShowHint(int32_t textID);
    void SetCountText(Ref<Engine::Text>& text, int32_t formatID, int32_t count);
    FriendPanelUnit* AddUnit(const ClientFriendData& data, FriendPanelUnitType type);
    void RemoveUnit(int64_t playerID);
    void SetRequestLineShown(bool shown);
    void SetSearchShown(bool shown);
    void CloseAllUnits();
    bool IsOn(const Ref<Engine::Toggle>& toggle) const;

    Ref<Engine::Toggle> _friendToggle;
    Ref<Engine::Toggle> _queryToggle;
    Ref<Engine::Toggle> _acceptListToggle;
    Ref<Engine::Toggle> _recentToggle;
    Ref<SceneObject> _mainContentObj;
    Ref<Engine::TextField> _searchInputField;
    Ref<Engine::Button> _searchBtn;
    Ref<Engine::Button> _searchCancelBtn;
    Ref<ObjectReusePool> _friendPanelUnitPool;
    Ref<Engine::Text> _hintText;
    Ref<SceneObject> _waitingListObj;
    Ref<Engine::Text> _friendCountText;
    Ref<Engine::Text> _requestCountText;
    Ref<FriendOptionPanel> _panelUnit;
    Ref<Engine::Button> _panelUnitBG;
    Ref<Engine::ToggleGroup> _friendUnitToggleGroup;
    int32_t _limit = 50;

    OrderedMap<int64_t, Ref<FriendPanelUnit>> _currentNodeDict;
    bool _wired = false;
    bool _listening = false;
};

} // namespace Dravik::ZQ
