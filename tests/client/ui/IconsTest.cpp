/*
 * Exercises UIIcon and the records it draws, under a test host that spawns the icon from its
 * template or loads it through LoadIconAsync. An icon type decides which parts are active, a
 * shared record supplies the values, and the record's Refresh tells the icon which group of values
 * to draw again. The tests keep their own pointer to the record, change fields, call Refresh and
 * read the parts back. Pictures and stars arrive later than the icon itself, so those checks run
 * frames first.
 */
#include "client/assets/AssetsModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/icons/UIIconHelper.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/host/HostTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::ZQ::UI {
namespace {

using UIIconEnum::IconTypeEnum;
using UIIconEnum::IconUnitTypeEnum;
using namespace UIIconHelper;
using testing::ElementsAre;
using testing::HasSubstr;

class IconsTest : public Testing::HostTest {
protected:
    IconsTest() {
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        RegisterUIFramework(Types());
    }

    // Gives an icon with no record bound to it, for tests that set the type or the stars by hand.
    static UIIcon& SpawnIcon() {
        Engine::SceneObject& object = Spawn(R"({"Template": "templates/ui/Icon"})");
        RunFrames();
        return object.RequireComponent<UIIcon>();
    }

    /// Loads an icon of the record the way screens do.
    static UIIcon& LoadIcon(std::shared_ptr<IconBaseData> data) {
        // The callback writes to this local by reference, so the wait for it has to happen before
        // the function returns. The 160 passed along is the side length that the item test reads
        // back as a 160 by 160 rect.
        UIIcon* loaded = nullptr;
        LoadIconAsync(
            std::move(data), [&](const auto&, UIIcon* icon) { loaded = icon; }, 160);
        EXPECT_TRUE(RunUntil([&] { return loaded != nullptr; }, 60));
        RunFrames();
        return *loaded;
    }

