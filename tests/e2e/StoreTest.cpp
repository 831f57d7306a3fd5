#include "client/flow/GameFlow.h"
#include "client/flow/ui/InputLock.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/billing/PurchaseHold.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/screens/store/UIBilling.h"
#include "client/screens/store/UIBillingOutfitWindow.h"
#include "client/screens/store/UIResultWindow.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/core/Scene.h"
#include "engine/platform/Devices.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/SpriteAtlas.h"
#include "tests/e2e/StoreFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

constexpr int32_t kDiamonds = BillingSystem::DiamondItemID;
constexpr int32_t kRedDiamonds = BillingSystem::RedDiamondItemID;
constexpr int32_t kCoins = BillingSystem::CoinItemID;
constexpr int32_t kRedBag = 10720001;

/// The rewards the result window shows.
int ShownRewards() {
    const auto* window = Scenes::FindComponent<UIResultWindow>();
    const auto* list = Scenes::FindComponent<SpawnReuseRewardUnitTemplate>();
    if (!window || !window->Owner().IsActive() || !list)
        return 0;
    return static_cast<int>(std::count_if(list->UnitList().begin(), list->UnitList().end(),
                                          [](const auto& unit) { return unit && unit->Owner().IsActiveSelf(); }));
}

/// The store's card of a goods on the page shown; its name may change, its id does not.
UIGoodsUnit* ShownGoods(int32_t goodsID) {
    for (UIGoodsUnit* unit : Scenes::FindComponents<UIGoodsUnit>()) {
        if (unit->GoodsID() == goodsID && unit->Owner().IsActive())
            return unit;
    }
    return nullptr;
}

/// What the red bag gave in one opening since its open history held these gains: the content and quantity of the one
/// row given once more, as the player is told them, as in "Coins x 500"; empty otherwise.
std::string TheRedBagsPrizeSince(const std::map<int32_t, int32_t>& before) {
    LuckyBagSystem& bags = *LuckyBagSystem::Instance();
    const auto* opened = bags.GetLuckyBagOpenData(kRedBag);
    if (!opened || !opened->GainTimes)
        return {};
    std::vector<int32_t> given;
    for (const auto& [rowID, times] : *opened->GainTimes) {
        const auto found = before.find(rowID);
        const int32_t more = times - (found == before.end() ? 0 : found->second);
        if (more != 0 && more != 1)
            return {};
        if (more == 1)
            given.push_back(rowID);
    }
    if (given.size() != 1)
        return {};
    const auto& rows = bags.CommonLuckyBagAttrDatas();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& entry) { return entry.ID == given[0]; });
    if (row == rows.end())
        return {};
    return UI::ItemUtility::GetItemName(row->ContentID) + " x " + std::to_string(row->Quantity);
}

/// What the red bag gave when its open history holds one row given once.
std::string TheRedBagsOnlyPrize() {
    return TheRedBagsPrizeSince({});
}

} // namespace

void Store::BuyTheRedBagWhoseOpeningGoesUnanswered(std::string& prize) {
    const auto openTimes = [] {
        const auto* opened = LuckyBagSystem::Instance()->GetLuckyBagOpenData(kRedBag);
        return opened ? opened->OpenTimes : 0;
    };
    const int32_t before = openTimes();
    const auto* history = LuckyBagSystem::Instance()->GetLuckyBagOpenData(kRedBag);
    const std::map<int32_t, int32_t> gainsBefore =
        history && history->GainTimes
            ? std::map<int32_t, int32_t>(history->GainTimes->begin(), history->GainTimes->end())
            : std::map<int32_t, int32_t>{};
    ASSERT_NO_FATAL_FAILURE(OpenTheRedBag());
    standin.Say("store hold opens");
    ui.Click("OutfitWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return openTimes() == before + 1; }, 10)) << "the server bought and opened it";
    prize = TheRedBagsPrizeSince(gainsBefore);
    ASSERT_FALSE(prize.empty());
}

namespace {

int32_t ClosetCount(int32_t outfitID) {
    const auto outfits = OutfitSystem::Existing();
    if (!outfits)
        return -1;
    const auto closet = outfits->PlayerCloset();
    return static_cast<int32_t>(std::count_if(closet.begin(), closet.end(), [&](const auto& instance) {
        return instance && instance->OutfitID == outfitID;
    }));
}

// A new player owns no bag and has opened none. Bags owned of two kinds, a purple bag and two crates given and not
// opened, are all opened as the lobby begins again.
TEST_F(Store, OpensEveryKindOfBagOwnedAtTheLobby) {
    SignIn("opener");
    LuckyBagSystem& bags = *LuckyBagSystem::Instance();
    RunSeconds(1);
    for (const int32_t bag : {kRedBag, kPurpleBag, kCrate}) {
        EXPECT_EQ(bags.GetLuckyBagCount(bag), 0) << bag;
        EXPECT_EQ(bags.GetLuckyBagOpenData(bag), nullptr) << bag;
    }
    OpenStore();
    ASSERT_NE(ShownGoods(5), nullptr);
    ui.Click(ShownGoods(5)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Buy"); }, 10));
    EXPECT_EQ(ui.TextOf("OutfitWindow/Panel/Opened"), "Times opened: 0");
    ASSERT_NO_FATAL_FAILURE(CloseWindow("OutfitWindow/Panel/Close"));

    ChargeSystem::Instance()->ChargeSomething(std::vector<Net::Charge::ItemIDCount>{{kPurpleBag, 1}, {kCrate, 2}});
    ASSERT_TRUE(WaitUntil([&] { return bags.GetLuckyBagCount(kCrate) == 2; }, 20));
    GameFlow::Controller()->SetTrigger(GameFlow::Relogin);
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 20));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitUntil([&] { return InLobby(); }, 30));
    ASSERT_TRUE(WaitUntil(
        [&] { return bags.GetLuckyBagOpenData(kPurpleBag) && bags.GetLuckyBagOpenData(kCrate) && Owned(kCoins) > 0; },
        20));
    EXPECT_EQ(bags.GetLuckyBagOpenData(kPurpleBag)->OpenTimes, 1);
    EXPECT_EQ(bags.GetLuckyBagOpenData(kCrate)->OpenTimes, 2);
    EXPECT_EQ(bags.GetLuckyBagCount(kPurpleBag), 0);
    EXPECT_EQ(bags.GetLuckyBagCount(kCrate), 0);
}

