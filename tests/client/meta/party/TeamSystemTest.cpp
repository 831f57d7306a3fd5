#include "client/meta/party/TeamSystem.h"
#include "client/assets/AssetsModule.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/MatchSystem.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/ui/UISystem.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/codec/PayloadExtension.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/net/RecordingPeer.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::Team {
namespace {

using namespace Records;
using Net::Match::MatchInfo;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t kSelf = 100;
constexpr int64_t kFriend = 200;
constexpr int64_t kOther = 300;
constexpr auto kParty = Net::SubsystemCategory::TeamSubsystem;

/// The message popup as the tests see it: every text it is given, and it never goes away.
class RecordedMessagePopup final : public UI::UIScene, public UI::IUIPopupMessage {
public:
    static inline std::vector<std::string> Shown;
    void SetMessage(const std::string& content, UI::MessageKind) override { Shown.push_back(content); }
};

/// A party system of a signed-in player whose global peer is the test.
class TeamSystemTest : public Testing::HostTest {
protected:
    TeamSystemTest() {
        Engine::RegisterUI(Types());
        Engine::RegisterAnimation(Types());
        Engine::StartUI();
        UI::RegisterUIFramework(Types());
        RegisterAssets(Types());
        Types().Add<RecordedMessagePopup>();
        WriteContent("ui/UI_PopupMessage.json", R"({"Objects": [{"Name": "Messages", "RecordedMessagePopup": {}}]})");
        RecordedMessagePopup::Shown.clear();
        Gameplay::AttributeData::ZQ_UITextSoParser::Unload();
        Gameplay::AttributeData::ZQ_TextSoParser::Unload();
        UI::LocalizeUtility::LoadTables();
        UI::LocalizeUtility::ResetCache();
        UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        WebConfigSetting::Instance()->SetRuntimeConfig(std::make_shared<SiteContent>());
        const auto manager = std::make_shared<Net::Gateway::GatewayServicePeerManager>(
            1000, std::vector<std::string>{"127.0.0.1:9"}, std::make_shared<ManualTaskScheduler>(), 60.0f, 3, 1);
        ServicesContainer::Create(manager, std::make_shared<Net::LoginService>(*manager, 1000))
            ->InitZQConnection(kSelf);
        ServicesContainer::Existing()->GlobalServicePeer()->SetServicePeer(peer);
        team = TeamSystem::Instance().Get();
    }

    ~TeamSystemTest() override {
        TeamSystem::FindFriendName = {};
        ServicesContainer::Shutdown();
    }

    template <typename Record>
    void Deliver(TeamCommands command, const Record& record) {
        ASSERT_TRUE(
            peer->Deliver(kParty, static_cast<int16_t>(command), Net::PayloadExtension<Record>::GetBytes(record)));
        RunFrames(3);
    }

    template <typename Response>
    void Answer(TeamResult result) {
        Response response;
        response.Result = result;
        Deliver(response.Command, response);
    }

    static MatchInfo Member(int64_t id, std::string name) {
        MatchInfo member;
        member.PlayerID = id;
        member.CustomData.Name = std::move(name);
        return member;
    }

    void Update(int64_t teamId, int64_t host, std::vector<MatchInfo> members) {
        UpdateTeamNotify notify;
        notify.TeamID = teamId;
        notify.HostPlayerID = host;
        notify.CurrentPresetID = 1;
        notify.PlayersStatus.emplace(members.size(), PlayerStatus::Ready);
        notify.TeamPlayersInfo.emplace(members.begin(), members.end());
        Deliver(TeamCommands::UpdateTeamNotify, notify);
    }

    std::vector<std::string> TakeShown() { return std::exchange(RecordedMessagePopup::Shown, {}); }

    /// The answers to invitations and join requests sent so far, as "code respond-type player".
    std::vector<std::string> TakeAnswers() {
        std::vector<std::string> answers;
        for (const auto& sent : std::exchange(peer->Sends, {})) {
            if (sent.Command == 1) {
                const auto request = Net::Serializer::Get<JoinTeamReq>(sent.Bytes);
                answers.push_back(
                    fmt::format("1 {} {}", EnumToString(request->RespondType), request->InviteMePlayerID));
            } else if (sent.Command == 6) {
                const auto request = Net::Serializer::Get<ReplyJoinFriendTeamReq>(sent.Bytes);
                answers.push_back(fmt::format("6 {} {}", EnumToString(request->RespondType), request->PlayerID));
            }
        }
        return answers;
    }

