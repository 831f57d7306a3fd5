#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/flow/steps/BundleSteps.h"
#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/salon/LobbyMessageKey.h"
#include "client/screens/customize/CustomizeCommon.h"
#include "client/screens/customize/UICharacterCustomize.h"
#include "client/screens/customize/UIDyePanel.h"
#include "client/screens/customize/UIItemUpgradePanel.h"
#include "client/screens/customize/UIOutfitPanel.h"
#include "client/screens/customize/UISelectItemPanel.h"
#include "client/screens/lobby/UICharacterSelect.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UISelectable.h"
#include "engine/core/Scene.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/e2e/StoreFixture.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>

namespace Dravik::ZQ {
namespace {

using Testing::StandinProcess;
using Testing::TempDir;

/// The closet instance of that outfit or accessory.
std::string GuidOf(int32_t outfitID) {
    for (const auto& instance : OutfitSystem::Existing()->PlayerCloset()) {
        if (instance->OutfitID == outfitID)
            return instance->Guid.value_or("");
    }
    return {};
}

std::string WornGuid(int32_t character, Net::Outfit::OutfitType type) {
    OutfitSystem::OutfitInstance worn;
    return OutfitSystem::Existing()->TryGetOutfitInstanceInUse(character, type, worn) && worn ? worn->Guid.value_or("")
                                                                                              : std::string();
}

TEST_F(Store, ShowsEveryTabOfTheCharacterScreen) {
    SignIn("ann");
    OpenCustomize();
    UICharacterCustomize* screen = Scenes::FindComponent<UICharacterCustomize>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CameraSet(), UI::SalonCameraSet::CharacterShowcase) << "the showcase shows behind the panels";
    EXPECT_EQ(screen->CharacterIDList(), (std::vector<int32_t>{1, 2, 3})) << "the unlocked starters, then Tock";
    RunSeconds(2);
    Photograph("customize-info-en");

    // The zoom button shows what a press does: closer from afar, back out from the close-up. A press while the
    // showcase's sequence or a zoom still drives the camera is refused and leaves the button as it is.
    EXPECT_TRUE(ui.IsShown("Stage/Zoom/Face"));
    EXPECT_FALSE(ui.IsShown("Stage/Zoom/Out"));
    const auto zoomUntil = [&](std::string_view face) {
        return WaitUntil(
            [&] {
                ui.Click("Stage/Zoom");
                return ui.IsShown(face);
            },
            10);
    };
    ASSERT_TRUE(zoomUntil("Stage/Zoom/Out"));
    EXPECT_FALSE(ui.IsShown("Stage/Zoom/Face"));
    RunSeconds(1);
    Photograph("customize-zoomed-en");
    ASSERT_TRUE(zoomUntil("Stage/Zoom/Face"));
    EXPECT_FALSE(ui.IsShown("Stage/Zoom/Out"));

    // Tock is locked: he can be looked at and bought, but not played.
    ui.Click("NameBar/Previous");
    EXPECT_EQ(screen->CurrentSelection(), 3) << "previous from the first wraps to the last";
    RunSeconds(1);
    EXPECT_TRUE(ui.IsShown("Header/Locked"));
    EXPECT_FALSE(ui.CanClick("Header/Confirm"));
    EXPECT_TRUE(ui.CanClick("Header/Purchase"));
    Photograph("customize-locked-en");
    ui.Click("NameBar/Next");
    EXPECT_EQ(screen->CurrentSelection(), 1) << "next from the last wraps to the first";
    EXPECT_TRUE(WaitUntil([&] { return ui.CanClick("Header/Confirm"); }, 5));
    // Off the info tab the character stands still, moved aside by its offset so that the panels leave it seen.
    std::vector<Vec3> moves;
    int stills = 0;
    const auto moved = MessageManager::AddListener(LobbyMessageKey::SetShowcaseCharacterPosition,
                                                   [&](const Vec3& position) { moves.push_back(position); });
    const auto stood = MessageManager::AddListener(LobbyMessageKey::EndShowcaseCharacterAnimation, [&] { ++stills; });
    ui.Click("Customize/Tabs/ItemTab");
    RunSeconds(1);
    MessageManager::RemoveListener(LobbyMessageKey::SetShowcaseCharacterPosition, moved);
    MessageManager::RemoveListener(LobbyMessageKey::EndShowcaseCharacterAnimation, stood);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), (Vec3{0.2f, 0, 0})) << "Bao's offset";
    EXPECT_GE(stills, 1);
    Photograph("customize-items-en");
    ui.Click("Customize/Tabs/OutfitTab");
    RunSeconds(1);
    Photograph("customize-outfit-en");
    ui.Click("Customize/Tabs/DyeTab");
    RunSeconds(1);
    Photograph("customize-dye-en");
}

constexpr int32_t kBao = 1, kChampion = 12, kCrown = 502, kCherryDye = 1, kCherry = 10750001;
/// The items of the champion outfit, the bunny outfit and the crown, which a player gets by buying or drawing them.
constexpr int32_t kChampionItem = 10730012, kBunnyItem = 10730022, kCrownItem = 10770502;
constexpr int32_t kSmokeBomb = 5, kSmokeBombLevel2 = 52, kSewingKit = 10710001, kGear = 7003;

