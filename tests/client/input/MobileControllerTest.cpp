/*
 * Checks the mobile controls in two parts: the text of a cooldown counted in frames, and the
 * interact button's change between usable and unusable. The fixture builds the button from JSON,
 * and the tests read its state from the grey child's active flag and the canvas group's alpha,
 * which the tween moves.
 */
#include "client/input/touch/MobileController.h"

#include "client/input/InputModule.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "tests/client/input/InputTestFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

TEST(MobileControllerTest, TheInteractCooldownShowsSecondsWithOneDecimalBelowTen) {
    // Twenty frames make a second: 245 is 12.25 and shows 12, 250 is 12.5 and rounds up to 13. The
    // form is chosen before rounding, so 199, which is 9.95, keeps its decimal and shows 10.0.
    const std::pair<int32_t, const char*> cases[] = {
        {245, "12"}, {150, "7.5"}, {199, "10.0"}, {250, "13"}, {5, "0.3"}, {1, "0.1"},
    };
    for (const auto& [frames, text] : cases)
        EXPECT_EQ(MobileController::CooldownText(frames), text) << frames;
}

/// The interact button greys out and stills its highlight while it cannot be used, and wakes it again after.
class InteractButton : public InputFixture {
protected:
    InteractButton() {
        Engine::RegisterUI(Types());
        Engine::RegisterAnimation(Types());
        Engine::StartUI();
        RegisterInput(Types());
        SceneObject& canvas = Spawn(R"({"Canvas": {}, "Children": [{"Name": "Interact", "Rect": [100, 100],
            "CanvasGroup": 1, "MobileActionBtnInteract": {"UIEffect": "Interact/Grey", "HighlightTween": "Interact"},
            "Tween": [{"Id": "Glow", "Property": "Alpha", "From": 0.2, "To": 1, "Duration": 1}],
            "Children": [{"Name": "Grey", "Active": false}]}]})");
        RunFrames();
        SceneObject& interact = *canvas.FindChild("Interact");
        button = interact.GetComponent<MobileActionBtnInteract>();
        group = interact.GetComponent<Engine::CanvasGroup>();
        grey = interact.FindChild("Grey");
    }

    MobileActionBtnInteract* button = nullptr;
    Engine::CanvasGroup* group = nullptr;
    SceneObject* grey = nullptr;
};

TEST_F(InteractButton, StillsTheHighlightOnceWhenItCannotBeUsedAndRestartsItWhenItCan) {
    button->SetButtonUsable(false);
    EXPECT_TRUE(grey->IsActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f) << "the highlight is rewound";
    RunFrames(5, 0.1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f) << "and paused";

    // A value that the tween would not leave here: a second rewind would put 0.2 back.
    group->SetAlpha(0.5f);
    button->SetButtonUsable(false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f) << "a second refusal does nothing";

    button->SetButtonUsable(true);
    EXPECT_FALSE(grey->IsActiveSelf());
    RunFrames(5, 0.1);
    // Half of the one-second tween has run, so a linear one stands near 0.2 + 0.8 * 0.5 = 0.6; the
    // bounds leave room around that.
    EXPECT_GT(group->Alpha(), 0.3f) << "the highlight plays again from its start";
    EXPECT_LT(group->Alpha(), 0.9f);
}

} // namespace
} // namespace Dravik::ZQ
