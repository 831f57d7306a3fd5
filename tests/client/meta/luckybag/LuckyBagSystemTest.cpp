/*
 * Opening lucky bags is tested as a chain over a recorded lobby connection: the lobby start asks
 * for the bags owned, the answer starts the first open, and each successful answer lets the next
 * one out some frames later. At most one open with a callback can be under way, and the tests
 * check what happens when it fails, collides with another or meets a new login. The pushed
 * attribute table with its hash and limits is covered as well, and so is the charge system, which
 * also allows one request at a time.
 */
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/luckybag/ChargeSystem.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/client/meta/MetaTest.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace Net::LuckyBag;
using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeResult;
using Net::Charge::ChargeStatus;
using Net::Charge::ItemIDCount;
using testing::ElementsAre;
using Sent = Testing::RecordingPeer::Sent;

constexpr auto kBags = Net::SubsystemCategory::LuckyBagSubsystem;
constexpr int32_t kA = 10720001;
constexpr int32_t kB = 10720002;

// The result list is always present here, even when empty. The test for an answer without any list
// builds its response by hand.
Net::Bytes Opened(ChargeStatus status, std::vector<ChargeResult> results) {
    return Net::Charge::ChargeResponseExtension::GetBytes(ChargeResponse{status, std::move(results)});
}

// Encodes a single record, unlike the counts pushed under command 3 and the charges, which travel
// as lists.
Net::Bytes OpenOf(int32_t bag, int32_t count) {
    return Net::Charge::ItemIDCountExtension::GetBytes(ItemIDCount{bag, count});
}

class LuckyBagSystemTest : public Testing::MetaTest {
protected:
    void TearDown() override {
        bags.DestroyNow();
        MetaTest::TearDown();
    }

    /// The lobby's start, answered with the bags owned.
    void EnterLobbyOwning(std::vector<ItemIDCount> owned) {
        // Starting sends requests of its own. They are taken and discarded before the answer goes
        // in, so that the next Take() in a test shows only what the answer set off; the frames
        // give the chain time to send.
        bags.Initialize();
        lobby->Take();
        lobby->Deliver(
            kBags, 0, Net::PayloadExtension<LuckyBagDataResponse>::GetBytes(LuckyBagDataResponse{owned, std::nullopt}));
        RunFrames(2);
    }
    void PushTable(std::vector<CommonLuckyBagAttrData> rows, uint32_t hash) {
        // The list has to be engaged from the start, because the rows are pushed through the
        // optional below.
        CommonLuckyBagAttrDataNotify notify{std::vector<std::optional<CommonLuckyBagAttrData>>{}, hash};
        for (auto& row : rows)
            notify.AttrDatas->push_back(row);
        lobby->Deliver(kBags, 5, CommonLuckyBagAttrDataNotifyExtension::GetBytes(notify));
    }

    LuckyBagSystem& bags = *LuckyBagSystem::Instance();
};

// Each bag kind is opened in turn with the count owned; the next goes out once the previous answer's turn is over.
TEST_F(LuckyBagSystemTest, OpensEveryKindOwnedAtTheLobbyOneAfterAnother) {
    // Both kinds are owned, but only the first open is out, with the whole count of 2; the open
    // for kB waits for the answer.
    EnterLobbyOwning({{kA, 2}, {kB, 1}});
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBags, 1, OpenOf(kA, 2), true}}));
    // This answer does not name the bag it opened; it goes from the list all the same.
    lobby->Deliver(kBags, 1, Opened(ChargeStatus::Successful, {{ChargeItemStatus::Successful, true, 10700003, 500}}));
    RunFrames(2);
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBags, 1, OpenOf(kB, 1), true}}));
    lobby->Deliver(kBags, 1, Opened(ChargeStatus::Successful, {{ChargeItemStatus::Successful, false, kB, -1}}));
    RunFrames(2);
    EXPECT_TRUE(lobby->Take().empty()) << "nothing is left to open";
    // Each successful open removes the whole stack, so 2 and 1 both end at 0.
    EXPECT_EQ(bags.GetLuckyBagCount(kA), 0);
    EXPECT_EQ(bags.GetLuckyBagCount(kB), 0);
}