/// The percentages the odds window shows, featured and full lists together.
std::vector<std::string> ShownOdds(Testing::UIDriver& ui) {
    std::vector<std::string> odds;
    for (const std::string& text : ui.ShownTexts()) {
        if (text.ends_with('%'))
            odds.push_back(text);
    }
    return odds;
}

// Pip: Bunny bought, the purple bag holds it no more: twenty draws give no copy of it nor of any outfit or accessory
// drawn before, its odds window shows the odds of what is left, and no count fills towards the Bunny it guaranteed.
TEST_F(Store, ABagGivesNoCopyOfWhatThePlayerHoldsAndShowsTheOddsOfWhatIsLeft) {
    SignIn("collector");
    OpenStore();
    ui.Click("Pip: Bunny");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
    ui.Click("InfoWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ShownRewards() == 1 && ui.CanClick("ResultWindow/Panel/Ok"); }, 20));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("InfoWindow/Panel/Close"));
    ASSERT_TRUE(WaitUntil([] { return ClosetCount(22) == 1; }, 10));
    const int32_t red = Owned(kRedDiamonds);
    ChargeSystem::Instance()->ChargeSomething(std::vector<Net::Charge::ItemIDCount>{{kRedDiamonds, 1000}});
    ASSERT_TRUE(WaitUntil([&] { return Owned(kRedDiamonds) == red + 1000; }, 20));

    ASSERT_NE(ShownGoods(5), nullptr);
    ui.Click(ShownGoods(5)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/BuyTen"); }, 10));
    RunSeconds(0.6);
    Photograph("store-purple-bag-with-its-bunny-owned");
    // The window opens on what the bag can still give: the Knight, not the Bunny it features.
    std::vector<int32_t> selected;
    for (const UISubGoodsUnit* unit : Scenes::FindComponents<UISubGoodsUnit>()) {
        if (unit->IsSelect() && unit->ItemData())
            selected.push_back(unit->ItemData()->ID);
    }
    EXPECT_THAT(selected, testing::ElementsAre(10730032));
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/Bar"));
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/GuaranteeLabel")) << "the Bunny was all the bag guaranteed";
    // Left: Tock: Knight 300, Balloon 1400, Star Charm 1000 and Red Diamonds 7000, of 9700; the Knight is featured.
    const auto odds = [](float weight) { return UI::ItemUtility::GetPercentageText(weight / 9700.f); };
    ui.Click("OutfitWindow/Panel/Odds");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("LotteryInfoPanel/Panel/Close"); }, 10));
    RunSeconds(0.6);
    Photograph("store-purple-bag-odds-with-its-bunny-owned");
    EXPECT_THAT(ShownOdds(ui), testing::UnorderedElementsAre(odds(300), odds(300), odds(1400), odds(1000), odds(7000)));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("LotteryInfoPanel/Panel/Close"));

    for (int draw = 1; draw <= 2; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/BuyTen"); }, 10));
        ui.Click("OutfitWindow/Panel/BuyTen");
        ASSERT_TRUE(WaitUntil([&] { return ShownRewards() > 0 && ui.CanClick("ResultWindow/Panel/Ok"); }, 20))
            << testing::PrintToString(ui.ShownTexts());
        RunSeconds(0.6);
        Photograph("store-purple-bag-ten-draw-" + std::to_string(draw));
        ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
    }
    const auto* opened = LuckyBagSystem::Instance()->GetLuckyBagOpenData(kPurpleBag);
    ASSERT_TRUE(opened && opened->OpenTimes == 20) << "twenty draws took place";
    EXPECT_EQ(Owned(kRedDiamonds),
              red + 1000 - 900 + 5 * (opened->GainTimes->TryGet(205) ? *opened->GainTimes->TryGet(205) : 0));
    ASSERT_TRUE(WaitUntil([] { return OutfitSystem::Existing()->IsInitialized(); }, 10));
    EXPECT_EQ(ClosetCount(22), 1) << "Pip: Bunny";
    for (const int32_t drawnOnce : {32, 505, 506})
        EXPECT_LE(ClosetCount(drawnOnce), 1) << drawnOnce;
    EXPECT_EQ(opened->GainTimes->TryGet(201), nullptr) << "the Bunny's row never gave";

    // What is left is what the odds window shows now.
    float left = 0;
    std::vector<std::string> expected;
    for (const auto& row : LuckyBagSystem::Instance()->CommonLuckyBagAttrDatas()) {
        const int32_t* given = opened->GainTimes->TryGet(row.ID);
        if (row.ItemID == kPurpleBag && row.ID != 201 && !(row.MaximumRewardTimes > 0 && given))
            left += static_cast<float>(row.Probability);
    }
    for (const auto& row : LuckyBagSystem::Instance()->CommonLuckyBagAttrDatas()) {
        const int32_t* given = opened->GainTimes->TryGet(row.ID);
        if (row.ItemID != kPurpleBag || row.ID == 201 || (row.MaximumRewardTimes > 0 && given))
            continue;
        const std::string text = UI::ItemUtility::GetPercentageText(static_cast<float>(row.Probability) / left);
        expected.push_back(text);
        if (row.PickOder > 0)
            expected.push_back(text);
    }
    ui.Click("OutfitWindow/Panel/Odds");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("LotteryInfoPanel/Panel/Close"); }, 10));
    RunSeconds(0.6);
    Photograph("store-purple-bag-odds-after-twenty-draws");
    EXPECT_THAT(ShownOdds(ui), testing::UnorderedElementsAreArray(expected));
}