    // Reads the part's own active flag, so a part can count as shown while a parent is inactive.
    // The path has to name an existing child, because the lookup result is dereferenced unchecked.
    static bool Shown(UIIcon& icon, std::string_view part) { return icon.Owner().FindChild(part)->IsActiveSelf(); }
};

TEST_F(IconsTest, EnumeratorsAreTheHashesOfTheirNames) {
    // The expected numbers are literals and not computed here, so a changed enumerator value fails
    // the test. The casts are to a signed 32-bit type, which is why some of them are negative.
    const std::pair<int32_t, int32_t> values[] = {
        {static_cast<int32_t>(IconTypeEnum::EX_ShowALL), 978438584},
        {static_cast<int32_t>(IconTypeEnum::EX_NoBG), -577223182},
        {static_cast<int32_t>(IconTypeEnum::EX_OnlyMain), -1463055951},
        {static_cast<int32_t>(IconTypeEnum::Chest), 65074913},
        {static_cast<int32_t>(IconUnitTypeEnum::BackGround), -254861970},
        {static_cast<int32_t>(IconUnitTypeEnum::OpenChestLimit), -994400444},
        {static_cast<int32_t>(IconUnitTypeEnum::Select), -1822154468},
        {static_cast<int32_t>(UIIconEnum::IconCustomDataEnum::RefreshHelper), -1305481655},
    };
    for (const auto& [value, expected] : values)
        EXPECT_EQ(value, expected);
}

TEST_F(IconsTest, TheTypeShowsItsPartsOnceAndATypeWithoutASettingChangesNothing) {
    UIIcon& icon = SpawnIcon();
    icon.SetIconType(IconTypeEnum::Item);
    EXPECT_TRUE(Shown(icon, "Count"));
    EXPECT_FALSE(Shown(icon, "LevelText"));
    // LevelText is switched on by hand as a marker. Applying the Item setting again would switch
    // it off, so finding it still on proves that the second call returned early.
    icon.Owner().FindChild("LevelText")->SetActive(true);
    icon.SetIconType(IconTypeEnum::Item);
    EXPECT_TRUE(Shown(icon, "LevelText")) << "the same type is not applied again";

    // 12345 has no setting, so the call logs an error and leaves the parts as they were, marker
    // included.
    icon.SetIconType(static_cast<IconTypeEnum>(12345));
    EXPECT_TRUE(Shown(icon, "LevelText"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Non-setting IconType. IconType:\t\t\t\t12345")));

    EXPECT_EQ(icon.GetUIText(IconUnitTypeEnum::MainImage), nullptr);
    // SetTextText looks the part up through GetUIText, so a part of the wrong kind logs two
    // messages here: the lookup's and its own. With the direct GetUIText call above that makes
    // three.
    icon.SetTextText(IconUnitTypeEnum::MainImage, "x");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[UIIcon.GetUIText]Non Fit Type. UIType: Image"),
                                          HasSubstr("[UIIcon.GetUIText]Non Fit Type. UIType: Image"),
                                          HasSubstr("[UIIcon.SetTextText]SetTextText fail.")));

    // Custom values are stored with their type. An absent key gives null, but a present key asked
    // for as another type throws, so reader and writer have to agree on the exact type.
    icon.Set(7, std::string("kept"));
    EXPECT_EQ(*icon.Get<std::string>(7), "kept");
    EXPECT_EQ(icon.Get<std::string>(8), nullptr);
    EXPECT_THROW(icon.Get<int>(7), std::bad_any_cast);
}

TEST_F(IconsTest, AnItemIconShowsItsCountAndItsPictureOnceLoaded) {
    auto item = std::make_shared<IconInfoData>();
    item->Type = IconTypeEnum::Item;
    item->Count = 12;
    item->TexturePath = "ui/atlases/Items#Bomb";
    UIIcon& icon = LoadIcon(item);
    EXPECT_EQ(icon.GetUIText(IconUnitTypeEnum::Count)->Value(), "12");
    // The icon is handed over before its picture is in, so the sprite needs a wait of its own. The
    // loading image goes off when the picture is there, which is why it is checked after this.
    ASSERT_TRUE(RunUntil([&] { return icon.GetUIImage(IconUnitTypeEnum::MainImage)->GetSprite() != nullptr; }, 30));
    EXPECT_FALSE(Shown(icon, "LoadingImage"));
    EXPECT_EQ(Engine::UIRect::Of(icon.Owner()).Size(), Engine::Vec2(160, 160));

    // The clone keeps the type and count, so the picture path is the one thing that differs
    // between the two icons.
    auto missing = std::make_shared<IconInfoData>(*item->GetClone());
    missing->TexturePath = "ui/atlases/Items#Nothing";
    UIIcon& without = LoadIcon(missing);
    RunFrames(5);
    // Called to drain what the missing picture logged; the messages themselves are not checked.
    TakeErrors();
    EXPECT_TRUE(Shown(without, "LoadingImage")) << "a picture that does not come leaves the loading image";
}

TEST_F(IconsTest, ACharacterIconRedrawsFromItsRecordUntilItIsGone) {
    auto hero = std::make_shared<IconInfoData>();
    hero->Type = IconTypeEnum::Character;
    hero->Level = 7;
    hero->Star = 2;
    hero->NumberQuality = 1;
    UIIcon& icon = LoadIcon(hero);
    EXPECT_EQ(icon.GetUIText(IconUnitTypeEnum::LevelText)->Value(), "LV.7");
    EXPECT_EQ(icon.GetUIImage(IconUnitTypeEnum::Frame)->Tint(), GetQualityColor(1));
    // The icon stores the very record it was given, not a copy, under the Info key. That is what
    // lets later edits through hero reach it.
    EXPECT_EQ(*icon.Get<std::shared_ptr<IconInfoData>>(static_cast<int32_t>(UIIconEnum::IconCustomDataEnum::Info)),
              hero);

    // Fields are set first and Refresh called after, because the redraw takes the values the
    // record holds at that moment. The argument has to match the fields that changed.
    hero->IsSelected = true;
    hero->Refresh(IconRefreshType::Select);
    EXPECT_TRUE(Shown(icon, "Select"));
    EXPECT_EQ(icon.GetUIImage(IconUnitTypeEnum::Select)->Tint(), Engine::Color(1, 235.0f / 255, 4.0f / 255, 1));

    hero->IsMasked = true;
    hero->IsInTeam = true;
    // IsInTeam and MaskText compete: with a text the mask shows it and SpecialFrame stays off, and
    // once the text is cleared and the mask refreshed the frame comes on in red.
    hero->MaskText = "In party";
    hero->Refresh(IconRefreshType::Mask);
    EXPECT_TRUE(Shown(icon, "Mask"));
    EXPECT_EQ(icon.Owner().FindChild("Mask/MaskText")->RequireComponent<Engine::Text>().Value(), "In party");
    EXPECT_FALSE(Shown(icon, "SpecialFrame")) << "a mask text stands in for the party frame";
    hero->MaskText.clear();
    hero->Refresh(IconRefreshType::Mask);
    EXPECT_TRUE(Shown(icon, "SpecialFrame"));
    EXPECT_EQ(icon.GetUIImage(IconUnitTypeEnum::SpecialFrame)->Tint(), Engine::Color::Red);

    hero->Level = 8;
    hero->Refresh(IconRefreshType::Info);
    EXPECT_EQ(icon.GetUIText(IconUnitTypeEnum::LevelText)->Value(), "LV.8");
    hero->IsHide = true;
    hero->Refresh(IconRefreshType::Hide);
    EXPECT_FALSE(icon.Owner().IsActiveSelf());

    // The icon reference is dead after this call, while the record lives on through hero. A redraw
    // left in OnRefresh would run against the destroyed icon at the next Refresh.
    icon.DestroySelf(true);
    hero->Refresh(IconRefreshType::Info);
    EXPECT_EQ(hero->OnRefresh.Count(), 0U) << "the icon took its redraw off the record";
}

TEST_F(IconsTest, StarsAreMadeAFrameLaterForTheLastCountOnly) {
    UIIcon& icon = SpawnIcon();
    auto& stars = icon.Owner().FindChild("Star")->RequireComponent<UIIconStarUnit>();
    Engine::SceneObject& row = *icon.Owner().FindChild("Star/Row");
    stars.SetStar(0);
    RunFrames(2);
    EXPECT_EQ(row.ChildCount(), 0) << "0 is where the count starts, so nothing is made";
    // Both calls come before a frame runs, so the 5 is replaced by the 2 and no stars are built
    // for it. The row then holds 2 lit stars followed by 4 grey ones, 6 in total.
    stars.SetStar(5);
    stars.SetStar(2);
    RunFrames(2);
    std::vector<std::string> names;
    for (const Engine::SceneObject* star : row.Children())
        names.push_back(star->Name());
    EXPECT_THAT(names, ElementsAre("LitStar", "LitStar", "GreyStar", "GreyStar", "GreyStar", "GreyStar"));
}

TEST_F(IconsTest, RecordsConfigurationsAndChestsKeepTheirRules) {
    IconInfoData record;
    record.Id = 7;
    record.UID = 99;
    record.Level = 3;
    record.MaskText = "x";
    record.OnClick = [] {};
    // A clone carries over the UID, level and mask text, but its Id goes back to 0 and the click
    // handler is left out. A caller that wants the clone clickable has to set OnClick again.
    const auto clone = record.GetClone();
    EXPECT_EQ(clone->Id, 0);
    EXPECT_EQ(clone->UID, 99);
    EXPECT_EQ(clone->Level, 3);
    EXPECT_EQ(clone->MaskText, "x");
    EXPECT_FALSE(clone->OnClick);

    // The colour count is the first index past the end, and it gives grey instead of failing. A
    // negative index is treated differently and throws.
    const size_t colours = UIIconTypeConfig::Instance()->IconQualityColor.size();
    EXPECT_EQ(GetQualityColor(static_cast<int32_t>(colours)), Engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_THROW(GetQualityColor(-1), ArgumentError);

    // A local configuration keeps these additions away from the shared one. The second Item
    // setting is refused with an error, while type 3 is accepted with an empty part list, so two
    // settings are stored; the clean-up brings that down to one.
    UIIconConfig config;
    EXPECT_TRUE(config.AddIconSetting(IconTypeEnum::Item, {IconUnitTypeEnum::Count}));
    EXPECT_FALSE(config.AddIconSetting(IconTypeEnum::Item, {}));
    EXPECT_TRUE(config.AddIconSetting(static_cast<IconTypeEnum>(3), {}));
    config.ClearupUIIconConfig();
    EXPECT_EQ(config.Settings().size(), 1U);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("[UIIconConfig.AddIconSetting]Duplicate IconType. iconType: Item")));

