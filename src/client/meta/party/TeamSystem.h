#pragma once

#include "client/host/SceneSingleton.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/meta/party/TeamAgent.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Dravik::Net {
class VirtualServicePeer;
}

namespace Dravik::ZQ::UI {
class UIPopupConfirmWithTimer;
}

namespace Dravik::ZQ::Team {

/// The player's party: the party operations for the screens, the little party state the client keeps (party id, host,
/// members), the party's messages as popups, the two timed decision windows (an invitation, a request to join), and
/// the server's answers again as events. One per scene, with an agent of its own when there is a services container;
/// without one every request does nothing.
class TeamSystem final : public SceneSingleton<TeamSystem> {
public:
    using MatchInfoArray = std::vector<Net::Match::MatchInfo>;

    Event<> OnUITeamLeaveTeamRespEvent;
    Event<> OnUITeamKickedTeamRespEvent;
    Event<const Records::ChangeCharacterResp&> OnChangeCharacterResp;
    Event<const Records::SetStatusResp&> OnSetStatusResp;
    Event<const Records::UpdateCustomDataResp&> OnUpdateCustomDataResp;
    /// Party id, inviter's name, inviter's id, preset id.
    Event<int64_t, const std::string&, int64_t, int32_t> OnInviteFriendNotify;
    /// Party id, host id, preset id, members, and each member's status in the members' order.
    Event<int64_t, int64_t, int32_t, const MatchInfoArray&, const std::vector<int16_t>&> OnUITeamUpdateTeamNotify;
    Event<const Records::ChangeToFriendTeamNotify&> OnChangeToFriendTeamNotify;
    Event<bool> OnUpdateTeammateStatusNotify;
    Event<int64_t, Records::TeamResult> OnInviteesPostBackNotify;
    Event<> OnKickAllTeamPlayer;
    /// The player's request to join a friend's party waits no longer: refused at once, or answered by its host.
    Event<> OnJoinFriendTeamAnswered;
    /// Raised after `OnUITeamUpdateTeamNotify` when that update has moved the player into a party another player
    /// leads, as when an invitation or a request to join was accepted; the same arguments.
    Event<int64_t, int64_t, int32_t, const MatchInfoArray&, const std::vector<int16_t>&> OnJoinedAnotherParty;

    /// The name of a friend by player id, from the friend system; nothing for a stranger. Installed with the module.
    static inline std::function<std::optional<std::string>(int64_t playerID)> FindFriendName;

    void CreateTeam(int32_t presetID);
    /// The answer to an invitation: accept, deny or no response.
    void JoinTeam(int64_t inviteMePlayerId, int64_t teamUid, Records::TeamResult chooseJoin);
    void LeaveTeam();
    void JoinFriendTeam(int64_t playerUid);
    /// The host's answer to a request to join: accept, deny or no response.
    void ReplyJoinFriendTeam(Records::TeamResult respondType, int64_t playerUid);
    void KickPlayer(int64_t playerUid);
    void SendReady();
    void SendReadyCancelReq();
    void SendLoadComplete();
    void SendOnInvitePlayer(int64_t playerUid);
    /// With no outfit and no dyes: the server knows what the player wears.
    void SendChangeCharacter(int32_t characterID);
    void SendChangeStage(int32_t presetID);
    /// The lobby's current character; the server fills in the name, outfits, dyes and items.
    void SendUpdateCustomData();
    void SendPlayerItemIDs(std::vector<int32_t> itemIDs);
    void OnOnKickAllPlayer() { OnKickAllTeamPlayer(); }
    void SetInviteFriendWindowEnable(bool value) { _isEnableInviteFriendNotify = value; }
    bool IsSameTeam(int64_t teamID) const { return _teamID >= 0 && _teamID == teamID; }
    bool IsHost() const;

    int64_t TeamID() const { return _teamID; }
    int64_t HostPlayerID() const { return _hostPlayerID; }
    const std::optional<MatchInfoArray>& TeamPlayersInfo() const { return _teamPlayersInfo; }
    bool HasAgent() const { return _teamAgent != nullptr; }

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    /// A decision window waiting for the confirm popup to be free.
    struct DecisionWindow {
        std::string Message;
        std::function<void(Records::TeamResult)> Answer;
    };

