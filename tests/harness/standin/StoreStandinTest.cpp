#include "harness/standin/ChargeStandin.h"
#include "harness/standin/LuckyBagStandin.h"
#include "harness/standin/ShopStandin.h"
#include "harness/standin/WalletStandin.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace Dravik::Standin {
namespace {

using namespace Net::Billing;
using Net::SubsystemCategory;
using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeStatus;
using Net::Charge::ItemIDCount;

constexpr int64_t kPlayer = 7;
constexpr int32_t kDiamond = WalletStandin::DiamondItemID;
constexpr int32_t kBag = 10720001;
constexpr int32_t kCrate = 10720003;
constexpr int32_t kHat = 10770502;

struct Sent {
    SubsystemCategory Category;
    int16_t Command;
    Net::Payload Payload;
};

/// A shop of a few goods, and a bag whose hat is owed by the third open and drawn at most once.
StoreCatalog SmallCatalog() {
    StoreCatalog catalog;
    // Goods 1 sells the bag for 100 diamonds, or 900 for a ten-draw. Goods 2 sells the hat for
    // 2000, at most once and with no ten-draw price; goods 3 sells the same hat for 5000 without a
    // limit. Goods 4 and 5 cost 1 diamond, so it is not the price that refuses them but being
    // hidden and being past the end of the sale. A date of "0" sets no bound: goods 1 sells with
    // it.
    catalog.Shop = {
        {1, 1, kBag, 0, 1, kDiamond, 100, 900, 0, 0, 1, "0", "0"},
        {2, 1, kHat, 0, 1, kDiamond, 2000, 0, 1, 4, 1, "0", "0"},
        {3, 1, kHat, 0, 1, kDiamond, 5000, 0, 0, 0, 1, "0", "0"},
        {4, 1, kHat, 0, 1, kDiamond, 1, 0, 0, 0, 0, "0", "0"},
        {5, 1, kHat, 0, 1, kDiamond, 1, 0, 0, 0, 1, "2020-01-01 00:00:00", "2021-01-01 00:00:00"},
    };
    Gameplay::AttributeData::ZQ_InAppPurchaseAttrData diamonds;
    diamonds.ID = 1001;
    diamonds.CommodityID = kDiamond;
    diamonds.Quantity = 60;
    diamonds.FirstRewardItem = kDiamond;
    diamonds.FirstReward = 60;
    diamonds.Show = 1;
    diamonds.StartDateTime = diamonds.EndDateTime = "0";
    catalog.InApp = {diamonds};
    // An open of the bag gives 10 coins or the hat, so ten opens come to 9 * 10 coins and one hat,
    // or to 10 * 10 coins when the hat cannot be drawn. No row belongs to kCrate.
    catalog.LuckyBags = {
        {11, kBag, 1, WalletStandin::CoinItemID, 10, 1000, 0, 0, 1},
        {12, kBag, 1, kHat, 1, 1, 3, 1, 0},
    };
    const auto item = [](int32_t id, int32_t type, int32_t param01) {
        Gameplay::AttributeData::ZQ_ItemAttrData row;
        row.ID = id;
        row.ItemType = type;
        row.param01 = param01;
        return row;
    };
    catalog.Items = {item(kBag, 3, 1), item(kCrate, 3, 0), item(kHat, 7, 502)};
    return catalog;
}

class StoreStandin : public testing::Test {
protected:
    void Start() {
        const PlayerSender send = [this](int64_t, SubsystemCategory category, int16_t command,
                                         const Net::Payload& payload) {
            sent.push_back({category, command, payload});
        };
        // The shop and the bags were built on the old wallet, so they must go before it is
        // replaced.
        bags.reset();
        shop.reset();
        wallet = std::make_unique<WalletStandin>(send, folder.Path());
        // The hat is kept by a closet of its own, as the outfits are, which tells the shop of each hat given.
        wallet->AddKeeper({[](int32_t item) { return item == kHat; },
                           [this](int64_t playerId, int32_t item, int32_t count) {
                               // `shop` is looked up when a hat is given, not when the keeper is
                               // added, so the keeper can be registered before the shop exists and
                               // reaches the new shop after a restart. No hat may be credited
                               // until Start has built the shop.
                               hats += count;
                               shop->TellOutfitOwned(playerId, item);
                               return true;
                           },
                           [this](int64_t, int32_t) { return hats; }});
        shop = std::make_unique<ShopStandin>(send, *wallet, catalog, folder.Path());
        bags = std::make_unique<LuckyBagStandin>(send, *wallet, catalog, folder.Path(), 1);
    }
    void SetUp() override { Start(); }

