#include "client/flow/GameFlow.h"
#include "client/hud/UISystemSettingInBattle.h"
#include "client/meta/friend/FriendAgent.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/meta/party/TeamAgent.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/lobby/FriendPanel.h"
#include "client/screens/lobby/UIFriendPlayerList.h"
#include "client/screens/lobby/UIFriendStatusConfig.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/RemoteGameSession.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Graphic.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/GatewayPlayer.h"
#include "tests/support/e2e/StandinProcess.h"
#include "tests/support/foundation/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Dravik::ZQ {
namespace {

using namespace Net::Friend;
using Testing::StandinProcess;
using Testing::TempDir;

/// A friend without a window: the friend agent on their global service, and the requests it hears.
class Friend : public Testing::GatewayPlayer {
public:
    Friend(int gatewayPort, const std::string& account, bool create = true)
        : GatewayPlayer(gatewayPort, account, "pass-" + account, create) {}

    ~Friend() {
        if (Team)
            Team->Dispose();
        if (Agent)
            Agent->Dispose();
    }

    void EnterGlobal() {
        GatewayPlayer::EnterGlobal();
        Agent = std::make_unique<ZQ::Friend::FriendAgent>(GlobalPeer());
        Team = std::make_unique<Team::TeamAgent>(GlobalPeer());
        Team->OnInviteFriendNotifyAction.Add([this](const auto& notify) { Invitations.push_back(*notify); });
        Agent->OnFriendAddRespAction.Add([this](const FriendAddResp& resp) {
            if (resp.Result == FriendResult::Success && resp.FriendData)
                Requests.push_back(resp.FriendData->PlayerID);
        });
    }

    std::unique_ptr<ZQ::Friend::FriendAgent> Agent;
    std::unique_ptr<Team::TeamAgent> Team;
    std::vector<int64_t> Requests;
    std::vector<Net::Team::InviteFriendNotify> Invitations;
};

/// Ann plays in the window; Ben and Cal sign in beside her on the same stand-in.
class Friends : public Testing::AppTest {
protected:
    Friends() { options.Language = "en"; }

    void TearDown() override {
        others.clear();
        QuitAndLogOut();
        Testing::AppTest::TearDown();
    }

    void SignInAnn() {
        ASSERT_NE(standin.GatewayPort(), 0);
        ASSERT_NO_FATAL_FAILURE(SignUpToTheLobby(standin.GatewayPort(), "ann"));
        ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Header/Friends"); }));
        RunSeconds(0.5);
        ann = ServicesContainer::Existing()->PlayerID();
    }

    Friend& SignIn(const std::string& account, bool create = true) {
        auto& other = others.emplace_back(std::make_unique<Friend>(standin.GatewayPort(), account, create));
        EXPECT_TRUE(Await([&] { return other->PlayerID != 0; }));
        other->EnterGlobal();
        EXPECT_TRUE(Await([&] { return other->IsOnGlobal(); }));
        return *other;
    }