TEST_F(Store, ATenDrawLowersTheWalletOnceAndShowsWhatItGave) {
    SignIn("drawer");
    OpenStore();
    Photograph("store-outfits");
    const int32_t diamonds = Owned(kDiamonds);
    ui.Click("Red Lucky Bag");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/BuyTen"); }, 10));
    RunSeconds(0.6);
    Photograph("store-outfit-bag");
    EXPECT_EQ(ui.TextOf("OutfitWindow/Panel/TenCurrency/Amount"), "900");
    EXPECT_EQ(ui.TextOf("OutfitWindow/Panel/TenOldCurrency/Amount"), "1000") << "ten single draws";
    // The bar of opened times draws in its material: ten opens guarantee the red bag's outfit.
    const auto* bar = Scenes::FindComponent<UIBillingOutfitWindow>()->BuyTimesBar();
    ASSERT_TRUE(bar && bar->FillMaterial());
    const auto filled = [bar] { return bar->FillMaterial()->GetFloat("_Life_energy"); };
    EXPECT_EQ(filled(), 0.f) << "none opened yet";

    ui.Click("OutfitWindow/Panel/BuyTen");
    ASSERT_TRUE(WaitUntil([&] { return ShownRewards() > 0 && ui.CanClick("ResultWindow/Panel/Ok"); }, 20))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(1);
    const auto* opened = LuckyBagSystem::Instance()->GetLuckyBagOpenData(kRedBag);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->OpenTimes, 10);
    // The bag's row 105 gives 20 diamonds each time it is drawn.
    const int32_t* drawnDiamonds = opened->GainTimes ? opened->GainTimes->TryGet(105) : nullptr;
    EXPECT_EQ(Owned(kDiamonds), diamonds - 900 + 20 * (drawnDiamonds ? *drawnDiamonds : 0))
        << "the price of the ten-draw, once";
    EXPECT_EQ(LuckyBagSystem::Instance()->GetLuckyBagCount(kRedBag), 0) << "the ten bags bought were opened";
    EXPECT_EQ(ui.TextOf("OutfitWindow/Panel/Opened"), "Times opened: 10");
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/Bar")) << "the guaranteed outfit given, nothing is guaranteed now";
    Photograph("store-rewards");

    ui.Click("ResultWindow/Panel/Rewards/Live/Unit");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("ItemInfoPanel/Panel/Close"); }, 10));
    RunSeconds(0.6);
    Photograph("store-item-info");
    ASSERT_NO_FATAL_FAILURE(CloseWindow("ItemInfoPanel/Panel/Close"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));

    // Ten opens owe the bag's featured outfit, Bao's champion wear: owned, it is sold no more, whose goods count as
    // bought up, and the page has dropped it.
    EXPECT_EQ(ClosetCount(12), 1);
    EXPECT_EQ(BillingSystem::Instance()->GetPurchasedTimes(2), 1);
    ASSERT_NO_FATAL_FAILURE(CloseWindow("OutfitWindow/Panel/Close"));
    EXPECT_EQ(ShownGoods(2), nullptr) << "Bao: Champion is still for sale";
    EXPECT_NE(ShownGoods(3), nullptr) << "Pip: Bunny, not drawn, still is";
    Photograph("store-outfits-after-the-draw");

    // The purple bag, never opened, shows its own count in the same window: none, on the bar too.
    ASSERT_NE(ShownGoods(5), nullptr);
    ui.Click(ShownGoods(5)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Buy"); }, 10));
    EXPECT_EQ(ui.TextOf("OutfitWindow/Panel/Opened"), "Times opened: 0");
    EXPECT_EQ(filled(), 0.f) << "the red bag's ten do not show";
}

// The red bag's contents: its featured outfit first, then two accessories, coins and diamonds. Picking the outfit
// covers the preview until the model is in; the full-screen view hides the panel and gives it back on leaving.
TEST_F(Store, TheBagWindowCoversTheModelWhileItLoadsAndGivesThePanelBackAfterFullScreen) {
    SignIn("looker");
    OpenStore();
    ui.Click("Red Lucky Bag");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/BuyTen"); }, 10));
    auto* window = Scenes::FindComponent<UIBillingOutfitWindow>();
    auto* contents = Scenes::FindComponent<SpawnReuseSubGoodsUnitTemplate>();
    ASSERT_TRUE(window && window->LoadingImage() && contents);
    ASSERT_EQ(contents->UnitList().size(), 5u);
    UISubGoodsUnit* outfit = contents->UnitList()[0].Get();
    UISubGoodsUnit* coins = contents->UnitList()[3].Get();
    ASSERT_TRUE(outfit && coins);
    EXPECT_EQ(window->CurrentSelectUnit(), outfit) << "the featured content is chosen as the window opens";
    // Each quality has its own mark: the outfit is of quality 3, the wings of 4 and the coins of 1.
    const auto markOf = [](UISubGoodsUnit* unit) {
        Engine::SceneObject* mark = unit ? unit->Owner().FindChild("Quality") : nullptr;
        auto* image = mark ? mark->GetComponent<UI::AtlasImage>() : nullptr;
        return image ? image->ActiveSprite() : nullptr;
    };
    const auto kit = Engine::SpriteAtlas::OfFolder("kit");
    EXPECT_EQ(markOf(outfit), kit->GetSprite("Star"));
    EXPECT_EQ(markOf(contents->UnitList()[2].Get()), kit->GetSprite("Crown"));
    EXPECT_EQ(markOf(coins), kit->GetSprite("Badge"));
    EXPECT_NE(markOf(coins), nullptr);
    const auto* cover = window->LoadingImage()->Owner().GetComponent<Engine::Graphic>();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return cover->Alpha() == 0.f; }, 20)) << "the featured outfit's model came in";

    ui.Click(coins->Owner());
    EXPECT_EQ(window->CurrentSelectUnit(), coins);
    EXPECT_FALSE(outfit->IsSelect());
    EXPECT_FALSE(ui.IsShown("OutfitWindow/FullScreen")) << "coins have no model to look at";
    // Their icon comes in by its transition, and a shine sweeps over it once it has stood a while.
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("IconPreview/Transition"); }, 2));
    EXPECT_FALSE(ui.IsShown("IconPreview/Image"));
    RunSeconds(0.6);
    Photograph("store-outfit-bag-icon");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("IconPreview/Image"); }, 5)) << "the shine";
    EXPECT_FALSE(ui.IsShown("IconPreview/Transition"));
    RunSeconds(0.3);
    Photograph("store-outfit-bag-icon-shine");
    // As a click on the unit does, without the frames in which the model may already come in.
    contents->SelectUnit(outfit);
    EXPECT_FLOAT_EQ(cover->Alpha(), 0.8f) << "the cover shows while the model loads";
    ASSERT_TRUE(WaitUntil([&] { return cover->Alpha() == 0.f; }, 20)) << "and fades once it is in";
    EXPECT_FALSE(ui.IsShown("IconPreview")) << "the model takes the icon's place";
    EXPECT_TRUE(outfit->IsSelect());
    EXPECT_EQ(ui.TextOf("OutfitWindow/Preview/SubGoodsName"), "Bao: Champion");
    RunSeconds(0.6);
    Photograph("store-outfit-bag-preview");

    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/FullScreen"); }, 10));
    ui.Click("OutfitWindow/FullScreen");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/ExitFullScreen"); }, 10));
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/BuyTen"));
    RunSeconds(0.6);
    Photograph("store-outfit-bag-full-screen");
    ui.Click("OutfitWindow/ExitFullScreen");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/BuyTen"); }, 10));
    EXPECT_FALSE(ui.IsShown("OutfitWindow/ExitFullScreen"));
    EXPECT_TRUE(ui.IsShown("OutfitWindow/FullScreen"));
}

