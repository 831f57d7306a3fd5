/*
 * Drives the client's widgets from outside: a typical test builds a small scene from JSON, lets
 * simulated frames pass, changes a component, then reads back its values, the texts on screen, the
 * active flags or the mesh. Time moves when a test calls RunFrames or RunSeconds, so a delay can
 * be checked just before and just after it ends. Mesh effects are called directly with a handmade
 * mesh, without waiting for a draw. Part of the state outlives a single scene: the type registry,
 * the item configuration with its count sources, and the tooltip content provider, which the test
 * that sets it also resets.
 */
#include "client/ui/UIModule.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "client/ui/widgets/TextGradient.h"
#include "client/ui/widgets/TouchEvents.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UIImageUVRolling.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/ui/widgets/UITooltip.h"
#include "client/ui/widgets/UIUtility.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/host/HostTest.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <set>

namespace Dravik::ZQ::UI {
namespace {

class WidgetsTest : public Testing::HostTest {
protected:
    // The scenes name their components by type, such as "UIProgressBar", so the types have to be
    // registered before a test spawns anything.
    WidgetsTest() {
        Engine::RegisterUI(Engine::TypeRegistry::Instance());
        RegisterUIFramework(Engine::TypeRegistry::Instance());
    }

    // Dereferences both lookups unchecked, so the named child must exist and carry a Text. The
    // value comes back as a copy and stays valid if the widget rewrites its text.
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
    // Sets value and maximum together and skips the glide, even though IsTween is on, so the later
    // steps start from a known 30 of 100.
    bar.SetValueImmediately(30, 100);
    EXPECT_EQ(bar.CurrentValue(), 30);
    bar.SetTargetValue(60);
    // The two texts follow different numbers here. The percentage takes the larger of 30/100 and
    // the target's 60/100, while the full text keeps to the current value.
    EXPECT_EQ(TextOf(root, "Percent"), "60%") << "the larger of the two fractions";
    EXPECT_EQ(TextOf(root, "Full"), "30/100");
    bar.SetValue(20);
    RunFrames();
    // After the move from 30 to 20 begins, one frame may cover 100 * kFrameSeconds, which is 100
    // units per second for this bar.
    EXPECT_NEAR(bar.CurrentValue(), 30 - 100 * kFrameSeconds, 1e-3);
    // At most 10 units remain, a tenth of a second at that speed. The frames overshoot that time
    // on purpose, and the exact comparison below fails if the value runs past 20 or stops near it.
    RunFrames(10);
    EXPECT_EQ(bar.CurrentValue(), 20) << "it stops exactly at its destination";
    EXPECT_FLOAT_EQ(root.FindChild("Fill")->RequireComponent<AtlasImage>().FillAmount(), 0.2f);

    // The current value is limited at the upper end alone: 150 comes down to the maximum of 100,
    // but -5 is kept as it is.
    bar.SetCurrentValue(150);
    EXPECT_EQ(bar.CurrentValue(), 100);
    bar.SetCurrentValue(-5);
    EXPECT_EQ(bar.CurrentValue(), -5);
    // 1234.5 is exact in single precision, so this is a true tie: it rounds to 1,234, whereas
    // rounding halves up would print 1,235. The text also groups thousands with commas.
    bar.SetValueImmediately(1234.5f, 2000);
    EXPECT_EQ(TextOf(root, "Full"), "1,234/2,000") << "halves go to the even neighbour";
    // Guards the division: 0/0 is not a number, and the text must still be a plain percentage.
    bar.SetValueImmediately(0, 0);
    EXPECT_EQ(TextOf(root, "Percent"), "0%") << "a maximum of 0 shows an empty bar";
}

// Drawn again and again, a filled or sliced fill stands one unit over its own place at the right and the top, and a
// plain one keeps its place.
TEST_F(WidgetsTest, AFilledOrSlicedFillReachesOneUnitPastItsPlaceAtTheRightAndTheTop) {
    struct Case {
        const char* Type;
        Engine::Edges Margin;
    };
    // A margin of 4 leaves 200 - 8 by 40 - 8, or 192 by 32. Taking one unit off two of the sides
    // gives 193 by 33, while the other two sides stay at 4.
    for (const auto& [type, margin] :
         {Case{"Filled", {4, 3, 3, 4}}, Case{"SlicedFilled", {4, 3, 3, 4}}, Case{"Simple", {4, 4, 4, 4}}}) {
        // The doubled braces are fmt escapes for the single braces of the JSON; the lone {} takes
        // the image type.
        Engine::SceneObject& root = Spawn(fmt::format(R"({{"Name": "Bar", "Rect": [200, 40],
            "UIProgressBar": {{"Fill": "Bar/Fill", "MaxValue": 10}},
            "Children": [{{"Name": "Fill", "Rect": {{"Margin": 4}},
                          "AtlasImage": {{"AtlasImgType": "{}", "SpriteName": "Panel"}}}}]}})",
                                                      type));
        RunFrames();
        auto& bar = root.RequireComponent<UIProgressBar>();
        bar.SetValueImmediately(5, 10);
        // The second draw is the point of the test. If the extra unit were taken from the present
        // margin instead of the original one, 4 would go to 3 and then to 2.
        bar.SetValueImmediately(10, 10);
        Engine::UIRect& fill = Engine::UIRect::Of(*root.FindChild("Fill"));
        EXPECT_EQ(fill.Margin(), margin) << type;
        // Brings the rectangle up to date with its changed margin before the size is read.
        fill.Arrange();
        EXPECT_EQ(fill.Size(), margin == Engine::Edges::All(4) ? Engine::Vec2(192, 32) : Engine::Vec2(193, 33)) << type;
    }
}