    static UI::UIPopupConfirmWithTimer* Confirm() {
        Engine::Scene* scene = Engine::Scenes::Find("UI_PopupConfirm");
        return scene ? ZQ::LoadUISceneHelper::FindIn<UI::UIPopupConfirmWithTimer>(scene) : nullptr;
    }

    static std::string ConfirmText() {
        Engine::SceneObject* content = Engine::Scenes::FindObject("Content");
        const auto* text = content ? content->GetComponent<Engine::Text>() : nullptr;
        return text ? text->Value() : "";
    }

    std::shared_ptr<Testing::RecordingPeer> peer = std::make_shared<Testing::RecordingPeer>();
    TeamSystem* team = nullptr;
};

// The popups of party updates compare the update with the party known so far: who joined, who left, who leads, and
// whose party the player is in now. A host missing from the list is named by the empty text.
TEST_F(TeamSystemTest, TellsWhatAPartyUpdateChanged) {
    std::vector<std::vector<int16_t>> raised;
    team->OnUITeamUpdateTeamNotify.Add([&](int64_t, int64_t, int32_t, const TeamSystem::MatchInfoArray&,
                                           const std::vector<int16_t>& statuses) { raised.push_back(statuses); });
    EXPECT_FALSE(team->IsSameTeam(-1));
    Update(1, kSelf, {Member(kSelf, "Me")});
    EXPECT_THAT(TakeShown(), IsEmpty()) << "a first party of one's own says nothing";
    EXPECT_TRUE(team->IsSameTeam(1));
    EXPECT_FALSE(team->IsSameTeam(-1));
    EXPECT_TRUE(team->IsHost());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::vector<int16_t>{1});
    EXPECT_EQ(DataExchangeCenter::GetData<UpdateTeamNotify>(FriendSystemKeys::TeamDataKey).TeamID, 1);

    const struct {
        int64_t Team;
        int64_t Host;
        std::vector<MatchInfo> Members;
        std::vector<std::string> Shown;
    } steps[] = {
        {1, kSelf, {Member(kSelf, "Me"), Member(kFriend, "Bea")}, {"Bea joined the party."}},
        {1, kSelf, {Member(kSelf, "Me"), Member(kFriend, "Bea"), Member(kOther, "Cy")}, {"Cy joined the party."}},
        {1, kFriend, {Member(kFriend, "Bea"), Member(kOther, "Cy")}, {"Me left the party; Bea leads it now."}},
        {1, kFriend, {Member(kFriend, "Bea")}, {"Cy left the party."}},
        {2, kSelf, {Member(kSelf, "Me")}, {"You left Bea's party."}},
        {3, kFriend, {Member(kSelf, "Me"), Member(kFriend, "Bea")}, {"You joined Bea's party."}},
        {4, kSelf, {Member(kSelf, "Me")}, {"You left Bea's party."}},
        {5, kSelf, {Member(kSelf, "Me")}, {"You left the party."}},
        // The server names a host who is not among the members.
        {6, kOther, {Member(kSelf, "Me")}, {"You joined 's party."}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Team);
        Update(step.Team, step.Host, step.Members);
        EXPECT_EQ(TakeShown(), step.Shown);
        EXPECT_EQ(team->HostPlayerID(), step.Host);
    }
    EXPECT_FALSE(team->IsHost());
    EXPECT_EQ(raised.size(), 1u + std::size(steps));

    // An update without both lists is not applied.
    UpdateTeamNotify partial;
    partial.TeamID = 9;
    partial.TeamPlayersInfo.emplace();
    Deliver(TeamCommands::UpdateTeamNotify, partial);
    EXPECT_EQ(team->TeamID(), 6);
    EXPECT_EQ(raised.size(), 1u + std::size(steps));
}

