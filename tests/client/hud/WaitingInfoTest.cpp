/*
 * Tests the waiting panel and a toggle that is open during a daily window. CountDown spawns a
 * panel, starts its countdown and collects the numbers shown until the panel goes. The player
 * count with bots is a static calculation and needs no scene. The toggle test replaces the clock
 * so that the window's outcome doesn't depend on when it runs.
 */
#include "client/hud/WaitingInfo.h"
#include "client/hud/HudModule.h"
#include "client/hud/UITimeLimitController.h"
#include "client/ui/UIModule.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/time/TimeX.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class WaitingInfoTest : public Testing::HostTest {
protected:
    WaitingInfoTest() {
        Engine::RegisterUI(Types());
        Engine::RegisterAudio(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        Engine::StartAudio(Engine::AudioOutput::Silent);
    }

    /// The numbers the panel shows, until it goes.
    std::vector<std::string> CountDown(int32_t seconds) {
        Engine::SceneObject& panel = Spawn(R"({"WaitingInfo": {"CountText": "Caption", "CountNumText": "Number"},
            "Children": [{"Name": "Caption", "Text": {}}, {"Name": "Number", "Text": {}}]})");
        RunFrames();
        WaitingInfo::UpdateReadyToStart(seconds);
        std::vector<std::string> shown;
        // The limit of 600 frames makes a panel that doesn't close fail the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 600 && panel.IsActiveSelf(); ++frame) {
            RunFrames();
            const std::string& number = panel.FindChild("Number")->GetComponent<Engine::Text>()->Value();
            // A number stays up for many frames, so it is added when it differs from the last one.
            // A countdown from 3 gives four entries.
            if (shown.empty() || shown.back() != number)
                shown.push_back(number);
        }
        EXPECT_FALSE(panel.IsActiveSelf()) << "the panel goes at 0";
        // The test calls CountDown several times, and the static UpdateReadyToStart must not meet
        // an old panel on the next call.
        panel.DestroyNow();
        return shown;
    }
};

TEST_F(WaitingInfoTest, TheCountdownEndsAtItsFirstZeroAndNeverShowsLess) {
    EXPECT_THAT(CountDown(3), testing::ElementsAre("3", "2", "1", "0"));
    EXPECT_THAT(CountDown(0), testing::ElementsAre("0")) << "a countdown that starts at 0 ends at once";
    EXPECT_THAT(CountDown(-2), testing::ElementsAre("0")) << "and one below 0 as well";
}

TEST_F(WaitingInfoTest, BotsFillTheShownPlayersAsTheWaitNearsItsLimit) {
    // With a limit of 100 and room for 12, bots join in step with the time: 3 at 50, 6 at 100 and
    // no more at 300. The sum is capped, so 11 players at 100 show 12 and not 17. Without bots the
    // real count stays, and a running countdown shows the full 12.
    const struct {
        int32_t count;
        int64_t time;
        bool hasBots, countingDown;
        int32_t shown;
    } cases[] = {{5, 50, true, false, 8},   {5, 0, true, false, 5},   {5, 100, true, false, 11},
                 {5, 300, true, false, 11}, {5, 50, false, false, 5}, {5, 50, true, true, 12},
                 {11, 100, true, false, 12}};
    for (const auto& [count, time, hasBots, countingDown, shown] : cases)
        EXPECT_EQ(WaitingInfo::ShownPlayers(count, time, 100, 12, 3, 2, hasBots, countingDown), shown)
            << count << " after " << time;
}

} // namespace
} // namespace Dravik::ZQ

namespace Dravik::ZQ {
namespace {

TEST_F(WaitingInfoTest, ATimeLimitedToggleWorksOnlyInsideItsDailyWindow) {
    Engine::SceneObject& root = Spawn(R"({"Name": "Stage", "Canvas": {}, "Children": [
        {"Name": "Toggle", "Toggle": {}},
        {"Name": "Closed", "Text": {}},
        {"Name": "Limit", "UITimeLimitController": {"Toggle": "Stage/Toggle", "Text": "Stage/Closed"}}]})");
    RunFrames();
    auto& limit = *root.FindChild("Limit")->GetComponent<UITimeLimitController>();
    auto& toggle = *root.FindChild("Toggle")->GetComponent<Engine::Toggle>();
    auto& closed = *root.FindChild("Closed")->GetComponent<Engine::Text>();
    // The clock stands at noon; the window is all day but the first and the last minute.
    TimeX::SetGetNow([] { return DateTime::FromCalendar(2026, 12, 29, 12, 0); });
    // The four numbers are the start hour and minute, then the end hour and minute: 00:01 to
    // 23:59.
    limit.SetTriggerData({0, 1, 23, 59});
    ASSERT_TRUE(limit.TimeVerify(TimeX::Now()));
    EXPECT_TRUE(toggle.IsInteractable());
    EXPECT_FALSE(closed.IsEnabled());
    // Switched on while the window is open, so that the next step can show it being turned off.
    toggle.SetOn(true);

    // The clock stands at exactly 12:00, the start and the end of this window, and that still
    // counts as closed.
    limit.SetTriggerData({12, 0, 12, 0});
    EXPECT_FALSE(toggle.IsInteractable()) << "a window that ends where it starts is never open";
    EXPECT_FALSE(toggle.IsOn()) << "and a toggle that was on goes off";
    EXPECT_TRUE(closed.IsEnabled());
    // The clock is static, so the fixed time is removed before other tests read it.
    TimeX::SetGetNow(nullptr);
}

} // namespace
} // namespace Dravik::ZQ
