/*
 * Covers three small components spawned from JSON: a follower that eases towards a target, an
 * attacher that cancels its parent's transform, and a listener that writes bus messages into a
 * text. The first two do their work as frames run, so the tests step the host and then read the
 * transform. The listener reacts during the broadcast itself and needs no frame.
 */
#include "client/flow/utility/SmallComponents.h"
#include "client/flow/FlowModule.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/engine/Near.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class SmallComponentsTest : public Testing::HostTest {
protected:
    SmallComponentsTest() {
        RegisterUI(Types());
        RegisterFlow(Types());
        // Equal to the frame length passed to RunFrames below, so one frame makes one fixed step.
        Time::SetFixedDelta(0.02f);
    }
};

TEST_F(SmallComponentsTest, AFollowerClosesATenthOfTheGapPerStepUntilItIsNearEnough) {
    SceneObject& scene = Spawn(R"({"Children": [{"Name": "Target", "Position": [10, 0, 0]},
        {"Name": "Follower", "SmoothFollower": {"Target": "Target", "ThresholdDistance": 8, "HorizontalMoveSpeed": 5,
                                                "VerticalMoveSpeed": 5}}]})");
    SceneObject& follower = *scene.FindChild("Follower");
    RunFrames(1, 0.02);
    // Speed 5 times 0.02 is 0.1, a tenth of the gap of 10.
    EXPECT_NEAR(follower.Position().x, 1, 1e-4);
    RunFrames(40, 0.02);
    // The follower goes 1, 1.9, 2.71. At 1.9 the gap is 8.1, still over the threshold of 8; at
    // 2.71 it is 7.29, and the other frames change nothing.
    EXPECT_NEAR(follower.Position().x, 2.71, 1e-4) << "Once within the threshold, it stays.";
}

TEST_F(SmallComponentsTest, AnAttacherKeepsAWorldScaleOfOneAndAFixedPlaceBeforeARotation) {
    SceneObject& parent = Spawn(R"({"Scale": [2, 4, 0.5], "Rotation": [0, 90, 0], "Children": [{"Name": "Badge",
        "Attacher": {"IsFixedTranslate": true, "IsFixedRotation": true, "IsFixedScale": true, "Position": [1, 2, 3]}}]})");
    RunFrames();
    SceneObject& badge = *parent.FindChild("Badge");
    // Each axis is the inverse of the parent's scale: 1/2, 1/4 and 1/0.5.
    EXPECT_EQ(badge.LocalScale(), Vec3(0.5f, 0.25f, 2));
    // The parent's y scale of 4 is not applied to the offset, or this would be 8.
    EXPECT_NEAR(badge.Position().y, 2, 1e-4);
    EXPECT_NEAR(badge.EulerAngles().y, 90, 1e-3) << "The rotation stays the parent's.";
}

TEST_F(SmallComponentsTest, AListenerShowsWhatTheBusSaysOnlyWhileEnabled) {
    SceneObject& label =
        Spawn(R"({"Name": "Label", "Text": "none", "UIListener": {"Event": "[Hud]Score", "Text": "."}})");
    const MessageKey<std::string> score{"[Hud]Score"};
    MessageManager::Broadcast(score, std::string("12"));
    EXPECT_EQ(label.RequireComponent<Text>().Value(), "12");
    label.RequireComponent<UIListener>().SetEnabled(false);
    MessageManager::Broadcast(score, std::string("13"));
    EXPECT_EQ(label.RequireComponent<Text>().Value(), "12");
    // Disabling takes the listener off the bus, not merely silences it.
    EXPECT_FALSE(MessageManager::HaveListener("[Hud]Score"));
}

} // namespace
} // namespace Dravik::ZQ