// The whole road of the character screen by clicks: an outfit and a hat worn, the outfit dyed and its ability
// rerolled, a battle item swapped in and upgraded. Each costs what the tables say, all of it is still there after
// signing in again, and the next battle is played in it.
TEST_F(Store, AWornDyedRerolledOutfitAndAnUpgradedItemHoldAfterSigningInAgainAndGoIntoTheNextBattle) {
    const auto clickSlot = [&](UI::UISelectableSlot* slot) {
        ASSERT_NE(slot, nullptr);
        ui.Click(slot->Owner());
    };
    const auto confirm = [&] {
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("PopupConfirm/Confirm"); }, 10))
            << testing::PrintToString(ui.ShownTexts());
        ui.Click("PopupConfirm/Confirm");
    };
    SignIn("cus");
    ASSERT_NO_FATAL_FAILURE(Give({kChampionItem, kCrownItem}));
    ASSERT_TRUE(WaitUntil([&] { return Owned(BillingSystem::CoinItemID) > 0; }, 10));
    const int32_t coins = Owned(BillingSystem::CoinItemID);
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    OutfitSystem& outfits = *OutfitSystem::Existing();
    const std::string champion = GuidOf(kChampion);
    const std::string hat = GuidOf(kCrown);
    ASSERT_FALSE(champion.empty() || hat.empty());

    // Wear the champion outfit and the crown.
    ui.Click("Customize/Tabs/OutfitTab");
    UIOutfitPanel* outfit = Scenes::FindComponent<UIOutfitPanel>();
    ASSERT_NE(outfit, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return outfit->ShownClosetSlot(champion) != nullptr; }, 5));
    clickSlot(outfit->ShownClosetSlot(champion));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Card/Body/Wear"); }, 5));
    Photograph("customize-outfit-card-en");
    ui.Click("Card/Body/Wear");
    ASSERT_TRUE(WaitUntil([&] { return WornGuid(kBao, Net::Outfit::OutfitType::Outfit) == champion; }, 10));
    ui.Click("Outfit/Parts/Part1");
    ASSERT_TRUE(WaitUntil([&] { return outfit->ShownClosetSlot(hat) != nullptr; }, 5));
    clickSlot(outfit->ShownClosetSlot(hat));
    ui.Click("Card/Body/Wear");
    ASSERT_TRUE(WaitUntil([&] { return WornGuid(kBao, Net::Outfit::OutfitType::Head) == hat; }, 10));
    EXPECT_TRUE(WaitUntil([&] { return outfit->ClosetInUse() == outfit->ShownClosetSlot(hat); }, 5));

    // Reroll the champion outfit's ability: three sewing kits and 200 coins.
    ui.Click("Outfit/Parts/Part0");
    clickSlot(outfit->ShownClosetSlot(champion));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Card/Body/Reroll"); }, 5));
    EXPECT_FALSE(ui.CanClick("Card/Body/Wear")) << "the worn outfit cannot be worn again";
    ui.Click("Card/Body/Reroll");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("RerollView/Sheet/Go"); }, 5));
    EXPECT_EQ(ui.TextOf("RerollView/Sheet/CoinCost"), fmt::format("{} / 200", coins));
    Photograph("customize-reroll-en");
    const int32_t kits = outfits.TryGetOutfitMaterialCount(kSewingKit);
    ui.Click("RerollView/Sheet/Go");
    ASSERT_NO_FATAL_FAILURE(confirm());
    OutfitSystem::OutfitInstance rerolled;
    ASSERT_TRUE(outfits.TryGetOutfitInstance(champion, rerolled));
    ASSERT_TRUE(WaitUntil([&] { return rerolled->AdditionalBuffStack >= 1; }, 10));
    EXPECT_TRUE(WaitUntil([&] { return Owned(BillingSystem::CoinItemID) == coins - 200; }, 5));
    EXPECT_EQ(outfits.TryGetOutfitMaterialCount(kSewingKit), kits - 3);
    ui.Click("RerollView/Sheet/Close");
    const int32_t ability = rerolled->AdditionalBuffIndex;
    const int32_t stack = rerolled->AdditionalBuffStack;

    // Dye its first slot cherry: one cherry dye.
    ui.Click("Customize/Tabs/DyeTab");
    UIDyePanel* dye = Scenes::FindComponent<UIDyePanel>();
    ASSERT_NE(dye, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dye->StoreSlotOf(kCherryDye) != nullptr; }, 5));
    const int32_t cherries = outfits.GetDyeCount(kCherry);
    const std::shared_ptr<DyeColorData> cherry = CharacterDye::ColorOf(kCherryDye);
    ASSERT_NE(cherry, nullptr);
    // Whether a model on show wears the cherry in its first dye slot.
    const auto shownInCherry = [&] {
        for (CharacterDye* model : Scenes::FindComponents<CharacterDye>()) {
            const auto material = model->Part() ? model->Part()->OwnMaterial() : nullptr;
            if (material && material->HasProperty("_ColorR") && material->GetColor("_ColorR") == cherry->DyeColorDif)
                return true;
        }
        return false;
    };
    ASSERT_FALSE(shownInCherry());
    // A chosen dye shows on the model before it is saved, and leaving the tab unsaved takes it off again.
    clickSlot(dye->StoreSlotOf(kCherryDye));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Dye/Save"); }, 5));
    EXPECT_TRUE(shownInCherry());
    Photograph("customize-dye-preview-en");
    ui.Click("Customize/Tabs/OutfitTab");
    EXPECT_TRUE(RunUntil([&] { return !shownInCherry(); }, 2));
    Photograph("customize-dye-preview-left-en");
    ui.Click("Customize/Tabs/DyeTab");
    ASSERT_TRUE(WaitUntil([&] { return dye->StoreSlotOf(kCherryDye) != nullptr; }, 5));
    clickSlot(dye->StoreSlotOf(kCherryDye));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Dye/Save"); }, 5));
    ui.Click("Dye/Save");
    ASSERT_NO_FATAL_FAILURE(confirm());
    ASSERT_TRUE(WaitUntil([&] { return rerolled->Dye1 == kCherry; }, 10));
    EXPECT_TRUE(WaitUntil([&] { return outfits.GetDyeCount(kCherry) == cherries - 1; }, 5));

    // Put the smoke bomb into the first loadout slot and upgrade it: two gears and 150 coins.
    ui.Click("Customize/Tabs/ItemTab");
    UISelectItemPanel* items = Scenes::FindComponent<UISelectItemPanel>();
    BattleItemSystem& battleItems = *BattleItemSystem::Existing();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return items->StoreSlotOf(kSmokeBomb) != nullptr; }, 5));
    clickSlot(items->StoreSlotOf(kSmokeBomb));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("ItemDescription/Set"); }, 5));
    ui.Click("ItemDescription/Set");
    ASSERT_TRUE(items->SetData().has_value());
    EXPECT_EQ(Net::OrEmpty(items->SetData()->ItemGroupIDs), (std::vector<int32_t>{5, 2, 3, 4}));
    clickSlot(items->StoreSlotOf(kSmokeBomb));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("ItemDescription/Upgrade"); }, 5));
    // A click beside the panels puts the choice away, and the next one brings it back.
    ui.Click("Customize/Window/CancelArea");
    EXPECT_TRUE(RunUntil([&] { return !ui.IsShown("ItemDescription/Upgrade"); }, 2)) << "the description stays";
    Photograph("customize-items-cancelled-en");
    clickSlot(items->StoreSlotOf(kSmokeBomb));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("ItemDescription/Upgrade"); }, 5));
    Photograph("customize-items-chosen-en");
    ui.Click("ItemDescription/Upgrade");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("UpgradePanel/Sheet/Go"); }, 5));
    Photograph("customize-upgrade-en");
    const int32_t gears = battleItems.GetMaterialCount(kGear);
    const int32_t coinsBefore = Owned(BillingSystem::CoinItemID);
    ui.Click("UpgradePanel/Sheet/Go");
    ASSERT_TRUE(WaitUntil([&] { return battleItems.GetLevelData(kSmokeBomb)->Level == 2; }, 10));
    EXPECT_EQ(battleItems.GetMaterialCount(kGear), gears - 2);
    EXPECT_TRUE(WaitUntil([&] { return Owned(BillingSystem::CoinItemID) == coinsBefore - 150; }, 5));
    // The items share their materials: every item's bar counts what the upgrade left.
    for (const int32_t group : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(group);
        UI::UISelectableSlot* slot = items->StoreSlotOf(group);
        ASSERT_NE(slot, nullptr);
        const auto [found, owned, required, level] = UISelectItemPanel::TryGetMaterialInfo(group);
        ASSERT_TRUE(found);
        const Engine::Text* count = Customize::SlotText(*slot, 2);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->Value(), fmt::format("{}/{}", owned, required));
    }
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("UpgradeFinish/Stage"); }, 5));
    RunSeconds(1);
    Photograph("customize-upgrade-finish-en");
    UIItemUpgradeFinishPanel* finish = Scenes::FindComponent<UIItemUpgradeFinishPanel>();
    ASSERT_NE(finish, nullptr);
    finish->OnCanelAreaClick(2);
    finish->OnCanelAreaClick(1);
    ASSERT_TRUE(WaitUntil([&] { return !ui.IsShown("UpgradeFinish/Stage"); }, 5));
    ui.Click("UpgradePanel/Sheet/Close");

    // Leaving the screen saves the loadout.
    ui.Click("Customize/Window/Header/Home");
    Net::BattleItem::BattleItemSetData saved;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return battleItems.TryGetSetData(kBao, saved) &&
                   Net::OrEmpty(saved.ItemGroupIDs) == std::vector{5, 2, 3, 4};
        },
        10));

    // Sign out and in again, as the connection alerts do: the service kept all of it.
    if (ServicesContainer* container = ServicesContainer::Existing()) {
        container->LeaveGlobal();
        container->LeaveLobby();
    }
    FireRelogin();
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Login/Enter"); }, 60)) << testing::PrintToString(ui.ShownTexts());
    ui.Click("Login/Enter");
    ASSERT_TRUE(WaitUntil([&] { return InLobby() && ui.CanClick("Lobby/Play/Start"); }, 30))
        << testing::PrintToString(ui.ShownTexts());
    ASSERT_TRUE(WaitUntil([&] { return OutfitSystem::Existing() && OutfitSystem::Existing()->IsInitialized(); }, 10));
    EXPECT_EQ(WornGuid(kBao, Net::Outfit::OutfitType::Outfit), champion);
    EXPECT_EQ(WornGuid(kBao, Net::Outfit::OutfitType::Head), hat);
    OutfitSystem::OutfitInstance kept;
    ASSERT_TRUE(OutfitSystem::Existing()->TryGetOutfitInstance(champion, kept));
    EXPECT_EQ(kept->Dye1, kCherry);
    EXPECT_EQ(kept->AdditionalBuffIndex, ability);
    EXPECT_EQ(kept->AdditionalBuffStack, stack);
    BattleItemSystem& itemsAgain = *BattleItemSystem::Existing();
    ASSERT_TRUE(
        WaitUntil([&] { return itemsAgain.GetLevelData(kSmokeBomb) && itemsAgain.TryGetSetData(kBao, saved); }, 10));
    EXPECT_EQ(itemsAgain.GetLevelData(kSmokeBomb)->Level, 2);
    EXPECT_EQ(Net::OrEmpty(saved.ItemGroupIDs), (std::vector<int32_t>{5, 2, 3, 4}));

    // The next battle: the player fights in the champion outfit, crown and cherry dye, with the upgraded smoke bomb.
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 10));
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Team/Start"); }, 10));
    ui.Click("Team/Start");
    ASSERT_TRUE(WaitUntil([&] { return Session() && Session()->IsRunning(); }, 30));
    RemoteGameSession& match = *Session();
    int hits = 0;
    match.OnUpdateGame.Add([&] { hits += match.GameState().HitEventBuffer.Count(); });
    ASSERT_TRUE(WaitUntil([&] { return hits > 0; }, 90)) << "nobody landed a hit";
    const Net::PlayerCustomData& me = match.PlayerCustomDatas().at(match.LocalPlayerIndex());
    EXPECT_EQ(Net::OrEmpty(me.OutfitIDs), (std::vector<int32_t>{kChampion, kCrown, -1, -1}));
    ASSERT_FALSE(Net::OrEmpty(me.DyeID).empty());
    EXPECT_EQ(Net::OrEmpty(me.DyeID)[0], kCherry);
    ASSERT_FALSE(Net::OrEmpty(me.ItemIDs).empty());
    EXPECT_EQ(Net::OrEmpty(me.ItemIDs)[0], kSmokeBombLevel2);
    Photograph("customize-next-battle");
}

