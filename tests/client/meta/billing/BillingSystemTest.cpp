#include "client/meta/billing/BillingSystem.h"
#include "client/meta/billing/BillingUtility.h"
#include "client/meta/billing/PurchaseHold.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "engine/platform/AppFolders.h"
#include "foundation/time/TimeX.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/client/meta/MetaTest.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Dravik::ZQ {
namespace {

using namespace Net::Billing;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeStatus;
using Net::Charge::ItemIDCount;
using testing::ElementsAre;
using Sent = Testing::RecordingPeer::Sent;

constexpr auto kBilling = Net::SubsystemCategory::BillingSubsystem;
constexpr int32_t kDiamond = BillingSystem::DiamondItemID;
constexpr int32_t kRed = BillingSystem::RedDiamondItemID;

struct Receiver final : IItemCountReceiver {
    void ReceiveItemCount(int32_t count) override { Counts.push_back(count); }
    std::vector<int32_t> Counts;
};

struct Summer final : IMultiItemCountReceiver {
    void ReceiveItemsCount(int32_t count) override { Sums.push_back(count); }
    std::vector<int32_t> Sums;
};

Net::Bytes Counts(std::vector<ItemIDCount> counts) {
    return Net::Charge::ItemIDCountExtension::GetBytes(counts);
}

Net::Bytes Answer(ChargeStatus status) {
    return Net::Charge::ChargeResponseExtension::GetBytes(
        ChargeResponse{status, std::vector<Net::Charge::ChargeResult>{}});
}

class BillingSystemTest : public Testing::MetaTest {
protected:
    void TearDown() override {
        if (const auto existing = BillingSystem::Existing())
            existing->DestroyNow();
        if (const auto bags = LuckyBagSystem::Existing())
            bags->DestroyNow();
        TimeX::SetGetNow({});
        MetaTest::TearDown();
    }

    BillingSystem& billing = *BillingSystem::Instance();
};

// Made, it asks for the wallet and checks the table with hash 0 and no callback, so that a screen's check that follows
// at once still goes out; that one's callback takes whichever check answer comes first.
TEST_F(BillingSystemTest, ItsOwnCheckLeavesTheWayFreeForAScreensCheck) {
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBilling, 0, std::nullopt, true},
                                                {kBilling, 2, ByteArrayExtension::GetBytes(uint32_t{0}), true}}));
    std::vector<bool> answers;
    billing.SendCheckShopData([&](bool stale) { answers.push_back(stale); });
    billing.SendCheckShopData([&](bool) { answers.push_back(false); });
    EXPECT_EQ(lobby->Take().size(), 1u) << "the second check waits for nothing and is dropped";
    lobby->Deliver(kBilling, 2, Net::Bytes{1});
    lobby->Deliver(kBilling, 2, Net::Bytes{0});
    EXPECT_THAT(answers, ElementsAre(true));

    CommonShopAttrDataNotify table{std::vector<std::optional<CommonShopAttrData>>{CommonShopAttrData{.ID = 4}}, 77};
    std::vector<size_t> pushed;
    billing.OnGetShopDataNotifyEvent +=
        [&](const std::vector<CommonShopAttrData>& rows) { pushed.push_back(rows.size()); };
    lobby->Deliver(kBilling, 6, CommonShopAttrDataNotifyExtension::GetBytes(table));
    EXPECT_THAT(pushed, ElementsAre(1u));
    ASSERT_EQ(billing.CommonShopAttrDatas().size(), 1u);
    EXPECT_EQ(billing.CommonShopAttrDatas()[0].ID, 4);
    billing.SendCheckShopData(nullptr);
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBilling, 2, ByteArrayExtension::GetBytes(uint32_t{77}), true}}));
}

TEST_F(BillingSystemTest, AnOrderWhileOneIsOutIsAnsweredOtherChargingAtOnce) {
    lobby->Take();
    std::vector<std::string> answers;
    const auto note = [&](const char* who) {
        return [&answers, who](const ChargeResponse& response) {
            answers.push_back(std::string(who) + " " + std::string(EnumName(response.ChargeStatus)) +
                              (response.ChargeResult ? "" : " without results"));
        };
    };
    billing.GiveAnOrder(Order{42, false, 3}, [&](const ChargeResponse& response) {
        note("first")(response);
        billing.GiveAnOrder(Order{42, false, 3}, note("inside"));
    });
    billing.GiveAnOrder(Order{42, true, 3}, note("second"));
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBilling, 1, OrderExtension::GetBytes(Order{42, false, 3}), true}}));
    lobby->Deliver(kBilling, 1, Answer(ChargeStatus::Successful));
    EXPECT_THAT(answers, ElementsAre("second OtherCharging without results", "first Successful",
                                     "inside OtherCharging without results"));
    billing.GiveAnOrder(Order{42, false, 5}, nullptr);
    EXPECT_EQ(lobby->Take().size(), 1u) << "answered: the next order goes out";

    // An answer that does not read is lost, and takes the turn with it rather than keep it for ever.
    billing.GiveAnOrder(Order{42, false, 6}, note("broken"));
    lobby->Take();
    EXPECT_ANY_THROW(lobby->Deliver(kBilling, 1, Net::Bytes{0}));
    billing.GiveAnOrder(Order{42, false, 6}, note("after"));
    EXPECT_EQ(lobby->Take().size(), 1u);
}