    ChargeResponse Buy(int32_t goods, bool tenDraw = false) {
        // The order goes through the same encoding a client's request would, so decoding it is
        // tested along with the purchase.
        shop->Handle(kPlayer, ShopStandin::Order, OrderExtension::GetBytes(Order{kPlayer, tenDraw, goods}));
        return Answer(SubsystemCategory::BillingSubsystem, ShopStandin::Order);
    }
    ChargeResponse Open(int32_t bag, int32_t count) {
        bags->Handle(kPlayer, LuckyBagStandin::OpenLuckyBag,
                     Net::Charge::ItemIDCountExtension::GetBytes(ItemIDCount{bag, count}));
        return Answer(SubsystemCategory::LuckyBagSubsystem, LuckyBagStandin::OpenLuckyBag);
    }
    /// The last command sent must be the answer: every push came before it.
    ChargeResponse Answer(SubsystemCategory category, int16_t command) {
        // EXPECT lets the function run on, and ASSERT cannot be used where a value is returned.
        // The check below therefore keeps back() from being called on an empty list, which would
        // be undefined.
        EXPECT_FALSE(sent.empty());
        if (sent.empty())
            return {};
        EXPECT_EQ(sent.back().Category, category);
        EXPECT_EQ(sent.back().Command, command);
        return Net::Charge::ChargeResponseExtension::GetChargeResponse(sent.back().Payload);
    }
    // Counts over everything sent since the list was last cleared, so a second purchase in the
    // same test adds to the first one's pushes.
    int Pushes(SubsystemCategory category, int16_t command) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const Sent& entry) {
            return entry.Category == category && entry.Command == command;
        }));
    }

    Testing::TempDir folder;
    StoreCatalog catalog = SmallCatalog();
    int32_t hats = 0;
    std::vector<Sent> sent;
    std::unique_ptr<WalletStandin> wallet;
    std::unique_ptr<ShopStandin> shop;
    std::unique_ptr<LuckyBagStandin> bags;
};

TEST_F(StoreStandin, ADebitIsAllOrNothingAndEveryChangeIsPushed) {
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 3000) << "a new player's starting diamonds";
    // Either row of 2000 alone fits into 3000 diamonds, but together they ask for 4000. A check
    // row by row would let this through. The single coin is affordable, so only diamonds may be
    // reported short.
    const std::vector<ItemIDCount> tooMuch{{kDiamond, 2000}, {kDiamond, 2000}, {WalletStandin::CoinItemID, 1}};
    EXPECT_EQ(wallet->Shortfall(kPlayer, tooMuch), std::vector<int32_t>{kDiamond}) << "one item asked twice sums";
    EXPECT_FALSE(wallet->TryDebit(kPlayer, tooMuch));
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 3000);
    EXPECT_EQ(wallet->Count(kPlayer, WalletStandin::CoinItemID), 50000) << "nothing was taken";
    EXPECT_TRUE(sent.empty());

    // The row of 0 coins changes nothing and must not appear in the push, which carries the new
    // total, 3000 - 500 = 2500, and not the difference.
    const std::vector<ItemIDCount> cost{{kDiamond, 500}, {WalletStandin::CoinItemID, 0}};
    EXPECT_TRUE(wallet->TryDebit(kPlayer, cost));
    ASSERT_EQ(Pushes(SubsystemCategory::BillingSubsystem, ShopStandin::ItemCountNotify), 1);
    EXPECT_EQ(Net::OrEmpty(Net::Charge::ItemIDCountExtension::GetItemIDCountList(sent.back().Payload)),
              (std::vector<ItemIDCount>{{kDiamond, 2500}}));

    // Results come back in the order of the gifts, one for each row, even for a row that gives
    // nothing.
    const std::vector<ItemIDCount> gifts{{kHat, 1}, {kDiamond, 0}};
    const auto results = wallet->Credit(kPlayer, gifts);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Status, ChargeItemStatus::Successful);
    EXPECT_TRUE(results[0].IsNew);
    EXPECT_EQ(results[1].Status, ChargeItemStatus::Unprocessed) << "a count of 0 gives nothing";
    EXPECT_EQ(hats, 1) << "the keeper's item went to its keeper";
    EXPECT_FALSE(wallet->TryDebit(kPlayer, std::vector<ItemIDCount>{{kHat, 1}})) << "nor can it pay";
}