// The outfit panel across openings of the screen: a dye save is sent once however often the screen opened, an answer
// changes the slots of its own request even after the player moved to another part, and an accessory is previewed
// on the outfit the model wears.
TEST_F(Store, TheOutfitPanelSendsEachDyeSaveOnceAndUpdatesTheSlotsOfItsOwnRequest) {
    SignIn("olga");
    ASSERT_NO_FATAL_FAILURE(Give({kBunnyItem, kCrownItem}));
    constexpr int32_t kPip = 2, kPipSailor = 3, kPipBunny = 22;
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kPip));
    ui.Click("Customize/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("CharacterSelect/Window/Done"); }, 10));
    ui.Click(Scenes::FindComponent<UICharacterSelect>()->CardOf(kPip)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Customize/Tabs/OutfitTab"); }, 20));
    ui.Click("Customize/Tabs/OutfitTab");
    UIOutfitPanel* outfit = Scenes::FindComponent<UIOutfitPanel>();
    ASSERT_NE(outfit, nullptr);

    int saved = 0;
    UIOutfitPanel::DyeOutfit(kPip, {kCherryDye, -1, -1}, [&] { ++saved; });
    ASSERT_TRUE(WaitUntil([&] { return saved > 0; }, 10));
    RunSeconds(1);
    EXPECT_EQ(saved, 1) << "the screen opened twice, and the save went out once";

    std::vector<int32_t> accessoryOutfits;
    const auto previewed = MessageManager::AddListener(
        LobbyMessageKey::ChangeShowcaseCharacterAccessory,
        [&](const int32_t& outfitID, const int32_t&) { accessoryOutfits.push_back(outfitID); });
    const std::string bunny = GuidOf(kPipBunny);
    const std::string hat = GuidOf(kCrown);
    ASSERT_TRUE(WaitUntil([&] { return outfit->ShownClosetSlot(bunny) != nullptr; }, 5));
    ui.Click(outfit->ShownClosetSlot(bunny)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Card/Body/Wear"); }, 5));
    // Wear the bunny outfit and turn to the head part before the answer comes.
    ui.Click("Card/Body/Wear");
    ui.Click("Outfit/Parts/Part1");
    ASSERT_TRUE(WaitUntil([&] { return WornGuid(kPip, Net::Outfit::OutfitType::Outfit) == bunny; }, 10));
    RunSeconds(0.5);
    // The answer was for the outfit part; the head part, selected by then, shows no outfit's icon.
    UI::UISelectableSlot* head = outfit->ShownPartSlot(kPip, 1);
    ASSERT_NE(head, nullptr);
    UI::AtlasImage* icon = nullptr;
    ASSERT_TRUE(head->TryGetImage(0, icon) && icon);
    EXPECT_FALSE(icon->IsEnabled()) << "nothing is worn on the head";
    EXPECT_EQ(outfit->ClosetInUse(), nullptr) << "no head accessory is worn, and none was marked by the answer";
    ASSERT_NE(outfit->ShownClosetSlot(hat), nullptr);
    ui.Click(outfit->ShownClosetSlot(hat)->Owner());
    // The list ends with this test's body; the screens that close after it preview nothing more.
    MessageManager::RemoveListener(LobbyMessageKey::ChangeShowcaseCharacterAccessory, previewed);
    ASSERT_FALSE(accessoryOutfits.empty());
    EXPECT_EQ(accessoryOutfits.back(), 4) << "the bunny outfit's game-data id, not the character's";
    EXPECT_NE(accessoryOutfits.back(), kPipSailor);
    Photograph("customize-outfit-head-en");
}

// The dye panel: the filter goes one step per click however often the screen opened, and a save builds the slots
// afresh with no preview and no owned count left from before.
TEST_F(Store, TheDyePanelFiltersOneStepPerClickAndForgetsPreviewsAndCountsOnASave) {
    SignIn("dora");
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    ui.Click("Customize/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("CharacterSelect/Window/Done"); }, 10));
    ui.Click(Scenes::FindComponent<UICharacterSelect>()->CardOf(kBao)->Owner());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Customize/Tabs/DyeTab"); }, 20));
    ui.Click("Customize/Tabs/DyeTab");
    UIDyePanel* dye = Scenes::FindComponent<UIDyePanel>();
    ASSERT_NE(dye, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dye->StoreSlotOf(kCherryDye) != nullptr; }, 5));
    ui.Click("Dye/Filter");
    EXPECT_EQ(dye->Filter(), UIDyePanel::FilterType::Own);
    EXPECT_EQ(dye->DyeStoreIDs().size(), 6u) << "the player owns some of every dye";
    ui.Click("Dye/Filter");
    EXPECT_EQ(dye->Filter(), UIDyePanel::FilterType::Not);
    EXPECT_TRUE(dye->DyeStoreIDs().empty());
    ui.Click("Dye/Filter");
    EXPECT_EQ(dye->Filter(), UIDyePanel::FilterType::All);

    ASSERT_TRUE(WaitUntil([&] { return dye->StoreSlotOf(kCherryDye) != nullptr; }, 5));
    ui.Click(dye->StoreSlotOf(kCherryDye)->Owner());
    ASSERT_FALSE(dye->IsChangeSlotNumberColor());
    // The picked dye's colours show on its slot at once, beside its number, before the save.
    UI::AtlasImage* swatch = nullptr;
    ASSERT_TRUE(dye->DyeSlot(0) && dye->DyeSlot(0)->TryGetImage(0, swatch) && swatch);
    EXPECT_EQ(swatch->Tint(), CharacterDye::ColorOf(kCherryDye)->DyeColorDif);
    EXPECT_FALSE(dye->PreviewCounts().empty());
    ui.Click("Dye/Save");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("PopupConfirm/Confirm"); }, 10));
    Photograph("customize-dye-confirm-en");
    ui.Click("PopupConfirm/Confirm");
    ASSERT_TRUE(WaitUntil([&] { return dye->NeedRefresh(); }, 10));
    EXPECT_TRUE(dye->PreviewCounts().empty());
    EXPECT_TRUE(dye->DyeRack().empty()) << "the next preview reads the count after the save";
    EXPECT_EQ(dye->CurrentDyeIDs(), (std::vector<int32_t>{-1, -1, -1}));
}