// The odds are those of the table the server pushed: the red bag's weights 500, 1000, 1000, 4500 and 3000.
TEST_F(Store, TheOddsPanelAgreesWithTheServersTable) {
    SignIn("reader");
    OpenStore();
    ui.Click("Red Lucky Bag");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Odds"); }, 10));
    ui.Click("OutfitWindow/Panel/Odds");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("LotteryInfoPanel/Panel/Close"); }, 10));
    RunSeconds(0.6);
    Photograph("store-odds");
    EXPECT_THAT(ShownOdds(ui), testing::UnorderedElementsAre("5%", "10%", "10%", "5%", "10%", "10%", "45%", "30%"))
        << "three featured and five in the full list";
    float total = 0;
    for (const auto& row : LuckyBagSystem::Instance()->CommonLuckyBagAttrDatas())
        total += row.ItemID == kRedBag ? static_cast<float>(row.Probability) : 0.f;
    EXPECT_EQ(total, 10000.f) << "the table in use is the server's";
    EXPECT_TRUE(ui.IsShown("LotteryInfoPanel/Panel/FeaturedLabel"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("LotteryInfoPanel/Panel/Close"));

    // With the three featured contents owned, what is left is coins and diamonds, 4500 and 3000 of 7500, and no
    // heading stands over an empty featured list.
    ASSERT_NO_FATAL_FAILURE(Give({10730012, 10770502, 10770503}));
    ui.Click("OutfitWindow/Panel/Odds");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("LotteryInfoPanel/Panel/Close"); }, 10));
    RunSeconds(0.6);
    Photograph("store-odds-with-the-featured-owned");
    EXPECT_THAT(ShownOdds(ui), testing::UnorderedElementsAre("60%", "40%"));
    EXPECT_FALSE(ui.IsShown("LotteryInfoPanel/Panel/FeaturedLabel"));

    // Closing the windows and then the store leads back to the lobby.
    ASSERT_NO_FATAL_FAILURE(CloseWindow("LotteryInfoPanel/Panel/Close"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("OutfitWindow/Panel/Close"));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Billing/Window/Header/Back"); }, 10));
    ui.Click("Billing/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 10));
}

TEST_F(Store, TooLittleMoneyAndARefusedOrderChangeNothingAndSaySo) {
    SignIn("saver");
    OpenStore();
    const int32_t red = Owned(kRedDiamonds);
    const int32_t knights = ClosetCount(32);
    // The wallet holds too little: the buy button is shown unavailable and the window says why.
    ui.Click("Tock: Knight");
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("InfoWindow/Panel/Buy"); }, 10));
    RunSeconds(0.6);
    EXPECT_FALSE(ui.CanClick("InfoWindow/Panel/Buy"));
    EXPECT_EQ(ui.TextOf("InfoWindow/Panel/Short"), "Not enough Red Diamonds to buy this.");
    Photograph("store-too-little");
    EXPECT_EQ(Owned(kRedDiamonds), red);
    EXPECT_EQ(ClosetCount(32), knights);
    ASSERT_NO_FATAL_FAILURE(CloseWindow("InfoWindow/Panel/Close"));

    // Thirty red diamonds for coins may be bought three times.
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Tabs/Items"); }, 10));
    ui.Click("Tabs/Items");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Red Diamonds x30"); }, 10));
    for (int i = 0; i < 3; ++i) {
        ui.Click("Red Diamonds x30");
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
        if (i == 0)
            Photograph("store-goods");
        ui.Click("InfoWindow/Panel/Buy");
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("ResultWindow/Panel/Ok"); }, 20)) << i;
        // The reward names what was bought, beside its count.
        EXPECT_EQ(ui.TextOf("ResultWindow/Panel/Rewards/Live/Unit/Name"), "Red Diamonds");
        if (i == 0) {
            RunSeconds(0.6);
            Photograph("store-reward");
        }
        ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
        ASSERT_NO_FATAL_FAILURE(CloseWindow("InfoWindow/Panel/Close"));
    }
    const int32_t coins = Owned(kCoins);
    EXPECT_EQ(Owned(kRedDiamonds), red + 90);
    ASSERT_TRUE(ui.ShowsText("0 left to buy"));
    // Bought up: its Buy is shown unavailable before the press, and says why.
    ui.Click("Red Diamonds x30");
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("InfoWindow/Panel/Buy"); }, 10));
    RunSeconds(0.6);
    EXPECT_FALSE(ui.CanClick("InfoWindow/Panel/Buy"));
    EXPECT_EQ(ui.TextOf("InfoWindow/Panel/Short"), "Sold out");
    Photograph("store-sold-out");
    EXPECT_EQ(Owned(kCoins), coins);
    EXPECT_EQ(Owned(kRedDiamonds), red + 90);
}