// The purchased goods are a list of integers counted in elements, unlike an array of them, which counts bytes.
TEST_F(BillingSystemTest, ReadsTheWalletAnswerWithItsPurchasedGoods) {
    const Net::Bytes answer = Join({{1, 0, 0, 1},
                                    {225, 68, 163, 0, 50, 0, 0, 0}, // 10700001: 50
                                    {1, 0, 0, 2},
                                    {3, 0, 0, 0, 9, 0, 0, 0}, // goods 3 and 9
                                    {1, 0, 0, 1},
                                    {3, 0, 0, 0, 2, 0, 0, 0}}); // goods 3 twice
    lobby->Deliver(kBilling, 0, answer);
    int32_t diamonds = 0;
    ASSERT_TRUE(billing.TryGetItemCount(kDiamond, diamonds));
    EXPECT_EQ(diamonds, 50);
    EXPECT_FALSE(billing.CheckIsFirstBuying(3));
    EXPECT_FALSE(billing.CheckIsFirstBuying(9));
    EXPECT_TRUE(billing.CheckIsFirstBuying(4));
    EXPECT_EQ(billing.GetPurchasedTimes(3), 2);
    EXPECT_EQ(billing.GetPurchasedTimes(9), 0);
}

TEST_F(BillingSystemTest, TellsReceiversCountsAndSumsOncePerChange) {
    Receiver early;
    billing.RegisterItemCountNotify(kDiamond, &early);
    Summer sum;
    billing.RegisterItemCountNotify(std::vector{kDiamond, kDiamond, kRed}, &sum);
    EXPECT_TRUE(early.Counts.empty()) << "nothing known yet";
    EXPECT_THAT(sum.Sums, ElementsAre(0));

    lobby->Deliver(kBilling, 3, Counts({{kDiamond, 5}}));
    Receiver late;
    billing.RegisterItemCountNotify(kDiamond, &late);
    billing.RegisterItemCountNotify(kDiamond, &late);
    billing.RegisterItemCountNotify(std::vector{kRed}, &sum);
    lobby->Deliver(kBilling, 3, Counts({{kDiamond, 6}, {kRed, 3}}));
    billing.UnRegisterItemCountNotify(kDiamond, &early);
    lobby->Deliver(kBilling, 3, Counts({{kDiamond, 1}}));

    EXPECT_THAT(early.Counts, ElementsAre(5, 6));
    EXPECT_THAT(late.Counts, ElementsAre(5, 6, 1)) << "once at registration, then once per notice";
    EXPECT_THAT(sum.Sums, ElementsAre(0, 5, 9, 4)) << "its first item set stays";
    billing.UnRegisterItemCountNotify(kDiamond, &late);
    billing.UnRegisterItemCountNotify(&sum);
}

// Under another login the first account's counts, history and table are gone, and the new connection is asked.
TEST_F(BillingSystemTest, ForgetsThePreviousAccountUnderAnotherLogin) {
    Receiver receiver;
    billing.RegisterItemCountNotify(kDiamond, &receiver);
    lobby->Deliver(kBilling, 3, Counts({{kDiamond, 500}}));
    lobby->Deliver(kBilling, 4, ByteArrayExtension::GetBytes(int32_t{3}));
    lobby->Deliver(kBilling, 6,
                   CommonShopAttrDataNotifyExtension::GetBytes(CommonShopAttrDataNotify{
                       std::vector<std::optional<CommonShopAttrData>>{CommonShopAttrData{}}, 77}));
    const auto first = lobby;

    SignInAgain();
    int32_t count = 0;
    EXPECT_FALSE(billing.TryGetItemCount(kDiamond, count));
    EXPECT_TRUE(billing.CheckIsFirstBuying(3));
    EXPECT_TRUE(billing.CommonShopAttrDatas().empty()) << "the design table is empty here, the server's is gone";
    EXPECT_FALSE(first->Handles(kBilling, 1));
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kBilling, 0, std::nullopt, true},
                                                {kBilling, 2, ByteArrayExtension::GetBytes(uint32_t{0}), true}}));
    lobby->Deliver(kBilling, 3, Counts({{kDiamond, 7}}));
    EXPECT_THAT(receiver.Counts, ElementsAre(500, 7)) << "receivers stay";
    std::vector<ChargeStatus> answered;
    billing.GiveAnOrder(Order{43, false, 1},
                        [&](const ChargeResponse& response) { answered.push_back(response.ChargeStatus); });
    lobby->Deliver(kBilling, 1, Answer(ChargeStatus::Successful));
    EXPECT_THAT(answered, ElementsAre(ChargeStatus::Successful)) << "orders are answered on the new connection";
    billing.UnRegisterItemCountNotify(kDiamond, &receiver);
}