// Turning to a character without a loadout sends the previous character's and then edits nothing: every slot is
// locked and the set button does nothing.
TEST_F(Store, TheItemPanelDropsThePreviousLoadoutForACharacterWithoutOne) {
    SignIn("ivy");
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    ui.Click("Customize/Tabs/ItemTab");
    UISelectItemPanel* items = Scenes::FindComponent<UISelectItemPanel>();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return items->SetData().has_value() && items->StoreSlotOf(kSmokeBomb); }, 10));
    ui.Click(items->StoreSlotOf(kSmokeBomb)->Owner());
    ui.Click("ItemDescription/Set");
    constexpr int32_t kNobody = 77;
    items->ChangeCharacter(kNobody);
    EXPECT_FALSE(items->SetData().has_value());
    BattleItemSystem& battleItems = *BattleItemSystem::Existing();
    Net::BattleItem::BattleItemSetData saved;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return battleItems.TryGetSetData(kBao, saved) &&
                   Net::OrEmpty(saved.ItemGroupIDs) == std::vector{5, 2, 3, 4};
        },
        10))
        << "the previous character's loadout was sent";
    for (const char* slot : {"Load0", "Load1", "Load2", "Load3"}) {
        UI::UISelectableSlot* shown = ui.Find(std::string("Loadout/") + slot)->GetComponent<UI::UISelectableSlot>();
        EXPECT_FALSE(shown->IsEnabled()) << slot;
    }
    ui.Click(items->StoreSlotOf(kSmokeBomb)->Owner());
    items->OnSetButtonClick();
    EXPECT_FALSE(items->SetData().has_value());
    EXPECT_EQ(Net::OrEmpty(saved.ItemGroupIDs), (std::vector<int32_t>{5, 2, 3, 4}));
    TakeErrors();
}

