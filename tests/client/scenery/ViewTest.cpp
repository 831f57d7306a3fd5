/*
 * Checks the view helpers of the scenery: draw order by distance, billboards, an on-screen
 * joystick and a frame time record. Each test spawns its objects from JSON, runs a frame or more
 * and reads the results from the components. The sorting tests share the list kept by
 * RenderSortManager, which controls enter and leave as they are switched on and off. Orders are
 * given out during a frame and need a main camera, while queue and tag are already set once the
 * control is spawned. The tests with a canvas register the UI types before they spawn it.
 */
#include "client/scenery/RenderSort.h"
#include "client/scenery/TestComponents.h"
#include "client/scenery/ViewComponents.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "tests/client/scenery/SceneryTest.h"
#include "tests/support/engine/Near.h"

namespace Dravik::ZQ {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Views : public Testing::SceneryTest {
protected:
    // The rotation is pasted in as JSON text. No position is given, so with the default rotation
    // an object's z is its distance from the camera.
    static SceneObject& Eye(const std::string& rotation = "[0, 0, 0]") {
        return Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Rotation": )" + rotation + R"(, "Camera": {}})");
    }

    static SceneObject& Sorted(const Vec3& position) {
        auto& object =
            Spawn(R"({"MeshRenderer": {"Mesh": "meshes/Quad", "Material": "materials/Unlit"}, "RenderSortCtrl": {}})");
        object.SetPosition(position);
        return object;
    }

    static int OrderOf(const SceneObject& object) {
        return object.RequireComponent<Engine::MeshRenderer>().SortingOrder;
    }
};

TEST_F(Views, NearerSortedRenderersDrawLaterOnTheirOwnLayer) {
    Eye();
    SceneObject& far = Sorted({0, 0, 5});
    SceneObject& near = Sorted({0, 0, 1});
    SceneObject& middle = Sorted({0, 0, 3});
    RunFrames(1);
    // Orders count up from 1 at the farthest: z 5, 3 and 1 give 1, 2 and 3. The objects were
    // spawned in another order, so numbering them as listed would fail.
    EXPECT_THAT(std::vector({OrderOf(far), OrderOf(near), OrderOf(middle)}), ElementsAre(1, 3, 2));
    const auto& renderer = near.RequireComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer.SortingLayer, 1) << "SolidTransparent";
    EXPECT_EQ(renderer.SharedMaterial()->Queue(), 2450);
    EXPECT_EQ(renderer.SharedMaterial()->Tags.at("RenderType"), "TransparentCutout");
    EXPECT_FALSE(Engine::Resources::Load<Engine::Material>("materials/Unlit")->Tags.contains("RenderType"))
        << "on the renderer's own copy";

    // A control that is switched off leaves the list, and the remaining two are numbered afresh
    // without a gap.
    near.RequireComponent<RenderSortCtrl>().SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(std::vector({OrderOf(far), OrderOf(middle)}), ElementsAre(1, 2));
    near.RequireComponent<RenderSortCtrl>().SetEnabled(true);
    // The repeated call is deliberate: enabling a control twice must not list it twice, so the
    // count below is 3 and not 4.
    near.RequireComponent<RenderSortCtrl>().SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(RenderSortManager::listCtrl().size(), 3u);
}

TEST_F(Views, TheSortConfigurationSetsTheQueueAndTheTagAsSpelt) {
    // Written before the control is spawned, since queue and tag are read right after spawning,
    // without a frame.
    WriteContent("config/RenderSort_Config.json",
                 R"({"Type": "RenderSortPack", "BaseRenderQueue": 2000, "OverrideRenderType": "Opaqu"})");
    Eye();
    const auto& renderer = Sorted({0, 0, 2}).RequireComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer.SharedMaterial()->Queue(), 2000);
    // The tag is taken over letter by letter, even when it is no usual render type.
    EXPECT_EQ(renderer.SharedMaterial()->Tags.at("RenderType"), "Opaqu");
}

TEST_F(Views, SortingWaitsForAMainCameraAndSkipsAControlWithoutRenderer) {
    auto& bare = Spawn(R"({"RenderSortCtrl": {}})");
    SceneObject& first = Sorted({0, 0, 2});
    SceneObject& second = Sorted({0, 0, 4});
    RunFrames(1);
    EXPECT_EQ(OrderOf(first), 0) << "nothing to sort for";
    EXPECT_EQ(RenderSortManager::listCtrl().size(), 2u) << "the bare control is not listed";
    // Switching off a control that was never listed must leave the other two in place.
    bare.RequireComponent<RenderSortCtrl>().SetEnabled(false);
    Eye();
    RunFrames(1);
    EXPECT_EQ(OrderOf(first), 2);
    EXPECT_EQ(OrderOf(second), 1);
}