TEST_F(WidgetsTest, ABarTurnsOnlyAFillThatRunsAcrossToItsDirection) {
    struct Case {
        const char* From;
        Engine::FillFrom Expected;
    };
    // With LeftToRight off, both horizontal origins end at Right. Bottom and Clockwise are not
    // horizontal, so the bar must leave them alone, though it still sets the amount to 4/10.
    for (const auto& [from, expected] :
         {Case{"Left", Engine::FillFrom::Right}, Case{"Right", Engine::FillFrom::Right},
          Case{"Bottom", Engine::FillFrom::Bottom}, Case{"Clockwise", Engine::FillFrom::Clockwise}}) {
        Engine::SceneObject& root = Spawn(fmt::format(R"({{"Children": [
            {{"Name": "Bar", "UIProgressBar": {{"Fill": "Fill", "LeftToRight": false, "MaxValue": 10}}}},
            {{"Name": "Fill", "AtlasImage": {{"AtlasImgType": "Filled", "FillFrom": "{}"}}}}]}})",
                                                      from));
        RunFrames();
        root.FindChild("Bar")->RequireComponent<UIProgressBar>().SetValue(4, 10);
        const auto& fill = root.FindChild("Fill")->RequireComponent<AtlasImage>();
        EXPECT_EQ(fill.FillOrigin(), expected) << from;
        EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f) << from;
        // Takes this round's tree away at once, so the next round does not spawn its Bar and Fill
        // beside the old ones.
        root.DestroyNow();
    }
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
    // The click goes to the engine's Button, not to UIGroupButton, so this also covers the link by
    // which the group button hears its Button.
    root.FindChild("Go")->RequireComponent<Engine::Button>().Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
    // The two waits bracket the recovery time of 0.5 seconds: still blocked at 0.4, free again at
    // 0.6.
    RunSeconds(0.4);
    EXPECT_FALSE(button.IsInteractable());
    RunSeconds(0.2);
    EXPECT_TRUE(button.IsInteractable());

    auto& first = root.FindChild("First")->RequireComponent<UIButtonGroup>();
    auto& second = root.FindChild("Second")->RequireComponent<UIButtonGroup>();
    auto& groups = root.FindChild("Groups")->RequireComponent<UIButtonGroupController>();
    groups.AddUIButtonGroup(1, &first);
    groups.AddUIButtonGroup(2, &second);
    // Adding a button to a group files it under a key, here 7, and also moves its object below the
    // group's object in the scene.
    first.AddButton(7, &button);
    EXPECT_EQ(button.Owner().Parent(), &first.Owner());
    // The arguments are the button's key and the target group's id. The controller finds the group
    // that holds key 7 by itself, and both the entry and the scene parent move.
    EXPECT_TRUE(groups.ChangeBtnGroup(7, 2));
    EXPECT_EQ(button.Owner().Parent(), &second.Owner());
    EXPECT_EQ(groups.GetButton(7), &button);
    // A target group that does not exist must leave the button where it is: the call returns false
    // and logs a single error.
    EXPECT_FALSE(groups.ChangeBtnGroup(7, 3));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Key not found. groupID: 3")));
    // False because the entry went along to the second group; had it been copied, the first group
    // would still find key 7.
    EXPECT_FALSE(first.RemoveButton(7));

    // The entry of a destroyed button stays, but no longer hands out the button.
    first.AddButton(8, &button);
    // From here on the reference named button points to a destroyed component, so the checks ask
    // the group by key.
    button.Owner().DestroyNow();
    EXPECT_EQ(first.GetButton(8), nullptr);
    EXPECT_TRUE(first.IsGroupButton(8));
}