    /// Ben asks Ann, who accepts.
    void BefriendBen() {
        Friend& ben = SignIn("ben");
        benId = ben.PlayerID;
        FriendSystem& friends = *FriendSystem::Instance();
        ben.Agent->OnFriendAddReq(ann);
        ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(benId) != nullptr; }));
        friends.OnFriendAddReplyReq(benId, true);
        ASSERT_TRUE(Await([&] { return friends.GetFriendDict().TryGet(benId) != nullptr; }));
    }

    /// Ann and Ben are friends, Ann's friend list is open on Ben's row, and it says he is online: `online` in her
    /// language.
    FriendPanel* OpenTheListOnBen(std::string_view online) {
        SignInAnn();
        BefriendBen();
        FriendPanel* panel = OpenFriendPanel();
        if (!panel || !Await([&] { return panel->UnitOf(benId) != nullptr; }) ||
            !Await([&] { return ui.TextOf(kStatus) == online; }, 5))
            return nullptr;
        return panel;
    }

    static constexpr const char* kStatus = "FriendPanel/ListView/List/Row/Status";

    FriendPanel* OpenFriendPanel() {
        ui.Click("Lobby/Header/Friends");
        FriendPanel* panel = nullptr;
        EXPECT_TRUE(Await([&] {
            panel = Engine::Scenes::FindComponent<FriendPanel>();
            return panel != nullptr;
        }));
        return panel;
    }

    bool Await(const std::function<bool()>& condition, double seconds = 20) {
        return WaitUntil(
            [&] {
                for (const auto& other : others)
                    other->Pump();
                return condition();
            },
            seconds);
    }

    bool AwaitText(std::string_view text, double seconds = 20) {
        if (Await([&] { return ui.ShowsText(text); }, seconds))
            return true;
        ADD_FAILURE() << "Not shown: " << text << "; the screen shows " << testing::PrintToString(ui.ShownTexts());
        return false;
    }

    /// The buttons that the shown message covers, by name.
    std::vector<std::string> ButtonsUnderTheMessage() {
        std::vector<std::string> covered;
        Engine::SceneObject* toast = ui.Find("Toast");
        if (!toast)
            return {"no message shown"};
        const Engine::Rect message = Engine::UIRect::Of(*toast).ScreenArea();
        // A screen left loaded behind another keeps its buttons active; only those that are drawn count.
        const auto drawn = [](const Engine::SceneObject& object) {
            const auto canvases = object.FindAllInParents<Engine::Canvas>();
            return !canvases.empty() && canvases.back()->Shows(object);
        };
        for (Engine::Button* button : Engine::Scenes::FindComponents<Engine::Button>()) {
            if (button->Owner().IsActive() && drawn(button->Owner()) &&
                Engine::UIRect::Of(button->Owner()).ScreenArea().Overlaps(message))
                covered.push_back(button->Owner().Name());
        }
        return covered;
    }

    TempDir data;
    StandinProcess standin{data.Path()};
    std::vector<std::unique_ptr<Friend>> others;
    int64_t ann = 0;
    int64_t benId = 0;
};

// The friend list left open follows Ben as he signs out and comes back, each within two seconds.
TEST_F(Friends, TheOpenListFollowsAFriendWhoSignsOutAndIn) {
    FriendPanel* panel = OpenTheListOnBen("Online");
    ASSERT_NE(panel, nullptr);
    const char* status = kStatus;

    others.clear();
    ASSERT_TRUE(Await([&] { return ui.TextOf(status) == "Offline"; }, 2)) << "Ben signed out";
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/LastOnline"), "Online just now")
        << "counted from the sign-out just seen";
    RunSeconds(0.3);
    Photograph("friend-list-open-signed-out-en");

    SignIn("ben", false);
    ASSERT_TRUE(Await([&] { return ui.TextOf(status) == "Online"; }, 2)) << "Ben is back";
    EXPECT_FALSE(ui.IsShown("FriendPanel/ListView/List/Row/LastOnline"));
    EXPECT_NE(panel->UnitOf(benId), nullptr);
    RunSeconds(0.3);
    Photograph("friend-list-open-signed-in-en");
}

// Ben plays a match: on Ann's open friend list his dot takes the colour of matching once his party is ready and of a
// battle once his room is open, under the caption "Online" as for any friend who is on; her party room's list reads
// him in battle, and idle again once he is back in his lobby.
TEST_F(Friends, AFriendInAMatchShowsAsInAMatch) {
    FriendPanel* panel = OpenTheListOnBen("Online");
    ASSERT_NE(panel, nullptr);
    const auto dotShows = [&](FriendStatus status) {
        Engine::Color colour;
        const Engine::SceneObject* dot = ui.Find("FriendPanel/ListView/List/Row/Dot");
        const auto* graphic = dot ? dot->GetComponent<Engine::Graphic>() : nullptr;
        return graphic && UIFriendStatusConfig::Instance()->TryGetIconColor(status, colour) &&
               graphic->Tint() == colour;
    };
    Friend& ben = *others.front();
    ben.Team->OnCreateTeamReq(1);
    ben.Team->OnSetReadyReq();
    ASSERT_TRUE(Await([&] { return dotShows(FriendStatus::InMatch); }, 3));
    EXPECT_EQ(ui.TextOf(kStatus), "Online");
    RunSeconds(0.3);
    Photograph("friend-matching-en");
    ASSERT_TRUE(Await([&] { return dotShows(FriendStatus::InBattle); }, 10));
    EXPECT_EQ(ui.TextOf(kStatus), "Online");

    ui.Click("Lobby/Header/Friends");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Header/Friends"); }));
    ui.Click("Team/Header/Friends");
    constexpr const char* partyRoomStatus = "Team/Friends/FriendRows/Row/Status";
    ASSERT_TRUE(Await([&] { return ui.TextOf(partyRoomStatus) == "In battle"; }, 5)) << ui.TextOf(partyRoomStatus);
    RunSeconds(0.3);
    Photograph("party-room-friend-in-battle-en");

    // Back in his lobby, as the end of his match takes him.
    ben.Team->OnCreateTeamReq(1);
    ASSERT_TRUE(Await([&] { return ui.TextOf(partyRoomStatus) == "Idle"; }, 3)) << ui.TextOf(partyRoomStatus);
}