// A bag's Buy x10 that the wallet cannot pay is unavailable before the press and says why, and the window follows the
// wallet: more red diamonds make it available at once.
TEST_F(Store, ABagsTenDrawThatTheWalletCannotPaySaysSoBeforeThePressAndFollowsTheWallet) {
    SignIn("counter");
    OpenStore();
    ASSERT_EQ(Owned(kRedDiamonds), 300) << "less than the purple bag's ten-draw, 450";
    ASSERT_NE(ShownGoods(5), nullptr);
    ui.Click(ShownGoods(5)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Buy"); }, 10));
    RunSeconds(0.6);
    EXPECT_FALSE(ui.CanClick("OutfitWindow/Panel/BuyTen"));
    EXPECT_EQ(ui.TextOf("OutfitWindow/Panel/Short"), "Not enough Red Diamonds to buy ten.");
    Photograph("store-bag-ten-draw-too-dear");
    ChargeSystem::Instance()->ChargeSomething(std::vector<Net::Charge::ItemIDCount>{{kRedDiamonds, 200}});
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/BuyTen"); }, 20)) << "500 now";
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/Short"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("OutfitWindow/Panel/Close"));

    // The deal's bag has no ten-draw: neither its button nor its price shows.
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Tabs/Deals"); }, 10));
    ui.Click("Tabs/Deals");
    ASSERT_TRUE(WaitUntil([&] { return ShownGoods(8) != nullptr; }, 10));
    ui.Click(ShownGoods(8)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Buy"); }, 10));
    RunSeconds(0.6);
    Photograph("store-deal-bag");
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/BuyTen"));
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/TenCurrency"));
    EXPECT_FALSE(ui.IsShown("OutfitWindow/Panel/TenOldCurrency"));
}

// The diamonds' window says what its Buy gives: the first purchase's bonus, and after it the pack alone, as the card
// does.
TEST_F(Store, TheDiamondsWindowShowsWhatItsBuyGivesAfterTheFirstPurchase) {
    SignIn("payer");
    OpenStore();
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Tabs/Diamonds"); }, 10));
    ui.Click("Tabs/Diamonds");
    ASSERT_TRUE(WaitUntil([&] { return ShownGoods(1001) != nullptr; }, 10));
    ui.Click(ShownGoods(1001)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
    EXPECT_EQ(ui.TextOf("InfoWindow/Panel/Name"), "Diamonds x120");
    const int32_t diamonds = Owned(kDiamonds);
    ui.Click("InfoWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("ResultWindow/Panel/Ok"); }, 20));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
    EXPECT_EQ(Owned(kDiamonds), diamonds + 120);
    EXPECT_EQ(ui.TextOf("InfoWindow/Panel/Name"), "Diamonds x60") << "the bonus was the first purchase's";
    ui.Click("InfoWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("ResultWindow/Panel/Ok"); }, 20));
    EXPECT_EQ(Owned(kDiamonds), diamonds + 180) << "what the window said";
}

TEST_F(Store, ASecondPressBeforeTheAnswerBuysNothingMore) {
    SignIn("presser");
    OpenStore();
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Tabs/Items"); }, 10));
    ui.Click("Tabs/Items");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Supply Crate"); }, 10));
    const int32_t coins = Owned(kCoins);
    ui.Click("Supply Crate");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
    ui.ClickTwiceInOneFrame("InfoWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ShownRewards() > 0; }, 20));
    RunSeconds(1.5);
    EXPECT_EQ(LuckyBagSystem::Instance()->GetLuckyBagOpenData(kCrate)->OpenTimes, 1) << "the one bought";
    EXPECT_LE(Owned(kCoins), coins - 2000 + 1000) << "one price paid, one crate's coins at most gained";
    EXPECT_GE(Owned(kCoins), coins - 2000);
}

// A double-click on a bag's Buy, in one frame or 50 ms apart, and a player who goes on clicking until the prize shows,
// buy and open one bag: the first press holds the screen until the bag has been opened and what it gave is shown.
TEST_F(Store, ADoubleClickOnABagsBuySpendsOnceAndShowsItsPrize) {
    SignIn("clicker");
    OpenStore();
    const struct {
        const char* Why;
        const char* Page;
        int32_t GoodsID;
        const char* Buy;
        int32_t Bag;
        bool InOneFrame;
    } cases[] = {
        {"the red bag, in one frame", nullptr, 1, "OutfitWindow/Panel/Buy", kRedBag, true},
        {"the red bag, 50 ms apart", nullptr, 1, "OutfitWindow/Panel/Buy", kRedBag, false},
        {"the purple bag, 50 ms apart", nullptr, 5, "OutfitWindow/Panel/Buy", kPurpleBag, false},
        {"the crate, 50 ms apart", "Tabs/Items", 6, "InfoWindow/Panel/Buy", kCrate, false},
    };
    BillingSystem& billing = *BillingSystem::Instance();
    LuckyBagSystem& bags = *LuckyBagSystem::Instance();
    const auto openTimes = [&](int32_t bag) {
        const auto* opened = bags.GetLuckyBagOpenData(bag);
        return opened ? opened->OpenTimes : 0;
    };
    for (const auto& [why, page, goodsID, buy, bag, inOneFrame] : cases) {
        SCOPED_TRACE(why);
        if (page) {
            ASSERT_TRUE(WaitUntil([&] { return ui.CanClick(page); }, 10));
            ui.Click(page);
        }
        ASSERT_TRUE(WaitUntil([&] { return ShownGoods(goodsID) != nullptr; }, 10));
        ui.Click(ShownGoods(goodsID)->Owner());
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick(buy); }, 10));
        RunSeconds(0.6);
        const int32_t bought = billing.GetPurchasedTimes(goodsID);
        const int32_t opened = openTimes(bag);
        const Engine::Vec2 point = Engine::UIRect::Of(*ui.Find(buy)).ScreenArea().Center();
        if (inOneFrame) {
            ui.ClickTwiceInOneFrame(buy);
        } else {
            // A click in each of four frames, on the spot where Buy was: the last 50 ms after the first.
            for (int frame = 0; frame < 4; ++frame) {
                Engine::Devices::Get().Post(Engine::MouseMoveEvent{point});
                Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, true});
                Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, false});
                int ran = 0;
                Live([&] { return ran++ == 1; }, 1);
            }
        }
        ASSERT_TRUE(WaitUntil([&] { return ShownRewards() > 0 && ui.CanClick("ResultWindow/Panel/Ok"); }, 20))
            << testing::PrintToString(ui.ShownTexts());
        RunSeconds(1);
        EXPECT_EQ(billing.GetPurchasedTimes(goodsID), bought + 1);
        EXPECT_EQ(openTimes(bag), opened + 1);
        EXPECT_EQ(bags.GetLuckyBagCount(bag), 0) << "no bag bought and left unopened";
        EXPECT_FALSE(ZQInputConstraint::IsLock()) << "the screen is free again";
        ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
        ASSERT_NO_FATAL_FAILURE(CloseWindow(std::string(buy).substr(0, std::string(buy).find('/')) + "/Panel/Close"));
    }
}

