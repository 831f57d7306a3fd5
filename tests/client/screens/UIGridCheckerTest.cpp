/*
 * Compares three forms of one layout grid, 1000 by 500 units with cells of 40: the checker, the
 * pool of cell objects and the line mesh. The fixture's checker gives the snapped positions that
 * the pool must match. Test points are made in layout units and turned into screen pixels, so a
 * frame has to run before the grid's area is measured. The last test covers the room a joystick
 * has inside its border.
 */
#include "client/screens/settings/UIGridChecker.h"
#include "client/assets/AssetsModule.h"
#include "client/screens/settings/UICustomize.h"
#include "client/screens/settings/UIGridPool.h"
#include "client/screens/settings/UIGridRenderer.h"
#include "client/screens/settings/UISystemSetting.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class LayoutGrid : public Testing::HostTest {
protected:
    LayoutGrid() {
        Engine::RegisterUI(Types());
        Engine::StartUI();
        RegisterSettingScreens(Types());
        SceneObject& canvas = Spawn(R"({"Canvas": {}, "Children": [{"Name": "Grid", "Rect": {"Anchor": "bottom-left",
            "Size": [1000, 500]}, "UIGridChecker": {"CellWidth": 40}}]})");
        RunFrames();
        grid = canvas.FindDescendant("Grid")->GetComponent<UIGridChecker>();
        const Engine::Rect area = Engine::UIRect::Of(grid->Owner()).ScreenArea();
        origin = area.Min();
        // ScreenArea is in pixels while the rect was given as 1000 units wide, so the ratio
        // converts units to pixels.
        pixelsPerUnit = area.Size().x / 1000;
    }

    /// A point of cell (4, 2) in screen pixels, by its fraction across the cell.
    Vec2 InCell(float x, float y) const { return origin + Vec2{(160 + 40 * x), (80 + 40 * y)} * pixelsPerUnit; }

    UIGridChecker* grid = nullptr;
    Vec2 origin{};
    float pixelsPerUnit = 1;
};

TEST_F(LayoutGrid, SnapsOddWidthsToTheCentreAndOthersToTheNearestCorner) {
    // 1000 / 40 is exactly 25; 500 / 40 is 12.5, and the partial row counts, which gives 13.
    EXPECT_EQ(grid->Columns(), 25);
    EXPECT_EQ(grid->Rows(), 13);
    const Vec2 centre = InCell(0.5f, 0.5f);
    struct Case {
        const char* Why;
        float Width;
        Vec2 Point;
        Vec2 Expected;
    };
    // In units the cell spans 160 to 200 by 80 to 120, with its centre at (180, 100). A width of
    // 120 is three cells, an odd count, and centres. 80 is two cells and takes the nearest corner,
    // (200, 120). 30 is less than one cell and also takes a corner, here (160, 80).
    const Case cases[] = {
        {"three cells wide, centred", 120, InCell(0.8f, 0.3f), centre},
        {"two cells wide, upper right corner", 80, InCell(0.8f, 0.7f), centre + Vec2{20, 20}},
        {"narrower than a cell, lower left corner", 30, InCell(0.2f, 0.1f), centre - Vec2{20, 20}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Why);
        const Vec3 snapped = grid->CheckGridPosition(each.Width, each.Point);
        EXPECT_NEAR(snapped.x, each.Expected.x, 1e-3f);
        EXPECT_NEAR(snapped.y, each.Expected.y, 1e-3f);
    }
    // A point outside the grid gives exactly zero, not the nearest cell.
    EXPECT_EQ(grid->CheckGridPosition(120, origin - Vec2{50, 50}), Vec3(0, 0, 0));
}

