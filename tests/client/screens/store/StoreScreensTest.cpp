/*
 * Drives the store's list, goods window, bag window, reward list and odds panel against a recorded
 * lobby connection. A test spawns scene objects from JSON, runs frames, feeds in goods rows or
 * lobby answers, then checks the units, the popups or the commands sent. The fixture registers the
 * component types, loads the item and text tables and fixes the clock, because listing a goods
 * depends on all three. In the purchase tests a press sends billing command 2, its answer lets the
 * order go out as billing command 1, and a bag bought is then opened by lucky bag command 1.
 */
#include "client/assets/AssetsModule.h"
#include "client/assets/pools/PoolServiceWrapper.h"
#include "client/flow/FlowModule.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/screens/store/StoreScreensModule.h"
#include "client/screens/store/UIBilling.h"
#include "client/screens/store/UIBillingOutfitWindow.h"
#include "client/screens/store/UILotteryInfoPanel.h"
#include "client/screens/store/UIResultWindow.h"
#include "client/ui/UIModule.h"
#include "client/ui/items/ItemUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/TimeX.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Net::Billing::CommonShopAttrData;
using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeResult;
using Net::Charge::ChargeStatus;
using Net::Charge::ItemIDCount;
using testing::ElementsAre;
using Sent = Testing::RecordingPeer::Sent;

constexpr int32_t kCoin = BillingSystem::CoinItemID;
constexpr int32_t kOutfit = 10730012;
constexpr int32_t kBag = 10720003;
// Must stay absent from the loaded item table: the listing test uses it as commodity and as
// currency to get a row dropped.
constexpr int32_t kMissing = 10739999;

// Builds a row that a page of shop type 1 lists as it stands, so a test changes just the field it
// is about. The values are positional and follow the field order of CommonShopAttrData. "0" for
// start and end means no date.
CommonShopAttrData Goods(int32_t id, int32_t commodity = kOutfit, int32_t currency = kCoin, std::string start = "0",
                         std::string end = "0") {
    return {id, 1, commodity, 0, 1, currency, 100, 0, 0, 0, 1, std::move(start), std::move(end)};
}

class StoreScreensTest : public Testing::MetaTest {
protected:
    StoreScreensTest() {
        // The types come first because the tests spawn objects from JSON that names these
        // components.
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        RegisterStoreScreens(Types());
        Gameplay::AttributeData::ZQ_ItemSoParser::LoadSO({});
        Gameplay::AttributeData::ZQ_TextSoParser::LoadSO({});
        // Noon on 1 May 2026 is the present for date checks, so an end of 11:59:59 that day is
        // already past and a start on 2 May is still to come.
        TimeX::SetGetNow([] { return DateTime::FromCalendar(2026, 5, 1, 12, 0, 0); });
    }
    void TearDown() override {
        // Existing is asked instead of Instance, so a test that never used the system does not
        // make one just to destroy it. Both systems go before the base class takes down its part
        // of the fixture.
        if (const auto billing = BillingSystem::Existing())
            billing->DestroyNow();
        if (const auto bags = LuckyBagSystem::Existing())
            bags->DestroyNow();
        // Takes the test's clock out again. One test installs a clock that reads a local variable
        // by reference, so it must not be asked in a later test.
        TimeX::SetGetNow({});
        MetaTest::TearDown();
    }