// A new player owns each character's own outfit and nothing that the store or the bags sell: the store offers its
// outfits, one to buy each. Bought, an outfit is in the closet at once, once, and stays after a new sign-in.
TEST_F(Store, ANewPlayerOwnsItsCharactersOwnOutfitsAndAnOutfitBoughtIsOwnedOnceAfterAReLogin) {
    SignIn("dresser");
    ASSERT_TRUE(WaitUntil([] { return OutfitSystem::Existing() && OutfitSystem::Existing()->IsInitialized(); }, 20));
    std::vector<int32_t> closet;
    for (const auto& instance : OutfitSystem::Existing()->PlayerCloset())
        closet.push_back(instance->OutfitID);
    // Bao's street wear, Pip's sailor suit and Tock's tin, each worn by its character.
    EXPECT_THAT(closet, testing::UnorderedElementsAre(11, 21, 31));
    OutfitSystem::OutfitInstance worn;
    ASSERT_TRUE(OutfitSystem::Existing()->TryGetOutfitInstanceInUse(1, Net::Outfit::OutfitType::Outfit, worn));
    EXPECT_EQ(worn->OutfitID, 11);
    OpenStore();
    for (const char* outfit : {"Bao: Champion", "Pip: Bunny"}) {
        SCOPED_TRACE(outfit);
        ui.Click(outfit);
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
        EXPECT_TRUE(ui.ShowsText("1 left to buy"));
        ASSERT_NO_FATAL_FAILURE(CloseWindow("InfoWindow/Panel/Close"));
    }
    const int32_t diamonds = Owned(kDiamonds);
    ui.Click("Bao: Champion");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
    ui.Click("InfoWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ShownRewards() == 1; }, 20)) << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.6);
    EXPECT_EQ(Owned(kDiamonds), diamonds - 680);
    EXPECT_TRUE(ui.ShowsText("x 1"));
    EXPECT_TRUE(WaitUntil([] { return ClosetCount(12) == 1; }, 5)) << "the closet hears of it at once";
    ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("InfoWindow/Panel/Close"));
    ASSERT_TRUE(WaitUntil([&] { return !ui.IsShown("Bao: Champion"); }, 10)) << "sold out, and off the list";

    // Signed in again on a new connection, the player still owns it and the store knows it was bought.
    GameFlow::Controller()->SetTrigger(GameFlow::Relogin);
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 20));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitUntil([&] { return InLobby() && ui.CanClick("Lobby/Header/Shop"); }, 30));
    ASSERT_TRUE(WaitUntil([] { return OutfitSystem::Existing() && OutfitSystem::Existing()->IsInitialized(); }, 20));
    EXPECT_EQ(ClosetCount(12), 1);
    OpenStore();
    EXPECT_EQ(Owned(kDiamonds), diamonds - 680) << "the wallet of this account, as the server keeps it";
    EXPECT_FALSE(BillingSystem::Instance()->CheckIsFirstBuying(2));
    EXPECT_FALSE(ui.IsShown("Bao: Champion"));
}

// A Buy while the link is being retried, the stand-in gone without a word: the screen waits with its sign, and when
// the link is given up the alert can be answered. After the new sign-in the player is told that nothing was bought,
// as the wallet says.
TEST_F(Store, ABuyWhileTheLinkIsRetriedWaitsWithItsSignAndIsToldAfterTheNewSignIn) {
    SignIn("retrier");
    OpenStore();
    const int32_t diamonds = Owned(kDiamonds);
    ASSERT_NO_FATAL_FAILURE(OpenTheRedBag());
    standin.Kill();
    ui.Click("OutfitWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("ZQWaiting/Display"); }, 10)) << "the waiting sign";
    Photograph("store-waiting-for-the-link");

    ASSERT_NO_FATAL_FAILURE(SignInAgainAfterTheLinkIsLost());
    ASSERT_TRUE(WaitUntil(
        [&] { return ui.ShowsText("The connection was lost before Red Lucky Bag was bought: nothing was taken."); },
        30))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("store-told-after-the-new-sign-in");
    EXPECT_EQ(Owned(kDiamonds), diamonds);
    ASSERT_NO_FATAL_FAILURE(AnswerTheNoticeIntoTheLobby());
    QuitAndLogOut();
}

// The link lost while the rewards of a bag bought show, the stand-in gone without a word: the alert covers them, and
// after the new sign-in the player is told what the bag gave.
TEST_F(Store, APrizeThatALostLinkCoveredIsToldAfterTheNewSignIn) {
    SignIn("covered");
    OpenStore();
    ASSERT_NO_FATAL_FAILURE(OpenTheRedBag());
    ui.Click("OutfitWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ShownRewards() == 1 && ui.CanClick("ResultWindow/Panel/Ok"); }, 20))
        << testing::PrintToString(ui.ShownTexts());
    const std::string prize = TheRedBagsOnlyPrize();
    ASSERT_FALSE(prize.empty());
    Photograph("store-rewards-before-the-link-is-lost");

    standin.Kill();
    ASSERT_NO_FATAL_FAILURE(SignInAgainAfterTheLinkIsLost());
    ASSERT_TRUE(
        WaitUntil([&] { return ui.ShowsText("Before the connection was lost, you were given: " + prize + "."); }, 30))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("store-prize-told-after-the-new-sign-in");
    ASSERT_NO_FATAL_FAILURE(AnswerTheNoticeIntoTheLobby());
    QuitAndLogOut();
}

// A bag bought whose answer a lost link took: the server made the purchase, with its pushes, and went without a word.
// After the new sign-in the player is told that it went through, and the lobby's opening of the bag left unopened tells
// what it gave, in the same popup.
TEST_F(Store, ABagBoughtWhoseAnswerALostLinkTookIsToldWithItsPrizeAfterTheNewSignIn) {
    SignIn("unanswered");
    OpenStore();
    const int32_t diamonds = Owned(kDiamonds);
    ASSERT_NO_FATAL_FAILURE(BuyTheRedBagWhoseAnswerIsHeld());

    standin.Kill();
    ASSERT_NO_FATAL_FAILURE(SignInAgainAfterTheLinkIsLost());
    // Opened by the lobby.
    std::string prize;
    ASSERT_TRUE(WaitUntil([&] { return !(prize = TheRedBagsOnlyPrize()).empty(); }, 30));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ui.ShowsText("Your purchase of Red Lucky Bag went through before the connection was lost.") &&
                   ui.ShowsText("Your unopened lucky bags were opened and gave: " + prize + ".");
        },
        30))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("store-bag-bought-told-with-its-prize-after-the-new-sign-in");
    // The bag's row 105 gives 20 diamonds.
    const bool wonDiamonds = prize == UI::ItemUtility::GetItemName(kDiamonds) + " x 20";
    EXPECT_EQ(Owned(kDiamonds), diamonds - 100 + (wonDiamonds ? 20 : 0)) << "paid once";
    ASSERT_NO_FATAL_FAILURE(AnswerTheNoticeIntoTheLobby());
    QuitAndLogOut();
}