TEST_F(StoreStandin, AnOrderChargesItsOwnPriceOnceAndPushesBeforeItAnswers) {
    const ChargeResponse bought = Buy(1);
    ASSERT_EQ(bought.ChargeStatus, ChargeStatus::Successful);
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 2900);
    EXPECT_EQ(bags->Count(kPlayer, kBag), 1);
    // The cost comes first as a negative count, then what was bought.
    const auto& rows = Net::OrEmpty(bought.ChargeResult);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ItemID, kDiamond);
    EXPECT_EQ(rows[0].Count, -100);
    EXPECT_EQ(rows[1].ItemID, kBag) << "a bag order names the bag with the count bought";
    EXPECT_EQ(rows[1].Count, 1);
    EXPECT_EQ(Pushes(SubsystemCategory::BillingSubsystem, ShopStandin::ItemCountNotify), 1);
    EXPECT_EQ(Pushes(SubsystemCategory::LuckyBagSubsystem, LuckyBagStandin::LuckyBagCountNotify), 1);
    EXPECT_EQ(Pushes(SubsystemCategory::BillingSubsystem, ShopStandin::PurchasedIDNotify), 1);

    // 2900 - 900 = 2000 diamonds, and 1 + 10 = 11 bags. The goods' ID was already announced by the
    // first purchase, so its push count stays at 1.
    EXPECT_EQ(Buy(1, true).ChargeStatus, ChargeStatus::Successful);
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 2000) << "a ten-draw costs its own price";
    EXPECT_EQ(bags->Count(kPlayer, kBag), 11);
    EXPECT_EQ(Pushes(SubsystemCategory::BillingSubsystem, ShopStandin::PurchasedIDNotify), 1) << "bought before";

    // These run with 2000 diamonds and no hat owned, so each refusal has just the cause it names:
    // goods 3 costs 5000, and the ten-draw of goods 2 must be refused, not sold for its price of
    // 0. None of them may take a diamond or give a hat, or the purchases of goods 2 further down
    // would not come out.
    const struct {
        const char* Why;
        int32_t Goods;
        bool TenDraw;
        ChargeStatus Status;
        ChargeItemStatus Item;
    } refusals[] = {
        {"too little money", 3, false, ChargeStatus::Fail, ChargeItemStatus::Insufficient},
        {"not shown", 4, false, ChargeStatus::Fail, ChargeItemStatus::Unprocessed},
        {"sale over", 5, false, ChargeStatus::Fail, ChargeItemStatus::Unprocessed},
        {"no ten-draw price", 2, true, ChargeStatus::Fail, ChargeItemStatus::Unprocessed},
        {"unknown goods", 99, false, ChargeStatus::Fail, ChargeItemStatus::Unprocessed},
    };
    for (const auto& [why, goods, tenDraw, status, item] : refusals) {
        SCOPED_TRACE(why);
        const ChargeResponse refused = Buy(goods, tenDraw);
        EXPECT_EQ(refused.ChargeStatus, status);
        ASSERT_EQ(Net::OrEmpty(refused.ChargeResult).size(), 1u);
        EXPECT_EQ(refused.ChargeResult->front().Status, item);
        EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 2000);
        EXPECT_EQ(hats, 0);
    }
    // Two bytes are too short for an order. The shop still has to answer, as a client would
    // otherwise wait for its reply.
    shop->Handle(kPlayer, ShopStandin::Order, Net::Bytes{1, 2});
    EXPECT_EQ(Answer(SubsystemCategory::BillingSubsystem, ShopStandin::Order).ChargeStatus, ChargeStatus::Fail)
        << "an order that does not read is refused";
    EXPECT_EQ(Buy(2).ChargeStatus, ChargeStatus::Successful);
    // The first purchase took the last 2000 diamonds, so this one breaks the limit and lacks the
    // money too. The limit is what gets reported.
    EXPECT_EQ(Buy(2).ChargeStatus, ChargeStatus::IsOverBuyLimit);
    EXPECT_EQ(hats, 1);
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 0);
}