TEST_F(WidgetsTest, ItemsAreCountedByKindAndShownByQuality) {
    ItemUtility::SetCountSource(ItemIDBase::LuckyBag, [](int32_t id) { return id == 10720001 ? 3 : 0; });
    // This source would answer 9 for whatever id it is given, so the 0 expected below shows that
    // its answer is not used for skins.
    ItemUtility::SetCountSource(ItemIDBase::Skin, [](int32_t) { return 9; });
    EXPECT_EQ(ItemUtility::GetItemCount(10720001), 3);
    EXPECT_EQ(ItemUtility::GetItemCount(10730001), 0) << "skins are not counted, whatever the player owns";
    EXPECT_EQ(ItemUtility::GetItemCount(10700001), 0) << "a kind whose system has not said";
    EXPECT_EQ(ItemUtility::GetPercentageText(0.125f), "12.5%");
    EXPECT_EQ(ItemUtility::GetPercentageText(0.5f), "50%");
    // Odds are published with seven significant digits of the single-precision share.
    EXPECT_EQ(ItemUtility::GetPercentageText(3000.f / 10000.f), "30%");
    // The last digit comes from single precision: a third times 100 lands on the float nearest
    // 33.333336, which seven digits show as 33.33334, while exact arithmetic would end in 3.
    EXPECT_EQ(ItemUtility::GetPercentageText(1.f / 3.f), "33.33334%");
    EXPECT_EQ(ItemUtility::GetPercentageText(2.f / 3.f), "66.66667%");

    WriteContent("config/TestItems.json", R"({"Type": "ItemConfig", "QualityBackgrounds": ["Grey", "Green", "Gold"],
        "AdditionalBuffIcons": ["A", "B", "C", "D"]})");
    // The lookup leaves out the .json extension that the file was written with.
    const auto config = Engine::Resources::Find<ItemConfig>("config/TestItems");
    ASSERT_NE(config, nullptr);
    // Quality 1 is the first entry, and values outside the list are pulled to its ends: 0 gives
    // the first of the three backgrounds and 9 the last.
    EXPECT_EQ(config->GetQualityBackground(0), "Grey");
    EXPECT_EQ(config->GetQualityBackground(1), "Grey");
    EXPECT_EQ(config->GetQualityBackground(9), "Gold");
    // Icons count from 0, unlike qualities, so 2 is the third entry. The two ends differ as well:
    // a negative index gives an empty name, while one past the end gives the last icon.
    EXPECT_EQ(config->GetAdditionalBuffIcon(-1), "");
    EXPECT_EQ(config->GetAdditionalBuffIcon(2), "C");
    EXPECT_EQ(config->GetAdditionalBuffIcon(7), "D");
}

// The configuration holds a run's assets and the counts ask a run's systems: an engine started again in the same
// process keeps neither, and takes the configuration that its own start-up sets.
TEST_F(WidgetsTest, TheEngineShutdownForgetsTheItemConfigurationAndCountsOfEachRun) {
    const auto first = std::make_shared<ItemConfig>();
    const auto second = std::make_shared<ItemConfig>();
    ItemUtility::SetConfig(first);
    ItemUtility::SetConfig(second);
    ASSERT_EQ(ItemUtility::Config(), first) << "a run keeps its first configuration";
    ItemUtility::SetCountSource(ItemIDBase::LuckyBag, [](int32_t) { return 3; });
    // An assertion, since the 0 expected after the shutdown proves something only if the source
    // really answered 3 before it.
    ASSERT_EQ(ItemUtility::GetItemCount(10720001), 3);

    Engine::FrameLoop::Shutdown();
    EXPECT_EQ(ItemUtility::Config(), nullptr);
    EXPECT_EQ(ItemUtility::GetItemCount(10720001), 0);

    // The same object that was turned down during the first run is accepted now, which shows that
    // the shutdown also lifted the rule that the first configuration stays.
    ItemUtility::SetConfig(second);
    EXPECT_EQ(ItemUtility::Config(), second);
    // Shutting down a second time shows that the clearing is not used up by the first shutdown.
    Engine::FrameLoop::Shutdown();
    EXPECT_EQ(ItemUtility::Config(), nullptr) << "the next run's configuration goes as well";
}

