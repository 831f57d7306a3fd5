/*
 * Keeps the player's friends, recent players and pending requests in three maps, fed by the friend
 * service's answers. Each request first calls Follow, which ties a FriendAgent to the current
 * global connection, and then goes out through that agent. Answers come back through the
 * subscribed events, change the maps, show a popup where one is due and are raised again for
 * listeners with the maps or their sizes. As long as there has been no login there is no agent,
 * and requests are dropped.
 */
#include "client/meta/friend/FriendSystem.h"

#include "client/flow/ui/UISeams.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/friend/FriendAgent.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/TimeX.h"

namespace Dravik::ZQ {
namespace {

using namespace Net::Friend;

/// Through the popup seam, as every popup of the flow is found.
void ShowText(std::string text, UI::MessageKind kind) {
    // The callback owns the text, so it stays valid should the popup be handed over after ShowText
    // has returned.
    LoadUISceneHelper::GetUISceneInstance<UI::IUIPopupMessage>(std::string(UI::UIPopupMessage::SceneNameConst),
                                                               [text = std::move(text), kind](auto* popup) {
                                                                   if (popup)
                                                                       popup->SetMessage(text, kind);
                                                               });
}

void ShowMessage(int32_t textID) {
    ShowText(LocalizeUtility::GetLocalize(textID), FriendSystemKeys::MessageKindOf(textID));
}

/// A list answer replaces its map only when it succeeded; a missing list counts as empty.
void Refill(FriendSystem::FriendMap& map, const FriendListResp& resp) {
    if (resp.Result != FriendResult::Success)
        return;
    // Cleared only past the check above, so a failed answer leaves the last good list in place. An
    // id listed twice keeps its later entry.
    map.clear();
    for (const auto& data : Net::OrEmpty(resp.FriendDatas)) {
        if (data)
            map.insert_or_assign(data->PlayerID, ClientFriendData(*data));
    }
}

int32_t CountOf(const FriendSystem::FriendMap& map) {
    return static_cast<int32_t>(map.size());
}

} // namespace

FriendSystem::FriendSystem() = default;
FriendSystem::~FriendSystem() = default;

void FriendSystem::Awake() {
    Singleton::Awake();
    Follow();
}

void FriendSystem::OnDestroyed() {
    DropAgent();
}

// Runs before every request and does nothing without a login or when the agent already sits on the
// current connection.
void FriendSystem::Follow() {
    const auto peers = FeaturePeers::Current();
    if (!peers || peers->Global.get() == _login)
        return;
    // The old agent is unsubscribed and disposed of before _friendAgent is replaced. DropAgent
    // also clears _login, which is why that is set further down.
    DropAgent();
    // The same player's connection made again keeps the lists; the next answers bring what changed meanwhile.
    if (peers->PlayerID != _playerID) {
        _acceptDict.clear();
        _friendDict.clear();
        _recentDict.clear();
        // Makes the next friend list a first one again, so that the new player's friends are not
        // announced as newly accepted.
        _hasFriendList = false;
        _playerID = peers->PlayerID;
    }
    _login = peers->Global.get();
    _friendAgent = std::make_unique<Friend::FriendAgent>(peers->Global);
    Subscribe(true);
}

void FriendSystem::DropAgent() {
    if (!_friendAgent)
        return;
    // Has to come before the reset, as Subscribe dereferences the agent.
    Subscribe(false);
    _friendAgent->Dispose();
    _friendAgent.reset();
    // Forgetting the connection lets a later Follow build a new agent even for the same one.
    _login = nullptr;
}

// Adding and removing run through one list of pairs, so a handler added here is also removed.
// Needs a live agent.
void FriendSystem::Subscribe(bool add) {
    Friend::FriendAgent& agent = *_friendAgent;
    const auto bind = [this, add](auto& event, auto method) {
        if (add)
            event.Add(this, method);
        else
            event.Remove(this, method);
    };
    bind(agent.OnFindFriendListRespAction, &FriendSystem::OnFindFriendListResp);
    bind(agent.OnFindRecentListRespAction, &FriendSystem::OnFindRecentListResp);
    bind(agent.OnFriendAcceptListRespAction, &FriendSystem::OnFriendAcceptListResp);
    bind(agent.OnFriendQueryRespAction, &FriendSystem::OnFriendQueryResp);
    bind(agent.OnFriendAddRespAction, &FriendSystem::OnFriendAddResp);
    bind(agent.OnFriendAddReplyRespAction, &FriendSystem::OnFriendAddReplyResp);
    bind(agent.OnFriendRemoveRespAction, &FriendSystem::OnFriendRemoveResp);
    bind(agent.OnFriendStatusNotifyAction, &FriendSystem::OnFriendStatusNotify);
    bind(agent.OnFriendNewRequestNotifyAction, &FriendSystem::OnFriendNewRequestNotify);
}

void FriendSystem::OnFindFriendListReq() {
    // Follow may replace the agent or find no login, so the pointer is tested only after it; the
    // other requests do the same.
    Follow();
    if (_friendAgent)
        _friendAgent->OnFindFriendListReq();
}

void FriendSystem::OnFindRecentListReq() {
    Follow();
    if (_friendAgent)
        _friendAgent->OnFindRecentListReq();
}

void FriendSystem::OnFindAcceptListReq() {
    Follow();
    if (_friendAgent)
        _friendAgent->OnFriendAcceptListReq();
}

void FriendSystem::OnFriendQueryReq(const Net::WireString& playerName) {
    Follow();
    if (_friendAgent)
        _friendAgent->OnFriendQueryReq(playerName);
}

void FriendSystem::OnFriendAddReq(int64_t playerID) {
    Follow();
    if (_friendAgent)
        _friendAgent->OnFriendAddReq(playerID);
}

void FriendSystem::OnFriendAddReplyReq(int64_t playerID, bool allowOrDeny) {
    Follow();
    if (_friendAgent)
        _friendAgent->OnFriendAddReplyReq(playerID, allowOrDeny);
}

void FriendSystem::OnFriendRemoveReq(int64_t playerID) {
    Follow();
    if (_friendAgent)
        _friendAgent->OnFriendRemoveReq(playerID);
}

void FriendSystem::OnUpdateStatus(FriendActiveStatus status, bool isAdd) {
    Follow();
    if (_friendAgent)
        _friendAgent->OnFriendUpdataStatusReq(status, isAdd);
}

void FriendSystem::OnFindFriendListResp(const FriendListResp& resp) {
    // A player who turns up in a later list accepted a request of the player's: the server's unasked list says so.
    std::vector<std::string> accepted;
    // The first list only sets the baseline: without this test every friend in it would be
    // announced. With players 1 and 2 known, a list of 1, 2 and 3 announces 3 alone.
    if (_hasFriendList && resp.Result == FriendResult::Success) {
        for (const auto& data : Net::OrEmpty(resp.FriendDatas)) {
            if (data && !_friendDict.contains(data->PlayerID))
                accepted.push_back(data->PlayerName.value_or(""));
        }
    }
    if (resp.Result == FriendResult::Success)
        _hasFriendList = true;
    // Comes after the comparison above, which needs the old map.
    Refill(_friendDict, resp);
    for (const std::string& name : accepted)
        ShowText(FormatText(LocalizeUtility::GetLocalize(FriendSystemKeys::FriendRequestAcceptedKey), name),
                 FriendSystemKeys::MessageKindOf(FriendSystemKeys::FriendRequestAcceptedKey));
    FindFriendListRespEvent(resp.Result, _friendDict);
}

void FriendSystem::OnFindRecentListResp(const FriendListResp& resp) {
    Refill(_recentDict, resp);
    // Raised on failure too, so a waiting listener learns the result and gets the list kept from
    // before.
    FindRecentListRespEvent(resp.Result, _recentDict);
}

void FriendSystem::OnFriendAcceptListResp(const FriendListResp& resp) {
    Refill(_acceptDict, resp);
    FindAcceptListRespEvent(resp.Result, _acceptDict);
}

void FriendSystem::OnFriendQueryResp(const FriendListResp& resp) {
    if (resp.Result != FriendResult::Success)
        return;
    // Search results are handed over and not stored. Unlike the maps, the vector keeps the
    // server's order and any repeated player.
    std::vector<ClientFriendData> found;
    for (const auto& data : Net::OrEmpty(resp.FriendDatas)) {
        if (data)
            found.emplace_back(*data);
    }
    FindQueryListRespEvent(FriendResult::Success, found);
}

// An answer without the other player changes no list: there is nobody to file. Its result still shows and is raised.
void FriendSystem::OnFriendAddResp(const FriendAddResp& resp) {
    const ClientFriendData other = resp.FriendData ? ClientFriendData(*resp.FriendData) : ClientFriendData();
    switch (resp.Result) {
    case FriendResult::Success:
        // Without a record, other is a default entry with id 0, which this test keeps out of the
        // map.
        if (resp.FriendData)
            _acceptDict.insert_or_assign(other.PlayerID, other);
        break;
    case FriendResult::RejectApply:
        ShowText(FormatText(LocalizeUtility::GetLocalize(FriendSystemKeys::FriendRequestDeclinedKey),
                            other.PlayerName.value_or("")),
                 FriendSystemKeys::MessageKindOf(FriendSystemKeys::FriendRequestDeclinedKey));
        break;
    case FriendResult::SelfFriendFull: ShowMessage(FriendSystemKeys::SelfFriendFullKey); break;
    case FriendResult::TargetFriendFull: ShowMessage(FriendSystemKeys::TargetFriendFullKey); break;
    case FriendResult::TargetRequestFull: ShowMessage(FriendSystemKeys::TargetFriendRequestFullKey); break;
    default: break;
    }
    // The count is taken after the change, so it includes a player just added.
    FriendAddAcceptRespEvent(resp.Result, other, CountOf(_acceptDict));
}

void FriendSystem::OnFriendAddReplyResp(const FriendDataResp& resp) {
    const ClientFriendData other = resp.FriendData ? ClientFriendData(*resp.FriendData) : ClientFriendData();
    switch (resp.Result) {
    case FriendResult::SelfFriendFull: ShowMessage(FriendSystemKeys::SelfFriendFullKey); break;
    case FriendResult::RejectApply:
        if (resp.FriendData)
            _acceptDict.erase(other.PlayerID);
        break;
    // An accepted player moves from the pending requests to the friends. Being filed here also
    // keeps the next friend list from announcing that player as newly accepted.
    case FriendResult::Success:
        if (resp.FriendData) {
            _acceptDict.erase(other.PlayerID);
            _friendDict.insert_or_assign(other.PlayerID, other);
        }
        break;
    default: break;
    }
    FriendAddReplyRespEvent(resp.Result, other, CountOf(_acceptDict), CountOf(_friendDict));
}

void FriendSystem::OnFriendRemoveResp(const FriendDataResp& resp) {
    // A failed removal raises no event, unlike a failed add or reply.
    if (resp.Result != FriendResult::Success || !resp.FriendData)
        return;
    const ClientFriendData other(*resp.FriendData);
    _friendDict.erase(other.PlayerID);
    FriendRemoveRespEvent(FriendResult::Success, other, CountOf(_friendDict));
}

void FriendSystem::OnFriendStatusNotify(const FriendStatusNotify& notify) {
    // Only friends are followed; entries in the recent and pending maps keep the status they were
    // filed with.
    ClientFriendData* entry = _friendDict.TryGet(notify.PlayerID);
    if (!entry)
        return;
    // Read before Update, which overwrites the status. A repeated offline notice therefore leaves
    // the first sign-out time as it is.
    const bool wasOnline = entry->Status != FriendStatus::Offline;
    entry->Update(notify);
    // A friend seen to sign out signed out now; the next list brings the server's own time.
    if (wasOnline && entry->Status == FriendStatus::Offline)
        entry->LogoutTime = TimeX::UtcNow().ToUnixSeconds();
    // A copy, as a listener may change the map.
    FriendStatusNotifyEvent(ClientFriendData(*entry));
}

// The flag leaves the pending map alone; OnFindAcceptListReq is what asks for the list itself.
void FriendSystem::OnFriendNewRequestNotify(bool hasRequests) {
    FriendNewRequestNotifyEvent(hasRequests);
}

} // namespace Dravik::ZQ