TEST_F(LuckyBagSystemTest, AFailedOpenStopsTheChainAndKeepsTheBags) {
    Testing::LogCapture log;
    // kB is listed with a count of 0, so the only bag to open is kA.
    EnterLobbyOwning({{kA, 2}, {kB, 0}});
    lobby->Take();
    lobby->Deliver(kBags, 1, Opened(ChargeStatus::Fail, {}));
    RunFrames(2);
    EXPECT_TRUE(lobby->Take().empty());
    EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("open lucky bag error: Fail")));
    // The two bags are still counted as owned, which is what lets a later start try them again.
    EXPECT_EQ(bags.GetLuckyBagCount(kA), 2);

    // An answer that names no bags does not clear the counts already held: kA still stands at 2
    // and is opened again.
    EnterLobbyOwning({});
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBags, 1, OpenOf(kA, 2), true}})) << "tried again at the next start";
}

// An open without a callback, as the rank rewards send it, holds nothing up: the chain's own open still goes out.
TEST_F(LuckyBagSystemTest, AnOpenWithoutACallbackTakesNoTurn) {
    // This open is sent before the lobby starts, and the helper's first Take() discards it. What
    // matters is that no turn is held when the chain begins.
    bags.OpenLuckyBag(kB, 1, nullptr);
    EnterLobbyOwning({{kA, 1}});
    std::vector<Sent> sent = lobby->Take();
    EXPECT_EQ(sent, (std::vector<Sent>{{kBags, 1, OpenOf(kA, 1), true}}));
    int called = 0;
    // With a callback an open needs the turn, which the chain has. It is dropped rather than
    // queued, so the callback stays silent even after the chain's answer.
    bags.OpenLuckyBag(kB, 1, [&](const ChargeResponse&) { ++called; });
    EXPECT_TRUE(lobby->Take().empty()) << "the chain's open is out: this one is dropped";
    lobby->Deliver(kBags, 1, Opened(ChargeStatus::Successful, {{ChargeItemStatus::Successful, false, kA, -1}}));
    EXPECT_EQ(called, 0);
}

// A purchase's open that is out when the lobby starts drops the chain's open; the next lobby start opens the bags.
TEST_F(LuckyBagSystemTest, AChainThatMetAnotherOpenStartsAgainAtTheNextLobby) {
    int called = 0;
    // Sent with a callback, this open holds the turn until its answer, so the chain's open for kA
    // finds it taken.
    bags.OpenLuckyBag(kB, 1, [&](const ChargeResponse&) { ++called; });
    EnterLobbyOwning({{kA, 1}});
    EXPECT_TRUE(lobby->Take().empty()) << "the purchase's open still holds the turn";
    lobby->Deliver(kBags, 1, Opened(ChargeStatus::Successful, {{ChargeItemStatus::Successful, false, kB, -1}}));
    RunFrames(2);
    EXPECT_EQ(called, 1);

    // The count of kA was kept from the first start, so an empty answer is enough to set off its
    // open.
    EnterLobbyOwning({});
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBags, 1, OpenOf(kA, 1), true}}));
    // A successful answer without results still takes the bag asked for off the list.
    lobby->Deliver(
        kBags, 1,
        Net::Charge::ChargeResponseExtension::GetBytes(ChargeResponse{ChargeStatus::Successful, std::nullopt}));
    RunFrames(2);
    EXPECT_TRUE(lobby->Take().empty());
    EXPECT_EQ(bags.GetLuckyBagCount(kA), 0);
}

// Each lobby start puts the design table back with hash 0, so the server sends its table again; the limits follow
// whichever table is in use.
TEST_F(LuckyBagSystemTest, TheLocalTableGoesBackWithHashZeroAndTheLimitsFollowTheTable) {
    bags.Initialize();
    lobby->Take();
    EXPECT_EQ(LuckyBagUtility::GetLuckyBagOpenLimit(kA), 0) << "the design table is empty here";
    // The seventh column holds 10, 5 and 0 for the same bag, and its limit comes out as 5, the
    // smallest number above zero. The gain limit is asked by row id instead: 2 for row 2 and 0 for
    // row 1.
    PushTable({{1, kA, 1, 7, 1, 10, 10, 0, 0}, {2, kA, 1, 8, 1, 10, 5, 2, 0}, {3, kA, 1, 9, 1, 10, 0, 0, 1}}, 99);
    EXPECT_EQ(bags.CommonLuckyBagAttrDatas().size(), 3u);
    EXPECT_EQ(LuckyBagUtility::GetLuckyBagOpenLimit(kA), 5);
    EXPECT_EQ(LuckyBagUtility::GetLuckyBagGainLimit(2), 2);
    EXPECT_EQ(LuckyBagUtility::GetLuckyBagGainLimit(1), 0);
    // The check reports the hash of the table in use, here the 99 that came with the push.
    bags.CheckLuckyBagData(nullptr);
    EXPECT_EQ(lobby->Take().back().Bytes, ByteArrayExtension::GetBytes(uint32_t{99}));

    bags.Initialize();
    EXPECT_TRUE(bags.CommonLuckyBagAttrDatas().empty());
    EXPECT_EQ(LuckyBagUtility::GetLuckyBagOpenLimit(kA), 0) << "the pushed table's limits went with it";
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBags, 2, ByteArrayExtension::GetBytes(uint32_t{0}), true}}))
        << "the data request is still out, and the check says the local table";
}