// What the player cannot pay is refused and said so, and nothing is taken: dyes the player has run out of, and an
// upgrade without the materials for it, which the upgrade panel tells in its popup.
// A loadout that the service refuses to save is said to be lost: the panel keeps the edit, the service its old loadout,
// and the alert's confirmation signs in again.
TEST_F(Store, ARefusedLoadoutSaysSoAndTheServiceKeepsTheOldOne) {
    SignIn("ned");
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    ui.Click("Customize/Tabs/ItemTab");
    UISelectItemPanel* items = Scenes::FindComponent<UISelectItemPanel>();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return items->SetData().has_value() && items->StoreSlotOf(kSmokeBomb); }, 10));
    BattleItemSystem& battleItems = *BattleItemSystem::Existing();
    Net::BattleItem::BattleItemSetData saved;
    ASSERT_TRUE(battleItems.TryGetSetData(kBao, saved));
    const std::vector<int32_t> before = Net::OrEmpty(saved.ItemGroupIDs);
    ASSERT_EQ(before, (std::vector<int32_t>{1, 2, 3, 4}));

    standin.Say("battleitems refuse");
    ui.Click(items->StoreSlotOf(kSmokeBomb)->Owner());
    ui.Click("ItemDescription/Set");
    ui.Click("Customize/Tabs/OutfitTab");
    ASSERT_TRUE(
        WaitUntil([&] { return ui.ShowsText("The battle items could not be saved. Please try again later."); }, 20))
        << testing::PrintToString(ui.ShownTexts());
    EXPECT_TRUE(ui.ShowsText("Battle Item"));
    RunSeconds(0.6);
    Photograph("customize-items-refused-en");
    ASSERT_TRUE(battleItems.TryGetSetData(kBao, saved));
    EXPECT_EQ(Net::OrEmpty(saved.ItemGroupIDs), before) << "the service kept the old loadout";
    ASSERT_TRUE(items->SetData().has_value());
    EXPECT_EQ(Net::OrEmpty(items->SetData()->ItemGroupIDs), (std::vector<int32_t>{5, 2, 3, 4})) << "the edit stays";
    TakeErrors();
    // The alert's confirmation signs in again, on which the service's loadout is what the player finds.
    ui.Click("OK");
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    standin.Say("battleitems accept");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 20));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitUntil([&] { return InLobby() && ui.CanClick("Lobby/Play/Start"); }, 30));
    ASSERT_TRUE(WaitUntil(
        [&] { return BattleItemSystem::Existing() && BattleItemSystem::Existing()->TryGetSetData(kBao, saved); }, 20));
    EXPECT_EQ(Net::OrEmpty(saved.ItemGroupIDs), before);
    TakeErrors();
}