    /// A page's list over a pool of bare goods units.
    UIBillingGoodsPool& Page(int32_t shopType) {
        // Card is the inactive template, and the pool puts the units made from it under Live.
        // Paths start at the object that carries the component: on Card, "Card/Name" is its own
        // Name child.
        Engine::SceneObject& page = Spawn(R"({"Name": "Page", "Children": [
            {"Name": "Goods", "ObjectReusePool": {"Parent": "Goods/Live", "Base": "Goods/Card", "PoolMaxCount": 8},
             "UIBillingGoodsPool": {"GoodsPool": "Goods"},
             "Children": [{"Name": "Live"}, {"Name": "Card", "Active": false, "UIGoodsUnit": {"Name": "Card/Name"},
                                             "Children": [{"Name": "Name", "Text": {}}]}]}]})");
        RunFrames();
        auto& pool = *page.FindChild("Goods")->GetComponent<UIBillingGoodsPool>();
        // The list drops shop rows of another type. Goods builds rows of type 1, so a test that
        // wants them listed passes 1.
        pool.ShopType = shopType;
        return pool;
    }
    /// A goods window that shows the crate for coins; what its making sent is taken.
    UIBillingInfoWindow& CrateWindow() {
        Engine::SceneObject& object = Spawn(R"({"Name": "Window", "UIBillingInfoWindow": {}})");
        RunFrames();
        auto& window = *object.GetComponent<UIBillingInfoWindow>();
        // Both systems are called for their making alone. They must exist before Take below, or
        // what they send at the start would mix with the commands a test compares.
        BillingSystem::Instance();
        LuckyBagSystem::Instance();
        window.SetData(Goods(6, kBag), *StoreScreens::FindItem(kBag), *StoreScreens::FindItem(kCoin));
        lobby->Take();
        return window;
    }
    // Gives the goods IDs in unit order, negated where the unit is hidden. A hidden goods 1
    // followed by a shown goods 2 reads {-1, 2}, so the order and the visibility are checked in
    // one comparison.
    static std::vector<int32_t> Listed(const UIBillingGoodsPool& pool) {
        std::vector<int32_t> ids;
        for (const auto& unit : pool.GoodsUnits())
            ids.push_back(unit && unit->Owner().IsActiveSelf() ? unit->GoodsID() : -unit->GoodsID());
        return ids;
    }
};

TEST_F(StoreScreensTest, TheTimeWindowTakesZeroForNoDateAndAnythingElseForAPastOrBrokenOne) {
    // The cases are judged at the fixture's noon. An end of "0" settles the answer whatever the
    // start says, while with a real end both dates count, and text that is no date gives false
    // instead of an exception.
    const struct {
        const char* Start;
        const char* End;
        bool Listed;
    } cases[] = {
        {"2027-01-01 00:00:00", "0", true}, // no end: the start is not looked at
        {"0", "0", true},
        {"0", "2026-05-01 11:59:59", false}, // ended
        {"2026-04-01 00:00:00", "2026-06-01 00:00:00", true},
        {"2026-05-02 00:00:00", "2026-06-01 00:00:00", false}, // not yet begun
        {"", "2026-06-01 00:00:00", false},
        {"0", "", false},
        {"0", "soon", false},
    };
    for (const auto& [start, end, listed] : cases) {
        SCOPED_TRACE(std::string(start) + " to " + end);
        EXPECT_EQ(UIBillingGoodsPool::CheckTime(std::string(start), std::string(end)), listed);
    }
    // Absent strings are not the same as "0": two of them are refused, where two "0" are listed.
    EXPECT_FALSE(UIBillingGoodsPool::CheckTime(std::nullopt, std::nullopt));
}

// A row whose item or currency the item table lacks is not listed: it would keep showing, and selling, the goods its
// unit held before.
TEST_F(StoreScreensTest, ListsOnlyTheShownGoodsOfItsPageWhoseItemsAreKnown) {
    UIBillingGoodsPool& pool = Page(1);
    // Fills three units first, so that the second pass has to reuse one and give two back.
    std::vector<CommonShopAttrData> rows{Goods(1), Goods(2), Goods(3)};
    pool.CheckShopGoodsUnit(rows);
    EXPECT_EQ(Listed(pool), (std::vector<int32_t>{1, 2, 3}));

    CommonShopAttrData hidden = Goods(6);
    hidden.Show = 0;
    CommonShopAttrData otherPage = Goods(7);
    otherPage.ShopType = 2;
    // Five of these six rows fall out, each for its own reason: unknown commodity, unknown
    // currency, Show of 0, another shop type, and an empty end date. Goods 9 is left, and it takes
    // the first unit.
    rows = {Goods(4, kMissing), Goods(5, kOutfit, kMissing),       hidden,
            otherPage,          Goods(8, kOutfit, kCoin, "0", ""), Goods(9)};
    pool.CheckShopGoodsUnit(rows);
    EXPECT_EQ(Listed(pool), (std::vector<int32_t>{9})) << "two units went back to the pool";
    EXPECT_EQ(pool.GoodsUnits()[0]->Owner().FindChild("Name")->GetComponent<Engine::Text>()->Value(),
              UI::ItemUtility::GetItemName(kOutfit));
}

