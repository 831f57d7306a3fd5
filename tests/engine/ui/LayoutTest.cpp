/*
 * Checks where rectangles land on the screen for anchors, margins, safe areas and nested layouts.
 * Each test spawns a canvas from JSON and compares the text that Place builds from a widget's
 * screen area, so a failure shows all four numbers at once. Y counts upwards from the bottom, and
 * the canvas is 1920 by 1080 units until a test changes the screen.
 */
#include "engine/assets/Template.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/widgets/WidgetTest.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

class UILayout : public Testing::WidgetTest {
protected:
    /// Left, bottom, width and height on the screen.
    static std::string Place(std::string_view name) {
        // Rounding to whole pixels keeps tiny float errors out of the compared text.
        const Rect area = Get<UIRect>(name).ScreenArea();
        return fmt::format("{} {} {} {}", RoundToInt(area.X), RoundToInt(area.Y), RoundToInt(area.Width),
                           RoundToInt(area.Height));
    }
};

TEST_F(UILayout, PlacesRectanglesByAnchorSizeAndMargin) {
    // Margins run left, top, right, bottom, so [10, 20, 30, 40] leaves 1920 - 40 by 1080 - 60 at
    // (10, 40). The pivot defaults to the anchor's own corner, and setting it to the centre puts
    // half the box off the screen. With margin and offset, the left edge is 1920 - 200 - 20 - 5 =
    // 1695.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({})", "0 0 1920 1080"},
        {R"([200, 100])", "860 490 200 100"},
        {R"({"Margin": [10, 20, 30, 40]})", "10 40 1880 1020"},
        {R"({"Anchor": "top", "Height": 80})", "0 1000 1920 80"},
        {R"({"Anchor": "bottom-right", "Size": [200, 100], "Margin": 20, "Offset": [-5, 5]})", "1695 25 200 100"},
        {R"({"Anchor": "top-left", "Pivot": "center", "Size": [100, 100]})", "-50 1030 100 100"},
        {R"({"RegionMin": [0.5, 0], "RegionMax": [1, 0.5]})", "960 0 960 540"},
    };
    for (const auto& [rect, place] : cases) {
        // Doubled braces come out as single ones, and the lone pair takes the rectangle under
        // test.
        SceneObject& canvas = SpawnCanvas(fmt::format(R"({{"Name": "Box", "Rect": {}}})", rect));
        EXPECT_EQ(Place("Box"), place) << rect;
        // The old canvas goes at once, so that the next lookup of "Box" cannot find it.
        canvas.DestroyNow();
    }
}

TEST_F(UILayout, AMovedObjectAndItsCopyKeepTheirOffsetWhenTheScreenChanges) {
    SceneObject& canvas = SpawnCanvas(R"({"Name": "Safe", "SafeArea": {}, "Children": [
        {"Name": "Box", "Rect": {"Anchor": "top-right", "Size": [200, 100]}}]})");
    SceneObject& box = *canvas.FindDescendant("Box");
    box.SetPosition({1820, 1080, 0});
    // Moving the object by its position has to be turned into an offset from the anchor, here 100
    // left of the right edge at 1920.
    EXPECT_EQ(Get<UIRect>("Box").Offset(), Vec2(-100, 0));
    Instantiate(box, box.Parent()).SetName("Copy");
    RunFrames();

    Screen::SetSize({1260, 540});
    Screen::OverrideSafeArea(PixelRect{60, 0, 1140, 540});
    RunFrames(2);
    // The scale is 540 / 1080 = 0.5 and the safe area ends at X 1200. The right edge is 1200 - 100
    // * 0.5 = 1150, and the box is 100 by 50.
    EXPECT_EQ(Place("Box"), "1050 490 100 50");
    EXPECT_EQ(Place("Copy"), Place("Box"));
}

TEST_F(UILayout, RowsColumnsAndGridsNestAndFollowTheirContent) {
    SpawnCanvas(R"({"Name": "Panel", "Rect": {"Anchor": "top-left", "Size": [420, "fit"]},
        "ColumnLayout": {"Spacing": 10, "Padding": 10}, "Children": [
        {"Name": "Row", "RowLayout": 10, "Children": [
            {"Name": "Icon", "Rect": [80, 80]}, {"Name": "Off", "Active": false, "Rect": [80, 80]},
            {"Name": "Wide", "Rect": {"Grow": 2}}, {"Name": "Narrow", "Rect": {"Grow": 1, "Height": 40}}]},
        {"Name": "Words", "Text": {"Value": "一二三", "Size": 40}},
        {"Name": "Grid", "GridLayout": {"Cell": [190, 50], "Spacing": 20}, "Children": [{}, {}, {"Name": "Third"}]},
        {"Name": "Backdrop", "Rect": {"IgnoreLayout": true}}]})");
    // The inactive child takes neither room nor spacing. Of the inner 400, the icon and two gaps
    // leave 300, shared 2 to 1 as 200 and 100. Narrow keeps its height of 40 and is centred in the
    // row of 80.
    EXPECT_EQ(Place("Icon"), "10 990 80 80");
    EXPECT_EQ(Place("Wide"), "100 990 200 80");
    EXPECT_EQ(Place("Narrow"), "310 1010 100 40");
    EXPECT_EQ(Place("Words"), "10 930 400 50");
    // Two cells and a gap fill 190 + 20 + 190 = 400 exactly, so the third starts a second row.
    EXPECT_EQ(Place("Third"), "10 800 190 50");
    // The backdrop fills the panel without adding to its height of 290.
    EXPECT_EQ(Place("Backdrop"), "0 790 420 290");

    Get<Text>("Words").SetValue("一二三四五六七八九十一");
    RunFrames();
    // Eleven characters of 40 need 440 and wrap to a second line of 50, which pushes the grid down
    // and makes the panel grow by as much.
    EXPECT_EQ(Place("Third"), "10 750 190 50");
    EXPECT_EQ(Place("Panel"), "0 740 420 340");
}

} // namespace
} // namespace Dravik::Engine
