#pragma once

#include "client/host/Singleton.h"
#include "client/meta/friend/ClientFriendData.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::ZQ {

namespace Friend {
class FriendAgent;
}

/// The player's friends, the players met recently and the friend requests waiting for the player's answer, kept as
/// the friend service answers. It forwards the screens' requests, shows the refusals that concern the player in a
/// message popup, and raises one event per kind of answer. The maps handed with the list events are the system's own:
/// read them during the call. It lives for the whole run and listens from the sign-in on, in the lobby and out of it,
/// so that a friend's news that comes in a battle is in the lists when the lobby opens again; another account's
/// sign-in forgets the lists. Made before any login it sends and hears nothing.
class FriendSystem final : public Singleton<FriendSystem> {
public:
    using FriendResult = Net::Friend::FriendResult;
    using FriendMap = OrderedMap<int64_t, ClientFriendData>;

    Event<FriendResult, const FriendMap&> FindFriendListRespEvent;
    Event<FriendResult, const FriendMap&> FindRecentListRespEvent;
    Event<FriendResult, const FriendMap&> FindAcceptListRespEvent;
    Event<FriendResult, const std::vector<ClientFriendData>&> FindQueryListRespEvent;
    /// The result, the other player and the number of requests waiting.
    Event<FriendResult, const ClientFriendData&, int32_t> FriendAddAcceptRespEvent;
    /// The result, the player answered, and the numbers of requests and of friends.
    Event<FriendResult, const ClientFriendData&, int32_t, int32_t> FriendAddReplyRespEvent;
    /// The result, the former friend and the number of friends.
    Event<FriendResult, const ClientFriendData&, int32_t> FriendRemoveRespEvent;
    Event<const ClientFriendData&> FriendStatusNotifyEvent;
    Event<bool> FriendNewRequestNotifyEvent;

    FriendSystem();
    ~FriendSystem() override;

    void OnFindFriendListReq();
    void OnFindRecentListReq();
    void OnFindAcceptListReq();
    void OnFriendQueryReq(const Net::WireString& playerName);
    void OnFriendAddReq(int64_t playerID);
    void OnFriendAddReplyReq(int64_t playerID, bool allowOrDeny);
    void OnFriendRemoveReq(int64_t playerID);
    /// Sets or clears one of the player's own activity flags.
    void OnUpdateStatus(Net::Friend::FriendActiveStatus status, bool isAdd);
    /// Listens on the current login's global connection when it is not the one listened to; the lists are forgotten
    /// when the login is another player's. The sign-in calls it as soon as its connections are made, and every request
    /// does so first.
    void Follow();

    const FriendMap& GetFriendDict() const { return _friendDict; }
    const FriendMap& GetRecentDict() const { return _recentDict; }
    const FriendMap& GetAcceptDict() const { return _acceptDict; }

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void Subscribe(bool add);
    void DropAgent();
    void OnFindFriendListResp(const Net::Friend::FriendListResp& resp);
    void OnFindRecentListResp(const Net::Friend::FriendListResp& resp);
    void OnFriendAcceptListResp(const Net::Friend::FriendListResp& resp);
    void OnFriendQueryResp(const Net::Friend::FriendListResp& resp);
    void OnFriendAddResp(const Net::Friend::FriendAddResp& resp);
    void OnFriendAddReplyResp(const Net::Friend::FriendDataResp& resp);
    void OnFriendRemoveResp(const Net::Friend::FriendDataResp& resp);
    void OnFriendStatusNotify(const Net::Friend::FriendStatusNotify& notify);
    void OnFriendNewRequestNotify(bool hasRequests);

    FriendMap _acceptDict;
    FriendMap _friendDict;
    /// Whether a friend list has come since the sign-in; only a later one can bring news.
    bool _hasFriendList = false;
    FriendMap _recentDict;
    std::unique_ptr<Friend::FriendAgent> _friendAgent;
    /// The global connection listened to, and whose lists are kept.
    const void* _login = nullptr;
    int64_t _playerID = 0;
};

} // namespace Dravik::ZQ
