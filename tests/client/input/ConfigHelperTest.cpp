/*
 * Checks how a ConfigHelper in the scene supplies the input and settings configurations, both by
 * answering broadcasts that carry a callback and through the Config() getters that take them on
 * first use. The getters keep what they found until ResetConfig(), so the fixture resets both
 * after each test.
 */
#include "client/input/ConfigHelper.h"
#include "client/input/InputModule.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class ConfigHelperTest : public Testing::HostTest {
protected:
    ConfigHelperTest() { RegisterInput(Types()); }
    ~ConfigHelperTest() override {
        InputSystemUtility::ResetConfig();
        SystemSettingUtility::ResetConfig();
    }
};

TEST_F(ConfigHelperTest, HandsItsConfigurationsToWhoeverAsksWhileItLives) {
    const InputSystemConfig* input = nullptr;
    const SystemSettingConfig* settings = nullptr;
    const auto ask = [&] {
        // The callback is the payload: a helper that hears the message calls it with its
        // configuration, and with no helper alive input keeps its value.
        MessageManager::Broadcast(InputSystemUtility::ConfigSetKey,
                                  Delegate<const InputSystemConfig*>([&](const InputSystemConfig* c) { input = c; }));
        MessageManager::Broadcast(
            SystemSettingUtility::ConfigSetKey,
            Delegate<const SystemSettingConfig*>([&](const SystemSettingConfig* c) { settings = c; }));
    };
    SceneObject& helper = Spawn(R"({"ConfigHelper": {}})");
    ask();
    EXPECT_EQ(input, InputSystemConfig::Instance());
    EXPECT_EQ(settings, SystemSettingConfig::Instance());
    // A callback that is empty is ignored.
    MessageManager::Broadcast(InputSystemUtility::ConfigSetKey, Delegate<const InputSystemConfig*>());

    helper.Destroy();
    RunFrames();
    // Cleared so that the pointer from the first question cannot pass for an answer to the second.
    input = nullptr;
    ask();
    EXPECT_EQ(input, nullptr);
}

// The first use in a run asks the scene, and so does the first use after a restart within the process.
TEST_F(ConfigHelperTest, TheFirstUseOfEachRunTakesTheHelpersConfigurations) {
    Spawn(R"({"ConfigHelper": {}})");
    for (const int run : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        EXPECT_EQ(InputSystemUtility::Config(), InputSystemConfig::Instance());
        EXPECT_EQ(SystemSettingUtility::Config(), SystemSettingConfig::Instance());
        // Dropping both stands for a restart, so the second run has to find the helper again.
        InputSystemUtility::ResetConfig();
        SystemSettingUtility::ResetConfig();
    }
}

} // namespace
} // namespace Dravik::ZQ