// A widget asks its own canvas, the nearest one above it, for the channels it needs, on top of what is asked already.
TEST_F(WidgetsTest, AWidgetAddsShaderChannelsToItsOwnCanvas) {
    using Engine::Canvas;
    // The 8 written here is the bit of Canvas::Normal, which the last check on the root compares
    // against.
    Engine::SceneObject& root = Spawn(R"({"Name": "Root", "Canvas": {"AdditionalShaderChannels": 8},
        "Children": [{"Name": "Panel", "Canvas": {}, "Children": [{"Name": "Icon"}]}]})");
    Engine::SceneObject& icon = *root.FindChild("Panel")->FindChild("Icon");
    auto& panel = root.FindChild("Panel")->RequireComponent<Canvas>();
    UI::UIUtility::AddCanvasShaderChannel(icon, Canvas::TexCoord1);
    // TexCoord1 is asked for twice and must stay set. Flipping the bit would clear it on the
    // second request, and summing the values would give a different mask.
    UI::UIUtility::AddCanvasShaderChannel(icon, Canvas::TexCoord1 | Canvas::Tangent);
    EXPECT_EQ(panel.AdditionalShaderChannels(), Canvas::TexCoord1 | Canvas::Tangent);
    EXPECT_EQ(root.RequireComponent<Canvas>().AdditionalShaderChannels(), Canvas::Normal) << "not the outer canvas";
    Engine::SceneObject& loose = Spawn(R"({"Name": "Loose"})");
    UI::UIUtility::AddCanvasShaderChannel(loose, Canvas::Normal); // no canvas: nothing to ask
}

TEST_F(WidgetsTest, OneTooltipShowsAtATimeAndTitlesTakeTheirColour) {
    auto tips = std::make_shared<TooltipDataUtilities>();
    tips->AddTipData(1, "Bomb", "Blows open crates.", 4);
    // A repeated ID is refused with an error and the first entry stays, so the title read below is
    // still "Bomb".
    tips->AddTipData(1, "Again", "", 1);
    tips->AddTipData(2, "Plain", "", 5);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Tip ID [1] already exists.")));
    EXPECT_EQ(tips->GetTitleText(1), "Bomb");
    // The last argument of AddTipData selects the title colour: tip 1 was added with 4 and takes
    // this gold, while tip 2 was added with 5 and stays white.
    EXPECT_EQ(tips->GetTitleTextColor(1), Engine::Color::FromBytes(255, 215, 0));
    EXPECT_EQ(tips->GetTitleTextColor(2), Engine::Color::White);
    // The provider is static and shared by the tooltips, so it is set before they show and reset
    // at the end of the test; otherwise this test's tips would remain in place for later ones.
    UITooltip::ContentProvider = tips;

    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "A", "UITooltip": {"TipIDProvider": {"TooltipID": 1}}},
        {"Name": "B", "UITooltip": {"TipIDProvider": {"TooltipID": 2}}},
        {"Name": "PanelA", "Children": [{"Name": "Title Text", "Text": ""}, {"Name": "Description Text", "Text": ""}]},
        {"Name": "PanelB", "Children": [{"Name": "Title Text", "Text": ""}, {"Name": "Description Text", "Text": ""}]}]})");
    RunFrames();
    auto& a = UITooltip::Get(*root.FindChild("A"));
    auto& b = UITooltip::Get(*root.FindChild("B"));
    // Hands the tooltip the panel it fills and shows. The texts inside are found by their names,
    // "Title Text" and "Description Text".
    a.SetTooltipGo(*root.FindChild("PanelA"));
    b.SetTooltipGo(*root.FindChild("PanelB"));
    a.Show();
    EXPECT_EQ(root.FindChild("PanelA/Title Text")->GetComponent<Engine::Text>()->Value(), "Bomb");
    b.Show();
    EXPECT_FALSE(root.FindChild("PanelA")->IsActiveSelf());
    // By now A has already been replaced by B. Its late Hide must not close whatever tip is
    // showing, or lifting one finger would remove the tip of the other.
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
    // With the first argument false the authored text stays untouched. With true, a value of -1
    // shows the format as written, and 5 is filled into it.
    count.SetData(false, 5);
    EXPECT_EQ(TextOf(root, "Count"), "old");
    count.SetData(true, -1);
    EXPECT_EQ(TextOf(root, "Count"), "x {0}");
    count.SetData(true, 5);
    EXPECT_EQ(TextOf(root, "Count"), "x 5");

    auto& stars = root.FindChild("Stars")->RequireComponent<StarSign>();
    // 5 is more than MaxStar, and the next call must replace this row instead of adding to it. The
    // end result is 2 gold stars and 3 - 2 = 1 gray, three children in the row.
    stars.SetStar(5);
    stars.SetStar(2);
    RunFrames();
    std::vector<std::string> names;
    for (const Engine::SceneObject* star : root.FindChild("Row")->Children())
        names.push_back(star->Name());
    EXPECT_THAT(names, testing::ElementsAre("Gold", "Gold", "Gray"));
}