    void OnCreateTeamResp(const Net::Wire<Records::CreateTeamResp>& resp);
    void OnJoinTeamResp(const Net::Wire<Records::JoinTeamResp>& resp);
    void OnLeaveTeamResp(const Net::Wire<Records::LeaveTeamResp>& resp);
    void OnKickedTeamResp(const Net::Wire<Records::KickedTeamResp>& resp);
    void OnKickPlayerResp(const Net::Wire<Records::KickPlayerResp>& resp);
    void OnInviteFriendResp(const Net::Wire<Records::InviteFriendResp>& resp);
    void OnJoinFriendTeamResp(const Net::Wire<Records::JoinFriendTeamResp>& resp);
    void OnReplyJoinFriendTeamResp(const Net::Wire<Records::ReplyJoinFriendTeamResp>& resp);
    void OnChangeCharacterRespHandler(const Net::Wire<Records::ChangeCharacterResp>& resp);
    void OnSetStatusRespHandler(const Net::Wire<Records::SetStatusResp>& resp);
    void OnUpdateCustomDataRespHandler(const Net::Wire<Records::UpdateCustomDataResp>& resp);
    void OnChangeToFriendTeamNotifyHandler(const Net::Wire<Records::ChangeToFriendTeamNotify>& notify);
    void OnUpdateTeamNotify(const Net::Wire<Records::UpdateTeamNotify>& notify);
    void OnInviteFriendNotifyHandler(const Net::Wire<Records::InviteFriendNotify>& notify);
    void OnInviteesPostBackNotifyHandler(const Net::Wire<Records::InviteesPostBackNotify>& notify);
    void OnJoinFriendNotify(const Net::Wire<Records::JoinFriendNotify>& notify);
    void OnUpdateTeammateStatusNotifyHandler(const Net::Wire<Records::UpdateTeammateStatusNotify>& notify);

    /// Tells what changed since the player was last told of the party; in a match, holds it for the next scene.
    void ShowChangeMessage(int64_t hostID, int64_t teamID, const MatchInfoArray& members);
    void ShowInviteWindow(int64_t teamUid, const std::string& inviterName, int64_t inviterId, int32_t presetId);
    void ShowJoinRequestWindow(int64_t playerId, const std::string& playerName);
    /// Queues the window; windows show one at a time, once no confirm popup is open or on its way.
    void EnqueueDecisionWindow(DecisionWindow window);
    Engine::Routine ShowDecisionWindows();
    void ShowNextDecisionWindow();
    static void FillDecisionWindow(UI::UIPopupConfirmWithTimer& popup, const DecisionWindow& window);

    static void ShowPopupMessage(const std::string& msg);
    static void ShowPopupMessage(int32_t formatID, std::initializer_list<std::string> parameters = {});

    std::unique_ptr<TeamAgent> _teamAgent;
    int64_t _teamID = -1;
    int64_t _hostPlayerID = -1;
    std::optional<MatchInfoArray> _teamPlayersInfo;
    bool _isEnableInviteFriendNotify = true;
    /// The player was removed from the party: the party of their own that follows needs no word of its own.
    bool _wasRemoved = false;
    /// The members whom the player asked to remove: the removal's answer names each, and the party's news that they
    /// are gone does not say that they left.
    std::set<int64_t> _removing;

    /// The party as its player was last told of it. It outlives the scene, so that a change that came in a match, or
    /// while the scenes changed, is told in the lobby that follows; a new login starts without one.
    struct ToldParty {
        /// The login's global peer, which goes with it.
        std::weak_ptr<Net::VirtualServicePeer> Login;
        int64_t TeamID = -1;
        int64_t HostID = -1;
        std::optional<MatchInfoArray> Members;
        /// From the party's all-ready, through the match's loading and the match, until a new party is asked for: the
        /// match tells who leaves it, and what the party does meanwhile, as a member lost on the way, waits for the
        /// lobby that follows rather than showing in a loading scene.
        bool InMatch = false;
    };
    static ToldParty _told;
    std::deque<DecisionWindow> _decisionWindows;
    Engine::RoutineHandle _decisionRoutine;
    std::shared_ptr<bool> _decisionShown = std::make_shared<bool>(false);
};

} // namespace Dravik::ZQ::Team