    using UIIconResourcesEnum::ChestSpriteEnum;
    const IconResourcesConfig& chests = *IconResourcesConfig::Instance();
    EXPECT_EQ(chests.GetChestSpritePath(ChestSpriteEnum::Database_gold, true), "ui/atlases/Items#GoldCrate");
    EXPECT_EQ(IconResourcesConfig::LoadChestSprite(ChestSpriteEnum::Database, false)->Size.x > 0, true);
    EXPECT_THROW(chests.GetChestSpritePath(static_cast<ChestSpriteEnum>(9), true), std::invalid_argument);

    auto fragment = std::make_shared<IconInfoData>();
    fragment->Type = IconTypeEnum::Fragment;
    fragment->CurrentFragment = 3;
    fragment->MaxFragment = 10;
    UIIcon& icon = LoadIcon(fragment);
    EXPECT_EQ(icon.Owner().FindChild("Fragment/Amount")->RequireComponent<Engine::Text>().Value(), "3/10");
    // A fragment icon has no redraw for Hide, so the call ends in a logged error.
    fragment->Refresh(IconRefreshType::Hide);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("RefreshFragment Get Not Info RefreshType")));

    int clicks = 0;
    UIIcon& chest =
        LoadIcon(std::make_shared<IconChestData>(ChestSpriteEnum::Database_gold, false, 3, true, [&] { ++clicks; }));
    EXPECT_EQ(chest.GetUIText(IconUnitTypeEnum::OpenChestLimit)->Value(), "3");
    EXPECT_TRUE(Shown(chest, "SingleStar"));
    // MainImage itself is inactive until its sprite is in, so this waits for the part and then
    // checks the sprite.
    ASSERT_TRUE(RunUntil([&] { return Shown(chest, "MainImage"); }, 30));
    EXPECT_NE(chest.GetUIImage(IconUnitTypeEnum::MainImage)->GetSprite(), nullptr);
    // The handler is taken from the button and called directly, so no pointer event or hit test is
    // involved.
    chest.Owner().FindChild("Button")->RequireComponent<UIButton>().OnClickCallBack()();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Dravik::ZQ::UI