// The in-app page lists only rows meant for this store (`AppStoreType` 2), whatever their `ShopType`.
TEST_F(StoreScreensTest, TheInAppPageListsTheRowsOfThisStore) {
    Gameplay::AttributeData::ZQ_InAppPurchaseSoParser::LoadSO({});
    // This is a reference into the parser's own table, so the edits below are what the page reads.
    auto& rows = Gameplay::AttributeData::ZQ_InAppPurchaseSoParser::Instance()->Data();
    // The edits index rows 1 and 2, so the test stops here if the table has another size.
    ASSERT_EQ(rows.size(), 3u);
    // Row 1 drops out through its AppStoreType. Row 2 stays although its ShopType of 3 differs
    // from the page's 0, which shows that this list does not compare shop types.
    rows[1].AppStoreType = 1;
    rows[2].ShopType = 3;
    UIBillingGoodsPool& pool = Page(0);
    pool.CheckIAPGoodsUnit();
    EXPECT_EQ(Listed(pool), (std::vector<int32_t>{rows[0].ID, rows[2].ID}));
    // The rows were edited in place in a shared table, so it is unloaded to keep the edits from
    // later tests.
    Gameplay::AttributeData::ZQ_InAppPurchaseSoParser::Unload();
}

// Two goods have both reached their limit of 3 and differ in ResetType: the one with 4 is hidden,
// the one with 1 stays in the list.
TEST_F(StoreScreensTest, HidesAGoodsSoldOutOnlyWhenItLeavesTheList) {
    // Goods 1 and 2 were each bought three times.
    BillingSystem::Instance();
    // The system must exist by now to hear this. The last list pairs a goods ID with its count:
    // {1, 3} and {2, 3}.
    lobby->Deliver(Net::SubsystemCategory::BillingSubsystem, 0,
                   Net::PayloadExtension<Net::Billing::BillingDataResponse>::GetBytes(Net::Billing::BillingDataResponse{
                       std::vector<ItemIDCount>{}, Net::IntList{1, 2}, std::vector<ItemIDCount>{{1, 3}, {2, 3}}}));
    UIBillingGoodsPool& pool = Page(1);
    CommonShopAttrData leaves = Goods(1);
    leaves.Limit = 3;
    leaves.ResetType = 4;
    CommonShopAttrData stays = Goods(2);
    stays.Limit = 3;
    stays.ResetType = 1;
    pool.CheckShopGoodsUnit(std::vector{leaves, stays});
    EXPECT_EQ(Listed(pool), (std::vector<int32_t>{-1, 2}));
    // The same rows in the other order swap the units. The first, hidden for goods 1, must turn
    // active again for goods 2, and the second must hide.
    pool.CheckShopGoodsUnit(std::vector{stays, leaves});
    EXPECT_EQ(Listed(pool), (std::vector<int32_t>{2, -1})) << "the unit that was hidden shows the next goods";
}

