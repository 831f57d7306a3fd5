/*
 * Plays the lobby from both ends: the game client signs in as Ann, while Bea is a bare set of
 * connections that moves only when the test pumps her. Both talk to a local server process which
 * each test starts itself. One test works through the friend panel by clicks and shown texts; the
 * other calls the client's systems directly and then restarts the server on the same data to see
 * what was kept. Nearly each step sends a request and then waits in Until(), which pumps Bea and
 * polls a condition, so handlers must be registered before the request that triggers them.
 */
#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/login/ConnectErrorHelpers.h"
#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/meta/broadcast/BroadcastSystem.h"
#include "client/meta/friend/FriendAgent.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/luckybag/ChargeSystem.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/salon/SalonAgent.h"
#include "client/meta/salon/SalonSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/screens/lobby/FriendPanel.h"
#include "client/services/ServicesContainer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/GatewayPlayer.h"
#include "tests/support/e2e/StandinProcess.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace Net::Friend;
using testing::HasSubstr;

/// A second player beside the game: a bare sign-in with its global and lobby connections, pumped by the test.
class SecondPlayer : public Testing::GatewayPlayer {
public:
    SecondPlayer(int gatewayPort, const std::string& account) : GatewayPlayer(gatewayPort, account, "second-pass") {}

    // The agents are built on the base class's connections, so they are released here, while the
    // base part is still whole.
    ~SecondPlayer() {
        Friends.reset();
        Salon.reset();
    }

    /// Once signed in: the connections and the agents on them.
    void Connect() {
        // The agents take the peers that these two calls set up, so entering comes first. The
        // connections may still be opening on return; the tests wait for IsConnected() before
        // sending anything.
        EnterGlobal();
        EnterLobby();
        Friends = std::make_unique<Friend::FriendAgent>(GlobalPeer());
        Salon = std::make_unique<Salon::Agent>(LobbyPeer());
    }

    bool IsConnected() const { return IsOnGlobal() && IsInLobby(); }

    // Both agents are null until Connect() has run.
    std::unique_ptr<Friend::FriendAgent> Friends;
    std::unique_ptr<Salon::Agent> Salon;
};

// Shared steps for tests with Ann in the game and, optionally, Bea beside her. Helpers that use
// ASSERT macros return only from themselves on failure, so a test wraps them in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class LobbyFeatures : public Testing::AppTest {
protected:
    // The tests compare shown texts such as "No friends yet.", so the language is pinned.
    LobbyFeatures() { options.Language = "en"; }

    void TearDown() override {
        // Bea goes first, then the game, then the services. The log is read after these closings,
        // so that the errors they cause are sorted here before the base class tears down.
        second.reset();
        Quit();
        ServicesContainer::Shutdown();
        TakeExpectedErrors();
        Testing::AppTest::TearDown();
    }

    /// What the closing of connections logs.
    void TakeExpectedErrors() {
        // Either text marks an error as expected. Any other is reported without stopping the loop,
        // so one run lists them all.
        for (const std::string& error : TakeErrors()) {
            if (error.find("Service Disconnect") == std::string::npos &&
                error.find("Server中斷服務") == std::string::npos)
                ADD_FAILURE() << "Unexpected error in the log: " << error;
        }
    }

    /// Waits while the second player's connections run too.
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        // Pumping comes before the check, so the condition already sees what Bea has just
        // received. While `second` is null this is a plain WaitUntil(). A wait that depends on Bea
        // must come through here, or her side stands still until it times out.
        return WaitUntil(
            [&] {
                if (second)
                    second->Pump();
                return condition();
            },
            seconds);
    }

    bool WaitForLobby() {
        // The flow state alone is not enough: the screen must show its text too. The extra half
        // second lets the lobby run on before a test clicks in it. Bea is not pumped meanwhile.
        if (!WaitUntil([&] { return FlowState() == "Lobby" && ui.ShowsText("Lobby"); }, 30))
            return false;
        RunSeconds(0.5);
        return true;
    }

    void SignInAsNewPlayer(const std::string& account) {
        ASSERT_NO_FATAL_FAILURE(CreateAccount(account, "first-pass"));
        ASSERT_TRUE(WaitForLobby()) << FlowState();
    }

    /// The outfit that character 1 (by attribute id) wears, once the lobby's outfit data has loaded.
    int32_t LoadedMainOutfit() {
        // Returns -1 both when the data does not load in time and when no outfit is in use, so a
        // comparison with a real outfit id fails in either case.
        OutfitSystem& outfits = *OutfitSystem::Instance();
        outfits.SendGetOutfitData();
        if (!Until([&] { return outfits.IsInitialized(); }))
            return -1;
        OutfitSystem::OutfitInstance worn;
        return outfits.TryGetOutfitInstanceInUse(1, Net::Outfit::OutfitType::Outfit, worn) ? worn->OutfitID : -1;
    }

    /// The level of battle item group 1, once the lobby's battle item data has loaded.
    int32_t LoadedLevelOfFirstGroup() {
        // Level data for group 1 being present is the sign that the answer has arrived; -1 stands
        // for a timeout.
        BattleItemSystem& items = *BattleItemSystem::Instance();
        items.SendGetAllData();
        if (!Until([&] { return items.GetLevelData(1) != nullptr; }))
            return -1;
        return items.GetLevelData(1)->Level;
    }

    // Belongs to the fixture and not to a server process, so a second process can be started on
    // the same directory and find what the first one stored.
    Testing::TempDir standinData;
    std::unique_ptr<SecondPlayer> second;
    // Attached only by the test that restarts the server, which goes on through an "OK" prompt
    // once the connection is lost.
    GlobalConnectErrorHelper globalAlert;
    LobbyConnectErrorHelper lobbyAlert;
};