TEST_F(LayoutGrid, APoolOfCellObjectsAnswersAsTheCheckerDoes) {
    RegisterAssets(Types());
    // Rect and cell width equal those of the fixture's grid, so the same screen points fall into
    // the same cells.
    SceneObject& canvas = Spawn(R"({"Canvas": {}, "Children": [{"Name": "Cells", "Rect": {"Anchor": "bottom-left",
        "Size": [1000, 500]}, "UIGridPool": {"Width": 40, "GridPool": "Cells", "BaseTransform": "Cells"},
        "ObjectReusePool": {"Parent": ".", "Base": "Cells/Cell"},
        "Children": [{"Name": "Cell", "Active": false, "Rect": {"Anchor": "bottom-left", "Pivot": "center"}, "UIGridUnit": {}}]}]})");
    RunFrames();
    const auto* pool = canvas.FindDescendant("Cells")->GetComponent<UIGridPool>();
    // This is one row more than the checker's 13, yet the snapped positions have to agree.
    EXPECT_EQ(pool->Rows(), 14u);
    for (const auto& [width, point] :
         {std::pair{120.0f, InCell(0.8f, 0.3f)}, {80.0f, InCell(0.8f, 0.7f)}, {30.0f, InCell(0.2f, 0.1f)}}) {
        const Vec3 expected = grid->CheckGridPosition(width, point);
        const Vec3 snapped = pool->CheckGridPosition(width, point);
        EXPECT_NEAR(snapped.x, expected.x, 1e-2f) << width;
        EXPECT_NEAR(snapped.y, expected.y, 1e-2f) << width;
    }
}

TEST_F(LayoutGrid, TheLinesAreAFrameInsideEveryCell) {
    SceneObject& canvas = Spawn(R"({"Canvas": {}, "Children": [{"Name": "Lines", "Rect": {"Anchor": "bottom-left",
        "Size": [1000, 500]}, "UIGridRenderer": {"CellWidth": 40}}]})");
    auto* lines = canvas.FindDescendant("Lines")->GetComponent<UIGridRenderer>();
    const Engine::UIMesh& mesh = lines->CurrentMesh();
    EXPECT_EQ(lines->CellLengthWidth(), 25);
    EXPECT_EQ(lines->CellLengthHeight(), 13);
    // 25 x 13 is 325 cells, each with 8 vertices for an outer and an inner square, and 24 indices:
    // two triangles for each of four sides.
    EXPECT_EQ(mesh.Vertices.size(), 2600u);
    EXPECT_EQ(mesh.Indices.size(), 7800u);
    // The inner square of the second cell of the first row lies the thickness over the root of two inside it.
    const Vec2 outer = mesh.Vertices[8].Position;
    const Vec2 inner = mesh.Vertices[12].Position;
    // The spec sets no thickness, so the component's own value applies: 10 over the root of two is
    // 7.0711.
    EXPECT_NEAR(inner.x - outer.x, 7.0711f, 1e-3f);
    EXPECT_NEAR(inner.y - outer.y, 7.0711f, 1e-3f);
    // Index 24 opens the second cell, whose first vertex is 8, so indices are offset by the cell's
    // own vertices.
    EXPECT_EQ(mesh.Indices[24], 8u);
}

TEST_F(LayoutGrid, ALargerJoystickHasLessRoomInItsBorder) {
    SceneObject& canvas = Spawn(R"({"Canvas": {}, "Children": [
        {"Name": "Bounds", "Rect": {"Anchor": "bottom-left", "Size": [800, 600]}},
        {"Name": "Area", "Rect": {"Anchor": "bottom-left", "Size": [400, 400]}, "Children": [
          {"Name": "Pad", "Rect": {"Anchor": "center", "Size": [200, 200]},
           "UIJoystickCustomize": {"ButtonType": "JoyStick", "BorderTransform": "Bounds"}}]}]})");
    RunFrames();
    auto* pad = canvas.FindDescendant("Pad")->GetComponent<UIJoystickCustomize>();
    pad->SetPadSize(1);
    const Vec2 roomAtOne = pad->BorderX();
    pad->SetPadSize(1.5f);
    const Vec2 roomAtOneAndAHalf = pad->BorderX();
    EXPECT_LT(roomAtOneAndAHalf.y - roomAtOneAndAHalf.x, roomAtOne.y - roomAtOne.x);
    // The pad is 200 units wide at size 1 and 300 at size 1.5, so the range from x to y of BorderX
    // shrinks by 100 units, converted here to pixels.
    EXPECT_NEAR((roomAtOne.y - roomAtOne.x) - (roomAtOneAndAHalf.y - roomAtOneAndAHalf.x), 100 * pixelsPerUnit, 1e-2f);
}

} // namespace
} // namespace Dravik::ZQ