// Calls the window's callback directly, without a press or an order, so the answer is judged
// against the goods that SetData gave last.
TEST_F(StoreScreensTest, ABoughtBagIsOpenedWithTheCountBoughtAndEachRefusalIsSaid) {
    Engine::SceneObject& object = Spawn(R"({"Name": "Window", "UIBillingInfoWindow": {}})");
    RunFrames();
    auto& window = *object.GetComponent<UIBillingInfoWindow>();
    const auto* bag = StoreScreens::FindItem(kBag);
    const auto* coin = StoreScreens::FindItem(kCoin);
    ASSERT_TRUE(bag && coin);
    window.SetData(Goods(6, kBag), *bag, *coin);
    // Empties the recording, so the later checks see just what the answers made the window send.
    lobby->Take();

    // Clears the popups before each answer, so the copy returned holds that answer's popups alone,
    // in the order they came.
    const auto answer = [&](ChargeStatus status, std::vector<ChargeResult> results) {
        popups.clear();
        window.OnBuyEventCallback(ChargeResponse{status, std::move(results)});
        return popups;
    };
    // A result row holds a status, the new flag, the item ID and a count. The coin row gives the
    // first popup and the bag row the second, so one answer can raise both.
    EXPECT_THAT(answer(ChargeStatus::Fail, {{ChargeItemStatus::Insufficient, false, kCoin, 2000},
                                            {ChargeItemStatus::Unprocessed, false, kBag, 1}}),
                ElementsAre("text 89927024|text 89927025", testing::EndsWith("獲得失敗")))
        << "not enough money, then the item not given";
    EXPECT_THAT(answer(ChargeStatus::Fail, {{ChargeItemStatus::Successful, false, kCoin, 0},
                                            {ChargeItemStatus::Insufficient, false, kCoin, 0}}),
                testing::IsEmpty())
        << "the first row of the currency decides";
    EXPECT_THAT(answer(ChargeStatus::OtherCharging, {}), ElementsAre("text 89927024|[Magic]OtherCharging"));
    EXPECT_THAT(answer(ChargeStatus::IsOverBuyLimit, {}), ElementsAre("text 89927024|text 89927031"));
    // Covers the four answers given so far, since nothing has been taken from the lobby between
    // them.
    EXPECT_TRUE(lobby->Take().empty()) << "a refusal opens nothing";

    const auto* outfit = StoreScreens::FindItem(kOutfit);
    const auto* diamond = StoreScreens::FindItem(BillingSystem::DiamondItemID);
    ASSERT_TRUE(outfit && diamond);
    // With diamonds as the currency the same Insufficient status leads to text 89927026 instead of
    // 89927025, so the text follows the currency of the goods.
    window.SetData(Goods(7, kOutfit, BillingSystem::DiamondItemID), *outfit, *diamond);
    EXPECT_THAT(
        answer(ChargeStatus::Fail, {{ChargeItemStatus::Insufficient, false, BillingSystem::DiamondItemID, 680}}),
        ElementsAre("text 89927024|text 89927026"))
        << "short of diamonds, the way to the diamonds page is offered";
    // Puts the bag priced in coins back, because the success below has to be matched against the
    // bag's ID.
    window.SetData(Goods(6, kBag), *bag, *coin);

    // The coin row's -2000 is passed over. The count to open is taken from the row whose item is
    // the bag, here 3.
    answer(ChargeStatus::Successful,
           {{ChargeItemStatus::Successful, false, kCoin, -2000}, {ChargeItemStatus::Successful, false, kBag, 3}});
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{{Net::SubsystemCategory::LuckyBagSubsystem, 1,
                                  Net::Charge::ItemIDCountExtension::GetBytes(ItemIDCount{kBag, 3}), true}}));
}

