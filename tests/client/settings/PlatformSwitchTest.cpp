/*
 * Spawns two objects whose lists differ in naming the platform the test runs on, and expects only
 * the one without it to be gone two frames later.
 */
#include "client/settings/PlatformSwitch.h"
#include "client/settings/SettingsModule.h"
#include "client/settings/SystemSettingConfig.h"
#include "tests/support/host/HostTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class PlatformSwitchTest : public Testing::HostTest {
protected:
    PlatformSwitchTest() { RegisterSettings(Types()); }
};

TEST_F(PlatformSwitchTest, AnObjectStaysOnlyOnTheListedPlatforms) {
    // Doubled braces are fmt's way to write the JSON's own braces.
    Ref<SceneObject> kept =
        &Spawn(fmt::format(R"({{"PlatformSwitch": {{"SupportPlatform": ["Elsewhere", "{}"]}}}})", RuntimePlatform()));
    Ref<SceneObject> removed = &Spawn(R"({"PlatformSwitch": {"SupportPlatform": ["Elsewhere"]}})");
    RunFrames(2);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(removed);
}

} // namespace
} // namespace Dravik::ZQ
