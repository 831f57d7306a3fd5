#include "app/AutoOnlinePlay.h"

#include "app/FollowedSession.h"

#include "client/assets/remote/WebConfigSetting.h"
#include "client/devsettings/DebugSettings.h"
#include "client/flow/GameFlow.h"
#include "client/host/Singleton.h"
#include "client/hud/EndGameUI.h"
#include "client/login/UILogin.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/lobby/UILobby.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/RemoteGameSession.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ObjectCount.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/common/Shutdown.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/messaging/Subscription.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>

namespace Dravik::ZQ {

namespace {

/// What the player does next; each step waits for the game to be where it can be taken.
enum class AutoStep { SignIn, Lobby, Party, Lead, Battle, Match, Again, Leave, Done };

class AutoOnlinePlay {
public:
    explicit AutoOnlinePlay(AutoOnlinePlayOptions options) : _options(std::move(options)) {
        // The bot of the battle plays for the player from the start of the match.
        DebugSwitches::EnableAutoBattle = !_options.Account.empty();
        _update = Singleton<>::OnUpdate().Add([this] { Update(); });
    }
    ~AutoOnlinePlay() { Singleton<>::OnUpdate().Remove(_update); }
    AutoOnlinePlay(const AutoOnlinePlay&) = delete;
    AutoOnlinePlay& operator=(const AutoOnlinePlay&) = delete;

    void OnLastGame(const int64_t& frame, const int32_t& client, const int32_t& server) {
        Say(fmt::format("hash {} {} {}", frame, client, server));
    }

private:
    static bool InState(std::string_view name) {
        AnimStateMachine* flow = GameFlow::Controller();
        return flow && flow->CurrentState().Name == name;
    }

    static void Say(const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    }

    void Update() {
        // From the start: a popup before the sign-in, such as a data folder that takes nothing, ends the play too.
        if (_step != AutoStep::Done && Alerted())
            return;
        switch (_step) {
        case AutoStep::SignIn: return SignIn();
        case AutoStep::Lobby: return EnterLobby();
        case AutoStep::Party: return JoinParty();
        case AutoStep::Lead: return LeadParty();
        case AutoStep::Battle: return WatchBattle();
        case AutoStep::Match: return FollowMatch();
        case AutoStep::Again: return;
        case AutoStep::Leave: return;
        case AutoStep::Done: return;
        }
    }

    /// Once the sign-in screen is there, which is after the remote configuration has been put in force.
    void SignIn() {
        LoginSystem::UILogin* login = Scenes::FindComponent<LoginSystem::UILogin>();
        if (!login)
            return;
        UseGateway();
        if (_options.Account.empty()) {
            _step = AutoStep::Done;
            return;
        }
        login->StartLogin(_options.Account, _options.Password, false);
        _step = AutoStep::Lobby;
    }

    /// An account that does not exist yet is made, once, as a new player confirms the password.
    void MakeAccountIfAsked() {
        LoginSystem::UILogin* login = Scenes::FindComponent<LoginSystem::UILogin>();
        if (_madeAccount || !login || !login->IsAskingToMakeAccount())
            return;
        _madeAccount = true;
        Say(fmt::format("making account {}", _options.Account));
        login->StartLogin(_options.Account, _options.Password, true);
    }

    void UseGateway() const {
        WebConfigSetting* setting = WebConfigSetting::Instance();
        if (_options.Gateway.empty() || !setting)
            return;
        SiteContent site = setting->RuntimeConfig() ? *setting->RuntimeConfig() : SiteContent{};
        site.WebConfig.GatewayAddress = {_options.Gateway};
        setting->SetRuntimeConfig(std::make_shared<SiteContent>(std::move(site)));
    }

    /// The lobby watches the party for its all-ready only once its screen is open, and the open screen makes the
    /// player a party of one: only once that is done may anyone invite, or the new party would undo the joined one.
    void EnterLobby() {
        MakeAccountIfAsked();
        const Ref<Team::TeamSystem> team = Team::TeamSystem::Existing();
        ServicesContainer* services = ServicesContainer::Existing();
        if (!InState("Lobby") || !team || !services || !Scenes::FindComponent<UILobby>() || team->TeamID() <= 0)
            return;
        team->SetInviteFriendWindowEnable(false);
        _invite = team->OnInviteFriendNotify.Add(
            [this](int64_t teamUid, const std::string&, int64_t inviterId, int32_t) { Accept(teamUid, inviterId); });
        _team = team;
        Say(fmt::format("player {}", services->PlayerID()));
        _step = _options.Matches > 0 ? AutoStep::Lead : AutoStep::Party;
    }

    /// The player's own party of one, which the open lobby made, gets ready; match-making fills the room with bots.
    void LeadParty() {
        if (!_team) {
            _step = AutoStep::Lobby;
            return;
        }
        _team->OnInviteFriendNotify.Remove(_invite);
        GetReady();
    }

    void GetReady() {
        _team->SendUpdateCustomData();
        _team->SendReady();
        Say(fmt::format("ready in party {}", _team->TeamID()));
        _step = AutoStep::Battle;
    }

    void Accept(int64_t teamUid, int64_t inviterId) {
        if (!_team || _invitedTeam > 0)
            return;
        _invitedTeam = teamUid;
        _team->JoinTeam(inviterId, teamUid, Net::Team::TeamResult::AcceptTeamInvite);
    }