// The order goes out for the goods and the kind of purchase pressed first: a second press while the check is out
// buys nothing, and the goods shown when an answer comes are not the ones ordered.
TEST_F(StoreScreensTest, AnOrderAndItsAnswerAreForTheGoodsPressedNotThoseShownLater) {
    constexpr auto kBilling = Net::SubsystemCategory::BillingSubsystem;
    const auto* bag = StoreScreens::FindItem(kBag);
    const auto* outfit = StoreScreens::FindItem(kOutfit);
    const auto* coin = StoreScreens::FindItem(kCoin);
    ASSERT_TRUE(bag && outfit && coin);
    UIBillingInfoWindow& window = CrateWindow();

    // The second press asks for the other kind of purchase, and then other goods are shown, all
    // before the check is answered. If the window read its state late, the order would carry true
    // or goods 7.
    window.BuyGoods(false);
    window.BuyGoods(true);
    window.SetData(Goods(7, kOutfit), *outfit, *coin);
    EXPECT_EQ(lobby->Take().size(), 1u) << "one check out";
    // A zero byte is the answer that lets the order go out.
    lobby->Deliver(kBilling, 2, ByteArrayExtension::GetBytes(uint8_t{0}));
    // The false and the 6 both come from the first press.
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{
                  {kBilling, 1, Net::Billing::OrderExtension::GetBytes(Net::Billing::Order{42, false, 6}), true}}));

    // The answer speaks of the goods ordered: the coins they cost, and the bags they bought, whatever shows now.
    const auto* diamond = StoreScreens::FindItem(BillingSystem::DiamondItemID);
    ASSERT_NE(diamond, nullptr);
    const auto answer = [&](ChargeStatus status, std::vector<ChargeResult> results) {
        popups.clear();
        // Goes through the lobby this time, so the answer takes the whole way through the billing
        // system to the window.
        lobby->Deliver(kBilling, 1, Net::Charge::ChargeResponseExtension::GetBytes(ChargeResponse{status, results}));
        return popups;
    };
    // Shows goods priced in diamonds while the order for coins is still unanswered. Judged by what
    // shows, the coin row would not match the currency, and text 89927025 would not come.
    window.SetData(Goods(8, kOutfit, BillingSystem::DiamondItemID), *outfit, *diamond);
    EXPECT_THAT(answer(ChargeStatus::Fail, {{ChargeItemStatus::Insufficient, false, kCoin, 100}}),
                ElementsAre("text 89927024|text 89927025"))
        << "short of coins, not of the diamonds that the goods shown would cost";
    // Starts a second purchase, which the window takes because the refusal above ended the first.
    window.SetData(Goods(6, kBag), *bag, *coin);
    window.BuyGoods(false);
    lobby->Deliver(kBilling, 2, ByteArrayExtension::GetBytes(uint8_t{0}));
    window.SetData(Goods(8, kOutfit, BillingSystem::DiamondItemID), *outfit, *diamond);
    // Removes the check and the order from the recording, leaving the bag's opening as the one
    // command to compare.
    lobby->Take();
    answer(ChargeStatus::Successful,
           {{ChargeItemStatus::Successful, false, kCoin, -100}, {ChargeItemStatus::Successful, false, kBag, 3}});
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{{Net::SubsystemCategory::LuckyBagSubsystem, 1,
                                  Net::Charge::ItemIDCountExtension::GetBytes(ItemIDCount{kBag, 3}), true}}))
        << "the bags bought are opened although an outfit shows";
    EXPECT_EQ(window.CurrentGoodsID(), 8) << "the window stays on what it shows";
}

// A purchase holds the window from the press until its last answer, the opening's for a bag: a press before then,
// in the same frame or between the answers, buys nothing, and the press after it buys again. A refusal ends it too.
TEST_F(StoreScreensTest, APurchaseTakesNoOtherPressUntilItsLastAnswer) {
    constexpr auto kBilling = Net::SubsystemCategory::BillingSubsystem;
    constexpr auto kBags = Net::SubsystemCategory::LuckyBagSubsystem;
    UIBillingInfoWindow& window = CrateWindow();
    // Reduces what was sent since the last call to pairs of category and command. Taking empties
    // the recording, so each check below covers one step of the purchase.
    const auto sent = [&] {
        std::vector<std::pair<Net::SubsystemCategory, int16_t>> commands;
        for (const Sent& command : lobby->Take())
            commands.emplace_back(command.Category, command.Command);
        return commands;
    };
    const auto orderAnswer = [&](ChargeStatus status, std::vector<ChargeResult> results) {
        lobby->Deliver(kBilling, 1, Net::Charge::ChargeResponseExtension::GetBytes(ChargeResponse{status, results}));
    };

    window.BuyGoods(false);
    window.BuyGoods(false);
    EXPECT_THAT(sent(), ElementsAre(std::pair{kBilling, int16_t{2}})) << "one check for two presses in one frame";
    lobby->Deliver(kBilling, 2, ByteArrayExtension::GetBytes(uint8_t{0}));
    // The check is answered but the order is not, so the purchase is still running and this press
    // must add nothing.
    window.BuyGoods(false);
    EXPECT_THAT(sent(), ElementsAre(std::pair{kBilling, int16_t{1}})) << "the order, and no second check";
    // For a bag this success is not the end: the window sends the opening and stays held until
    // that is answered too.
    orderAnswer(ChargeStatus::Successful,
                {{ChargeItemStatus::Successful, false, kCoin, -100}, {ChargeItemStatus::Successful, false, kBag, 1}});
    window.BuyGoods(true);
    EXPECT_THAT(sent(), ElementsAre(std::pair{kBags, int16_t{1}})) << "the bag's opening, and no second check";
    // The opening's answer frees the window. The bag's count is -1 because it was used up, and the
    // coins are what came out of it.
    lobby->Deliver(
        kBags, 1,
        Net::Charge::ChargeResponseExtension::GetBytes(ChargeResponse{
            ChargeStatus::Successful, std::vector<ChargeResult>{{ChargeItemStatus::Successful, false, kBag, -1},
                                                                {ChargeItemStatus::Successful, false, kCoin, 500}}}));

    window.BuyGoods(false);
    // Nothing was taken after the press, so the next check sees the check and the order together,
    // in that order.
    lobby->Deliver(kBilling, 2, ByteArrayExtension::GetBytes(uint8_t{0}));
    EXPECT_THAT(sent(), ElementsAre(std::pair{kBilling, int16_t{2}}, std::pair{kBilling, int16_t{1}}))
        << "the press after the opening's answer buys again";
    // A refused order has no bag to open, so this answer is the last one and frees the window at
    // once.
    orderAnswer(ChargeStatus::Fail, {{ChargeItemStatus::Insufficient, false, kCoin, 100}});
    window.BuyGoods(false);
    EXPECT_THAT(sent(), ElementsAre(std::pair{kBilling, int16_t{2}})) << "and the press after a refusal";
}