// Ann is in a match while Ben signs out, comes back and signs out again: her game takes each word of it, none is
// logged as unhandled or dropped, and the lobby she comes back to knows he is away before its list is asked for.
TEST_F(Friends, AFriendsSignInAndOutDuringAMatchAreKeptForTheLobby) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    ASSERT_NO_FATAL_FAILURE(BefriendBen());
    const Testing::LogCapture log;
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    ui.Click("Team/Start");
    const auto session = [] {
        const BattleManager* battle = Engine::Scenes::FindComponent<BattleManager>();
        return battle ? battle->RemoteSession() : nullptr;
    };
    ASSERT_TRUE(Await([&] { return session() && session()->HasStarted(); }, 60)) << "Ann plays a match of her own";

    const auto benIsOnline = [&](bool online) {
        const auto friends = FriendSystem::Existing();
        const ClientFriendData* ben = friends ? friends->GetFriendDict().TryGet(benId) : nullptr;
        return ben && (ben->Status != FriendStatus::Offline) == online;
    };
    others.clear();
    EXPECT_TRUE(Await([&] { return benIsOnline(false); }, 5)) << "Ben's sign-out, heard in the match";
    SignIn("ben", false);
    EXPECT_TRUE(Await([&] { return benIsOnline(true); }, 5)) << "and his sign-in";
    others.clear();
    EXPECT_TRUE(Await([&] { return benIsOnline(false); }, 5));
    EXPECT_EQ(log.Count("Category = FriendSubsystem"), 0u) << "neither unhandled nor dropped as late";

    auto* settings = Engine::Scenes::FindComponent<UISystemSettingInBattle>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Await([&] { return ui.CanClick("ExitInBattle") || (settings->OpenUI(), false); }, 10));
    ui.Click("ExitInBattle");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Leave"); }));
    ui.Click("Leave");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Header/Friends"); }, 30));
    EXPECT_TRUE(benIsOnline(false)) << "the lobby knows it before asking";
    FriendPanel* panel = OpenFriendPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return panel->UnitOf(benId) != nullptr && ui.TextOf(kStatus) == "Offline"; }, 2));
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/LastOnline"), "Online just now");
    RunSeconds(0.3);
    Photograph("friend-signed-out-during-a-match-en");
    TakeErrors(); // the room that Ann left
}

// A request that comes while Ann looks at her empty requests takes the place of "No friend requests.", which comes back
// once she has answered it.
TEST_F(Friends, ARequestThatComesWhileTheRequestsShowTakesThePlaceOfTheirHint) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    Friend& ben = SignIn("ben");
    FriendPanel* panel = OpenFriendPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return ui.CanClick("FriendPanel/Tabs/Requests"); }));
    ui.Click("FriendPanel/Tabs/Requests");
    ASSERT_TRUE(Await([&] { return ui.ShowsText("No friend requests."); }));

    ben.Agent->OnFriendAddReq(ann);
    ASSERT_TRUE(Await([&] { return panel->UnitOf(ben.PlayerID) != nullptr; }));
    RunSeconds(0.3);
    EXPECT_FALSE(ui.ShowsText("No friend requests.")) << "under Ben's row";
    Photograph("friend-request-arrives-en");

    FriendSystem::Instance()->OnFriendAddReplyReq(ben.PlayerID, false);
    ASSERT_TRUE(Await([&] { return panel->UnitOf(ben.PlayerID) == nullptr; }));
    EXPECT_TRUE(Await([&] { return ui.ShowsText("No friend requests."); }, 2));
}