// A hat drawn from a bag is owned: the goods that sell it with a limit count as bought up, pushed before the open's
// answer and in the purchase history, and no goods sells it again, with or without a limit.
TEST_F(StoreStandin, AnOutfitDrawnIsNotSoldAgainAndItsGoodsCountAsBoughtUp) {
    ASSERT_EQ(Buy(1).ChargeStatus, ChargeStatus::Successful);
    ASSERT_EQ(Buy(1).ChargeStatus, ChargeStatus::Successful);
    ASSERT_EQ(Buy(1).ChargeStatus, ChargeStatus::Successful);
    // Drops the pushes of the three purchases, so that the notices counted below can only come
    // from the open.
    sent.clear();
    ASSERT_EQ(Open(kBag, 3).ChargeStatus, ChargeStatus::Successful);
    ASSERT_EQ(hats, 1) << "owed by the third open";
    const auto told = std::find_if(sent.begin(), sent.end(), [](const Sent& entry) {
        return entry.Category == SubsystemCategory::BillingSubsystem &&
               entry.Command == ShopStandin::PurchasedTimesNotify;
    });
    // Must stop the test when nothing was found, since the iterator is dereferenced next. It is
    // used before the later purchases, because a growing list would invalidate it.
    ASSERT_NE(told, sent.end());
    EXPECT_EQ(Net::Charge::ItemIDCountExtension::GetItemIDCount(told->Payload), (ItemIDCount{2, 1}))
        << "only the goods with a limit";
    EXPECT_EQ(Pushes(SubsystemCategory::BillingSubsystem, ShopStandin::PurchasedTimesNotify), 1);
    EXPECT_EQ(Pushes(SubsystemCategory::BillingSubsystem, ShopStandin::PurchasedIDNotify), 1);

    const int32_t diamonds = wallet->Count(kPlayer, kDiamond);
    // With 2700 diamonds left, goods 2 is affordable and goods 3 at 5000 is not, yet both give the
    // same answer: owning the hat outranks a lack of money.
    for (const int32_t goods : {2, 3}) {
        SCOPED_TRACE(goods);
        EXPECT_EQ(Buy(goods).ChargeStatus, ChargeStatus::IsOverBuyLimit);
    }
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), diamonds) << "nothing was taken";
    EXPECT_EQ(hats, 1);

    shop->Handle(kPlayer, ShopStandin::BillingData, std::nullopt);
    const auto data = Net::PayloadExtension<BillingDataResponse>::Decoder{}(sent.back().Payload);
    // IDs are listed in the order of first purchase. Goods 1 has no limit but its three purchases
    // are counted all the same, and goods 2 counts as bought once though it was never ordered.
    EXPECT_EQ(Net::OrEmpty(data.PurchasedGoodsIDs), (Net::IntList{1, 2}));
    EXPECT_EQ(Net::OrEmpty(data.PurchasedTimesDatas), (std::vector<ItemIDCount>{{1, 3}, {2, 1}}));
}

TEST_F(StoreStandin, AStaleTableIsAnsweredAsStaleThenPushedWithItsHash) {
    shop->Handle(kPlayer, ShopStandin::CheckShopData, ByteArrayExtension::GetBytes(uint32_t{0}));
    // Here the answer comes first and the table follows, the reverse of an order, so the entries
    // are read by position and not through Answer.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Command, ShopStandin::CheckShopData);
    EXPECT_TRUE(ByteArrayExtension::GetBoolean(sent[0].Payload));
    const auto table = CommonShopAttrDataNotifyExtension::GetCommonShopAttrDataNotify(sent[1].Payload);
    ASSERT_TRUE(table);
    EXPECT_NE(table->Hash, 0u);
    // The table holds all the rows, including the hidden goods and those whose sale is over.
    EXPECT_EQ(Net::OrEmpty(table->AttrDatas).size(), catalog.Shop.size());

    sent.clear();
    shop->Handle(kPlayer, ShopStandin::CheckShopData, ByteArrayExtension::GetBytes(table->Hash));
    ASSERT_EQ(sent.size(), 1u) << "a current table is not sent again";
    EXPECT_FALSE(ByteArrayExtension::GetBoolean(sent[0].Payload));
}