// Leaving the bag window for the diamond page closes it as any close does: opened again, it hears each notice once.
TEST_F(StoreScreensTest, TheBagWindowLeftForTheDiamondPageHearsItsNoticesOnceWhenOpenedAgain) {
    // The input lock of an open or a close shows the waiting mark.
    RegisterFlow(Types());
    PoolServiceSetup::Init();
    Engine::SceneObject& object = Spawn(R"({"Name": "Window", "UIBillingOutfitWindow": {
            "SpawnGoodsTemplate": "Contents"},
        "Children": [{"Name": "Contents", "SpawnReuseSubGoodsUnitTemplate": {"Pool": "Contents"},
                      "ObjectReusePool": {"Parent": "Contents/Live", "Base": "Contents/Unit", "PoolMaxCount": 8},
                      "Children": [{"Name": "Live"}, {"Name": "Unit", "Active": false, "UISubGoodsUnit": {}}]}]})");
    RunFrames();
    auto& window = *object.GetComponent<UIBillingOutfitWindow>();
    auto& contents = *object.FindChild("Contents")->GetComponent<SpawnReuseSubGoodsUnitTemplate>();
    const auto bags = LuckyBagSystem::Instance();
    std::vector<int32_t> pages;
    // Records each page asked for, so the wait below can tell when the jump has happened.
    window.OnJumpPageEvent.Add([&](int32_t page) { pages.push_back(page); });

    window.Open();
    window.ConfirmJumpToDiamondPanel();
    ASSERT_TRUE(RunUntil([&] { return !pages.empty(); }, 120));
    EXPECT_THAT(pages, ElementsAre(static_cast<int32_t>(ShopType::IAP))) << "the page switches once closed";
    // No handler left means that the close undid what Open added. Had one stayed, the second Open
    // would bring the count to 2 and each notice would be handled twice.
    EXPECT_EQ(bags->OnUpdateLuckyBagOpenDataEvent.Count(), 0u);
    EXPECT_EQ(contents.OnSelectUnitEvent.Count(), 0u);

    window.Open();
    EXPECT_EQ(bags->OnUpdateLuckyBagOpenDataEvent.Count(), 1u);
    EXPECT_EQ(contents.OnSelectUnitEvent.Count(), 1u) << "a picked content is previewed once";
}

