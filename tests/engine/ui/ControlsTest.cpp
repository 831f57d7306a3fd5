/*
 * Drives buttons, toggles, sliders, text fields and scrolling lists through simulated input and
 * checks what they report and where they end up. Each test spawns a canvas from JSON, attaches
 * handlers that append to the shared list heard, and then acts through the ui helper or posts raw
 * device events. Handlers are attached after spawning, so the initial state of a control is not
 * recorded. Positions are in pixels of a 1920 by 1080 screen with Y upwards.
 */
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/RecycledList.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/widgets/WidgetTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;

class UIControls : public Testing::WidgetTest {
protected:
    // The middle of the 1920 by 1080 screen, where a rectangle given by its size alone is placed.
    static constexpr Vec2 kCenter{960, 540};

    // Covers the buttons that exist at the time of the call, so it has to follow SpawnCanvas.
    void WatchButtons() {
        for (Button* button : Scenes::FindComponents<Button>())
            button->OnClick.Add([this, button] { heard.push_back(button->ObjectName()); });
    }

    // Empties the list as it returns it, so that the next check sees new events alone.
    std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

TEST_F(UIControls, AClickPressesTheTopmostButtonThatCanBeHit) {
    SceneObject& canvas = SpawnCanvas(R"({"Name": "Back", "Button": {}},
        {"Name": "Front", "Rect": [200, 200], "CanvasGroup": {}, "RectMask": 100, "Button": {}, "Text": "Go"})");
    WatchButtons();
    const auto clicked = [&](Vec2 point = kCenter) {
        ui.ClickAt(point);
        return fmt::format("{}", fmt::join(TakeHeard(), ","));
    };
    EXPECT_EQ(clicked(), "Front");
    // The point is 90 right and 90 up, inside the 200 wide square but about 127 from its centre,
    // beyond the mask's radius of 100.
    EXPECT_EQ(clicked(kCenter + 90.0f), "Back") << "outside the round mask";
    EXPECT_TRUE(ui.CanClick("Go"));

    auto& group = Get<CanvasGroup>("Front");
    group.SetInteractable(false);
    EXPECT_EQ(Get<Button>("Front").State(), ControlState::Disabled);
    // A disabled button still stops the pointer, so the click reaches neither it nor the one
    // behind.
    EXPECT_EQ(clicked(), "");
    group.SetInteractable(true);
    group.SetBlocksPointer(false);
    EXPECT_EQ(clicked(), "Back");
    // With the pointer passing through Front, the helper cannot reach its text and has to throw
    // rather than click Back.
    EXPECT_THROW(ui.Click("Go"), std::runtime_error);
    group.SetBlocksPointer(true);

    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.CullingMask = {1};
    canvas.RequireComponent<Canvas>().SetRenderCamera(&camera);
    group.Owner().SetLayer(3);
    EXPECT_EQ(clicked(), "Back") << "on a layer that the camera skips";

    // The image has nothing to press, but it takes the click before the canvas that is drawn by a
    // camera.
    Spawn(R"({"Canvas": -5, "Image": {}})");
    EXPECT_EQ(clicked(), "") << "under an overlay";
}

TEST_F(UIControls, FingersPressIndependentlyAndOneThatSlidesOffDoesNotClick) {
    SpawnCanvas(R"({"Name": "Left", "Rect": {"Anchor": "left", "Width": 300}, "Button": {}},
                   {"Name": "Right", "Rect": {"Anchor": "right", "Width": 300}, "Button": {}})");
    WatchButtons();
    // The canvas is destroyed from within its own click, and the ten frames that follow show that
    // nothing still reaches for it.
    Get<Button>("Right").OnClick.Add([] { Scenes::FindObject("Canvas")->DestroyNow(); });
    Devices::Get().Post(TouchEvent{0, TouchPhase::Began, {100, 500}});
    Devices::Get().Post(TouchEvent{1, TouchPhase::Began, {1800, 500}});
    RunFrames();
    EXPECT_EQ(Get<Button>("Left").State(), ControlState::Pressed);

    // Finger 0 went down on Left, which spans 0 to 300, and lifts at X 960, so it counts as no
    // click. Finger 1 lifts where it went down.
    Devices::Get().Post(TouchEvent{0, TouchPhase::Ended, kCenter});
    Devices::Get().Post(TouchEvent{1, TouchPhase::Ended, {1800, 500}});
    RunFrames(10);
    EXPECT_THAT(heard, ElementsAre("Right"));
}

TEST_F(UIControls, AGroupKeepsOneToggleOn) {
    SpawnCanvas(R"({"RowLayout": {}, "ToggleGroup": {}, "Children": [
        {"Name": "A", "Rect": [100, 100], "Toggle": {"IsOn": true}},
        {"Name": "B", "Rect": [100, 100], "Toggle": {"WhenOn": "Tick"}, "Children": [{"Name": "Tick"}]}]})");
    for (const std::string name : {"A", "B"})
        Get<Toggle>(name).OnValueChanged.Add([=, this](bool on) { heard.push_back(name + (on ? "+" : "-")); });
    EXPECT_FALSE(ui.IsShown("B/Tick"));

    ui.Click("B");
    ui.Click("B");
    // The second click on B changes nothing, because the group does not let its last toggle go
    // off. The old toggle reports before the new one.
    EXPECT_THAT(TakeHeard(), ElementsAre("A-", "B+"));
    EXPECT_TRUE(ui.IsShown("B/Tick"));

    // Being silent has to cover B too, which the group switches off as a result.
    Get<Toggle>("A").SetOn(true, Notify::No);
    EXPECT_FALSE(Get<Toggle>("B").IsOn());
    EXPECT_TRUE(heard.empty());
}