TEST_F(Views, ABillboardFacesAlongTheViewAndAHorizontalOneStaysUpright) {
    // The camera is both pitched and turned. With no pitch the two billboards would face the same
    // way and the test could not tell them apart.
    SceneObject& eye = Eye("[40, 30, 0]");
    auto& simple = Spawn(R"({"Position": [0, 0, 5], "BillboardSimple": {}})");
    auto& upright = Spawn(R"({"Position": [0, 0, 5], "BillboardHorizontal": {}})");
    RunFrames(1);
    EXPECT_THAT(simple.Forward(), Engine::IsNear(eye.Forward())) << "local Z away from the camera";
    EXPECT_THAT(simple.Up(), Engine::IsNear(eye.Up()));
    EXPECT_THAT(upright.Up(), Engine::IsNear(kUp));
    // The upright billboard follows the camera's turn only: the view direction loses its height
    // and is brought back to length 1.
    EXPECT_THAT(upright.Forward(), Engine::IsNear(Normalized(Vec3(eye.Forward().x, 0, eye.Forward().z))));

    eye.DestroyNow();
    // Drops the messages logged so far, so that the one found below comes from the billboard
    // without a camera.
    TakeLog();
    auto& blind = Spawn(R"({"BillboardSimple": {}})").RequireComponent<BillboardSimple>();
    blind.SetEnabled(false);
    // The class keeps the camera it found; a new one is looked for only once that is gone.
    blind.SetEnabled(true);
    EXPECT_FALSE(blind.IsEnabled());
    EXPECT_THAT(TakeLog(), Contains(testing::HasSubstr("Miss Main-Camera")));
}

TEST_F(Views, AJoystickReadsTheDragWithinItsRingAndCentresOnRelease) {
    Engine::RegisterUI(Types());
    auto& pad =
        Spawn(R"({"Canvas": 0, "Children": [{"Name": "Ring", "Rect": {"Anchor": "bottom-left", "Size": [200, 100]},
        "Children": [{"Name": "Knob", "Rect": {"Size": [40, 40]}}]}]})");
    auto& ring = pad.FindChild("Ring")->RequireComponent<Engine::UIRect>();
    auto& stick = pad.FindChild("Ring")->AddComponent<MobileInputController>();
    stick.Background = &ring;
    stick.Knob = &pad.FindChild("Ring/Knob")->RequireComponent<Engine::UIRect>();
    RunFrames(1);
    const Engine::Rect area = ring.ScreenArea();
    const Vec2 middle = area.Min() + area.Size() * 0.5f;
    Engine::PointerEvent drag;
    // The ring is 200 by 100, so each axis needs its own scale. A quarter of the full size is half
    // of the way from the middle to the edge, which gives 0.5 on both axes.
    drag.Position = middle + area.Size() * 0.25f;
    stick.OnDrag(drag);
    RunFrames(1);
    EXPECT_FLOAT_EQ(stick.Horizontal, 0.5f);
    EXPECT_FLOAT_EQ(stick.Vertical, 0.5f);
    // Two full widths are four times the way to the edge, so the value has to be limited to 1.
    drag.Position = middle + Vec2(area.Width * 2, 0);
    stick.OnDrag(drag);
    RunFrames(1);
    EXPECT_FLOAT_EQ(stick.Horizontal, 1) << "no farther than the ring";
    stick.OnDragEnd(drag);
    RunFrames(1);
    EXPECT_EQ(stick.PointPosition(), Vec2(0));
    EXPECT_EQ(stick.Horizontal, 0);
    const Engine::Rect knob = stick.Knob->ScreenArea();
    // Releasing also moves the knob back, so its centre must match the ring's and not just the
    // reported values.
    EXPECT_THAT(Vec3(knob.Min() + knob.Size() * 0.5f, 0), Engine::IsNear(Vec3(middle, 0)));
}

TEST_F(Views, AFrameRecordShowsItsFigures) {
    Engine::RegisterUI(Types());
    auto& panel = Spawn(R"({"Canvas": 0, "Children": [{"Name": "Avg", "Text": {}}, {"Name": "Mid", "Text": {}},
        {"Name": "Med", "Text": {}}, {"Name": "Fps", "Text": {}}, {"Name": "Max", "Text": {}}, {"Name": "Min", "Text": {}}],
        "FpsRecord": {"TxtAverage": "Avg", "Txt80Average": "Mid", "TxtMedian": "Med", "TxtFps": "Fps", "TxtMax": "Max",
                      "TxtMin": "Min"}})");
    auto& record = panel.RequireComponent<FpsRecord>();
    const auto text = [&](const char* name) { return panel.FindChild(name)->RequireComponent<Engine::Text>().Value(); };
    // Half a second takes about 30 frames, so 40 let the count end by itself. In the second case
    // 0.01 seconds is less than one frame, which leaves a single entry. Frames are equally long,
    // so each figure is 1000 / 60 = 16.7, shown as 17.
    const std::tuple<const char*, float, int, const char*, const char*> cases[] = {
        {"half a second at 60 frames a second", 0.5f, 40, "Med ms: 17", "All Avg fps: 60"},
        // One frame: the upper middle entry would lie past the end of the list.
        {"a single frame", 0.01f, 1, "Med ms: 17", "All Avg fps: 60"},
    };
    for (const auto& [why, seconds, frames, median, fps] : cases) {
        SCOPED_TRACE(why);
        record.CountStart(seconds);
        // The placeholder appears at once and replaces the earlier average, so the figure read
        // from this text below must come from the current count.
        EXPECT_EQ(text("Avg"), "_startCounter");
        RunFrames(frames);
        EXPECT_FALSE(record.IsEnabled());
        EXPECT_EQ(text("Med"), median);
        EXPECT_EQ(text("Fps"), fps);
        EXPECT_EQ(text("Avg"), "All_Avg ms: 17");
        EXPECT_EQ(text("Mid"), "80%_Avg ms: 17");
        EXPECT_EQ(text("Max"), "Max ms: 17");
    }
}

} // namespace
} // namespace Dravik::ZQ