TEST_F(WidgetsTest, AGradientRunsFromStartToEndAndLeavesAFlatMeshAlone) {
    // The offset is subtracted from the relative position: at x = 10 of 10 with 0.5 it leaves 1 -
    // 0.5 = 0.5, the middle grey, and at x = 5 it leaves 0, the start colour. A vertical gradient
    // starts at the top, so y = 10 is white.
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
        // The first two vertices fix the bounds at 0 to 10 on both axes. The third is the one
        // examined, and it lies within them, so it does not stretch the gradient.
        mesh.Vertices = {{{0, 0}, {}, Engine::Color::Red}, {{10, 10}, {}, Engine::Color::Red}, {point, {}, {}}};
        object.RequireComponent<TextGradient>().ModifyMesh(mesh, {});
        EXPECT_EQ(mesh.Vertices[2].Tint, expected);
    }
    Engine::UIMesh flat;
    // Both vertices lie at y = 3, so there is no height to divide by. The tint must stay red
    // instead of turning into a colour made from 0/0.
    flat.Vertices = {{{0, 3}, {}, Engine::Color::Red}, {{10, 3}, {}, Engine::Color::Red}};
    Spawn(R"({"TextGradient": {}})").RequireComponent<TextGradient>().ModifyMesh(flat, {});
    EXPECT_EQ(flat.Vertices[0].Tint, Engine::Color::Red);
}

TEST_F(WidgetsTest, TheShaderBarShowsADropAtOnceHoldsAndDrainsAndJumpsOnAHeal) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Bar", "UIZQShaderProgressBar": {"Fill": "Fill", "MaxValue": 100, "CurrentValue": 100,
                                                 "TargetValue": 100, "StopTime": 0.5, "FollowTime": 0.5}},
        {"Name": "Fill", "AtlasImage": {}}]})");
    RunFrames();
    auto& bar = root.FindChild("Bar")->RequireComponent<UIZQShaderProgressBar>();
    bar.SetValueImmediately(100, 100);
    // Asks the bar for its material on each call instead of keeping a pointer from the start.
    const auto energy = [&](const char* name) { return bar.FillMaterial()->GetFloat(name); };
    bar.SetValue(60, 100);
    EXPECT_FLOAT_EQ(energy("_Hurt_energy"), 0.6f) << "the drop shows at once";
    EXPECT_FLOAT_EQ(energy("_Life_energy"), 1);
    // Counted from the drop, the life value is held for StopTime, until 0.5 seconds, and then
    // drains for FollowTime, until 1.0. The checks fall at 0.45 (held), 0.75 (halfway down) and
    // 1.35 (finished).
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(energy("_Life_energy"), 1) << "held";
    RunSeconds(0.3);
    EXPECT_LT(energy("_Life_energy"), 1);
    EXPECT_GT(energy("_Life_energy"), 0.6f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(energy("_Life_energy"), 0.6f) << "drained in equal steps to the new value";
    // Upwards there is neither hold nor drain: a few frames are far less than StopTime, yet the
    // life value is already at 80/100.
    bar.SetValue(80, 100);
    RunFrames();
    EXPECT_FLOAT_EQ(energy("_Life_energy"), 0.8f) << "a heal jumps";
}