TEST_F(StoreStandin, AnOpenNamesTheBagAndHonoursItsGuaranteeAndLimit) {
    Buy(1, true);
    const ChargeResponse opened = Open(kBag, 10);
    ASSERT_EQ(opened.ChargeStatus, ChargeStatus::Successful);
    const auto& rows = Net::OrEmpty(opened.ChargeResult);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].ItemID, kBag);
    EXPECT_EQ(rows[0].Count, -10) << "an open names the bag with a count below 1";
    EXPECT_EQ(hats, 1) << "owed by the third open, and drawn at most once";
    // The hat takes the place of one coin draw, so nine opens gave 10 coins each, whichever of the
    // ten drew it.
    EXPECT_EQ(wallet->Count(kPlayer, WalletStandin::CoinItemID), 50000 + 9 * 10);
    EXPECT_EQ(bags->Count(kPlayer, kBag), 0);
    EXPECT_EQ(Pushes(SubsystemCategory::LuckyBagSubsystem, LuckyBagStandin::OpenDataNotify), 1);

    const ChargeResponse none = Open(kBag, 0);
    EXPECT_EQ(none.ChargeStatus, ChargeStatus::Successful) << "an open of no bags";
    EXPECT_EQ(Net::OrEmpty(none.ChargeResult).size(), 1u);
    EXPECT_EQ(Open(kBag, 1).ChargeStatus, ChargeStatus::Fail) << "none left";
    // A negative count must be refused outright: subtracted from the bags owned, it would add one.
    EXPECT_EQ(Open(kBag, -1).ChargeStatus, ChargeStatus::Fail);
}

// A hat the closet holds already, bought in the shop, is never drawn again, not even when its open count owes it: the
// bag gives what it can still give.
TEST_F(StoreStandin, ABagDrawsNoCopyOfAnOutfitTheClosetHolds) {
    ASSERT_EQ(Buy(2).ChargeStatus, ChargeStatus::Successful);
    ASSERT_EQ(hats, 1);
    // Counts the notices of one kind that name the given goods. The two commands carry different
    // payloads, a bare ID and an ID with a count, so the command must be matched before the
    // payload is decoded.
    const auto noticesOf = [&](int16_t command, int32_t goods) {
        return std::count_if(sent.begin(), sent.end(), [&](const Sent& entry) {
            return entry.Category == SubsystemCategory::BillingSubsystem && entry.Command == command &&
                   (command == ShopStandin::PurchasedIDNotify
                        ? ByteArrayExtension::GetInt(entry.Payload)
                        : Net::Charge::ItemIDCountExtension::GetItemIDCount(entry.Payload).ID) == goods;
        });
    };
    // Buying the hat could be announced twice, by the order itself and by the keeper telling the
    // shop of the new outfit. The player must be told once.
    EXPECT_EQ(noticesOf(ShopStandin::PurchasedIDNotify, 2), 1) << "the hat's goods told bought once";
    EXPECT_EQ(noticesOf(ShopStandin::PurchasedTimesNotify, 2), 1);
    // The hat left 3000 - 2000 = 1000 diamonds, enough for the ten-draw at 900.
    Buy(1, true);
    ASSERT_EQ(bags->Count(kPlayer, kBag), 10);
    const ChargeResponse opened = Open(kBag, 10);
    ASSERT_EQ(opened.ChargeStatus, ChargeStatus::Successful);
    EXPECT_EQ(hats, 1) << "no second hat";
    for (const auto& result : Net::OrEmpty(opened.ChargeResult))
        EXPECT_NE(result.ItemID, kHat);
    EXPECT_EQ(wallet->Count(kPlayer, WalletStandin::CoinItemID), 50000 + 10 * 10) << "every open gave coins";
}