TEST_F(Store, RefusesDyesAndUpgradesThePlayerCannotPayAndSaysSo) {
    SignIn("rex");
    ASSERT_TRUE(WaitUntil([&] { return Owned(BillingSystem::CoinItemID) > 0; }, 10));
    OutfitSystem& outfits = *OutfitSystem::Existing();
    ASSERT_TRUE(WaitUntil([&] { return outfits.IsInitialized() && outfits.GetDyeCount(kCherry) == 3; }, 10));
    const std::string street = WornGuid(kBao, Net::Outfit::OutfitType::Outfit);
    std::vector<bool> answers;
    outfits.SendUpdateOutfitDyeRequest(street, {kCherry, kCherry, kCherry}, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 1; }, 10));
    EXPECT_TRUE(answers[0]) << "three cherries for three slots";
    ASSERT_TRUE(WaitUntil([&] { return outfits.GetDyeCount(kCherry) == 0; }, 10));
    const std::string sailor = WornGuid(2, Net::Outfit::OutfitType::Outfit);
    OutfitSystem::OutfitInstance pip;
    ASSERT_TRUE(outfits.TryGetOutfitInstance(sailor, pip));
    const int32_t pipDye = pip->Dye1;
    outfits.SendUpdateOutfitDyeRequest(sailor, {kCherry, pip->Dye2, pip->Dye3},
                                       [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 2; }, 10));
    EXPECT_FALSE(answers[1]) << "no cherry is left";
    EXPECT_EQ(pip->Dye1, pipDye);
    EXPECT_EQ(outfits.GetDyeCount(kCherry), 0);

    // Ten gears: the potion to its third level takes six and the tonic to its second two; two are left, short of
    // the four the tonic's third level asks.
    BattleItemSystem& items = *BattleItemSystem::Existing();
    ASSERT_TRUE(WaitUntil([&] { return items.GetMaterialCount(kGear) == 10; }, 10));
    std::vector<BattleItem::BattleItemResult> results;
    const auto upgrade = [&](int32_t group) {
        const size_t before = results.size();
        items.SendUpgradeRequest(group, [&](BattleItem::BattleItemResult result) { results.push_back(result); });
        return WaitUntil([&] { return results.size() > before; }, 10);
    };
    ASSERT_TRUE(upgrade(1) && upgrade(1) && upgrade(2));
    EXPECT_EQ(results, (std::vector<BattleItem::BattleItemResult>(3, BattleItem::BattleItemResult::Success)));
    EXPECT_EQ(items.GetMaterialCount(kGear), 2);
    const int32_t coins = Owned(BillingSystem::CoinItemID);

    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    ui.Click("Customize/Tabs/ItemTab");
    UISelectItemPanel* panel = Scenes::FindComponent<UISelectItemPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return panel->StoreSlotOf(2) != nullptr; }, 5));
    ui.Click(panel->StoreSlotOf(2)->Owner());
    UIItemUpgradePanel* upgradePanel = Scenes::FindComponent<UIItemUpgradePanel>(Engine::Inactive::Include);
    ASSERT_NE(upgradePanel, nullptr);
    upgradePanel->OpenUI();
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("UpgradePanel/Sheet/Go"); }, 5));
    EXPECT_FALSE(ui.CanClick("UpgradePanel/Sheet/Go")) << "two gears of four";
    Photograph("customize-upgrade-short-en");
    upgradePanel->OnUpgradeButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText("Not enough materials for the upgrade."); }, 10))
        << testing::PrintToString(ui.ShownTexts());
    Photograph("customize-upgrade-refused-en");
    EXPECT_EQ(items.GetLevelData(2)->Level, 2);
    EXPECT_EQ(items.GetMaterialCount(kGear), 2);
    EXPECT_EQ(Owned(BillingSystem::CoinItemID), coins);
    TakeErrors();
}