TEST_F(LuckyBagSystemTest, ForgetsThePreviousAccountsBagsUnderAnotherLogin) {
    std::vector<int32_t> histories;
    // Subscribed once, before the first login's data, to see whether the subscription outlives the
    // change of account.
    bags.OnUpdateLuckyBagOpenDataEvent += [&](int32_t bag) { histories.push_back(bag); };
    lobby->Deliver(kBags, 3, Net::Charge::ItemIDCountExtension::GetBytes(std::vector<ItemIDCount>{{kA, 4}}));
    lobby->Deliver(kBags, 4, PlayerLuckyBagOpenDataExtension::GetBytes(PlayerLuckyBagOpenData{42, kA, 3, {}}));
    EXPECT_EQ(bags.GetLuckyBagCount(kA), 4);
    // Has to stop the test on null, because the next line reads through the pointer.
    ASSERT_NE(bags.GetLuckyBagOpenData(kA), nullptr);
    EXPECT_EQ(bags.GetLuckyBagOpenData(kA)->OpenTimes, 3);

    SignInAgain();
    EXPECT_EQ(bags.GetLuckyBagCount(kA), 0);
    // A bag without an open history gives null rather than an empty record.
    EXPECT_EQ(bags.GetLuckyBagOpenData(kA), nullptr);
    lobby->Deliver(kBags, 4, PlayerLuckyBagOpenDataExtension::GetBytes(PlayerLuckyBagOpenData{43, kB, 1, {}}));
    EXPECT_THAT(histories, ElementsAre(kA, kB)) << "subscribers stay, and hear the new connection";
}

TEST_F(LuckyBagSystemTest, AChargeIsSentForTheItemsAndOnlyOneAtATime) {
    ChargeSystem& charge = *ChargeSystem::Instance();
    charge.ChargeSomething(ItemIDCount{10750001, 3});
    // Dropped, because the charge before it has no answer yet; only the item 10750001 is sent,
    // wrapped in a list of one.
    charge.ChargeSomething(std::vector<ItemIDCount>{{1, 1}});
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{{Net::SubsystemCategory::ChargeSubsystem, 0,
                                  Net::Charge::ItemIDCountExtension::GetBytes(std::vector<ItemIDCount>{{10750001, 3}}),
                                  true}}));
    Testing::LogCapture log;
    // The answer logs its status and frees the turn, so that the next charge can go out.
    lobby->Deliver(Net::SubsystemCategory::ChargeSubsystem, 0, Opened(ChargeStatus::Successful, {}));
    EXPECT_TRUE(log.Contains("Successful"));
    charge.ChargeSomething(std::vector<ItemIDCount>{});
    EXPECT_EQ(lobby->Take().back().Bytes, (Net::Bytes{1, 0, 0, 0})) << "an empty list: presence and count 0";

    // Unanswered, and then another login: the charge goes out on the new connection.
    const auto first = lobby;
    // The empty charge above is still unanswered. The new login must release its turn, or the next
    // charge would be dropped like the second one was.
    SignInAgain();
    charge.ChargeSomething(ItemIDCount{7, 1});
    EXPECT_EQ(lobby->Take().size(), 1u);
    EXPECT_FALSE(first->Handles(Net::SubsystemCategory::ChargeSubsystem, 0));
    // The fixture's teardown destroys only the bag system, so the charge system is destroyed here.
    charge.DestroyNow();
}

} // namespace
} // namespace Dravik::ZQ