TEST_F(BillingSystemTest, WritesTheTimeLeftByItsSize) {
    TimeX::SetGetNow([] { return DateTime::FromCalendar(2026, 5, 1, 10, 0, 0); });
    LocalizeUtility::Install([](int id) { return std::to_string(id) + ": {0} {1}"; });
    const struct {
        const char* Time;
        bool Ahead;
        std::string Text;
    } cases[] = {
        {"2026-05-02 13:00:00", true, "89900005: 1 3"},
        {"2026-05-01 10:59:59", true, "89900007: 59 59"},
        {"2026-05-01 11:00:00", true, "89900006: 1 0"},
        {"2026-05-01 09:00:00", false, ""},
        {"not a date", false, ""},
    };
    for (const auto& [time, ahead, text] : cases) {
        SCOPED_TRACE(time);
        std::string remain = "old";
        EXPECT_EQ(BillingUtility::GetTimeText(std::string(time), remain), ahead);
        EXPECT_EQ(remain, text);
    }
    EXPECT_FALSE(BillingUtility::GetTimeText(std::nullopt, *std::make_unique<std::string>()));
    EXPECT_EQ(BillingUtility::GetDateText(std::string("2024-05-01 10:00:00")), "05-01");
    EXPECT_EQ(BillingUtility::GetDateText(std::string("0")), "0");
    EXPECT_EQ(BillingUtility::GetDateText(std::nullopt), "");
    EXPECT_TRUE(BillingUtility::CheckDateTimeIsBefore(std::string("2026-05-01 09:00:00")));
    EXPECT_TRUE(BillingUtility::CheckDateTimeIsAfter(std::string("2026-05-01 11:00:00")));
    EXPECT_FALSE(BillingUtility::CheckDateTimeIsAfter(std::string("0")));
    EXPECT_FALSE(BillingUtility::CheckDateTimeIsBefore(std::string("")));
}

// An order that a lost link left unanswered is settled by the purchase history of the next sign-in, not by that of the
// sign-in it was given under: a goods bought once more than before was made, one bought as often was not. The player
// is told once.
TEST_F(BillingSystemTest, TellsAfterTheNextSignInWhetherAnOrderThatALostLinkLeftUnansweredWasMade) {
    const struct {
        const char* Why;
        int32_t TimesAfter;
        const char* Told;
    } cases[] = {{"made", 2, "text 89927024|text 89927032"}, {"not made", 1, "text 89927024|text 89927033"}};
    const auto history = [&](int32_t times) {
        lobby->Deliver(kBilling, 0,
                       Net::PayloadExtension<BillingDataResponse>::GetBytes(BillingDataResponse{
                           std::vector<ItemIDCount>{}, Net::IntList{7}, std::vector<ItemIDCount>{{7, times}}}));
    };
    for (const auto& [why, timesAfter, told] : cases) {
        SCOPED_TRACE(why);
        billing.NoteUnansweredOrder({7, 10720001, 1});
        popups.clear();
        history(timesAfter);
        EXPECT_TRUE(popups.empty()) << "the same sign-in's history says nothing of it";
        SignInAgain(42);
        billing.Follow();
        history(timesAfter);
        RunFrames();
        EXPECT_THAT(popups, ElementsAre(told));
        SignInAgain(42);
        billing.Follow();
        history(timesAfter);
        RunFrames();
        EXPECT_EQ(popups.size(), 1u) << "told once";
    }
}