// Two signed-in players become friends and see each other online, in the store and in the salon; an announcement

// The friend panel of the lobby: Bea's request waits on its tab with a marker and is accepted there, the friend row
// opens the removal behind a question, and a search by name finds Bea again and sends her a request.
TEST_F(LobbyFeatures, MakesAndRemovesFriendsOnTheFriendPanel) {
    auto standin = std::make_unique<Testing::StandinProcess>(standinData.Path());
    const int port = standin->GatewayPort();
    ASSERT_NE(port, 0);
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(port));
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("ann"));
    const int64_t annId = ServicesContainer::Existing()->PlayerID();
    second = std::make_unique<SecondPlayer>(port, "bea");
    // A nonzero id shows that Bea's sign-in is done, which Connect() needs. Until() is required
    // here, since she signs in only while pumped.
    ASSERT_TRUE(Until([&] { return second->PlayerID != 0; }));
    second->Connect();
    ASSERT_TRUE(Until([&] { return second->IsConnected(); }));
    const int64_t beaId = second->PlayerID;

    ui.Click("Lobby/Header/Friends");
    ASSERT_TRUE(Until([&] { return ui.ShowsText("No friends yet."); }));
    FriendPanel* panel = Engine::Scenes::FindComponent<FriendPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ui.TextOf("FriendPanel/Counts/Friends"), "Friends 0/50");
    // The request count is hidden, not shown as zero, while nobody is asking.
    EXPECT_FALSE(ui.IsShown("FriendPanel/Counts/Requests"));

    // Sent over Bea's own connection, so the marker can appear only after the request has passed
    // through the server to Ann's client.
    second->Friends->OnFriendAddReq(annId);
    ASSERT_TRUE(Until([&] { return ui.IsShown("Lobby/Header/Friends/Badge"); })) << "the lobby tells of the request";
    ui.Click("FriendPanel/Tabs/Requests");
    // UnitOf() gives null while the player has no row in the open tab. Each use is therefore
    // preceded by a wait for the row.
    ASSERT_TRUE(Until([&] { return panel->UnitOf(beaId) != nullptr; }));
    EXPECT_TRUE(ui.IsShown("FriendPanel/Tabs/Requests/Badge"));
    Photograph("lobby-friend-requests-en");
    ui.Click(*panel->UnitOf(beaId)->Owner().FindChild("Accept"));
    ASSERT_TRUE(Until([&] { return panel->UnitOf(beaId) == nullptr; })) << "an answered request leaves its tab";
    EXPECT_EQ(ui.TextOf("FriendPanel/Counts/Friends"), "Friends 1/50");
    EXPECT_FALSE(ui.IsShown("FriendPanel/Tabs/Requests/Badge"));

    ui.Click("FriendPanel/Tabs/Friends");
    ASSERT_TRUE(Until([&] { return panel->UnitOf(beaId) != nullptr; }));
    // This reference is used only while the row is in the list. After the removal below, the row
    // is looked up by id again.
    FriendPanelUnit& row = *panel->UnitOf(beaId);
    EXPECT_EQ(ui.TextOf("FriendPanel/ListView/List/Row/Status"), "Online");
    EXPECT_FALSE(row.Owner().FindChild("Add")->IsActiveSelf()) << "a friend row has no add button";
    const auto* portrait = row.Owner().FindChild("Portrait")->GetComponent<Engine::Image>();
    // The sprite arrives some time after the row. A missing one is reported, but the rest of the
    // test still runs.
    EXPECT_TRUE(Until([&] { return portrait->OverrideSprite() != nullptr; }))
        << "the friend's character portrait shows";
    Photograph("lobby-friend-list-en");
    ui.Click(*row.Owner().FindChild("Open"));
    ASSERT_TRUE(Until([&] { return ui.CanClick("FriendPanel/Catcher/Options/Remove"); }));
    ui.Click("FriendPanel/Catcher/Options/Remove");
    ASSERT_TRUE(Until([&] { return ui.ShowsText("Remove this friend?"); }));
    ui.Click("Confirm");
    ASSERT_TRUE(Until([&] { return ui.TextOf("FriendPanel/Counts/Friends") == "Friends 0/50"; }));
    EXPECT_EQ(panel->UnitOf(beaId), nullptr);

    // Registered only now, so the answers to Bea's earlier request cannot be taken for news of
    // this one.
    std::optional<FriendResult> beaHeard;
    second->Friends->OnFriendAddRespAction.Add([&](const FriendAddResp& resp) { beaHeard = resp.Result; });
    ui.Click("FriendPanel/Tabs/Search");
    ASSERT_TRUE(Until([&] { return ui.CanClick("FriendPanel/SearchRow/Field"); }));
    ui.Type("FriendPanel/SearchRow/Field", "bea");
    ui.Click("FriendPanel/SearchRow/Go");
    ASSERT_TRUE(Until([&] { return panel->UnitOf(beaId) != nullptr; }));
    EXPECT_TRUE(ui.IsShown("FriendPanel/SearchRow/Cancel"));
    ui.Click(*panel->UnitOf(beaId)->Owner().FindChild("Add"));
    ASSERT_TRUE(Until([&] { return beaHeard.has_value(); }));
    // The same action serves both sides: here Bea is the one being asked and hears Success, while
    // in the other test she is the asker and hears AddWaitListSuccess.
    EXPECT_EQ(*beaHeard, FriendResult::Success) << "Bea hears of the request";
    ASSERT_TRUE(Until([&] { return ui.TextOf("FriendPanel/ListView/List/Row/Add") == "Request sent"; }));
    Photograph("lobby-friend-search-en");
}