// A bag bought and opened whose opening's answer a lost link took: after the new sign-in the player is told that the
// purchase went through and, from the bag's history, what the opening gave.
TEST_F(Store, ABagOpenedWhoseAnswerALostLinkTookIsToldWithItsPrizeAfterTheNewSignIn) {
    SignIn("unopened");
    OpenStore();
    std::string prize;
    ASSERT_NO_FATAL_FAILURE(BuyTheRedBagWhoseOpeningGoesUnanswered(prize));
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("ZQWaiting/Display"); }, 10)) << "and the answer does not come";
    EXPECT_EQ(ShownRewards(), 0);

    standin.Kill();
    ASSERT_NO_FATAL_FAILURE(SignInAgainAfterTheLinkIsLost());
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ui.ShowsText("Your purchase of Red Lucky Bag went through before the connection was lost.") &&
                   ui.ShowsText("Before the connection was lost, you were given: " + prize + ".");
        },
        30))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("store-bag-opened-told-with-its-prize-after-the-new-sign-in");
    ASSERT_NO_FATAL_FAILURE(AnswerTheNoticeIntoTheLobby());
    QuitAndLogOut();
}

// A purchase whose answer never comes holds the screen only so long: then the waiting sign goes, the player is told
// that the answer is late and can leave the store; the next sign-in tells that the purchase went through and what the
// bag left unopened gave.
TEST_F(Store, APurchaseWhoseAnswerNeverComesFreesTheScreenAndIsToldAtTheNextSignIn) {
    SignIn("late");
    OpenStore();
    const int32_t diamonds = Owned(kDiamonds);
    ASSERT_NO_FATAL_FAILURE(BuyTheRedBagWhoseAnswerIsHeld());
    RunSeconds(PurchaseHold::AnswerLimitSeconds - 2);
    EXPECT_TRUE(ui.IsShown("ZQWaiting/Display")) << "a purchase waits its time";
    const std::string late =
        "The shop has not answered about Red Lucky Bag yet. You will be told whether it went through.";
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText(late) && ui.CanClick("OK"); }, 10))
        << testing::PrintToString(ui.ShownTexts());
    EXPECT_FALSE(ZQInputConstraint::IsLock());
    RunSeconds(0.5);
    Photograph("store-answer-late");
    ui.Click("OK");
    // A second purchase would meet the server's one order at a time: the player is told why instead.
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Buy"); }, 10));
    ui.Click("OutfitWindow/Panel/Buy");
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText(late) && ui.CanClick("OK"); }, 10));
    ui.Click("OK");
    EXPECT_EQ(Owned(kDiamonds), diamonds - 100) << "nothing more ordered";
    ASSERT_NO_FATAL_FAILURE(CloseWindow("OutfitWindow/Panel/Close"));
    TakeErrors();

    QuitAndLogOut();
    standin.Say("store answer");
    SignIn("late", false);
    std::string prize;
    ASSERT_TRUE(WaitUntil([&] { return !(prize = TheRedBagsOnlyPrize()).empty(); }, 30));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ui.ShowsText("Your purchase of Red Lucky Bag went through before the game was closed.") &&
                   ui.ShowsText("Your unopened lucky bags were opened and gave: " + prize + ".");
        },
        30))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("store-late-answer-told-at-the-next-sign-in");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OK"); }, 20));
    ui.Click("OK");
}

