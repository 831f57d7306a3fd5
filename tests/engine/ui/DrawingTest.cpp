/*
 * Checks what the UI draws, from the triangles of a filled shape and the number of draws up to the
 * pixels of whole screens. The pixel tests set the screen size first, spawn a canvas from JSON and
 * then read a photograph of it, with Y counted upwards. Layout is given in units of a 1920 by 1080
 * canvas, so on a screen of 960 by 540 lengths halve. The sprite used by two of the tests is
 * written as content before the canvas that names it is spawned.
 */
#include "engine/core/EngineLog.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/gui/LogViewer.h"
#include "engine/ui/mesh/Shapes.h"
#include "tests/support/widgets/WidgetTest.h"

#include <gmock/gmock.h>

namespace Dravik::Engine {
namespace {

class UIDrawing : public Testing::WidgetTest {
protected:
    /// Sixteen pixels square: a red frame of four around a green middle.
    void WriteFrameSprite() {
        Texture picture(16, 16);
        for (int y = 0; y < 16; ++y) {
            // The smallest distance to an edge decides the colour. At (3, 8) it is 3 and the pixel
            // is red, at (4, 8) it is 4 and the pixel is green.
            for (int x = 0; x < 16; ++x)
                picture.SetPixel(x, y, std::min({x, y, 15 - x, 15 - y}) < 4 ? Color::Red : Color::Green);
        }
        const auto png = picture.EncodePng();
        WriteContent("sprites/test/frame.png", std::string(png.begin(), png.end()));
        // The density of 0.25 makes the 4 pixel border 4 / 0.25 = 16 units wide on the canvas.
        WriteContent("sprites/test/frame.sprite.json", R"({"Border": 4, "Density": 0.25})");
    }

    // Counts exact matches, so the blended edges of letters are left out. The upper edges of the
    // area are not included, which lets neighbouring areas share a border.
    static int CountPixels(const Texture& picture, const Rect& area, const Color& color) {
        int count = 0;
        for (float y = area.Y; y < area.YMax(); ++y) {
            for (float x = area.X; x < area.XMax(); ++x)
                count += picture.PixelAt(RoundToInt(x), RoundToInt(y)).ToHex() == color.ToHex();
        }
        return count;
    }
};

TEST(UIShapes, AFillKeepsThatShareOfTheAreaOnTheRightSide) {
    const Rect area{0, 0, 100, 100};
    // Sweeps start at the top middle and turn around the centre. Their amounts are multiples of an
    // eighth, because only at such angles does the share of the turn equal the share of the
    // square. For 0.625 that is 225 degrees, five of eight equal triangles, which ends in the
    // corner (0, 0) and so already touches all four sides.
    const std::tuple<FillFrom, float, Rect> cases[] = {
        {FillFrom::Left, 0.25f, {0, 0, 25, 100}},
        {FillFrom::Right, 0.25f, {75, 0, 25, 100}},
        {FillFrom::Bottom, 0.5f, {0, 0, 100, 50}},
        {FillFrom::Top, 0.5f, {0, 50, 100, 50}},
        {FillFrom::Clockwise, 0.25f, {50, 50, 50, 50}},
        {FillFrom::Clockwise, 0.625f, area},
        {FillFrom::CounterClockwise, 0.5f, {0, 0, 50, 100}},
        {FillFrom::CounterClockwise, 0.875f, area},
        {FillFrom::Left, 0, {}},
    };
    for (const auto& [from, amount, bounds] : cases) {
        SCOPED_TRACE(EnumToString(from) + std::to_string(amount));
        UIMesh mesh;
        // The nine-sliced shape has several pieces, so the cut has to work across their inner
        // borders and not just on one quad.
        Shapes::AddSliced(mesh, area, Edges::All(10), {0, 0, 1, 1}, {0.2f, 0.2f, 0.6f, 0.6f}, true, Color::White);
        Shapes::KeepFilledPart(mesh, area, from, amount);

        float covered = 0;
        for (size_t index = 0; index < mesh.Indices.size(); index += 3) {
            const auto corner = [&](size_t step) { return mesh.Vertices[mesh.Indices[index + step]].Position; };
            // Half the absolute determinant of two edges is the area of a triangle. Summing it
            // finds holes and overlaps that the bounding box would hide.
            covered += std::abs(glm::determinant(glm::mat2(corner(1) - corner(0), corner(2) - corner(0)))) / 2;
        }
        EXPECT_NEAR(covered, amount * 100 * 100, 1);
        EXPECT_LT(Distance(mesh.Bounds().Min(), bounds.Min()) + Distance(mesh.Bounds().Max(), bounds.Max()), 0.01f);
    }
}

TEST_F(UIDrawing, ThreeHundredWidgetsTakeAFewDrawsAndAreBatchedOnlyAfterAChange) {
    WriteFrameSprite();
    // The text to be changed later shares the canvas with 100 cells, each with a rounded image, a
    // sprite and a text.
    std::string cells = R"({"Name": "First", "Text": "0"})";
    for (int cell = 0; cell < 100; ++cell) {
        cells += R"(, {"Image": {"Radius": 8}, "Button": {}, "Children": [
                       {"Rect": [90, 90], "Image": "test/frame"}, {"Text": "金币 12"}]})";
    }
    auto& canvas =
        SpawnCanvas(R"({"ScrollView": {}, "Children": [{"GridLayout": {"Cell": 120, "Spacing": 8}, "Children": [)" +
                    cells + "]}]}")
            .RequireComponent<Canvas>();
    // The kinds of graphics alternate within every cell, so drawing strictly one after the other
    // would take hundreds of draws.
    EXPECT_EQ(canvas.DrawCount(), 3u);

    Get<Text>("First").SetValue("0");
    RunFrames(20);
    // Called for its effect, since asking for the draws carries out a batching that is due. The
    // count read next would otherwise miss it.
    canvas.DrawCount();
    // The one rebuild is the first. Setting the same text again and running 20 frames adds none.
    EXPECT_EQ(canvas.RebuildCount(), 1);

    Get<Text>("First").SetValue("1");
    canvas.DrawCount();
    EXPECT_EQ(canvas.RebuildCount(), 2);
}