// The options of the lowest of three friends' rows stay within the friend panel, clear of the buttons below it.
TEST_F(Friends, ALowRowsOptionsStayWithinThePanel) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    FriendSystem& friends = *FriendSystem::Instance();
    std::vector<int64_t> ids;
    for (const char* name : {"ben", "cal", "dan"}) {
        Friend& other = SignIn(name);
        other.Agent->OnFriendAddReq(ann);
        ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(other.PlayerID) != nullptr; }));
        friends.OnFriendAddReplyReq(other.PlayerID, true);
        ASSERT_TRUE(Await([&] { return friends.GetFriendDict().TryGet(other.PlayerID) != nullptr; }));
        ids.push_back(other.PlayerID);
    }
    FriendPanel* panel = OpenFriendPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return panel->ShownUnits().size() == 3; }));
    RunSeconds(0.3);
    FriendPanelUnit* lowest = panel->ShownUnits().front();
    for (FriendPanelUnit* unit : panel->ShownUnits()) {
        // Screen areas count up from the bottom.
        if (Engine::UIRect::Of(unit->Owner()).ScreenArea().Y < Engine::UIRect::Of(lowest->Owner()).ScreenArea().Y)
            lowest = unit;
    }
    ui.Click(*lowest->Owner().FindChild("Open"));
    ASSERT_TRUE(Await([&] { return ui.IsShown("FriendPanel/Catcher/Options/Remove"); }));
    RunSeconds(0.5);
    Photograph("friend-options-of-a-low-row-en");
    const Engine::Rect options = Engine::UIRect::Of(*ui.Find("FriendPanel/Catcher/Options")).ScreenArea();
    const Engine::Rect frame = Engine::UIRect::Of(*ui.Find("FriendPanel/Catcher")).ScreenArea();
    EXPECT_GE(options.Y, frame.Y - 0.5f);
    EXPECT_LE(options.YMax(), frame.YMax() + 0.5f);
    for (Engine::Button* button : Engine::Scenes::FindComponents<Engine::Button>()) {
        const bool inPanel = !button->Owner().FindAllInParents<FriendPanel>().empty();
        if (button->Owner().IsActive() && !inPanel) {
            EXPECT_FALSE(Engine::UIRect::Of(button->Owner()).ScreenArea().Overlaps(options)) << button->Owner().Name();
        }
    }
}

