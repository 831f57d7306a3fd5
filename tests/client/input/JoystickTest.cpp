#include "client/input/touch/Joystick.h"
#include "client/input/InputModule.h"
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
        const std::string extra = kind == "DynamicJoystick" ? R"(, "MoveThreshold": -0.5)" : "";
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
        const Vec2 landing = area.Min() + area.Size() * 0.25f;
        Frame({TouchEvent{0, TouchPhase::Began, landing}});
        ASSERT_TRUE(pad.IsActiveSelf());
        EXPECT_NEAR(Distance(UIRect::Of(pad).ScreenArea().Center(), landing), 0, 1);

        const float radius = UIRect::Of(pad).ScreenArea().Size().x / 2;
        Frame({TouchEvent{0, TouchPhase::Moved, landing + Vec2{radius * 2, 0}}});
        const float dragged = Distance(UIRect::Of(pad).ScreenArea().Center(), landing);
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

} // namespace
} // namespace Dravik::ZQ