// reaches the game; a loadout and an upgrade are checked by the server; and the outfit change, the upgrade and the
// friendship are all still there after the stand-in has restarted.
TEST_F(LobbyFeatures, KeepsFriendsOutfitsAndItemsAcrossARestartAndRelaysPresenceAndAnnouncements) {
    auto standin = std::make_unique<Testing::StandinProcess>(standinData.Path());
    const int port = standin->GatewayPort();
    ASSERT_NE(port, 0);
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(port));
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("ann"));
    globalAlert.Attach();
    lobbyAlert.Attach();
    const int64_t annId = ServicesContainer::Existing()->PlayerID();

    second = std::make_unique<SecondPlayer>(port, "bea");
    ASSERT_TRUE(Until([&] { return second->PlayerID != 0; }));
    second->Connect();
    ASSERT_TRUE(Until([&] { return second->IsConnected(); }));
    const int64_t beaId = second->PlayerID;

    // Bea asks, Ann accepts.
    FriendSystem& friends = *FriendSystem::Instance();
    // Both handlers are in place before the request goes out, so no early answer is missed.
    std::optional<FriendResult> beaHeard;
    second->Friends->OnFriendAddRespAction.Add([&](const FriendAddResp& resp) { beaHeard = resp.Result; });
    std::vector<FriendListResp> beaLists;
    second->Friends->OnFindFriendListRespAction.Add([&](const FriendListResp& resp) { beaLists.push_back(resp); });
    second->Friends->OnFriendAddReq(annId);
    // Ann's notice and Bea's answer travel on different connections and may arrive in either
    // order, so each has its own wait.
    ASSERT_TRUE(Until([&] { return friends.GetAcceptDict().TryGet(beaId) != nullptr; }));
    ASSERT_TRUE(Until([&] { return beaHeard.has_value(); }));
    EXPECT_EQ(*beaHeard, FriendResult::AddWaitListSuccess);
    EXPECT_EQ(friends.GetAcceptDict().at(beaId).PlayerName, "bea");
    friends.OnFriendAddReplyReq(beaId, true);
    ASSERT_TRUE(Until([&] { return friends.GetFriendDict().TryGet(beaId) != nullptr; }));
    EXPECT_TRUE(friends.GetAcceptDict().empty());
    EXPECT_EQ(friends.GetFriendDict().at(beaId).Status, FriendStatus::Idle) << "Bea is signed in";

    // Bea hears her new list unasked, with Ann online; Ann sees Bea go to the store.
    ASSERT_TRUE(Until([&] { return !beaLists.empty(); }));
    // May refer into beaLists, so it is read before the next Until() can append to that vector and
    // move its elements.
    const auto& annAsSeen = Net::OrEmpty(beaLists.back().FriendDatas);
    ASSERT_EQ(annAsSeen.size(), 1u);
    EXPECT_EQ(annAsSeen[0]->PlayerID, annId);
    EXPECT_EQ(annAsSeen[0]->FriendOnlineStatus, FriendOnlineStatus::Online);
    std::vector<FriendStatus> seen;
    friends.FriendStatusNotifyEvent.Add([&](const ClientFriendData& player) { seen.push_back(player.Status); });
    // Bea reports an activity, not a status: InBillPage reaches Ann as Busy.
    second->Friends->OnFriendUpdataStatusReq(FriendActiveStatus::InBillPage, true);
    ASSERT_TRUE(Until([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), FriendStatus::Busy);

    // In the salon each sees the other's walk.
    SalonSystem& salon = *SalonSystem::Instance();
    std::vector<Net::Salon::Member> annSees;
    salon.UpdateNotifyHandler.Add([&](const Net::Salon::Member& member) { annSees.push_back(member); });
    std::vector<int64_t> beaSees;
    second->Salon->OnUpdateNotifyHandler.Add(
        [&](const Net::Salon::Member& member) { beaSees.push_back(member.PlayerID); });
    // Ann joins and sends her entry before Bea joins. Even with no movements, that entry is what
    // lets Bea learn of her.
    salon.SendJoin(nullptr);
    salon.SendUpdate(
        Net::Salon::Member{annId, "ann", 1, std::vector<Net::Salon::MovementData>{}, std::nullopt, std::nullopt});
    second->Salon->SendJoin(nullptr);
    Net::Salon::MovementData step;
    step.EndOffset = 1;
    step.EndPosition = {2, 0, 3};
    // Bea sends 0 as her player id, yet Ann must receive beaId, which shows that the id does not
    // come from the sender's message.
    second->Salon->SendUpdate(
        Net::Salon::Member{0, "bea", 2, std::vector{step}, std::vector{21, -1, -1, -1}, std::nullopt});
    ASSERT_TRUE(Until([&] { return !annSees.empty() && !beaSees.empty(); }));
    EXPECT_EQ(annSees.back().PlayerID, beaId) << "the server names the sender";
    EXPECT_EQ(annSees.back().PlayerName, "bea");
    EXPECT_EQ(Net::OrEmpty(annSees.back().Movements).at(0).EndPosition.Z, 3.0f);
    EXPECT_EQ(beaSees.front(), annId) << "a newcomer is shown who is there";

    // An announcement from the server.
    std::vector<std::string> announcements;
    BroadcastSystem::Instance()->BroadcastMessageEvent.Add(
        [&](const Net::WireString& text, int64_t) { announcements.push_back(text.value_or("")); });
    // The first word is the command; only the text after it reaches the players.
    standin->Say("broadcast The arena opens at noon");
    ASSERT_TRUE(Until([&] { return !announcements.empty(); }));
    EXPECT_EQ(announcements, std::vector<std::string>{"The arena opens at noon"});
    // The lobby screen shows it in a popup, which Ann dismisses.
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText("The arena opens at noon"); }, 10));
    ui.Click("SingleConfirm");
    ASSERT_TRUE(WaitUntil([&] { return !ui.ShowsText("The arena opens at noon"); }, 10));

    // Ann's first character changes from its own outfit to the champion outfit, given to her as a purchase would.
    EXPECT_EQ(LoadedMainOutfit(), 11);
    OutfitSystem& outfits = *OutfitSystem::Instance();
    ChargeSystem::Instance()->ChargeSomething(Net::Charge::ItemIDCount{10730012, 1});
    // An empty string means that the closet holds no such outfit, which lets the wait below poll
    // until the gift has arrived.
    const auto guidOf = [&](int32_t outfitID) {
        for (const auto& instance : outfits.PlayerCloset()) {
            if (instance->OutfitID == outfitID)
                return instance->Guid.value_or("");
        }
        return std::string();
    };
    ASSERT_TRUE(Until([&] { return !guidOf(12).empty(); }));
    const std::string other = guidOf(12);
    // Another character's outfit and an instance nobody owns are refused; each request gets its own answer.
    std::vector<bool> answers;
    const auto note = [&](bool ok) { answers.push_back(ok); };
    // All three go out without waiting in between. The expected {false, false, true} therefore
    // also checks that answers come back in the order of the requests.
    outfits.SendSetOutfitInUseRequest(1, guidOf(21), note);
    outfits.SendSetOutfitInUseRequest(1, "not-mine", note);
    outfits.SendSetOutfitInUseRequest(1, other, note);
    ASSERT_TRUE(Until([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));

    // The starter characters are open with four item slots; a loadout names each group once, and an upgrade costs
    // the level's material.
    FeatureUnlockSystem& unlocks = *FeatureUnlockSystem::Instance();
    unlocks.SendGetUnlockedFeatureData();
    ASSERT_TRUE(Until([&] { return unlocks.UnlockedCharacterIDs() && unlocks.GetUnlockedItemSlotCount() > 0; }));
    EXPECT_EQ(*unlocks.UnlockedCharacterIDs(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(unlocks.GetUnlockedItemSlotCount(), 4);
    EXPECT_EQ(LoadedLevelOfFirstGroup(), 1);
    BattleItemSystem& items = *BattleItemSystem::Instance();
    Net::BattleItem::BattleItemSetData set;
    ASSERT_TRUE(items.TryGetSetData(1, set));
    EXPECT_EQ(Net::OrEmpty(set.ItemGroupIDs), (std::vector<int32_t>{1, 2, 3, 4}));
    // Turns the groups of set 1 into item ids for the battle. At level 1 the two happen to match:
    // groups 1 to 4 give items 1 to 4.
    items.SetExchangeData(1);
    EXPECT_EQ(DataExchangeCenter::GetData<std::vector<int32_t>>("PlayerItemData"), (std::vector<int32_t>{1, 2, 3, 4}))
        << "the battle gets the items of each group's first level";
    std::vector<bool> changes;
    // Group 5 twice is refused. Its answer is awaited before the valid {5, 1} is sent, so the
    // order in `changes` is certain.
    items.SendChangeSetRequest({0, 1, std::vector{5, 5}}, [&](bool ok) { changes.push_back(ok); });
    ASSERT_TRUE(Until([&] { return changes.size() == 1; }));
    items.SendChangeSetRequest({0, 1, std::vector{5, 1}}, [&](bool ok) { changes.push_back(ok); });
    ASSERT_TRUE(Until([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Taking the logged refusal here also removes it; left in the log, it would count as
    // unexpected in TakeExpectedErrors().
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Change battle item failed. Result : ParameterRepeat")));
    // The callback reports only success, so this waits for the stored set itself. `set` is
    // overwritten on each poll.
    ASSERT_TRUE(Until([&] { return items.TryGetSetData(1, set) && set.ItemGroupIDs == std::vector{5, 1}; }));
    // Read before the upgrade, because the check is on the difference: going from level 1 to 2
    // costs two, so 10 would become 8.
    const int32_t material = items.GetMaterialCount(7003);
    std::optional<BattleItem::BattleItemResult> upgraded;
    items.SendUpgradeRequest(1, [&](BattleItem::BattleItemResult result) { upgraded = result; });
    ASSERT_TRUE(Until([&] { return upgraded.has_value(); }));
    EXPECT_EQ(*upgraded, BattleItem::BattleItemResult::Success);
    EXPECT_EQ(items.GetLevelData(1)->Level, 2);
    EXPECT_EQ(items.GetMaterialCount(7003), material - 2);
    // Called again to write the exchange data afresh after the change. The set is now {5, 1}:
    // group 5 still gives item 5, while group 1 at level 2 gives item 12.
    items.SetExchangeData(1);
    EXPECT_EQ(DataExchangeCenter::GetData<std::vector<int32_t>>("PlayerItemData"), (std::vector<int32_t>{5, 12}))
        << "the potion's second level is an item of its own";

    // Bea quits: Ann sees her leave the salon and go offline.
    std::vector<int64_t> left;
    salon.LeaveNotifyHandler.Add([&](int64_t id) { left.push_back(id); });
    second.reset();
    // Leaving the salon and going offline are separate notices, so both are awaited. `seen` is not
    // empty here, since Bea's Busy status is already in it.
    ASSERT_TRUE(Until([&] { return !left.empty() && seen.back() == FriendStatus::Offline; }));
    EXPECT_EQ(left, std::vector<int64_t>{beaId});

    // The stand-in goes and comes back; Ann signs in again and still wears it, and Bea is still her friend.
    standin->Stop();
    // The prompt shows that the client has noticed the loss, so the new process starts only after
    // that.
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText("OK"); }, 20));
    // The same directory brings back the stored data, and the same port is where the client was
    // told to connect at the start. Stop() has to come earlier, because this assignment builds the
    // new process before it destroys the old one.
    standin = std::make_unique<Testing::StandinProcess>(standinData.Path(), port);
    ui.Click("OK");
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 10));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    EXPECT_EQ(LoadedMainOutfit(), 12);
    EXPECT_EQ(LoadedLevelOfFirstGroup(), 2);
    // Looked up again instead of reusing `friends`, a reference taken before the restart.
    FriendSystem& again = *FriendSystem::Instance();
    std::optional<FriendStatus> beaNow;
    again.FindFriendListRespEvent.Add([&](FriendResult, const FriendSystem::FriendMap& map) {
        // Sets a value only if Bea is in the list, so the wait below can succeed only when the
        // friendship was kept.
        if (const auto* bea = map.TryGet(beaId))
            beaNow = bea->Status;
    });
    again.OnFindFriendListReq();
    ASSERT_TRUE(Until([&] { return beaNow.has_value(); }));
    // Bea has not signed in to the new process, so she is listed but offline.
    EXPECT_EQ(*beaNow, FriendStatus::Offline);
    Photograph("LobbyFeatures_AfterRestart");
    // Sorts the errors that the server's stop has logged so far; TearDown() does the same for
    // those of the final closing.
    TakeExpectedErrors();
}

} // namespace
} // namespace Dravik::ZQ