// Only what the player never had is new: red diamonds spent to none and won again are not, an item never had is.
TEST_F(StoreStandin, ACreditIsNewOnlyForWhatThePlayerNeverHad) {
    // 300 is the whole starting amount, as the count of 0 afterwards confirms. A count of 0
    // therefore does not prove that an item is new; the wallet has to remember that it was once
    // held.
    const std::vector<ItemIDCount> all{{WalletStandin::RedDiamondItemID, 300}};
    ASSERT_TRUE(wallet->TryDebit(kPlayer, all));
    ASSERT_EQ(wallet->Count(kPlayer, WalletStandin::RedDiamondItemID), 0);
    const std::vector<ItemIDCount> won{{WalletStandin::RedDiamondItemID, 5}, {10710001, 2}, {kHat, 1}};
    const auto results = wallet->Credit(kPlayer, won);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].IsNew) << "red diamonds, had before";
    EXPECT_TRUE(results[1].IsNew) << "a material never had";
    EXPECT_TRUE(results[2].IsNew) << "the closet's first hat";
}

TEST_F(StoreStandin, KeepsWalletsPurchasesAndBagsAcrossARestart) {
    EXPECT_EQ(bags->Count(kPlayer, kCrate), 0) << "a new player owns no bag";
    bags->Handle(kPlayer, LuckyBagStandin::LuckyBagData, std::nullopt);
    const auto owned = Net::PayloadExtension<Net::LuckyBag::LuckyBagDataResponse>::Decoder{}(sent.back().Payload);
    EXPECT_TRUE(Net::OrEmpty(owned.LuckyBagCounts).empty());
    EXPECT_TRUE(Net::OrEmpty(owned.LuckyBagOpenDatas).empty()) << "and has opened none";
    wallet->Credit(kPlayer, std::vector<ItemIDCount>{{kCrate, 2}});
    Buy(2);
    Buy(1);
    Open(kCrate, 1);
    // Read just before the restart, so the comparison does not depend on the prices paid above.
    const int32_t diamonds = wallet->Count(kPlayer, kDiamond);
    Start();
    sent.clear();
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), diamonds);
    EXPECT_EQ(bags->Count(kPlayer, kBag), 1);
    EXPECT_EQ(bags->Count(kPlayer, kCrate), 1);
    EXPECT_EQ(Buy(2).ChargeStatus, ChargeStatus::IsOverBuyLimit) << "the purchase count was kept";

    shop->Handle(kPlayer, ShopStandin::BillingData, std::nullopt);
    const auto data = Net::PayloadExtension<BillingDataResponse>::Decoder{}(sent.back().Payload);
    EXPECT_EQ(Net::OrEmpty(data.PurchasedGoodsIDs), (Net::IntList{2, 1}));
    // The refused purchase after the restart added nothing: goods 2 still stands at 1, and the
    // order of first purchase was kept too.
    EXPECT_EQ(Net::OrEmpty(data.PurchasedTimesDatas), (std::vector<ItemIDCount>{{2, 1}, {1, 1}}));
}

TEST_F(StoreStandin, AChargeCreditsEachItemAndSaysWhichFailed) {
    // This sender appends to the same list as the wallet's own, so Answer also checks that no push
    // follows the charge's reply.
    ChargeStandin charge(
        [this](int64_t, SubsystemCategory category, int16_t command, const Net::Payload& payload) {
            sent.push_back({category, command, payload});
        },
        *wallet);
    charge.Handle(kPlayer, 0, Net::Charge::ItemIDCountExtension::GetBytes(std::vector<ItemIDCount>{{kDiamond, 5}}));
    EXPECT_EQ(Answer(SubsystemCategory::ChargeSubsystem, 0).ChargeStatus, ChargeStatus::Successful);
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 3005);
    // A negative charge would work as a debit, so it must fail and leave the 3005 diamonds as they
    // are.
    charge.Handle(kPlayer, 0, Net::Charge::ItemIDCountExtension::GetBytes(std::vector<ItemIDCount>{{kDiamond, -5}}));
    EXPECT_EQ(Answer(SubsystemCategory::ChargeSubsystem, 0).ChargeStatus, ChargeStatus::Fail);
    EXPECT_EQ(wallet->Count(kPlayer, kDiamond), 3005);
}

} // namespace
} // namespace Dravik::Standin