// The goods is shown again after each purchase; the sale's end still closes the window once.
TEST_F(StoreScreensTest, TheBagWindowClosesOnceWhenItsSaleEndsAfterTheGoodsWasShownAgain) {
    RegisterFlow(Types());
    PoolServiceSetup::Init();
    DateTime now = DateTime::FromCalendar(2026, 5, 1, 12, 0, 0);
    // The clock reads the local variable by reference, so setting it moves the time for the
    // window. Running frames leaves it where it is.
    TimeX::SetGetNow([&] { return now; });
    Engine::SceneObject& object = Spawn(R"({"Name": "Window", "UIBillingOutfitWindow": {}})");
    RunFrames();
    auto& window = *object.GetComponent<UIBillingOutfitWindow>();
    const auto* bag = StoreScreens::FindItem(kBag);
    const auto* coin = StoreScreens::FindItem(kCoin);
    ASSERT_TRUE(bag && coin);
    int closes = 0;
    // Counts the starts of closing, so a second close shows even if the window is already on its
    // way out.
    window.OnBeginClosingUI.Add([&] { ++closes; });

    window.Open();
    // Gives the same sale, five seconds from its end, three times. A countdown left over from an
    // earlier showing would close the window again.
    for (int shown = 0; shown < 3; ++shown)
        window.SetData(Goods(6, kBag, kCoin, "0", "2026-05-01 12:00:05"), *bag, *coin);
    RunSeconds(2);
    EXPECT_EQ(closes, 0) << "the sale goes on";
    // One second past the sale's end of 12:00:05.
    now = DateTime::FromCalendar(2026, 5, 1, 12, 0, 6);
    // The end time going back to "0" is taken as the sign that the close has run through.
    ASSERT_TRUE(RunUntil([&] { return window.EndTime() == "0"; }, 600)) << "the close finished";
    // Leaves time for a further close to begin before the count is read.
    RunSeconds(2);
    EXPECT_EQ(closes, 1);
}

// The row with a count of 0 gets no unit, so three results make two units and the bag moves up to
// index 1.
TEST_F(StoreScreensTest, TheRewardWindowShowsWhatCameWithACount) {
    Engine::SceneObject& object = Spawn(R"({"Name": "Result", "UIResultWindow": {"ResultUnitTemplate": "Rewards"},
        "Children": [{"Name": "Rewards", "SpawnReuseRewardUnitTemplate": {"Pool": "Rewards"},
                      "ObjectReusePool": {"Parent": "Rewards/Live", "Base": "Rewards/Unit", "PoolMaxCount": 8},
                      "Children": [{"Name": "Live"},
                                   {"Name": "Unit", "Active": false,
                                    "UIResultUnit": {"Quantity": "Unit/Quantity", "NewFlag": "Unit/New"},
                                    "Children": [{"Name": "Quantity", "Text": {}}, {"Name": "New", "Active": false}]}]}]})");
    RunFrames();
    object.GetComponent<UIResultWindow>()->SetData({{ChargeItemStatus::Successful, true, kOutfit, 3},
                                                    {ChargeItemStatus::Successful, false, kCoin, 0},
                                                    {ChargeItemStatus::Successful, false, kBag, 1}});
    const auto& units = object.FindChild("Rewards")->GetComponent<SpawnReuseRewardUnitTemplate>()->UnitList();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->ItemData()->ID, kOutfit);
    EXPECT_EQ(units[0]->Owner().FindChild("Quantity")->GetComponent<Engine::Text>()->Value(), "x 3");
    // The New object starts inactive in the template, and the result's flag turns it on for the
    // outfit but not for the bag.
    EXPECT_TRUE(units[0]->Owner().FindChild("New")->IsActiveSelf());
    EXPECT_EQ(units[1]->ItemData()->ID, kBag);
    EXPECT_FALSE(units[1]->Owner().FindChild("New")->IsActiveSelf());
    // With two units the valid indexes are 0 and 1, so 2 is the first one refused.
    EXPECT_THROW(object.FindChild("Rewards")->GetComponent<SpawnReuseRewardUnitTemplate>()->SetIsNew(2, true),
                 OutOfRangeError);
}