TEST_F(WidgetsTest, ARollingImageWrapsItsPictureInUpToFourPieces) {
    // Offsets fold into the range from 0 up to but not including 1. A remainder that keeps its
    // sign would leave -0.25 as it is instead of giving 0.75, and whole numbers such as 2 and -1
    // become 0.
    for (const auto& [given, kept] : {std::pair{Engine::Vec2(1.25f, -0.25f), Engine::Vec2(0.25f, 0.75f)},
                                      {Engine::Vec2(2, -1), Engine::Vec2(0, 0)}})
        EXPECT_EQ(UIImageUVRolling::VerifyUV(given), kept);

    // Builds a new image with the given horizontal offset and passes a single 100 by 50 quad
    // through the effect, so the result depends on the offset alone.
    const auto roll = [](float u) {
        Engine::SceneObject& object =
            Spawn(fmt::format(R"({{"Image": {{}}, "UIImageUVRolling": {{"UVOffset": [{}, 0]}}}})", u));
        RunFrames();
        Engine::UIMesh mesh;
        mesh.AddQuad({0, 0, 100, 50}, {0, 0, 1, 1}, Engine::Color::White);
        object.RequireComponent<UIImageUVRolling>().ModifyMesh(mesh, {0, 0, 100, 50});
        return mesh;
    };
    // With no offset the other three pieces would have no area, and they must be left out instead
    // of being added as empty quads.
    const Engine::UIMesh whole = roll(0);
    ASSERT_EQ(whole.Vertices.size(), 4U) << "one full piece";
    EXPECT_EQ(whole.Bounds(), Engine::Rect(0, 0, 100, 50));
    const Engine::UIMesh halves = roll(0.5f);
    // Two quads of four vertices: 0 to 3 are the piece that begins at x = 50, and 4 to 7 the piece
    // that begins at x = 0. The offset is horizontal, so there is no split in height.
    ASSERT_EQ(halves.Vertices.size(), 8U);
    // The right half shows the left half of the picture, and the left half the right.
    EXPECT_EQ(halves.Vertices[0].Position.x, 50);
    EXPECT_EQ(halves.Vertices[2].UV.x, 0.5f);
    EXPECT_EQ(halves.Vertices[4].Position.x, 0);
    EXPECT_EQ(halves.Vertices[4].UV.x, 0.5f);

    Engine::UIMesh sliced;
    for (int i = 0; i < 2; ++i)
        sliced.AddQuad({i * 10.0f, 0, 10, 10}, {0, 0, 1, 1}, Engine::Color::White);
    Spawn(R"({"Image": {}, "UIImageUVRolling": {"UVOffset": [0.5, 0]}})")
        .RequireComponent<UIImageUVRolling>()
        .ModifyMesh(sliced, {0, 0, 20, 10});
    EXPECT_EQ(sliced.Vertices.size(), 8U) << "a mesh of more than one quad stays";

    auto& rolling =
        Spawn(R"({"Rect": [100, 50], "Image": {}, "UIImageUVRolling": {"UVRollDict": [1, 0], "UVRollSpeed": 0.75}})")
            .RequireComponent<UIImageUVRolling>();
    // 2 seconds at 0.75 pictures per second make 1.5, and the whole picture is dropped.
    RunSeconds(2);
    EXPECT_NEAR(rolling.UVOffset().x, 0.5f, 0.02f) << "one and a half pictures rolled, wrapped to a half";
}

TEST_F(WidgetsTest, ThePreviewChangesOnceAndShinesAfterItsDelay) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Preview", "UIIconPreview": {"Icon": "Icon", "TransitionIcon": "Transition", "ShinyDelay": 0.5}},
        {"Name": "Icon", "AtlasImage": {}}, {"Name": "Transition", "AtlasImage": {}}]})");
    RunFrames();
    auto& preview = root.FindChild("Preview")->RequireComponent<UIIconPreview>();
    Engine::SceneObject& icon = *root.FindChild("Icon");
    Engine::SceneObject& transition = *root.FindChild("Transition");
    preview.SetIcon("Star");
    EXPECT_FALSE(icon.IsActiveSelf());
    EXPECT_TRUE(transition.IsActiveSelf());
    RunSeconds(0.3);
    preview.SetIcon("Star");
    // Restarts the delay 0.3 seconds in. Had the first delay gone on, it would have ended at 0.5
    // and the icon would be visible at the 0.6 check; instead it appears 0.5 seconds after this
    // call.
    preview.SetIcon("Coin");
    RunSeconds(0.3);
    EXPECT_FALSE(icon.IsActiveSelf()) << "a new name within the delay puts the shine off";
    RunSeconds(0.3);
    EXPECT_TRUE(icon.IsActiveSelf());
    EXPECT_TRUE(icon.RequireComponent<AtlasImage>().IsEnabled());
    EXPECT_FALSE(transition.IsActiveSelf());
    EXPECT_EQ(icon.RequireComponent<AtlasImage>().GetSpriteName(), "Coin");
    // An empty name hides the icon at once; no frame runs before the check.
    preview.SetIcon("");
    EXPECT_FALSE(icon.IsActiveSelf());
}