// Tock is locked and sold for 3200 diamonds. A new player's 3000 do not reach: the order is refused and says so, and
// nothing is taken. With more diamonds he is bought once, playable at once and after signing in again, and an order
// for him again is refused without a charge.
TEST_F(Store, ALockedCharacterIsBoughtOnceWithEnoughMoneyAndRefusedWithout) {
    static constexpr int32_t kTock = 3;
    constexpr int32_t kDiamonds = BillingSystem::DiamondItemID;
    SignIn("tycoon");
    const int32_t diamonds = Owned(kDiamonds);
    ASSERT_EQ(diamonds, 3000);
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kTock));
    UICharacterCustomize* screen = Scenes::FindComponent<UICharacterCustomize>();
    ASSERT_TRUE(screen && screen->CurrentSelection() == kTock);
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Header/Purchase"); }, 10));
    EXPECT_FALSE(ui.CanClick("Header/Confirm"));
    const auto buy = [&] {
        ui.Click("Header/Purchase");
        return WaitUntil([&] { return ui.CanClick("OK"); }, 10);
    };
    ASSERT_TRUE(buy());
    EXPECT_TRUE(ui.ShowsText(fmt::format("Unlock Tock for 3200 Diamonds? You have {}.", diamonds)))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.6);
    Photograph("customize-purchase-en");
    ui.Click("OK");
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText("Not enough Diamonds to buy this."); }, 20))
        << testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(Owned(kDiamonds), diamonds);
    EXPECT_FALSE(ui.CanClick("Header/Confirm")) << "a refusal unlocks nothing";
    ui.Click("OK");

    // Three hundred diamonds, doubled on the first purchase, from the diamonds page.
    std::optional<Net::Charge::ChargeStatus> topUp;
    BillingSystem::Instance()->GiveAnOrder(
        Net::Billing::Order{ServicesContainer::Existing()->PlayerID(), false, 1002},
        [&](const Net::Charge::ChargeResponse& response) { topUp = response.ChargeStatus; });
    ASSERT_TRUE(WaitUntil([&] { return topUp && Owned(kDiamonds) == diamonds + 600; }, 20));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Header/Purchase"); }, 10));
    ASSERT_TRUE(buy());
    EXPECT_TRUE(ui.ShowsText(fmt::format("Unlock Tock for 3200 Diamonds? You have {}.", diamonds + 600)));
    ui.Click("OK");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Header/Confirm"); }, 20))
        << testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(Owned(kDiamonds), diamonds + 600 - 3200);
    EXPECT_FALSE(ui.IsShown("Header/Purchase"));
    EXPECT_FALSE(ui.IsShown("Header/Locked"));
    ASSERT_TRUE(WaitUntil(
        [] {
            const auto& unlocked = FeatureUnlockSystem::Instance()->UnlockedCharacterIDs();
            return unlocked && std::ranges::count(*unlocked, kTock) == 1;
        },
        10))
        << "the service opened him";
    RunSeconds(0.6);
    Photograph("customize-purchased-en");

    // A second order, as a stale confirmation would send it, is refused and costs nothing.
    screen->PurchaseCharacterConfirm();
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText("You have bought as many as allowed."); }, 20))
        << testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(Owned(kDiamonds), diamonds + 600 - 3200);
    ui.Click("OK");
    ui.Click("Header/Confirm");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 10));
    EXPECT_EQ(ZQLobbySystem::Instance()->CurrentCharacterID(), kTock);

    GameFlow::Controller()->SetTrigger(GameFlow::Relogin);
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 20));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitUntil([&] { return InLobby() && ui.CanClick("Lobby/Play/Start"); }, 30));
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kTock));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Header/Confirm"); }, 10)) << "still his after signing in again";
    EXPECT_FALSE(ui.IsShown("Header/Purchase"));
    EXPECT_EQ(Owned(kDiamonds), diamonds + 600 - 3200);
}