// Ben removes Ann from his friends and asks her again, and she accepts, while her party room is open: its friends tab
// shows him once, as a friend, and his recent row says that they are friends.
TEST_F(Friends, AFriendRemovedAndAddedAgainShowsOnceInThePartyRoom) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    ASSERT_NO_FATAL_FAILURE(BefriendBen());
    Friend& ben = *others.back();
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Header/Friends"); }));
    ui.Click("Team/Header/Friends");
    UIFriendPlayerList* list = nullptr;
    ASSERT_TRUE(Await([&] {
        list = Engine::Scenes::FindComponent<UIFriendPlayerList>();
        return list && list->FriendUnitOf(benId) != nullptr;
    }));
    FriendSystem& friends = *FriendSystem::Instance();
    ben.Agent->OnFriendRemoveReq(ann);
    EXPECT_TRUE(Await([&] { return list->FriendUnitOf(benId) == nullptr; }, 5)) << "Ann hears that she was removed";
    EXPECT_EQ(friends.GetFriendDict().TryGet(benId), nullptr);
    ben.Agent->OnFriendAddReq(ann);
    ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(benId) != nullptr; }));
    friends.OnFriendAddReplyReq(benId, true);
    ASSERT_TRUE(Await([&] { return list->FriendUnitOf(benId) != nullptr; }));
    RunSeconds(1);
    const auto rows = list->Owner().FindAllInChildren<UIFriendPlayer>();
    EXPECT_EQ(std::ranges::count_if(rows, [&](const UIFriendPlayer* row) { return row->PlayerUid() == benId; }), 1)
        << "one row of Ben's on the friends tab";
    const UIFriendPlayer* recent = list->RecentUnitOf(benId);
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->AlreadyFriend()) << "his recent row asks no friend request";
    Photograph("party-room-friend-added-again-en");

    // Again while Ann is back in the lobby: the party room she opens next shows him.
    ui.Click("Team/Header/Home");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ben.Agent->OnFriendRemoveReq(ann);
    ASSERT_TRUE(Await([&] { return friends.GetFriendDict().TryGet(benId) == nullptr; }, 5));
    ben.Agent->OnFriendAddReq(ann);
    ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(benId) != nullptr; }));
    friends.OnFriendAddReplyReq(benId, true);
    ASSERT_TRUE(Await([&] { return friends.GetFriendDict().TryGet(benId) != nullptr; }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    RunSeconds(1);
    if (!ui.IsShown("Team/Friends/Tabs"))
        ui.Click("Team/Header/Friends");
    EXPECT_TRUE(
        Await([&] { return list->FriendUnitOf(benId) != nullptr && ui.IsShown("Team/Friends/FriendRows/Row"); }, 5))
        << "the party room opened again shows Ben";
    RunSeconds(0.3);
    Photograph("party-room-friend-added-again-from-the-lobby-en");
}

// Ann sends friend requests from her party room's recent rows of Cal and Dan, whose own requests she refused before:
// each row offers it by its caption, the one Cal refuses says so and takes no more presses, the one Dan accepts says
// that they are friends; neither still says that it waits.
TEST_F(Friends, ARequestFromAPartyRoomsRecentRowShowsItsAnswer) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    FriendSystem& friends = *FriendSystem::Instance();
    Friend& cal = SignIn("cal");
    Friend& dan = SignIn("dan");
    for (Friend* other : {&cal, &dan}) {
        other->Agent->OnFriendAddReq(ann);
        ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(other->PlayerID) != nullptr; }));
        friends.OnFriendAddReplyReq(other->PlayerID, false);
        ASSERT_TRUE(Await([&] { return friends.GetAcceptDict().TryGet(other->PlayerID) == nullptr; }));
    }
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Header/Friends"); }));
    ui.Click("Team/Header/Friends");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Friends/Tabs/RecentTab"); }));
    ui.Click("Team/Friends/Tabs/RecentTab");
    UIFriendPlayerList* list = Engine::Scenes::FindComponent<UIFriendPlayerList>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Await([&] { return list->RecentUnitOf(cal.PlayerID) && list->RecentUnitOf(dan.PlayerID); }));
    const auto caption = [&](const Friend& other) {
        const UIFriendPlayer* row = list->RecentUnitOf(other.PlayerID);
        const Engine::SceneObject* label = row ? row->Owner().FindChild("Add/Face/Label") : nullptr;
        return label ? label->GetComponent<Engine::Text>()->Value() : std::string("no row");
    };
    for (Friend* other : {&cal, &dan}) {
        Engine::SceneObject& row = list->RecentUnitOf(other->PlayerID)->Owner();
        ui.Click(*row.FindChild("Open"));
        ASSERT_TRUE(Await([&] { return row.FindChild("Add")->IsActive(); }));
        RunFrames(2);
        EXPECT_EQ(caption(*other), "Add friend") << "the button of a row opened for the first time has its caption";
        ui.Click(*row.FindChild("Add"));
        ASSERT_TRUE(Await([&] { return !other->Requests.empty(); }));
        EXPECT_EQ(caption(*other), "Request sent");
    }

    cal.Agent->OnFriendAddReplyReq(ann, false);
    dan.Agent->OnFriendAddReplyReq(ann, true);
    ASSERT_TRUE(Await([&] { return caption(cal) == "Declined" && caption(dan) == "Friends"; }, 5))
        << caption(cal) << ", " << caption(dan);
    for (Friend* other : {&cal, &dan}) {
        EXPECT_FALSE(list->RecentUnitOf(other->PlayerID)
                         ->Owner()
                         .FindChild("Add")
                         ->GetComponent<Engine::Button>()
                         ->IsInteractable())
            << caption(*other);
    }
    Engine::SceneObject& calsRow = list->RecentUnitOf(cal.PlayerID)->Owner();
    ui.Click(*calsRow.FindChild("Open"));
    RunSeconds(0.3);
    Photograph("party-room-recent-request-declined-en");
}