// A new scene's first word of the friend's party the player is in, as at a match's start, is no news; and a member
// who is removed reads that, not that they left, when their own party follows.
TEST_F(TeamSystemTest, SaysNoMoreThanWhatChanged) {
    Update(3, kFriend, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
    EXPECT_THAT(TakeShown(), IsEmpty());
    KickedTeamResp kicked;
    kicked.Result = TeamResult::Success;
    Deliver(TeamCommands::KickedTeamResp, kicked);
    Update(4, kSelf, {Member(kSelf, "Me")});
    EXPECT_EQ(TakeShown(), std::vector<std::string>{"You were removed from the party."});
    // Leaving by choice later still says so.
    Update(5, kFriend, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
    Update(6, kSelf, {Member(kSelf, "Me")});
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{"You joined Bea's party.", "You left Bea's party."}));
}

// The leader who removes a member reads that the member was removed, in either order of the answer and the party's
// news, and not also that they left; one who leaves by choice later is told as leaving.
TEST_F(TeamSystemTest, TheLeaderReadsThatAMemberWasRemovedNotThatTheyLeft) {
    Update(1, kSelf, {Member(kSelf, "Me"), Member(kFriend, "Bea"), Member(kOther, "Cy")});
    TakeShown();
    KickPlayerResp removed;
    removed.Result = TeamResult::Success;
    removed.PlayerName = "Bea";
    team->KickPlayer(kFriend);
    Deliver(TeamCommands::KickPlayerResp, removed);
    Update(1, kSelf, {Member(kSelf, "Me"), Member(kOther, "Cy")});
    EXPECT_EQ(TakeShown(), std::vector<std::string>{"Bea was removed from the party."});

    team->KickPlayer(kOther);
    Update(1, kSelf, {Member(kSelf, "Me")});
    removed.PlayerName = "Cy";
    Deliver(TeamCommands::KickPlayerResp, removed);
    EXPECT_EQ(TakeShown(), std::vector<std::string>{"Cy was removed from the party."});

    Update(1, kSelf, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
    Update(1, kSelf, {Member(kSelf, "Me")});
    EXPECT_EQ(TakeShown(), (std::vector<std::string>{"Bea joined the party.", "Bea left the party."}));
}

// A removal whose news never comes for that member, as the leader's party changes first or the one named was not in it,
// leaves nothing behind: when that member later joins and leaves by choice, the leader reads that they left.
TEST_F(TeamSystemTest, ARemovalWithoutItsNewsDoesNotHideALaterLeave) {
    const struct {
        const char* Case;
        std::vector<MatchInfo> Before;
        int64_t NextTeam;
    } cases[] = {
        {"the leader's party changed first", {Member(kSelf, "Me"), Member(kFriend, "Bea")}, 2},
        {"not a member when removed", {Member(kSelf, "Me")}, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Case);
        Update(1, kSelf, each.Before);
        team->KickPlayer(kFriend);
        Update(each.NextTeam, kSelf, {Member(kSelf, "Me")});
        TakeShown();
        Update(each.NextTeam, kSelf, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
        Update(each.NextTeam, kSelf, {Member(kSelf, "Me")});
        EXPECT_EQ(TakeShown(), (std::vector<std::string>{"Bea joined the party.", "Bea left the party."}));
        Update(9, kSelf, {Member(kSelf, "Me")});
        TakeShown();
    }
}

// In a match the battle tells who left it, and the party's word would take its place: what changes there is told in
// the next scene, to the one who stayed and to the one who quit alike.
TEST_F(TeamSystemTest, TellsWhatChangedInAMatchInTheNextScene) {
    Update(3, kFriend, {Member(kSelf, "Me"), Member(kFriend, "Bea"), Member(kOther, "Cy")});
    EXPECT_THAT(TakeShown(), IsEmpty());
    team->SendLoadComplete();
    Update(3, kFriend, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
    EXPECT_THAT(TakeShown(), IsEmpty()) << "Cy left the match, which the battle says";
    EXPECT_EQ(team->TeamPlayersInfo()->size(), 2u) << "the party itself is up to date";

    int scenes = 0;
    const auto loadingScene = [&] {
        Engine::Scenes::UnloadAllBut(Engine::Scenes::Create("Next" + std::to_string(++scenes)));
        RunFrames(2);
        team = TeamSystem::Instance().Get();
    };
    const auto nextScene = [&] {
        loadingScene();
        // As the lobby does when it opens.
        team->CreateTeam(1);
    };
    nextScene();
    Update(3, kFriend, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
    EXPECT_THAT(TakeShown(), ElementsAre("Cy left the party."));

    // The player quits the next match, and is taken out of the party on the way.
    team->SendLoadComplete();
    Update(7, kSelf, {Member(kSelf, "Me")});
    EXPECT_THAT(TakeShown(), IsEmpty());
    nextScene();
    Update(7, kSelf, {Member(kSelf, "Me")});
    EXPECT_THAT(TakeShown(), ElementsAre("You left Bea's party."));

    // A member lost between the party's all-ready and the loading of its match is told in the lobby, not in the
    // loading scene that goes with the called-off match.
    team->CreateTeam(1);
    Update(7, kSelf, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
    TakeShown();
    Deliver(TeamCommands::UpdateTeammateStatusNotify, UpdateTeammateStatusNotify{.IsAllReady = true});
    loadingScene();
    Update(7, kSelf, {Member(kSelf, "Me")});
    EXPECT_THAT(TakeShown(), IsEmpty());
    nextScene();
    Update(7, kSelf, {Member(kSelf, "Me")});
    EXPECT_THAT(TakeShown(), ElementsAre("Bea left the party."));

    // Match again asks for a new party: from then on the party speaks for itself.
    team->SendLoadComplete();
    team->CreateTeam(1);
    Update(7, kSelf, {Member(kSelf, "Me"), Member(kFriend, "Bea")});
    EXPECT_THAT(TakeShown(), ElementsAre("Bea joined the party."));
}

// Answers show their popup where one is due; a refused removal is not reported as done, and a refused ready shows
// why and still reaches the screens.
TEST_F(TeamSystemTest, ShowsTheAnswersThatNeedShowing) {
    std::vector<TeamResult> statuses;
    team->OnSetStatusResp.Add([&](const SetStatusResp& resp) { statuses.push_back(resp.Result); });
    int left = 0;
    team->OnUITeamLeaveTeamRespEvent.Add([&] { ++left; });

    {
        // Only a refusal is worth a warning in the log.
        const Testing::LogCapture log;
        KickPlayerResp kick;
        kick.PlayerName = "Bea";
        Deliver(kick.Command, kick);
        Answer<InviteFriendResp>(TeamResult::Success);
        EXPECT_THAT(log.Warnings(), IsEmpty());
        EXPECT_THAT(TakeShown(), ElementsAre("Bea was removed from the party.", "Invitation sent."));
        kick.Result = TeamResult::NotHost;
        Deliver(kick.Command, kick);
        EXPECT_THAT(TakeShown(), IsEmpty());
        EXPECT_THAT(log.Warnings(), ElementsAre(testing::HasSubstr("Kick result=NotHost")));
    }

    Answer<SetStatusResp>(TeamResult::SingleRoom);
    Answer<SetStatusResp>(TeamResult::Matching);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Set Status Error, reason=Matching")));
    EXPECT_THAT(statuses, ElementsAre(TeamResult::SingleRoom, TeamResult::Matching));
    Answer<CreateTeamResp>(TeamResult::ExistTeam);
    Answer<CreateTeamResp>(TeamResult::Success);
    Answer<JoinTeamResp>(TeamResult::NotExistTeam);
    Answer<LeaveTeamResp>(TeamResult::NotExistTeam);
    Answer<LeaveTeamResp>(TeamResult::Success);
    Answer<InviteFriendResp>(TeamResult::TeamIsFull);
    Answer<InviteFriendResp>(TeamResult::Offline);
    Answer<JoinFriendTeamResp>(TeamResult::Success);
    EXPECT_THAT(TakeShown(),
                ElementsAre("Too many players for a single-player mode: you cannot get ready.",
                            "建立隊伍失敗，原因：ExistTeam", "Could not join the party: it may be full or gone.",
                            "NotExistTeam", "Your party is full: nobody more can be invited.",
                            "Request to join sent: waiting for an answer."));
    EXPECT_EQ(left, 1);

    // The invited player's answer names them only when they are a friend.
    InviteesPostBackNotify postBack;
    postBack.PlayerID = kFriend;
    postBack.RespondType = TeamResult::AcceptTeamInvite;
    Deliver(postBack.Command, postBack);
    TeamSystem::FindFriendName = [](int64_t id) {
        return id == kFriend ? std::optional<std::string>("Bea") : std::nullopt;
    };
    Deliver(postBack.Command, postBack);
    EXPECT_THAT(TakeShown(), ElementsAre("Bea accepted your invitation."));
}

// A host hears back Success for his own answer to a join request; only what answers his own request to join another
// party ends his waits, so refusing someone never looks as if his own request had been answered.
TEST_F(TeamSystemTest, OnlyTheAnswerToOwnJoinRequestEndsTheWait) {
    int answered = 0;
    team->OnJoinFriendTeamAnswered.Add([&] { ++answered; });
    const struct {
        TeamResult result;
        bool endsWait;
    } cases[] = {
        {TeamResult::Success, false},
        {TeamResult::DenyTeamInvite, true},
        {TeamResult::NoRespondTeamInvite, true},
        {TeamResult::AcceptTeamInvite, true},
        {TeamResult::TeamIsFull, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumToString(c.result));
        const Testing::LogCapture log;
        answered = 0;
        ReplyJoinFriendTeamResp resp;
        resp.Result = c.result;
        resp.PlayerName = "Bea";
        Deliver(resp.Command, resp);
        EXPECT_EQ(answered, c.endsWait ? 1 : 0);
        EXPECT_EQ(log.Warnings().size(), c.endsWait ? 1u : 0u);
    }
    TakeShown();
}

// The requests carry what the party needs: the character alone, with no outfit, no dyes and the lobby's character.
TEST_F(TeamSystemTest, SendsTheCharacterWithoutOutfitsAndDyes) {
    team->SendChangeCharacter(3);
    ZQLobbySystem::Instance()->SelectCharacter(ZQLobbySystem::GetDefaultCharacter());
    peer->Sends.clear();
    team->SendUpdateCustomData();
    ASSERT_EQ(peer->Sends.size(), 1u);
    const auto data = Net::Serializer::Get<Net::PlayerCustomData>(peer->Sends[0].Bytes);
    EXPECT_EQ(data.CharacterID, ZQLobbySystem::GetDefaultCharacter());
    EXPECT_EQ(data.OutfitIDs, (std::vector<int32_t>{-1, -1, -1, -1}));
    EXPECT_EQ(data.DyeID, std::vector<int32_t>{});
    EXPECT_FALSE(data.Name.has_value());
    EXPECT_FALSE(data.ItemIDs.has_value());
}

// Each decision window sends exactly one answer: accept, refuse, or none when it runs out. A window that comes while
// another confirm popup is open waits for it, keeps its own actions, and the windows show one at a time.
TEST_F(TeamSystemTest, DecisionWindowsWaitTheirTurnAndAnswerOnce) {
    int purchases = 0;
    UI::LoadUISceneHelper::GetUISceneInstance<UI::UIPopupConfirmWithTimer>(
        "UI_PopupConfirm", [&](UI::UIPopupConfirmWithTimer* popup) {
            popup->SetInfo("Shop", "Buy the hat?");
            popup->RegistConfirmEvent([&] { ++purchases; });
        });
    ASSERT_TRUE(RunUntil([] { return Confirm() != nullptr; }, 120));
    std::vector<std::string> invited;
    team->OnInviteFriendNotify.Add(
        [&](int64_t, const std::string& name, int64_t, int32_t) { invited.push_back(name); });

    InviteFriendNotify invitation;
    invitation.InviterPlayerID = kFriend;
    invitation.TeamUID = 7;
    invitation.InviterPlayerName = "Bea";
    const auto presets =
        Gameplay::ZQ::GameData::DataTable::GetDataArray<Gameplay::ZQ::GameData::ScriptableGamePreset>();
    ASSERT_FALSE(presets.empty());
    invitation.GamePresetID = presets.front()->EditorData.PresetID;
    Deliver(invitation.Command, invitation);
    JoinFriendNotify request;
    request.PlayerID = kOther;
    request.PlayerName = "Cy";
    Deliver(request.Command, request);
    EXPECT_THAT(invited, ElementsAre("Bea"));
    EXPECT_EQ(ConfirmText(), "Buy the hat?") << "the open popup is not taken over";

    Confirm()->ConfirmButtonClick();
    RunFrames(3);
    EXPECT_EQ(purchases, 1);
    EXPECT_THAT(TakeAnswers(), IsEmpty()) << "the purchase's confirm answers no invitation";
    ASSERT_TRUE(RunUntil([] { return ConfirmText().find("Bea invites you") == 0; }, 120)) << ConfirmText();
    Confirm()->ConfirmButtonClick();
    RunFrames(3);
    EXPECT_THAT(TakeAnswers(), ElementsAre("1 AcceptTeamInvite 200"));
    EXPECT_EQ(purchases, 1);

    ASSERT_TRUE(RunUntil([] { return ConfirmText() == "Cy asks to join your party. Let them in?"; }, 120));
    RunSeconds(FriendSystemKeys::CloseDownTime + 1);
    ASSERT_TRUE(RunUntil([] { return Confirm() == nullptr; }, 120));
    EXPECT_THAT(TakeAnswers(), ElementsAre("6 NoRespondTeamInvite 300")) << "running out answers once";

    // Refused; and an invitation while they are switched off, or for an unknown preset, shows and sends nothing.
    Deliver(request.Command, request);
    ASSERT_TRUE(RunUntil([] { return Confirm() != nullptr; }, 120));
    Confirm()->CancelButtonClick();
    RunFrames(3);
    EXPECT_THAT(TakeAnswers(), ElementsAre("6 DenyTeamInvite 300"));
    team->SetInviteFriendWindowEnable(false);
    Deliver(invitation.Command, invitation);
    team->SetInviteFriendWindowEnable(true);
    invitation.GamePresetID = 987654;
    Deliver(invitation.Command, invitation);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Not found data, presetID=987654")));
    RunSeconds(1);
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_THAT(TakeAnswers(), IsEmpty());
    EXPECT_EQ(invited.size(), 3u) << "the screens hear of every invitation";
}

// The battle scene's match-making passes the queue's status on unchanged and cancels with a bare command.
TEST_F(TeamSystemTest, MatchMakingPassesTheQueueOnAndCancels) {
    Match::MatchSystem* match = Match::MatchSystem::Instance().Get();
    std::vector<std::pair<int32_t, int64_t>> statuses;
    match->MatchStatusNotifyAction.Add([&](int32_t count, int64_t waited) { statuses.emplace_back(count, waited); });
    ASSERT_TRUE(peer->Deliver(Net::SubsystemCategory::ZQMatchManger, 5,
                              Net::Bytes{1, 5, 0, 3, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(peer->Deliver(Net::SubsystemCategory::ZQMatchManger, 5, Net::Bytes{0}));
    EXPECT_EQ(statuses, (std::vector<std::pair<int32_t, int64_t>>{{3, 20}}));
    match->CancelMatch();
    EXPECT_EQ(peer->Sends, (std::vector<Testing::RecordingPeer::Sent>{
                               {Net::SubsystemCategory::ZQMatchManger, 0, std::nullopt, true}}));
}

// Without a services container there is no agent: nothing is sent and nobody is host.
TEST_F(TeamSystemTest, DoesNothingWithoutServices) {
    team->Destroy();
    RunFrames(1);
    ServicesContainer::Shutdown();
    TeamSystem* alone = TeamSystem::Instance().Get();
    EXPECT_FALSE(alone->HasAgent());
    alone->CreateTeam(1);
    alone->SendReady();
    EXPECT_FALSE(alone->IsHost());
    EXPECT_FALSE(Match::MatchSystem::Instance()->HasAgent());
    Match::MatchSystem::Instance()->CancelMatch();
    EXPECT_THAT(peer->Sends, IsEmpty());
}

} // namespace
} // namespace Dravik::ZQ::Team