TEST_F(StoreScreensTest, TheOddsListFeaturesByOrderAndGivesEachRowItsShareOfItsBag) {
    Engine::SceneObject& object = Spawn(R"({"Name": "Odds", "UILotteryInfoPanel": {
            "LotteryPickUpUnitTemplate": "Featured", "LotteryInfoUnitTemplate": "All"},
        "Children": [
            {"Name": "Featured", "SpawnReuseLotteryPickUpUnitTemplate": {"Pool": "Featured"},
             "ObjectReusePool": {"Parent": "Featured/Live", "Base": "Featured/Unit", "PoolMaxCount": 8},
             "Children": [{"Name": "Live"}, {"Name": "Unit", "Active": false,
                           "UILotteryPickUpUnit": {"Name": "Unit/Name", "Probability": "Unit/Odds"},
                           "Children": [{"Name": "Name", "Text": {}}, {"Name": "Odds", "Text": {}}]}]},
            {"Name": "All", "SpawnReuseLotteryInfoUnitTemplate": {"Pool": "All"},
             "ObjectReusePool": {"Parent": "All/Live", "Base": "All/Unit", "PoolMaxCount": 8},
             "Children": [{"Name": "Live"}, {"Name": "Unit", "Active": false,
                           "UILotteryInfoUnit": {"Name": "Unit/Name", "Probability": "Unit/Odds"},
                           "Children": [{"Name": "Name", "Text": {}}, {"Name": "Odds", "Text": {}}]}]}]})");
    RunFrames();
    // In these rows the first value is the row's ID, the second its bag, the fifth the item count,
    // the sixth the weight and the last the order among the featured. The rows are given out of
    // order on purpose of the sorting check: 10 and 30 share order 1 and come by ID, then 20 with
    // order 2, while 40 has order 0 and is not featured.
    LuckyBagSystem::Instance()->SetCommonLuckyBagAttrDatas({{40, kBag, 1, kCoin, 5, 1, 0, 0, 0},
                                                            {30, kBag, 1, kOutfit, 1, 1, 0, 0, 1},
                                                            {20, kBag, 1, kOutfit, 1, 1, 0, 0, 2},
                                                            {10, kBag, 1, kOutfit, 1, 0, 0, 0, 1},
                                                            {50, 99, 1, kOutfit, 1, 1000, 0, 0, 1}});
    object.GetComponent<UILotteryInfoPanel>()->OpenPanel(kBag);
    // Reads one text from each active unit under Live. Units given back to the pool can remain
    // there inactive, so they are skipped.
    const auto texts = [&](const char* list, const char* part) {
        std::vector<std::string> shown;
        for (Engine::SceneObject* unit : object.FindChild(list)->FindChild("Live")->Children()) {
            if (unit->IsActiveSelf())
                shown.push_back(unit->FindChild(part)->GetComponent<Engine::Text>()->Value());
        }
        return shown;
    };
    // The weights of this bag are 1, 1, 1 and 0, three in all, so a row of weight 1 has a third
    // and row 10 has nothing. Row 50 belongs to bag 99, and its weight of 1000 must not enter the
    // sum.
    EXPECT_THAT(texts("Featured", "Odds"), ElementsAre("0%", "33.33334%", "33.33334%")) << "rows 10, 30 and 20";
    EXPECT_THAT(texts("All", "Odds"), ElementsAre("0%", "33.33334%", "33.33334%", "33.33334%"));
    // Row 40 comes last in the full list, and its name is formatted with the item count.
    EXPECT_EQ(texts("All", "Name").back(),
              FormatText(StoreScreens::Localized(89927015), UI::ItemUtility::GetItemName(kCoin), 5))
        << "row 40, five coins";

    // The new rows replace the old ones: one weight of 1 out of 1 gives 100%, where adding to the
    // earlier rows would give 25%.
    LuckyBagSystem::Instance()->SetCommonLuckyBagAttrDatas({{10, kBag, 1, kOutfit, 1, 1, 0, 0, 0}});
    object.GetComponent<UILotteryInfoPanel>()->OpenPanel(kBag);
    EXPECT_THAT(texts("All", "Odds"), ElementsAre("100%")) << "the list shrinks back";
    EXPECT_EQ(object.FindChild("All")->GetComponent<SpawnReuseLotteryInfoUnitTemplate>()->UnitList().size(), 1u)
        << "three units went back to the pool";
}

} // namespace
} // namespace Dravik::ZQ