// A bag's opening that answers after the purchase stopped waiting still ends the purchase: the window, open, shows what
// the bag gave; closed, the player is told that the purchase went through and what the bag gave. Either way the next
// Buy goes out rather than wait for an answer that has come.
TEST_F(Store, ABagsOpeningThatAnswersLateEndsThePurchase) {
    SignIn("lateopening");
    OpenStore();
    const std::string late =
        "The shop has not answered about Red Lucky Bag yet. You will be told whether it went through.";
    const struct {
        const char* Why;
        bool ClosesTheWindow;
    } cases[] = {{"the window open", false}, {"the window closed", true}};
    for (const auto& [why, closesTheWindow] : cases) {
        SCOPED_TRACE(why);
        const int32_t diamonds = Owned(kDiamonds);
        std::string prize;
        ASSERT_NO_FATAL_FAILURE(BuyTheRedBagWhoseOpeningGoesUnanswered(prize));
        ASSERT_TRUE(
            WaitUntil([&] { return ui.ShowsText(late) && ui.CanClick("OK"); }, PurchaseHold::AnswerLimitSeconds + 10))
            << testing::PrintToString(ui.ShownTexts());
        ui.Click("OK");
        if (closesTheWindow) {
            ASSERT_NO_FATAL_FAILURE(CloseWindow("OutfitWindow/Panel/Close"));
        }
        standin.Say("store release");
        if (closesTheWindow) {
            ASSERT_TRUE(WaitUntil(
                [&] {
                    return ui.ShowsText("Your purchase of Red Lucky Bag went through.") &&
                           ui.ShowsText("Red Lucky Bag gave: " + prize + ".") && ui.CanClick("OK");
                },
                20))
                << testing::PrintToString(ui.ShownTexts());
            RunSeconds(0.5);
            Photograph("store-late-opening-told-once-its-window-closed");
            ui.Click("OK");
            ASSERT_NO_FATAL_FAILURE(OpenTheRedBag());
        } else {
            ASSERT_TRUE(WaitUntil([&] { return ShownRewards() > 0 && ui.CanClick("ResultWindow/Panel/Ok"); }, 20))
                << testing::PrintToString(ui.ShownTexts());
            RunSeconds(0.5);
            Photograph("store-late-opening-shown-by-its-window");
            ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
        }
        EXPECT_EQ(Owned(kDiamonds),
                  diamonds - 100 + (prize == UI::ItemUtility::GetItemName(kDiamonds) + " x 20" ? 20 : 0))
            << "paid once";

        ui.Click("OutfitWindow/Panel/Buy");
        ASSERT_TRUE(WaitUntil([&] { return ShownRewards() > 0 && ui.CanClick("ResultWindow/Panel/Ok"); }, 20))
            << testing::PrintToString(ui.ShownTexts());
        EXPECT_FALSE(ui.ShowsText(late)) << "the purchase that answered late is over";
        ASSERT_NO_FATAL_FAILURE(CloseWindow("ResultWindow/Panel/Ok"));
        ASSERT_NO_FATAL_FAILURE(CloseWindow("OutfitWindow/Panel/Close"));
    }
}

// The game gone just after a Buy, its order out: the next run's sign-in tells whether the server made it, and what the
// bag gave, from the order remembered on disk; an order that is told is forgotten.
TEST_F(Store, AnOrderOutWhenTheGameGoesIsToldAtTheNextRunsSignIn) {
    SignIn("crasher");
    OpenStore();
    std::string prize;
    ASSERT_NO_FATAL_FAILURE(BuyTheRedBagWhoseOpeningGoesUnanswered(prize));
    QuitAndLogOut();

    standin.Say("store answer");
    SignIn("crasher", false);
    const std::string told = "Your purchase of Red Lucky Bag went through before the game was closed.";
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ui.ShowsText(told) && ui.ShowsText("Before the game was closed, you were given: " + prize + ".");
        },
        30))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("store-order-of-the-last-run-told");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OK"); }, 20));
    ui.Click("OK");

    QuitAndLogOut();
    SignIn("crasher", false);
    RunSeconds(3);
    EXPECT_FALSE(ui.ShowsText(told)) << "told once";
}

struct Look {
    const char* Language;
    Engine::PixelSize WindowSize;
};

/// Every page of the store and its goods window, photographed in one language and one shape of screen.
class StoreInEachLanguage : public Store, public testing::WithParamInterface<Look> {};

TEST_P(StoreInEachLanguage, ShowsEveryPageAndItsWindows) {
    options.Language = GetParam().Language;
    options.WindowSize = GetParam().WindowSize;
    const std::string language = GetParam().Language;
    SignIn("reader-" + language);
    OpenStore();
    Photograph("store-" + language + "-outfits");
    for (const char* page : {"Diamonds", "Items", "Deals"}) {
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick(std::string("Tabs/") + page); }, 10));
        ui.Click(std::string("Tabs/") + page);
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick(std::string(page) + "/Goods/Live/Card"); }, 10)) << page;
        RunSeconds(0.6);
        Photograph("store-" + language + "-" + page);
    }
    ui.Click("Tabs/Items");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Items/Goods/Live/Card"); }, 10));
    UIGoodsUnit* crate = nullptr;
    for (UIBillingGoodsPool* pool : Scenes::FindComponents<UIBillingGoodsPool>()) {
        if (pool->ShopType == 2 && !pool->GoodsUnits().empty())
            crate = pool->GoodsUnits().front().Get();
    }
    ASSERT_TRUE(crate && crate->GoodsID() == 6) << "the items page begins with the supply crate";
    ui.Click(crate->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("InfoWindow/Panel/Odds"); }, 10)) << "the supply crate";
    RunSeconds(0.6);
    Photograph("store-" + language + "-crate");
    ui.Click("InfoWindow/Panel/Odds");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("LotteryInfoPanel/Panel/Close"); }, 10));
    RunSeconds(0.6);
    Photograph("store-" + language + "-odds");

    // The outfit page begins with the red bag, whose window previews its featured outfit.
    ASSERT_NO_FATAL_FAILURE(CloseWindow("LotteryInfoPanel/Panel/Close"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow("InfoWindow/Panel/Close"));
    ui.Click("Tabs/Outfits");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Outfits/Goods/Live/Card"); }, 10));
    ui.Click("Outfits/Goods/Live/Card");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Buy"); }, 10));
    const auto* window = Scenes::FindComponent<UIBillingOutfitWindow>();
    ASSERT_TRUE(window && window->LoadingImage());
    const auto* cover = window->LoadingImage()->Owner().GetComponent<Engine::Graphic>();
    ASSERT_TRUE(WaitUntil([&] { return cover && cover->Alpha() == 0.f; }, 20));
    RunSeconds(0.6);
    Photograph("store-" + language + "-bag");
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreInEachLanguage,
                         testing::Values(Look{"en", {1280, 720}}, Look{"zh", {1024, 768}}, Look{"cn", {1680, 720}}),
                         [](const testing::TestParamInfo<Look>& look) { return std::string(look.param.Language); });

} // namespace
} // namespace Dravik::ZQ