TEST_F(UIControls, ASliderFollowsThePointerInSteps) {
    SpawnCanvas(
        R"({"Name": "Volume", "Rect": [400, 40], "Slider": {"Max": 10, "Step": 1, "Fill": "Bar", "Handle": "Knob"},
                    "Children": [{"Name": "Bar"}, {"Name": "Knob", "Rect": [40, 40]}]})");
    auto& slider = Get<Slider>("Volume");
    ui.SlideTo("Volume", 0.72f);
    // 0.72 of 10 is 7.2, which the step of 1 rounds to 7. The slider spans X 760 to 1160, so the
    // bar is 0.7 * 400 = 280 wide and the knob sits at 760 + 280 = 1040.
    EXPECT_EQ(slider.Value(), 7);
    EXPECT_NEAR(Get<UIRect>("Bar").Width(), 280, 0.01f);
    EXPECT_NEAR(Get<UIRect>("Knob").ScreenArea().Center().x, 1040, 0.01f);

    slider.OnValueChanged.Add([this](float value) { heard.push_back(fmt::format("{}", value)); });
    // 99 is clamped to 10 and reported. The next call sets the same value again and the last one
    // is silent, so a single entry remains.
    slider.SetValue(99);
    slider.SetValue(10);
    slider.SetValue(1, Notify::No);
    EXPECT_THAT(heard, ElementsAre("10"));
}

TEST_F(UIControls, TextFieldsEditByCharacterFilterAndMask) {
    SpawnCanvas(R"({"ColumnLayout": {}, "Children": [
        {"Name": "Name", "Rect": [400, 60], "TextField": {"Label": "Label", "Placeholder": "Hint", "Limit": 5},
         "Children": [{"Name": "Label", "Text": ""}, {"Name": "Hint", "Text": "Who?"}]},
        {"Name": "Pin", "Rect": [400, 60], "TextField": {"Label": "Label", "Masked": true, "Content": "Digits"},
         "Children": [{"Name": "Label", "Text": ""}]}]})");
    Get<TextField>("Pin").OnSubmit.Add([this](const std::string& value) { heard.push_back(value); });
    // The limit of 5 counts characters, not bytes, so "<b>小明" fits and both exclamation marks are
    // dropped. The field is found by its placeholder.
    ui.Type("Who?", "<b>小明!!");
    ui.PressKey(Key::LeftArrow);
    ui.PressKey(Key::Backspace);
    // Backspace removed 小, as the caret stood before 明. The typed tag is shown as plain text, and
    // the hint is gone.
    EXPECT_THAT(ui.ShownTexts(), ElementsAre("<b>明"));
    EXPECT_TRUE(IsTypingInUI());

    ui.PressKey(Key::Tab);
    // The letter is filtered out by the digits rule. The label shows two dots, while the submit
    // handler gets the real "12".
    Devices::Get().Post(TextEvent{"1a2"});
    ui.PressKey(Key::Enter);
    EXPECT_EQ(ui.TextOf("Pin"), "••");
    EXPECT_THAT(heard, ElementsAre("12"));
    EXPECT_FALSE(IsTypingInUI());
}

