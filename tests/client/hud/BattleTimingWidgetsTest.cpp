/*
 * Tests the connection warning: when it shows and closes, and when repeated warnings force a
 * disconnect. Warnings are raised through the static OneShot, and time is then stepped in frames
 * of 0.1 s. The fixture records broadcast disconnect reasons, so the tests can compare them with
 * the widget's state and strike count.
 */
#include "client/hud/BattleTimingWidgets.h"

#include "client/assets/AssetsModule.h"
#include "client/hud/HudModule.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

class ConnectWarningTest : public Testing::HostTest {
protected:
    ConnectWarningTest() {
        RegisterHudWidgetTypes(Types());
        SceneObject& root = Spawn(R"({"Name": "Hud", "Canvas": {}, "Children": [
            {"Name": "Warning", "CanvasGroup": 1, "ConnectWarning": {},
             "Tween": [{"Id": "In", "Property": "Alpha", "From": 0, "To": 1, "Duration": 0.2},
                       {"Id": "Out", "Property": "Alpha", "From": 1, "To": 0, "Duration": 0.3}]}]})");
        RunFrames();
        warning = root.FindChild("Warning")->GetComponent<ConnectWarning>();
        disconnect = MessageManager::AddListener(OnlineBattleKeys::RoomDisconnect,
                                                 [this](const std::string& reason) { reasons.push_back(reason); });
    }
    // The handler captures this and must be removed before the fixture's members go away.
    ~ConnectWarningTest() override { MessageManager::TryRemoveListener(OnlineBattleKeys::RoomDisconnect, disconnect); }

    // The cast truncates, so pass multiples of 0.1 s; 61 s becomes 610 frames.
    void RunSecondsOf(double seconds) { RunFrames(static_cast<int>(seconds * 10), 0.1); }

    ConnectWarning* warning = nullptr;
    std::vector<std::string> reasons;
    decltype(OnlineBattleKeys::RoomDisconnect)::Handler disconnect;
};

TEST_F(ConnectWarningTest, ThreeWarningsWithinAMinuteDisconnectAndWarningsFarApartNeverDo) {
    ASSERT_FALSE(warning->Owner().IsActiveSelf()) << "hidden until the first warning";
    for (int i = 0; i < 3; ++i) {
        ConnectWarning::OneShot();
        // One second more than a minute, so the strike has expired before the next warning.
        RunSecondsOf(61);
    }
    EXPECT_TRUE(reasons.empty()) << "each strike had been taken back";
    EXPECT_EQ(warning->StrikeCount(), 0);

    for (int i = 0; i < 3; ++i) {
        ConnectWarning::OneShot();
        // The three warnings fall at 0, 10 and 20 s, so no strike has expired when the third
        // arrives.
        RunSecondsOf(10);
    }
    ASSERT_EQ(reasons.size(), 1u) << "the third warning within a minute forces the disconnect";
    ConnectWarning::OneShot();
    RunSecondsOf(61);
    EXPECT_EQ(reasons.size(), 1u) << "later warnings add no strike";
    // After the disconnect the count is frozen: the fourth warning does not raise it, and a
    // further 61 s do not lower it.
    EXPECT_EQ(warning->StrikeCount(), 3);
}

TEST_F(ConnectWarningTest, AWarningWhileShowingExtendsTheShowing) {
    ConnectWarning::OneShot();
    RunFrames(1, 0.1);
    EXPECT_EQ(warning->State(), ConnectWarning::ShowState::Showing);
    RunFrames(3, 0.1);
    // The second warning comes at 0.4 s. The widget still shows at 0.8 s and is closing at 1.0 s,
    // which is 0.6 s after this call, so the showing time is counted from the latest warning.
    ConnectWarning::OneShot();
    RunFrames(4, 0.1);
    EXPECT_EQ(warning->State(), ConnectWarning::ShowState::Showing) << "0.8 s after the first warning";
    RunFrames(2, 0.1);
    EXPECT_EQ(warning->State(), ConnectWarning::ShowState::Closing);
    // Leaves room for the 0.3 s "Out" tween, after which the widget deactivates itself.
    RunSecondsOf(0.5);
    EXPECT_EQ(warning->State(), ConnectWarning::ShowState::Ready);
    EXPECT_FALSE(warning->Owner().IsActiveSelf());
}

} // namespace
} // namespace Dravik::ZQ
