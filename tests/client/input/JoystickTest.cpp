/*
 * Puts on-screen joysticks on a canvas and touches them with posted finger events. Make() in both
 * fixtures spawns the canvas from a JSON description and runs a frame; the tests then work out
 * screen points from the real area of the pad or its parent, so they do not depend on how the
 * canvas is scaled. Loops destroy their canvas and run a frame, so that the old pad is gone before
 * a new one takes touches.
 */
#include "client/input/touch/Joystick.h"
#include "client/input/InputModule.h"
#include "client/input/touch/EnhancedTouchManager.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "tests/client/input/InputTestFixture.h"

namespace Dravik::ZQ {
namespace {

using Engine::TouchEvent;
using Engine::TouchPhase;
using Engine::UIRect;

/// A joystick of each kind that only shows while a finger holds it, on a canvas.
class FloatingPads : public InputFixture {
protected:
    FloatingPads() {
        Engine::RegisterUI(Types());
        Engine::StartUI();
        RegisterInput(Types());
    }

    SceneObject& Make(std::string_view kind) {
        // The threshold counts by its size, so -0.5 acts as half a radius. Only the dynamic kind
        // gets the option.
        const std::string extra = kind == "DynamicJoystick" ? R"(, "MoveThreshold": -0.5)" : "";
        // Doubled braces are literal ones to fmt; the two single pairs take the kind and the extra
        // option.
        SceneObject& canvas = Spawn(fmt::format(R"({{"Canvas": {{}}, "Children": [{{"Name": "Area", "Rect": {{"Anchor":
            "bottom-left", "Size": [600, 600]}}, "Image": {{"Color": "#0000"}}, "{}": {{"Background": "Area/Pad",
            "Handle": "Area/Pad/Knob"{}}}, "Children": [{{"Name": "Pad", "Rect": {{"Anchor":
            "center", "Size": [200, 200]}}, "Children": [{{"Name": "Knob", "Rect": [80, 80]}}]}}]}}]}})",
                                                kind, extra));
        RunFrames();
        return *canvas.FindDescendant("Pad");
    }
};

TEST_F(FloatingPads, ShowWhereTheFingerLandsAndTheDynamicOneFollowsPastItsThreshold) {
    for (const std::string_view kind : {"FloatingJoystick", "DynamicJoystick"}) {
        SCOPED_TRACE(kind);
        SceneObject& pad = Make(kind);
        EXPECT_FALSE(pad.IsActiveSelf());
        const Rect area = UIRect::Of(*pad.Parent()).ScreenArea();
        // A quarter of the way in, well off the centre where the pad is laid out, so a pad that
        // stays put would be noticed.
        const Vec2 landing = area.Min() + area.Size() * 0.25f;
        Frame({TouchEvent{0, TouchPhase::Began, landing}});
        ASSERT_TRUE(pad.IsActiveSelf());
        EXPECT_NEAR(Distance(UIRect::Of(pad).ScreenArea().Center(), landing), 0, 1);

        const float radius = UIRect::Of(pad).ScreenArea().Size().x / 2;
        Frame({TouchEvent{0, TouchPhase::Moved, landing + Vec2{radius * 2, 0}}});
        const float dragged = Distance(UIRect::Of(pad).ScreenArea().Center(), landing);
        // The finger is two radii from the landing point. The dynamic pad follows until the finger
        // is half a radius from its centre, which moves it 1.5 radii; the floating one stays.
        if (kind == "DynamicJoystick")
            EXPECT_NEAR(dragged, radius * 1.5f, 1);
        else
            EXPECT_NEAR(dragged, 0, 1);

        Frame({TouchEvent{0, TouchPhase::Ended, landing + Vec2{radius * 2, 0}}});
        EXPECT_FALSE(pad.IsActiveSelf());
        pad.Parent()->Parent()->Destroy();
        RunFrames();
    }
}

/// A fixed pad of 200 units on a canvas, with a knob and a pointing arrow.
class FixedPad : public InputFixture {
protected:
    FixedPad() {
        Engine::RegisterUI(Types());
        Engine::StartUI();
        RegisterInput(Types());
    }

    // The options are pasted in after the PointArrow entry, so text that is not empty has to begin
    // with a comma.
    Joystick& Make(std::string_view options) {
        SceneObject& canvas = Spawn(fmt::format(R"({{"Canvas": {{}}, "Children": [{{"Name": "Pad", "Rect": {{"Anchor":
            "center", "Size": [200, 200]}}, "Image": {{"Color": "#0000"}}, "FixedJoystick": {{"Background": "Pad",
            "Handle": "Pad/Knob", "PointArrow": "Pad/Arrow"{}}}, "Children": [{{"Name": "Knob", "Rect": [80, 80]}},
            {{"Name": "Arrow", "Rect": [20, 20]}}]}}]}})",
                                                options));
        RunFrames();
        _pad = canvas.FindDescendant("Pad");
        return *_pad->GetComponent<Joystick>();
    }

    /// A point at (x, y) radii from the pad's centre.
    Vec2 At(float x, float y) const {
        const Rect area = UIRect::Of(*_pad).ScreenArea();
        return area.Center() + Vec2{x, y} * (area.Size() / 2.0f);
    }

    // Set by Make(), which has to run before At(). Once the canvas is destroyed it must not be
    // used until the next Make().
    SceneObject* _pad = nullptr;
};