TEST_F(UIControls, DraggingScrollsInsteadOfClickingAndSpringsBack) {
    SpawnCanvas(
        R"({"Name": "View", "Rect": [400, 400], "ScrollView": {}, "Children": [{"ColumnLayout": {}, "Children": [
        {"Name": "First", "Rect": {"Height": 700}, "Button": {}}, {"Name": "Last", "Rect": {"Height": 100}, "Button": {}}]}]})");
    WatchButtons();
    auto& view = Get<ScrollView>("View");
    ui.Drag("View", {0, 100});
    // The content is 800 high in a view of 400, which leaves 400 to scroll, and 100 of that takes
    // the position from 1 to 0.75.
    EXPECT_NEAR(view.NormalizedPosition().y, 0.75f, 0.01f);
    EXPECT_FALSE(ui.IsShown("Last"));

    ui.Drag("View", {0, -400});
    // The drag asks for 300 more than there is above, so the view overshoots the top and must then
    // settle on exactly 1.
    EXPECT_GT(view.NormalizedPosition().y, 1);
    EXPECT_TRUE(RunUntil([&] { return view.NormalizedPosition().y == 1; }));
    EXPECT_TRUE(heard.empty());

    ui.Wheel("View", -1);
    EXPECT_TRUE(RunUntil([&] { return view.Scrolled().y == 120; }));
    // At 120 the view shows 120 to 520 of the content and Last begins at 700, so the helper has to
    // bring it into view before it can click.
    ui.Click("Last");
    EXPECT_THAT(heard, ElementsAre("Last"));
}

TEST_F(UIControls, AListOfAThousandRowsRecyclesAHandfulOfObjects) {
    SpawnCanvas(R"({"Name": "List", "Rect": [400, 300], "RecycledList": {"Item": "Row", "Spacing": 10},
        "Children": [{"Name": "Row", "Rect": {"Height": 90}, "Text": ""}]})");
    auto& list = Get<RecycledList>("List");
    int binds = 0;
    list.Show(1000, [&](SceneObject& item, int index) {
        item.RequireComponent<Text>().SetValue(std::to_string(index));
        ++binds;
    });
    // Rows repeat every 90 + 10 = 100, so row 3 would start at 300, just outside the view.
    EXPECT_THAT(ui.ShownTexts(), ElementsAre("0", "1", "2"));

    ui.Drag("List", {0, 150});
    EXPECT_THAT(ui.ShownTexts(), ElementsAre("1", "2", "3", "4"));
    // After 150 the view covers 150 to 450. Rows 3 and 4 are bound anew, while 1 and 2 keep their
    // objects, which makes 3 + 2 binds.
    EXPECT_EQ(binds, 5);

    list.ScrollToCell(999);
    RunFrames();
    EXPECT_THAT(ui.ShownTexts(), ElementsAre("997", "998", "999"));
    // The last row rests on the bottom edge of the list, 540 - 150 = 390.
    EXPECT_NEAR(UIRect::Of(*list.ItemAt(999)).ScreenArea().Y, 390, 0.1f);
    EXPECT_LE(list.Content().Owner().ChildCount(), 6);

    // Shrinking the list while it is scrolled to the far end has to bring the view back to the
    // rows that remain.
    list.SetCount(2);
    EXPECT_THAT(ui.ShownTexts(), ElementsAre("0", "1"));
}

} // namespace
} // namespace Dravik::Engine
