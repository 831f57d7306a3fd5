#include "client/ui/UIModule.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "client/ui/widgets/TextGradient.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/ui/widgets/UITooltip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/host/HostTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::ZQ::UI {
namespace {

class WidgetsTest : public Testing::HostTest {
protected:
    WidgetsTest() {
        Engine::RegisterUI(Engine::TypeRegistry::Instance());
        RegisterUIFramework(Engine::TypeRegistry::Instance());
    }

    static std::string TextOf(Engine::SceneObject& root, std::string_view name) {
        return root.FindChild(name)->GetComponent<Engine::Text>()->Value();
    }
};

TEST_F(WidgetsTest, ABarGlidesAtItsSpeedAndWritesItsTexts) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Bar", "UIProgressBar": {"Fill": "Fill", "SubFill": "Sub", "IsTween": true, "PercentText": "Percent",
                                          "FullValueInfoText": "Full", "RoundToInt": true}},
        {"Name": "Fill", "AtlasImage": {"AtlasImgType": "SlicedFilled"}}, {"Name": "Sub", "AtlasImage": {}},
        {"Name": "Percent", "Text": ""}, {"Name": "Full", "Text": ""}]})");
    RunFrames();
    auto& bar = root.FindChild("Bar")->RequireComponent<UIProgressBar>();
    bar.SetValueImmediately(30, 100);
    EXPECT_EQ(bar.CurrentValue(), 30);
    bar.SetTargetValue(60);
    EXPECT_EQ(TextOf(root, "Percent"), "60%") << "the larger of the two fractions";
    EXPECT_EQ(TextOf(root, "Full"), "30/100");
    bar.SetValue(20);
    RunFrames();
    EXPECT_NEAR(bar.CurrentValue(), 30 - 100 * kFrameSeconds, 1e-3);
    RunFrames(10);
    EXPECT_EQ(bar.CurrentValue(), 20) << "it stops exactly at its destination";
    EXPECT_FLOAT_EQ(root.FindChild("Fill")->RequireComponent<AtlasImage>().FillAmount(), 0.2f);

    bar.SetCurrentValue(150);
    EXPECT_EQ(bar.CurrentValue(), 100);
    bar.SetCurrentValue(-5);
    EXPECT_EQ(bar.CurrentValue(), -5);
    bar.SetValueImmediately(1234.5f, 2000);
    EXPECT_EQ(TextOf(root, "Full"), "1,234/2,000") << "halves go to the even neighbour";
    bar.SetValueImmediately(0, 0);
    EXPECT_EQ(TextOf(root, "Percent"), "0%") << "a maximum of 0 shows an empty bar";
}

TEST_F(WidgetsTest, AButtonRecoversAfterItsCooldownAndGroupsMoveButtons) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Go", "Rect": [100, 100], "Button": {}, "UIGroupButton": {"IsAutoRecover": true, "AutoRecoverTime": 0.5}},
        {"Name": "First", "UIButtonGroup": {}}, {"Name": "Second", "UIButtonGroup": {}},
        {"Name": "Groups", "UIButtonGroupController": {}}]})");
    RunFrames();
    auto& button = root.FindChild("Go")->RequireComponent<UIGroupButton>();
    int clicks = 0;
    button.OnClickCallBack().Add([&] { ++clicks; });
    root.FindChild("Go")->RequireComponent<Engine::Button>().Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
    RunSeconds(0.4);
    EXPECT_FALSE(button.IsInteractable());
    RunSeconds(0.2);
    EXPECT_TRUE(button.IsInteractable());

    auto& first = root.FindChild("First")->RequireComponent<UIButtonGroup>();
    auto& second = root.FindChild("Second")->RequireComponent<UIButtonGroup>();
    auto& groups = root.FindChild("Groups")->RequireComponent<UIButtonGroupController>();
    groups.AddUIButtonGroup(1, &first);
    groups.AddUIButtonGroup(2, &second);
    first.AddButton(7, &button);
    EXPECT_EQ(button.Owner().Parent(), &first.Owner());
    EXPECT_TRUE(groups.ChangeBtnGroup(7, 2));
    EXPECT_EQ(button.Owner().Parent(), &second.Owner());
    EXPECT_EQ(groups.GetButton(7), &button);
    EXPECT_FALSE(groups.ChangeBtnGroup(7, 3));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Key not found. groupID: 3")));
    EXPECT_FALSE(first.RemoveButton(7));
}

TEST_F(WidgetsTest, ItemsAreCountedByKindAndShownByQuality) {
    ItemUtility::SetCountSource(ItemIDBase::LuckyBag, [](int32_t id) { return id == 10720001 ? 3 : 0; });
    ItemUtility::SetCountSource(ItemIDBase::Skin, [](int32_t) { return 9; });
    EXPECT_EQ(ItemUtility::GetItemCount(10720001), 3);
    EXPECT_EQ(ItemUtility::GetItemCount(10730001), 0) << "skins are not counted, whatever the player owns";
    EXPECT_EQ(ItemUtility::GetItemCount(10700001), 0) << "a kind whose system has not said";
    EXPECT_EQ(ItemUtility::GetPercentageText(0.125f), "12.5%");
    EXPECT_EQ(ItemUtility::GetPercentageText(0.5f), "50%");

    WriteContent("config/TestItems.json", R"({"Type": "ItemConfig", "QualityBackgrounds": ["Grey", "Green", "Gold"],
        "AdditionalBuffIcons": ["A", "B", "C", "D"]})");
    const auto config = Engine::Resources::Find<ItemConfig>("config/TestItems");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetQualityBackground(0), "Grey");
    EXPECT_EQ(config->GetQualityBackground(1), "Grey");
    EXPECT_EQ(config->GetQualityBackground(9), "Gold");
    EXPECT_EQ(config->GetAdditionalBuffIcon(-1), "");
    EXPECT_EQ(config->GetAdditionalBuffIcon(2), "C");
    EXPECT_EQ(config->GetAdditionalBuffIcon(7), "D");
}