TEST_F(WidgetsTest, TwoFingersZoomPastTheThresholdAndOneFingerDrags) {
    auto& touch = Spawn(R"({"TouchEventTrigger": {}})").RequireComponent<TouchEventTrigger>();
    RunFrames();
    std::vector<float> zooms;
    int drags = 0;
    touch.OnTouchZoom().Add([&](float change, Engine::Vec2) { zooms.push_back(change); });
    touch.OnTouchDrag().Add([&](const Engine::PointerEvent&) { ++drags; });
    // The events are made by hand and passed straight to the handlers. The fingers sit on one
    // line, so their distance is the difference in x.
    const auto event = [](int id, float x) { return Engine::PointerEvent{.PointerId = id, .Position = {x, 0}}; };
    touch.OnPointerDown(event(1, 0));
    touch.OnDrag(event(1, 10));
    EXPECT_EQ(drags, 1);
    touch.OnPointerDown(event(2, 400));
    touch.OnPointerDown(event(3, 900));
    EXPECT_EQ(touch.TrackedCount(), 2U) << "a third finger is not followed";
    touch.OnDrag(event(3, 950));
    touch.OnDrag(event(2, 500));
    EXPECT_TRUE(zooms.empty()) << "a change of 100 is below the threshold";
    // The threshold applies to the whole change since the second finger came down, not to one
    // move: this step of 70 is smaller than the 100 that was not enough, but the total is now 170.
    // What is reported is the step, 70, not the total.
    touch.OnDrag(event(2, 570));
    touch.OnDrag(event(2, 580));
    EXPECT_THAT(zooms, testing::ElementsAre(70, 10)) << "once zooming, every move zooms";
    EXPECT_EQ(drags, 1);
    // With one finger left, moves count as drags again. While two were down, drags stayed at 1.
    touch.OnPointerUp(event(2, 580));
    touch.OnDrag(event(1, 20));
    EXPECT_EQ(drags, 2);
}

TEST_F(WidgetsTest, APullPastTheThresholdSlidesOutOtherwiseTheViewSpringsBack) {
    // Over is how often the slide-over event is expected. 0.95 passes the threshold and 0.8 does
    // not; the third case pulls as far as the first but listens for the other direction, so
    // nothing is raised. The view settles at 0.5 in all three.
    const struct {
        float Release;
        SlideEventType Events;
        int Over;
        float Settled;
    } cases[] = {{0.95f, SlideEventType::Both, 1, 0.5f},
                 {0.8f, SlideEventType::Both, 0, 0.5f},
                 {0.95f, SlideEventType::SliderUnder, 0, 0.5f}};
    for (const auto& [release, events, over, settled] : cases) {
        SCOPED_TRACE(fmt::format("released at {}", release));
        Engine::SceneObject& root = Spawn(R"({"Children": [{"Name": "View", "Rect": [200, 200],
            "ScrollView": {"Content": "Content", "Elastic": false, "Inertia": false}, "UISlideOverEventController": {},
            "Children": [{"Name": "Content", "Rect": [200, 1000]}]}]})");
        RunFrames();
        auto& slide = root.FindChild("View")->RequireComponent<UISlideOverEventController>();
        slide.SetEventType(events);
        int heard = 0;
        slide.SliderOverEvent().Add([&] { ++heard; });
        slide.SetTargetScrollValue(release);
        // Lets the controller see the pulled position before the release, which decides by it.
        RunFrames();
        slide.Release();
        RunSeconds(0.5);
        EXPECT_EQ(heard, over);
        EXPECT_NEAR(slide.TargetScrollValue(), settled, 1e-3);
    }

    auto& press = Spawn(R"({"Active": false, "UIPressMotion": {}})").RequireComponent<UIPressMotion>();
    // Play also activates the object, which was spawned inactive. It is switched off again when
    // both the fade and the scale have reported completion, so the fade alone is not enough.
    press.Play();
    press.SetFadeTweenComplete();
    EXPECT_TRUE(press.Owner().IsActiveSelf()) << "the scale has not finished";
    press.SetScaleTweenComplete();
    EXPECT_FALSE(press.Owner().IsActiveSelf());
    EXPECT_FALSE(press.IsTweenPlay());
}