// Cal refuses Ann's friend request: she is told who refused, and his row says so instead of still waiting. The message
// stands clear of every button of the lobby and its open friend panel, with no check beside it, long enough to read.
TEST_F(Friends, ARefusalIsToldToTheOneWhoAskedAndShownOnTheRow) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    Friend& cal = SignIn("cal");
    FriendPanel* panel = OpenFriendPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return ui.CanClick("FriendPanel/Tabs/Search"); }));
    ui.Click("FriendPanel/Tabs/Search");
    ASSERT_TRUE(Await([&] { return ui.CanClick("FriendPanel/SearchRow/Field"); }));
    ui.Type("FriendPanel/SearchRow/Field", "cal");
    ui.Click("FriendPanel/SearchRow/Go");
    ASSERT_TRUE(Await([&] { return panel->UnitOf(cal.PlayerID) != nullptr; }));
    RunFrames(2);
    ui.Click(*panel->UnitOf(cal.PlayerID)->Owner().FindChild("Add"));
    ASSERT_TRUE(Await([&] { return !cal.Requests.empty(); }));
    ASSERT_TRUE(Await([&] { return ui.TextOf("FriendPanel/ListView/List/Row/Add") == "Request sent"; }));

    cal.Agent->OnFriendAddReplyReq(ann, false);
    ASSERT_TRUE(AwaitText("cal declined your friend request.", 3));
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/Add"), "Declined");
    EXPECT_FALSE(ui.CanClick("FriendPanel/ListView/List/Row/Add")) << "the row takes no more presses";
    EXPECT_TRUE(ui.IsShown("Toast/Refusal"));
    EXPECT_FALSE(ui.IsShown("Toast/Success")) << "no check on a refusal";
    EXPECT_THAT(ButtonsUnderTheMessage(), testing::IsEmpty());
    RunSeconds(0.3);
    Photograph("friend-request-declined-en");
    RunSeconds(2.7);
    EXPECT_TRUE(ui.ShowsText("cal declined your friend request.")) << "three seconds to read it";

    ui.Click("Lobby/Header/Friends");
    ASSERT_TRUE(Await([&] { return !ui.IsShown("FriendPanel"); }));
    UI::UIPopupMessage::Show("ben's invitation ran out.");
    ASSERT_TRUE(Await([&] { return ui.TextOf("Message") == "ben's invitation ran out."; }, 6));
    EXPECT_THAT(ButtonsUnderTheMessage(), testing::IsEmpty()) << "nor with the friend panel closed";
    RunSeconds(0.3);
    Photograph("lobby-message-en");
}

// Ben declines Ann's invitation to her party: she reads that it was Ben, beside a cross, clear of the party room's
// buttons.
TEST_F(Friends, ADeclinedInvitationNamesWhoDeclined) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    ASSERT_NO_FATAL_FAILURE(BefriendBen());
    Friend& ben = *others.front();
    ben.Team->OnCreateTeamReq(1);
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }));
    Team::TeamSystem::Existing()->SendOnInvitePlayer(benId);
    ASSERT_TRUE(Await([&] { return !ben.Invitations.empty(); }));
    ben.Team->OnJoinTeamReq(ann, ben.Invitations.back().TeamUID, Net::Team::TeamResult::DenyTeamInvite);
    ASSERT_TRUE(AwaitText("ben declined your invitation."));
    ASSERT_TRUE(Await([&] { return ui.TextOf("Message") == "ben declined your invitation."; }, 6));
    EXPECT_TRUE(ui.IsShown("Toast/Refusal"));
    EXPECT_FALSE(ui.IsShown("Toast/Success"));
    EXPECT_THAT(ButtonsUnderTheMessage(), testing::IsEmpty());
    RunSeconds(0.3);
    Photograph("invitation-declined-party-room-en");
}

/// The same in Chinese.
class FriendsInChinese : public Friends {
protected:
    FriendsInChinese() { options.Language = "cn"; }
};