// A character's purchase confirmed while the link is being retried, the stand-in gone without a word: the screen waits
// with its sign, and when the link is given up the alert can be answered. After the new sign-in the player is told
// that nothing was bought, as the wallet says, and the character is still for sale.
TEST_F(Store, ACharacterBoughtWhileTheLinkIsRetriedWaitsWithItsSignAndIsToldAfterTheNewSignIn) {
    static constexpr int32_t kTock = 3;
    SignIn("hopeful");
    const int32_t diamonds = Owned(BillingSystem::DiamondItemID);
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kTock));
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Header/Purchase"); }, 10));
    ui.Click("Header/Purchase");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OK"); }, 10));
    RunSeconds(0.6);
    standin.Kill();
    ui.Click("OK");
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("ZQWaiting/Display"); }, 10)) << "the waiting sign";
    Photograph("customize-purchase-waiting-for-the-link");

    ASSERT_NO_FATAL_FAILURE(SignInAgainAfterTheLinkIsLost());
    ASSERT_TRUE(WaitUntil(
        [&] { return ui.ShowsText("The connection was lost before Tock was bought: nothing was taken."); }, 30))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("customize-purchase-told-after-the-new-sign-in");
    EXPECT_EQ(Owned(BillingSystem::DiamondItemID), diamonds);
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OK"); }, 20)) << "once the lobby has loaded";
    ui.Click("OK");
    ASSERT_TRUE(WaitUntil([&] { return InLobby() && ui.CanClick("Lobby/Play/Start"); }, 30));
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kTock));
    EXPECT_TRUE(WaitUntil([&] { return ui.CanClick("Header/Purchase"); }, 10)) << "still for sale";
    QuitAndLogOut();
}

/// Signs in and photographs every tab of the character screen as `customize-<tab>-<name>`.
void PhotographEveryTab(Testing::UIDriver& ui, const std::function<void(const std::string&)>& photograph,
                        const std::string& name) {
    for (const char* tab : {"InfoTab", "ItemTab", "OutfitTab", "DyeTab"}) {
        ui.Click(std::string("Customize/Tabs/") + tab);
        photograph(std::string("customize-") + tab + "-" + name);
    }
}

// The screen in both Chinese scripts, and its layout on a 4:3 and a 21:9 screen.
TEST_F(Store, ShowsTheCharacterScreenInTraditionalChinese) {
    options.Language = "zh";
    SignIn("lin");
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    EXPECT_TRUE(ui.ShowsText("角色"));
    EXPECT_TRUE(ui.ShowsText("服裝"));
    PhotographEveryTab(
        ui, [&](const std::string& shot) { RunSeconds(0.5), Photograph(shot); }, "zh");
}

TEST_F(Store, ShowsTheCharacterScreenInSimplifiedChineseOnA4By3Screen) {
    options.Language = "cn";
    options.WindowSize = {960, 720};
    SignIn("mei");
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    EXPECT_TRUE(ui.ShowsText("服装"));
    PhotographEveryTab(
        ui, [&](const std::string& shot) { RunSeconds(0.5), Photograph(shot); }, "cn-4x3");
}

TEST_F(Store, ShowsTheCharacterScreenOnA21By9Screen) {
    options.WindowSize = {1680, 720};
    SignIn("wes");
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(kBao));
    PhotographEveryTab(
        ui, [&](const std::string& shot) { RunSeconds(0.5), Photograph(shot); }, "en-21x9");
}

} // namespace
} // namespace Dravik::ZQ