// Another account signed in on the device after the lost link is told nothing of the first player's order or prizes;
// they wait for that player's own next sign-in, which is told both.
TEST_F(BillingSystemTest, WhatALostLinkLeftToTellIsToldOnlyToItsOwnPlayer) {
    const auto signInAs = [&](int64_t player) {
        SignInAgain(player);
        billing.Follow();
        lobby->Deliver(kBilling, 0,
                       Net::PayloadExtension<BillingDataResponse>::GetBytes(BillingDataResponse{
                           std::vector<ItemIDCount>{}, Net::IntList{7}, std::vector<ItemIDCount>{{7, 2}}}));
        RunFrames();
    };
    billing.NoteUnansweredOrder({7, 10720001, 1});
    billing.NoteUnseenRewards({{Net::Charge::ChargeItemStatus::Successful, false, kRed, 5}});
    signInAs(43);
    EXPECT_TRUE(popups.empty()) << "another player's sign-in";
    signInAs(42);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), "text 89927024|text 89927032\ntext 89927034");
}

/// Keeps the data folder in a temporary one while it lives.
struct DataFolder {
    DataFolder() { Engine::AppFolders::UseRoot(Dir.Path()); }
    ~DataFolder() { Engine::AppFolders::UseRoot({}); }
    bool HoldsAnOrder() const { return std::filesystem::exists(Engine::AppFolders::Data() / "order-out.json"); }
    Testing::TempDir Dir;
};

// An order whose answer comes after its screen stopped waiting, or after the screen has gone, is told by its answer and
// forgotten; one that a screen still waits for is left to that screen. Until then another order is refused, and said
// why.
TEST_F(BillingSystemTest, TellsTheLateAnswerOfAnOrderThatNoScreenWaitsFor) {
    const DataFolder data;
    const struct {
        const char* Why;
        bool IsLate;
        bool HasScreen;
        ChargeStatus Status;
        const char* Told;
        int ScreenAnswers;
    } cases[] = {
        {"late, made", true, true, ChargeStatus::Successful, "text 89927024|text 89927036\ntext 89927036", 1},
        {"late, screen gone, made", true, false, ChargeStatus::Successful,
         "text 89927024|text 89927036\ntext 89927036\ntext 89927037", 0},
        {"screen gone, not made", false, false, ChargeStatus::Fail, "text 89927024|text 89927036\ntext 89927038", 0},
    };
    for (const auto& [why, isLate, hasScreen, status, told, screenAnswers] : cases) {
        SCOPED_TRACE(why);
        popups.clear();
        // Each case on a login of its own, so that the popup of one is not shown again with the next.
        SignInAgain(42);
        billing.Follow();
        int answers = 0;
        billing.NoteOrderGiven({7, 10720001, 1});
        EXPECT_TRUE(data.HoldsAnOrder());
        if (isLate)
            billing.NoteOrderLate();
        billing.GiveAnOrder(Order{42, false, 7},
                            hasScreen ? BillingSystem::ChargeCallback([&](const ChargeResponse&) { ++answers; })
                                      : BillingSystem::ChargeCallback());
        EXPECT_TRUE(billing.TellIfAnOrderIsOut()) << "one order at a time";
        lobby->Deliver(kBilling, 1, Answer(status));
        RunFrames(30);
        EXPECT_EQ(answers, screenAnswers);
        EXPECT_FALSE(data.HoldsAnOrder());
        EXPECT_FALSE(billing.TellIfAnOrderIsOut());
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.back(), told);
    }
    // A screen that still waits shows the answer itself, and says when it has.
    billing.NoteOrderGiven({7, 10720001, 1});
    billing.GiveAnOrder(Order{42, false, 7}, [](const ChargeResponse&) {});
    lobby->Deliver(kBilling, 1, Answer(ChargeStatus::Successful));
    EXPECT_TRUE(data.HoldsAnOrder());
    billing.NoteOrderAnswered();
    EXPECT_FALSE(data.HoldsAnOrder());
}

// An order given and never answered in this run, the game gone, is told at the player's next sign-in in the next run,
// by the purchase history, once.
TEST_F(BillingSystemTest, AnOrderOutWhenTheGameGoesIsToldAtTheNextRunsSignIn) {
    const DataFolder data;
    billing.NoteOrderGiven({7, 10720001, 1});
    billing.DestroyNow();
    RunFrames();
    BillingSystem& again = *BillingSystem::Instance();
    SignInAgain(42);
    again.Follow();
    lobby->Deliver(kBilling, 0,
                   Net::PayloadExtension<BillingDataResponse>::GetBytes(BillingDataResponse{
                       std::vector<ItemIDCount>{}, Net::IntList{7}, std::vector<ItemIDCount>{{7, 2}}}));
    RunFrames(30);
    EXPECT_THAT(popups, ElementsAre("text 89927024|text 89927042"));
    EXPECT_FALSE(data.HoldsAnOrder()) << "told, and forgotten";
}