TEST_F(FixedPad, ReadsTheFingerThroughItsDeadZoneAxisAndSnapping) {
    struct Case {
        const char* Options;
        Vec2 Finger;
        float Horizontal, Vertical;
    };
    const float tilt = std::tan(10 * 0.017453292f);
    // In radii: a finger at (0.9, 0.9) is 1.27 out and is pulled back to length 1, so 0.707 on
    // both axes. One at (0.1, 0.1) is 0.14 out, inside a dead zone of 0.2, whose sign does not
    // count. With both snaps a finger 10 degrees off straight up reads (0, 1). With the horizontal
    // axis alone snapping goes by sign, so 0.05 reads 1 although the finger is almost straight up.
    const Case cases[] = {
        {"", {0.3f, 0.4f}, 0.3f, 0.4f},
        {"", {0.9f, 0.9f}, 0.70711f, 0.70711f},
        {R"(, "DeadZone": -0.2)", {0.1f, 0.1f}, 0, 0},
        {R"(, "AxisOptions": "Horizontal")", {0, 0.8f}, 0, 0},
        {R"(, "AxisOptions": "Horizontal")", {0.5f, 0.8f}, 0.5f, 0},
        {R"(, "SnapX": true, "SnapY": true)", {0.5f * tilt, 0.5f}, 0, 1},
        {R"(, "SnapX": true, "SnapY": true)", {-0.4f, -0.4f}, -1, -1},
        {R"(, "SnapX": true, "AxisOptions": "Horizontal")", {0.05f, 0.9f}, 1, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.Options << " at " << each.Finger.x << ", " << each.Finger.y);
        Joystick& pad = Make(each.Options);
        Frame({TouchEvent{0, TouchPhase::Began, At(each.Finger.x, each.Finger.y)}});
        EXPECT_NEAR(pad.Horizontal(), each.Horizontal, 1e-3f);
        EXPECT_NEAR(pad.Vertical(), each.Vertical, 1e-3f);
        Frame({TouchEvent{0, TouchPhase::Ended, At(each.Finger.x, each.Finger.y)}});
        _pad->Parent()->Destroy();
        RunFrames();
    }
}

TEST_F(FixedPad, OneFingerOwnsItAndLettingGoOrDisablingReleasesIt) {
    Joystick& pad = Make("");
    SceneObject& arrow = *_pad->FindDescendant("Arrow");
    Frame({TouchEvent{0, TouchPhase::Began, At(0.5f, 0)}});
    ASSERT_NEAR(pad.Horizontal(), 0.5f, 1e-3f);
    ASSERT_TRUE(arrow.IsActiveSelf());
    // The arrow's up side turns to the finger, on the right.
    const Vec3 up = arrow.LocalRotation() * Vec3{0, 1, 0};
    EXPECT_NEAR(up.x, 1, 1e-3f);
    EXPECT_NEAR(up.y, 0, 1e-3f);

    Frame({TouchEvent{1, TouchPhase::Began, At(-0.5f, 0.5f)}});
    Frame({TouchEvent{1, TouchPhase::Ended, At(-0.5f, 0.5f)}});
    EXPECT_NEAR(pad.Horizontal(), 0.5f, 1e-3f) << "a second finger changes nothing, coming or going";
    Frame({TouchEvent{0, TouchPhase::Moved, At(0, -0.5f)}});
    EXPECT_NEAR(pad.Vertical(), -0.5f, 1e-3f);
    Frame({TouchEvent{0, TouchPhase::Ended, At(0, -0.5f)}});
    EXPECT_EQ(pad.Direction(), (Vec2{0, 0}));
    EXPECT_FALSE(arrow.IsActiveSelf());

    Frame({TouchEvent{2, TouchPhase::Began, At(0.5f, 0.5f)}});
    ASSERT_NE(pad.Direction(), (Vec2{0, 0}));
    ASSERT_TRUE(EnhancedTouchManager::SupportEnabled());
    // No Ended event comes for this finger, so disabling has to centre the stick, hide the arrow
    // and give up touch support by itself.
    pad.SetEnabled(false);
    EXPECT_EQ(pad.Direction(), (Vec2{0, 0}));
    EXPECT_FALSE(arrow.IsActiveSelf());
    EXPECT_FALSE(EnhancedTouchManager::SupportEnabled()) << "its key is given up";
}

} // namespace
} // namespace Dravik::ZQ