TEST_F(WidgetsTest, ATriggerRaisesItsEnterAndExitEntriesInListOrder) {
    // The fixture registers the UI types alone, and this test also needs colliders and rigid
    // bodies.
    Engine::RegisterPhysics(Types());
    auto& gate = Spawn(R"({"BoxCollider": {"Size": 4, "IsTrigger": true}, "ColliderTriggerHelper": {}})")
                     .RequireComponent<ColliderTriggerHelper>();
    std::vector<std::string> heard;
    for (const auto& [type, name] : {std::pair{ColliderTriggerHelper::TriggerEventType::TriggerEnter, "in 1"},
                                     {ColliderTriggerHelper::TriggerEventType::TriggerExit, "out"},
                                     {ColliderTriggerHelper::TriggerEventType::TriggerEnter, "in 2"}}) {
        gate.TriggerEvents.emplace_back().Type = type;
        // The name is copied into the callback, because the loop variable is gone by the time the
        // trigger fires.
        gate.TriggerEvents.back().Callback.Add([&heard, name = std::string(name)] { heard.push_back(name); });
    }
    Engine::SceneObject& hero = Spawn(R"({"CapsuleCollider": {}, "RigidBody": {"IsKinematic": true}})");
    // Fixed step and frame length are both 1/64, a value binary floating point holds exactly, so a
    // frame carries one physics step without a remainder building up.
    Engine::Time::SetFixedDelta(1 / 64.0f);
    RunFrames(2, 1 / 64.0);
    // The hero starts inside the gate, which raises the enter entries. The box reaches 2 units
    // from its centre, so x = 5 takes the hero out and raises the exit.
    hero.SetPosition({5, 0, 0});
    RunFrames(2, 1 / 64.0);
    EXPECT_THAT(heard, testing::ElementsAre("in 1", "in 2", "out"));
}

TEST_F(WidgetsTest, ASlicedFillKeepsItsCornersAndCutsTheCellsPastTheFill) {
    const struct {
        const char* Sprite;
        float Fill;
        float Right;
    } cases[] = {
        {"Panel", 0.0005f, 0}, // nothing at all
        {"Panel", 1, 200},     // all nine cells
        {"Panel", 0.5f, 100},  // the left column whole, the centre in part, the right not at all
        {"Star", 0.5f, 100},   // one quad, cut
    };
    for (const auto& [sprite, fill, right] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", sprite, fill));
        Engine::SceneObject& object = Spawn(fmt::format(
            R"({{"Rect": [200, 80], "AtlasImage": {{"Atlas": "kit", "SpriteName": "{}", "AtlasImgType": "SlicedFilled",
                                                    "Origin": "Left", "Fill": {}}}}})",
            sprite, fill));
        RunFrames();
        const Engine::UIMesh& mesh = object.RequireComponent<AtlasImage>().CurrentMesh();
        // An empty mesh has no bounds to measure, so this case ends here.
        if (right == 0) {
            EXPECT_TRUE(mesh.Vertices.empty());
            continue;
        }
        ASSERT_FALSE(mesh.Vertices.empty());
        const Engine::Rect bounds = mesh.Bounds();
        EXPECT_NEAR(bounds.XMax() - bounds.X, right, 0.5f);
        EXPECT_NEAR(bounds.Height, 80, 0.5f) << "a fill from the left keeps the whole height";
        // Collects the distinct vertex columns, measured from the left edge. The lookup of 24
        // below is exact. Squeezing the picture to half its width instead of cutting it would move
        // that border from 24 to 12.
        std::set<float> columns;
        for (const Engine::UIVertex& vertex : mesh.Vertices)
            columns.insert(vertex.Position.x - bounds.X);
        if (std::string_view(sprite) == "Panel") {
            EXPECT_TRUE(columns.contains(24)) << "the left border keeps its width: " << fmt::format("{}", columns);
        }
    }

    auto& image = Spawn(R"({"AtlasImage": {"Atlas": "kit", "SpriteName": "Star"}})").RequireComponent<AtlasImage>();
    RunFrames();
    image.SetOverrideSpriteName("Coin");
    EXPECT_NE(image.OverrideSprite(), nullptr);
    // An empty name here removes the override alone, so the sprite set by name comes back;
    // emptying the normal name is what leaves the image without a sprite.
    image.SetOverrideSpriteName("");
    EXPECT_EQ(image.OverrideSprite(), nullptr);
    EXPECT_NE(image.GetSprite(), nullptr) << "the normal sprite shows again";
    image.SetSpriteName("");
    EXPECT_EQ(image.GetSprite(), nullptr);
}

} // namespace
} // namespace Dravik::ZQ::UI