TEST_F(FriendsInChinese, TheOpenListAndARefusalInChinese) {
    ASSERT_NE(OpenTheListOnBen("在线"), nullptr);
    const char* status = kStatus;
    others.clear();
    ASSERT_TRUE(Await([&] { return ui.TextOf(status) == "离线"; }, 2));
    Photograph("friend-list-open-signed-out-cn");

    Friend& cal = SignIn("cal");
    FriendSystem::Instance()->OnFriendAddReq(cal.PlayerID);
    ASSERT_TRUE(Await([&] { return !cal.Requests.empty(); }));
    cal.Agent->OnFriendAddReplyReq(ann, false);
    ASSERT_TRUE(AwaitText("cal 拒绝了你的好友邀请", 3));
    EXPECT_TRUE(ui.IsShown("Toast/Refusal"));
    RunSeconds(0.3);
    Photograph("friend-request-declined-cn");
}

/// A screen's shape and a language.
using Shape = std::tuple<Engine::PixelSize, std::string>;

class MessagesOnEveryShape : public Friends, public testing::WithParamInterface<Shape> {
protected:
    MessagesOnEveryShape() {
        options.WindowSize = std::get<0>(GetParam());
        options.Language = std::get<1>(GetParam());
    }

    /// Shows a sentence as a message where the player now is: it stands clear of every button shown there.
    void ExpectClearOfTheButtons(const std::string& where) {
        // A name of its own each time, as the same text again leaves the message where it was.
        static constexpr std::array names{"ben", "cal", "dee", "eve", "fay", "gus", "hal"};
        const std::string sentence =
            UI::LocalizeUtility::GetLocalize(FriendSystemKeys::InviteRanOutSelfKey, {names[_shown++ % names.size()]});
        UI::UIPopupMessage::Show(sentence);
        ASSERT_TRUE(Await([&] { return ui.ShowsText(sentence); }, 6)) << where;
        RunSeconds(0.3);
        EXPECT_THAT(ButtonsUnderTheMessage(), testing::IsEmpty()) << where;
        const Engine::PixelSize size = std::get<0>(GetParam());
        Photograph(fmt::format("message-{}-{}-{}x{}", where, std::get<1>(GetParam()), size.Width, size.Height));
    }

    size_t _shown = 0;
};

// A message given in the lobby, over its friend panel, in the store and in the party room stands clear of each
// one's buttons on a screen of every shape and in both languages.
TEST_P(MessagesOnEveryShape, AMessageStandsClearOfTheButtonsOfEachLobbyScreen) {
    ASSERT_NO_FATAL_FAILURE(SignInAnn());
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfTheButtons("lobby"));
    ASSERT_NE(OpenFriendPanel(), nullptr);
    ASSERT_TRUE(Await([&] { return ui.IsShown("FriendPanel"); }));
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfTheButtons("friend-panel"));
    ui.Click("Lobby/Header/Friends");
    ASSERT_TRUE(Await([&] { return !ui.IsShown("FriendPanel") && ui.CanClick("Lobby/Header/Shop"); }, 6));

    ui.Click("Lobby/Header/Shop");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Billing/Window/Header/Back"); }, 30));
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfTheButtons("store"));
    const std::string champion = UI::LocalizeUtility::GetLocalize(107300120);
    ASSERT_TRUE(Await([&] { return ui.CanClick(champion); }, 30));
    ui.Click(champion);
    ASSERT_TRUE(Await([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfTheButtons("store-goods"));
    ui.Click("InfoWindow/Panel/Close");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Billing/Window/Header/Back"); }, 10));
    ui.Click("Billing/Window/Header/Back");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Lobby/Play/Start"); }, 30));
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfTheButtons("lobby-after-store"));

    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(Await([&] { return ui.CanClick("Team/Start"); }, 30));
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfTheButtons("party-room"));
}

INSTANTIATE_TEST_SUITE_P(ThreeShapesTwoLanguages, MessagesOnEveryShape,
                         testing::Combine(testing::Values(Engine::PixelSize{1024, 768}, Engine::PixelSize{1280, 720},
                                                          Engine::PixelSize{1680, 720}),
                                          testing::Values(std::string("en"), std::string("cn"))),
                         [](const testing::TestParamInfo<Shape>& shape) {
                             const Engine::PixelSize size = std::get<0>(shape.param);
                             return fmt::format("{}x{}_{}", size.Width, size.Height, std::get<1>(shape.param));
                         });

} // namespace
} // namespace Dravik::ZQ