TEST_F(WidgetsTest, OneTooltipShowsAtATimeAndTitlesTakeTheirColour) {
    auto tips = std::make_shared<TooltipDataUtilities>();
    tips->AddTipData(1, "Bomb", "Blows open crates.", 4);
    tips->AddTipData(1, "Again", "", 1);
    tips->AddTipData(2, "Plain", "", 5);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Tip ID [1] already exists.")));
    EXPECT_EQ(tips->GetTitleText(1), "Bomb");
    EXPECT_EQ(tips->GetTitleTextColor(1), Engine::Color::FromBytes(255, 215, 0));
    EXPECT_EQ(tips->GetTitleTextColor(2), Engine::Color::White);
    UITooltip::ContentProvider = tips;

    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "A", "UITooltip": {"TipIDProvider": {"TooltipID": 1}}},
        {"Name": "B", "UITooltip": {"TipIDProvider": {"TooltipID": 2}}},
        {"Name": "PanelA", "Children": [{"Name": "Title Text", "Text": ""}, {"Name": "Description Text", "Text": ""}]},
        {"Name": "PanelB", "Children": [{"Name": "Title Text", "Text": ""}, {"Name": "Description Text", "Text": ""}]}]})");
    RunFrames();
    auto& a = UITooltip::Get(*root.FindChild("A"));
    auto& b = UITooltip::Get(*root.FindChild("B"));
    a.SetTooltipGo(*root.FindChild("PanelA"));
    b.SetTooltipGo(*root.FindChild("PanelB"));
    a.Show();
    EXPECT_EQ(root.FindChild("PanelA/Title Text")->GetComponent<Engine::Text>()->Value(), "Bomb");
    b.Show();
    EXPECT_FALSE(root.FindChild("PanelA")->IsActiveSelf());
    a.Hide();
    EXPECT_TRUE(root.FindChild("PanelB")->IsActiveSelf()) << "releasing the first finger leaves the second's tip";
    UITooltip::ContentProvider = nullptr;
}

TEST_F(WidgetsTest, PacksShowTheirValuesAndStarsReplaceEachOther) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Count", "Text": "old", "UITextObjectPack": {"Text": "Count", "FormatContent": "x {0}"}},
        {"Name": "Stars", "StarSign": {"LayoutGroup": "Row", "GoldStar": "Gold", "GrayStar": "Gray", "MaxStar": 3}},
        {"Name": "Row"}, {"Name": "Gold", "Active": false, "Image": {}}, {"Name": "Gray", "Active": false, "Image": {}}]})");
    RunFrames();
    auto& count = root.FindChild("Count")->RequireComponent<UITextObjectPack>();
    count.SetData(false, 5);
    EXPECT_EQ(TextOf(root, "Count"), "old");
    count.SetData(true, -1);
    EXPECT_EQ(TextOf(root, "Count"), "x {0}");
    count.SetData(true, 5);
    EXPECT_EQ(TextOf(root, "Count"), "x 5");

    auto& stars = root.FindChild("Stars")->RequireComponent<StarSign>();
    stars.SetStar(5);
    stars.SetStar(2);
    RunFrames();
    std::vector<std::string> names;
    for (const Engine::SceneObject* star : root.FindChild("Row")->Children())
        names.push_back(star->Name());
    EXPECT_THAT(names, testing::ElementsAre("Gold", "Gold", "Gray"));
}

TEST_F(WidgetsTest, AGradientRunsFromStartToEndAndLeavesAFlatMeshAlone) {
    const struct {
        const char* Type;
        float Offset;
        Engine::Vec2 Point;
        Engine::Color Expected;
    } cases[] = {
        {"Horizontal", 0, {0, 0}, Engine::Color::White},      {"Horizontal", 0, {10, 0}, Engine::Color::Black},
        {"Horizontal", 0.5f, {10, 0}, {0.5f, 0.5f, 0.5f, 1}}, {"Horizontal", 0.5f, {5, 0}, Engine::Color::White},
        {"Vertical", 0, {0, 10}, Engine::Color::White},       {"Vertical", 0, {0, 0}, Engine::Color::Black},
    };
    for (const auto& [type, offset, point, expected] : cases) {
        SCOPED_TRACE(fmt::format("{} {} at {},{}", type, offset, point.x, point.y));
        Engine::SceneObject& object =
            Spawn(fmt::format(R"({{"TextGradient": {{"GradientType": "{}", "Offset": {}}}}})", type, offset));
        Engine::UIMesh mesh;
        mesh.Vertices = {{{0, 0}, {}, Engine::Color::Red}, {{10, 10}, {}, Engine::Color::Red}, {point, {}, {}}};
        object.RequireComponent<TextGradient>().ModifyMesh(mesh, {});
        EXPECT_EQ(mesh.Vertices[2].Tint, expected);
    }
    Engine::UIMesh flat;
    flat.Vertices = {{{0, 3}, {}, Engine::Color::Red}, {{10, 3}, {}, Engine::Color::Red}};
    Spawn(R"({"TextGradient": {}})").RequireComponent<TextGradient>().ModifyMesh(flat, {});
    EXPECT_EQ(flat.Vertices[0].Tint, Engine::Color::Red);
}

} // namespace
} // namespace Dravik::ZQ::UI
