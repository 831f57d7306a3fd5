#include "client/ui/UIModule.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/host/HostTest.h"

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

} // namespace
} // namespace Dravik::ZQ::UI