TEST_F(UIDrawing, ShowsSpritesShapesMasksAndTextInOrder) {
    Screen::SetSize({960, 540});
    WriteFrameSprite();
    SpawnCanvas(R"(
        {"Image": {"Color": "#000"}},
        {"Rect": {"Anchor": "bottom-left", "Size": [400, 200]}, "Image": "test/frame",
         "Children": [{"Rect": [80, 80], "RectMask": 40, "Children": [{"Rect": [300, 300], "Image": {"Color": "#00f"}}]}]},
        {"Rect": {"Anchor": "top-left", "Size": [400, 160]}, "Text": {"Value": "Play<color=yellow>开始</color>", "Size": 96}},
        {"Rect": {"Anchor": "right", "Size": [900, "fit"], "Margin": 80}, "ColumnLayout": {"Spacing": 24, "Padding": 32},
         "Image": {"Color": "#3b4a7a", "BottomColor": "#232b4d", "Radius": 40, "Border": 6, "BorderColor": "#fff"}, "Children": [
            {"Text": {"Value": "Victory! 勝利", "Size": 88, "Bold": true, "Color": "#fd5", "Outline": 6, "Shadow": [0, -6]}},
            {"Text": {"Value": "The quick brown fox jumps over the lazy dog. 欢迎来到派对，和朋友们一起战斗吧！", "Align": "left"}},
            {"Rect": {"Height": 40}, "Image": {"Color": "#6d6", "Radius": 20, "Fill": 0.6}},
            {"Rect": [120, 120], "Image": {"Color": "#f66", "Radius": 60, "Fill": 0.7, "FillFrom": "Clockwise"}},
            {"Name": "Field", "Rect": {"Height": 72}, "Image": {"Radius": 16}, "TextField": {"Label": "Label"},
             "Children": [{"Name": "Label", "Rect": {"Margin": [20, 0]}, "Text": {"Color": "#223"}}]},
            {"Rect": [280, 88], "Image": {"Color": "#fb3", "Radius": 24}, "Text": "Unbelievably long caption", "Button": {}}]})");
    // Typing happens before the photograph, so the picture includes the field with its entered
    // text.
    ui.Type("Field", "Player 一");
    const auto picture = Photograph("widgets");

    // The border is 16 units or 8 screen pixels wide, so X 3 lies within it. At 4 units it would
    // be 2 pixels wide and this pixel would be green.
    EXPECT_EQ(picture->PixelAt(3, 50), Color::Red) << "the border keeps its width";
    EXPECT_EQ(picture->PixelAt(50, 50), Color::Green);
    EXPECT_EQ(picture->PixelAt(100, 50), Color::Blue);
    // The mask is a circle of 20 pixels around (100, 50). This point is 18 off both ways, inside
    // the square of the mask but about 25 from its centre.
    EXPECT_EQ(picture->PixelAt(118, 68), Color::Green) << "outside the round mask";
    // The text box covers the top left 200 by 80 pixels, with the white "Play" in its left half
    // and the yellow word in its right.
    EXPECT_GT(CountPixels(*picture, {0, 460, 100, 80}, Color::White), 200);
    EXPECT_GT(CountPixels(*picture, {100, 460, 100, 80}, Color::Yellow), 200);
}