    void JoinParty() {
        if (!_team) {
            _invitedTeam = 0;
            _step = AutoStep::Lobby;
            return;
        }
        if (_invitedTeam <= 0 || _team->TeamID() != _invitedTeam || !_team->TeamPlayersInfo())
            return;
        _team->OnInviteFriendNotify.Remove(_invite);
        GetReady();
    }

    /// The bus is cleared with every scene, so the hashes are listened to once the battle's scene is there.
    void WatchBattle() {
        BattleManager* battle = Scenes::FindComponent<BattleManager>();
        RemoteGameSession* session = battle ? battle->RemoteSession() : nullptr;
        if (!session || _session.Is(session) || !session->HasStarted())
            return;
        _session.Follow(battle->RemoteSessionHandle());
        session->OnRollBack.Add([this](int64_t) { ++_rollbacks; });
        session->OnSync.Add([this](const GameCore::GameState& state) {
            ++_syncs;
            Say(fmt::format("sync {}", state.CurrentFrame()));
        });
        session->OnUpdateGame.Add([this, session] { _hits += session->GameState().HitEventBuffer.Count(); });
        _lastGameSubscription.Listen(OnlineBattleKeys::ShowLastGame, this, &AutoOnlinePlay::OnLastGame);
        _step = AutoStep::Match;
    }

    void FollowMatch() {
        BattleManager* battle = Scenes::FindComponent<BattleManager>();
        RemoteGameSession* session = battle ? battle->RemoteSession() : nullptr;
        const bool followed = _session.Is(session);
        if (followed && session->IsRunning())
            return;
        _lastGameSubscription.Reset();
        if (followed)
            Say(fmt::format("result rollbacks={} syncs={} hits={} winner={}", _rollbacks, _syncs, _hits,
                            session->WinnerTeam()));
        else
            Say("result none");
        _rollbacks = _syncs = 0;
        _hits = 0;
        if (_options.Matches > 0)
            Say(fmt::format("memory match={} rss={} objects={}", ++_played, Engine::DeviceInfo::Query().UsedMemoryBytes,
                            Engine::LiveObjectCount()));
        if (_played >= _options.Matches || !followed)
            return LeaveParty();
        MatchAgain();
    }

    /// As the end screen's button does: a new party of the same kind, which gets ready once it is made.
    void MatchAgain() {
        const Ref<Team::TeamSystem> team = Team::TeamSystem::Instance();
        if (!team)
            return LeaveParty();
        _team = team;
        _step = AutoStep::Again;
        _madeTeam = team->OnUITeamUpdateTeamNotify.Add(
            [this](int64_t, int64_t, int32_t, const Team::TeamSystem::MatchInfoArray&, const std::vector<int16_t>&) {
                if (_step != AutoStep::Again)
                    return;
                _team->OnUITeamUpdateTeamNotify.Remove(_madeTeam);
                GetReady();
            });
        MessageManager::Broadcast(EndGameUI::MsgKeyMatchAgain);
    }

    /// Says what the open confirm popup tells the player, once, and ends the program: an alert ends the play.
    bool Alerted() {
        const UI::UIPopupConfirm* popup = Scenes::FindComponent<UI::UIPopupConfirm>();
        if (!popup || !popup->IsActiveAndEnabled())
            return false;
        const auto [title, content] = popup->Info();
        if (title.empty() && content.empty())
            return false;
        Say(fmt::format("alert {}: {}", title, content));
        Quit();
        return true;
    }

    /// The party is left before the game ends, so that the others may go on to their next match without this player.
    void LeaveParty() {
        const Ref<Team::TeamSystem> team = Team::TeamSystem::Instance();
        if (!team || !team->HasAgent() || team->TeamID() <= 0)
            return Quit();
        _step = AutoStep::Leave;
        _team = team;
        _left = team->OnUITeamLeaveTeamRespEvent.Add([this] { Quit(); });
        team->LeaveTeam();
    }

    void Quit() {
        if (_team) {
            _team->OnUITeamLeaveTeamRespEvent.Remove(_left);
            _team->OnUITeamUpdateTeamNotify.Remove(_madeTeam);
        }
        _step = AutoStep::Done;
        Engine::FrameLoop::RequestQuit();
    }

    AutoOnlinePlayOptions _options;
    AutoStep _step = AutoStep::SignIn;
    Event<>::Handler _update;
    Ref<Team::TeamSystem> _team;
    Event<int64_t, const std::string&, int64_t, int32_t>::Handler _invite;
    int64_t _invitedTeam = 0;
    bool _madeAccount = false;
    Event<>::Handler _left;
    Event<int64_t, int64_t, int32_t, const Team::TeamSystem::MatchInfoArray&, const std::vector<int16_t>&>::Handler
        _madeTeam;
    FollowedSession<RemoteGameSession> _session;
    int32_t _played = 0;
    int32_t _rollbacks = 0;
    int32_t _syncs = 0;
    int64_t _hits = 0;
    Subscription _lastGameSubscription;
};

std::unique_ptr<AutoOnlinePlay>& Current() {
    static std::unique_ptr<AutoOnlinePlay> current;
    return current;
}

} // namespace

void StartAutoOnlinePlay(AutoOnlinePlayOptions options) {
    Current().reset();
    if (options.Account.empty() && options.Gateway.empty())
        return;
    Current() = std::make_unique<AutoOnlinePlay>(std::move(options));
    // Before the host's events go, at the end of the program.
    static const bool registered = [] {
        Shutdown::Register(Shutdown::Stage::Services, [] { Current().reset(); });
        return true;
    }();
    (void)registered;
}

} // namespace Dravik::ZQ