// A bag's window: it holds the screen for its purchase, orders, opens the bags the order bought and shows what they
// gave, then releases the screen.
struct BagWindow {
    void Buy(BillingSystem& billing, int32_t goodsID, int32_t bagID) {
        ASSERT_TRUE(Hold.Hold(goodsID, bagID));
        Hold.NoteSent();
        billing.GiveAnOrder(Order{42, false, goodsID}, [this, &billing, bagID](const ChargeResponse&) {
            ++Ordered;
            if (!billing.OpenBoughtBag(bagID, 1, [this](const ChargeResponse&) {
                    Hold.Release();
                    ++Shown;
                }))
                Hold.Release();
        });
    }
    PurchaseHold Hold;
    int Ordered = 0;
    int Shown = 0;
};

// A bag bought whose opening answers after the purchase stopped waiting for it, or after its window has closed, is
// answered and forgotten all the same: the next purchase may go out. A window that still shows shows what the bag gave;
// once it has closed, the player is told that the purchase went through and what the bag gave.
TEST_F(BillingSystemTest, ABagsOpeningThatAnswersLateOrAfterItsWindowClosedEndsThePurchase) {
    constexpr int32_t kBag = 10720001;
    constexpr int32_t kGoods = 7;
    const DataFolder data;
    LuckyBagSystem::Instance()->SetCommonLuckyBagAttrDatas({{.ID = 101, .ItemID = kBag, .ContentID = 10700003}});
    const Net::Bytes bought = Net::Charge::ChargeResponseExtension::GetBytes(
        ChargeResponse{ChargeStatus::Successful, std::vector<Net::Charge::ChargeResult>{{{}, false, kBag, 1}}});
    const Net::Bytes opened = Net::Charge::ChargeResponseExtension::GetBytes(
        ChargeResponse{ChargeStatus::Successful,
                       std::vector<Net::Charge::ChargeResult>{{{}, false, kBag, -1}, {{}, true, 10700003, 500}}});
    enum class Close { Never, BeforeTheOrdersAnswer, BeforeTheOpeningsAnswer };
    const struct {
        const char* Why;
        bool IsLate;
        Close Closes;
        int Ordered;
        int Shown;
        const char* Told;
    } cases[] = {
        {"late, the window open", true, Close::Never, 1, 1, "text 89927024|text 89927036"},
        {"late, then closed", true, Close::BeforeTheOpeningsAnswer, 1, 0,
         "text 89927024|text 89927036\ntext 89927037\ntext 89927041"},
        {"closed between the answers", false, Close::BeforeTheOpeningsAnswer, 1, 0,
         "text 89927024|text 89927037\ntext 89927041"},
        {"closed before the order's answer", false, Close::BeforeTheOrdersAnswer, 0, 0,
         "text 89927024|text 89927037\ntext 89927041"},
    };
    // A purchase that no window shows is still one that changes what the store lists.
    int toldMade = 0;
    billing.OnToldPurchaseMadeEvent += [&] { ++toldMade; };
    for (const auto& [why, isLate, closes, ordered, shown, told] : cases) {
        SCOPED_TRACE(why);
        popups.clear();
        SignInAgain(42);
        billing.Follow();
        toldMade = 0;
        BagWindow window;
        window.Buy(billing, kGoods, kBag);
        EXPECT_TRUE(data.HoldsAnOrder());
        if (closes == Close::BeforeTheOrdersAnswer)
            window.Hold.StopWaiting();
        lobby->Deliver(kBilling, 1, bought);
        if (isLate)
            RunSeconds(PurchaseHold::AnswerLimitSeconds + 1);
        if (closes == Close::BeforeTheOpeningsAnswer)
            window.Hold.StopWaiting();
        EXPECT_TRUE(data.HoldsAnOrder()) << "out until the opening answers";
        const auto sent = lobby->Take();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), (Sent{Net::SubsystemCategory::LuckyBagSubsystem, 1,
                                     Net::Charge::ItemIDCountExtension::GetBytes(ItemIDCount{kBag, 1}), true}));
        lobby->Deliver(Net::SubsystemCategory::LuckyBagSubsystem, 1, opened);
        RunSeconds(1);
        // The waiting sign that the hold shows has no scene to load here.
        TakeErrors();
        EXPECT_EQ(window.Ordered, ordered);
        EXPECT_EQ(window.Shown, shown);
        EXPECT_EQ(toldMade, 1 - shown);
        EXPECT_FALSE(window.Hold.IsHeld());
        EXPECT_FALSE(data.HoldsAnOrder());
        EXPECT_FALSE(billing.TellIfAnOrderIsOut()) << "the next purchase may go out";
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.back(), told);
    }
}

} // namespace
} // namespace Dravik::ZQ