TEST_F(UIDrawing, AModelShowsInsideItsRectangleAndItsMask) {
    Screen::SetSize({480, 270});
    // The screen is a quarter of the canvas, so the mask ends at X 240. The negative right margin
    // widens the view to the full 480, which puts the model's centre right on the mask's edge.
    SpawnCanvas(
        R"({"Image": {"Color": "#00f"}}, {"Rect": {"Anchor": "left", "Width": 960}, "RectMask": {}, "Children": [
        {"Name": "View", "Rect": {"Margin": [0, 0, -960, 0]}, "ModelView": {"Eye": [0, 0, -4], "Target": 0}}]})");
    auto mesh = std::make_shared<Mesh>();
    mesh->AddQuad({{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}}, {}, Color::Red);
    auto& renderer = SceneObject::Create("Card", Scenes::FindObject("View")).AddComponent<MeshRenderer>();
    renderer.SharedMesh = mesh;
    renderer.SetSharedMaterial(std::make_shared<Material>(BuiltinShader("Sprite")));

    const auto picture = Photograph("widgets-model");
    EXPECT_EQ(picture->PixelAt(200, 135), Color::Red);
    EXPECT_EQ(picture->PixelAt(60, 135), Color::Blue);
    // This point mirrors X 200 about the centre at 240, so the card would cover it too if the mask
    // did not cut it off.
    EXPECT_EQ(picture->PixelAt(280, 135), Color::Blue);
}

TEST_F(UIDrawing, AMissingSpriteIsAnErrorThatNamesIt) {
    // The error comes while the canvas is being spawned, before anything is drawn.
    EXPECT_THAT([] { SpawnCanvas(R"({"Image": "test/absent"})"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("test/absent")));
}

TEST_F(UIDrawing, TheLogViewerKeepsTheLogAndTakesClicksFromTheCanvas) {
    Screen::SetSize({1280, 720});
    SpawnCanvas(R"({"Name": "Below", "Image": {"Color": "#486"}, "Button": {}})");
    // The button fills the screen behind the window, so a click that the viewer lets through fails
    // the test at once.
    Get<Button>("Below").OnClick.Add([] { ADD_FAILURE() << "The click went through the window"; });
    auto& viewer = SceneObject::Create().AddComponent<LogViewer>();
    EngineLog::Message("Signed in as 小明");
    EngineLog::Warning("Slow frame\nin two lines");
    // The messages were logged before the window opened and must be in it all the same.
    viewer.Show();
    RunFrames(3);
    Photograph("log-viewer");
    // A message with a line break counts as two lines, which makes 1 + 2. The search then works by
    // line and keeps just the first half of the warning.
    EXPECT_EQ(viewer.Lines().size(), 3u);
    viewer.SetSearch("Slow");
    EXPECT_EQ(viewer.Lines().size(), 1u);

    // Screen points count from the bottom, so this is 87 pixels below the top edge.
    const Vec2 clearButton{65, 720 - 87};
    ui.ClickAt(clearButton);
    EXPECT_TRUE(viewer.Lines().empty());
}

} // namespace
} // namespace Dravik::Engine
