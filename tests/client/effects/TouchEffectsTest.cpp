/*
 * Feeds mouse events to the device layer and checks how the input component sorts them into taps,
 * drags and interface notices, and how the manager answers a tap with a press effect. Events are
 * only posted at first; a device frame has to run before the components see them. How many frames
 * the button is held decides between a tap and a drag. The manager draws on a fixed set of five
 * effects, which limits how many can show at once.
 */
#include "client/effects/TouchEffects.h"
#include "client/effects/EffectsModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/widgets/TouchEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "tests/support/host/HostTest.h"

#include <vector>

namespace Dravik::ZQ {
namespace {

using Engine::Devices;
using Engine::MouseButton;
using Engine::MouseButtonEvent;
using Engine::MouseMoveEvent;

class TouchEffects : public Testing::HostTest {
protected:
    TouchEffects() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        UI::RegisterUIFramework(Types());
        RegisterEffects(Types());
        // The size is fixed because the expected canvas positions are worked out from it.
        Engine::Screen::SetSize({1280, 720});
        // The Press object is an inactive template that the manager finds by the path
        // Overlay/Press, so the two names must agree.
        SceneObject& canvas = Spawn(R"({"Name": "Overlay", "Canvas": 90, "Children": [
            {"Name": "Press", "Active": false, "UIPressMotion": {}},
            {"Name": "Effects", "PCTouchEffectInput": {}, "TouchEffectManager": {"PressEffect": "Overlay/Press"}}]})");
        // One frame runs before the components are fetched and listened to, so they have started
        // by then.
        RunFrames(1);
        manager = canvas.FindChild("Effects")->GetComponent<TouchEffectManager>();
        input = canvas.FindChild("Effects")->GetComponent<PCTouchEffectInput>();
        input->OnScreenTouch.Add([this](Vec3 point) { taps.push_back(point); });
        input->OnScreenTouchMove.Add([this](Vec3) { ++drags; });
        input->OnScreenTouchMoveEnd.Add([this] { ++dragEnds; });
        input->OnFirstTouchOnUI.Add([this](bool onUI) { uiNotices.push_back(onUI); });
    }

    /// Frames as the application runs them, taking in the devices' events first.
    static void DeviceFrames(int count) {
        // BeginFrame comes first in each round; the other way about, the components would see
        // posted events a frame late.
        for (int frame = 0; frame < count; ++frame) {
            Devices::Get().BeginFrame();
            RunFrames(1);
        }
    }

    /// Presses the left button at `point`, holds it for `frames` frames and lets go.
    static void Click(Vec2 point, int frames = 2) {
        // The move is posted before the press, so that the press lands at the given point and not
        // where the last click left the pointer.
        Devices::Get().Post(MouseMoveEvent{point});
        Devices::Get().Post(MouseButtonEvent{MouseButton::Left, true});
        DeviceFrames(frames);
        Devices::Get().Post(MouseButtonEvent{MouseButton::Left, false});
        DeviceFrames(1);
    }

    // Counts the effects whose tween is running. Empty entries in the list are skipped.
    int Playing() const {
        int count = 0;
        for (UIPressMotion* effect : manager->Effects())
            count += effect && effect->IsTweenPlay();
        return count;
    }

    // Both pointers belong to components of the spawned canvas; the fixture does not own them.
    TouchEffectManager* manager = nullptr;
    PCTouchEffectInput* input = nullptr;
    std::vector<Vec3> taps;
    int drags = 0;
    int dragEnds = 0;
    std::vector<bool> uiNotices;
};

TEST_F(TouchEffects, AQuickClickIsATapThatPlaysAnEffectWhereItLanded) {
    // All five effects are there before the first tap.
    ASSERT_EQ(manager->Effects().size(), 5u);
    Click({640, 200});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], Vec3(640, 200, 0));
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(Playing(), 1);
    const UIPressMotion& shown = *manager->Effects()[0];
    EXPECT_TRUE(shown.Owner().IsActive());
    const Vec2 offset = Engine::UIRect::Of(shown.Owner()).Offset();
    EXPECT_NEAR(offset.x, 0, 0.5f) << "the middle of the screen is the middle of the canvas";
    // The canvas is 1920 / 1280 = 1.5 times the screen and offsets count from its centre: x is 640
    // * 1.5 - 960 = 0 and y is 200 * 1.5 - 540 = -240.
    EXPECT_NEAR(offset.y, 200 * 1.5f - 540, 0.5f) << "a 1280-pixel screen on a 1920-unit canvas";
    EXPECT_EQ(uiNotices, std::vector<bool>{false}) << "a press off the interface only reports its release";
}

TEST_F(TouchEffects, APressHeldPastTheLimitDragsAndEndsWithoutATap) {
    // Thirty frames outlast the tap limit, while the default of two stays below it.
    Click({300, 300}, 30);
    EXPECT_TRUE(taps.empty());
    EXPECT_GT(drags, 10) << "every held frame after the limit";
    EXPECT_EQ(dragEnds, 1);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(TouchEffects, ASixthTapWhileFiveEffectsPlayShowsNothing) {
    // Each tap is held for one frame, so all six land while the first effects are still playing.
    // The sixth is still reported as a tap but finds no free effect.
    for (int i = 0; i < 6; ++i)
        Click({100.0f + 50 * static_cast<float>(i), 100}, 1);
    EXPECT_EQ(taps.size(), 6u);
    EXPECT_EQ(Playing(), 5);
    EXPECT_EQ(manager->Effects().size(), 5u) << "none is made beyond the limit";
    // An effect counts as playing until both its scale and its fade are done, so both are ended to
    // free it. The next tap takes it, and 4 + 1 makes 5 again.
    manager->Effects()[2]->SetScaleTweenComplete();
    manager->Effects()[2]->SetFadeTweenComplete();
    Click({700, 100}, 1);
    EXPECT_EQ(Playing(), 5) << "a finished effect is used again";
}

} // namespace
} // namespace Dravik::ZQ
