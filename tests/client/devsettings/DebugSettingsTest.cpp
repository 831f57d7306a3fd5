/*
 * Checks the functions behind the debug setting fields: each Apply function takes the typed text,
 * stores what it can use and returns the text to show, while the Text functions show the value in
 * force. The fixture puts its own configuration in place for each case, so values without an
 * override come from its defaults.
 */
#include "client/devsettings/DebugSettings.h"
#include "client/settings/SystemSettingConfig.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace DebugSettings;

class DebugSettingsTest : public Testing::HostTest {
protected:
    DebugSettingsTest() { SystemSettingUtility::SetSystemSettingConfig(&config); }
    // The utility was given a pointer to the member config, so it is reset before that member is
    // destroyed.
    ~DebugSettingsTest() override { SystemSettingUtility::ResetConfig(); }

    SystemSettingConfig config;
};

TEST_F(DebugSettingsTest, FieldsStoreWhatParsesAndShowTheValueInForce) {
    struct Case {
        const char* Why;
        std::function<std::string()> Apply;
        std::string Shown;
    };
    // Bad input is dropped or clamped, not refused: "2, 4,x,6" loses only the x, and 99 copies on
    // 8 processors become 8.
    const Case cases[] = {
        {"delays keep their numbers", [] { return ApplyDelays("2, 4,x,6"); }, "2,4,6"},
        {"no delays", [] { return ApplyDelays(""); }, ""},
        {"at least one copy", [] { return ApplyGameCount("0", 8); }, "1"},
        {"no more copies than processors", [] { return ApplyGameCount("99", 8); }, "8"},
        {"a count that is not a number", [] { return ApplyGameCount("abc", 8); }, "8"},
        {"the least warning delay", [] { return ApplyConnectWarningDelay("0"); }, "1"},
        {"the greatest warning delay", [] { return ApplyConnectWarningDelay("1000"); }, "600"},
        {"any rollback interval", [] { return ApplyRollbackInterval(" 7 "); }, "7"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Why);
        EXPECT_EQ(each.Apply(), each.Shown);
    }
    // The last warning delay applied above was 1000, clamped to 600; the getter reports one frame
    // more.
    EXPECT_EQ(SystemSettingUtility::GetConnectWarningDelayFrame(), 601);
}

TEST_F(DebugSettingsTest, WithoutOverridesTheFieldsShowTheConfiguration) {
    EXPECT_EQ(DelaysText(), "0,4,12");
    EXPECT_EQ(ConnectWarningDelayText(), "20");
    EXPECT_EQ(GameCountText(), "3");
}

TEST_F(DebugSettingsTest, ABattleHearsTheRollbacksAndTheCountTakesAnyInteger) {
    std::vector<int32_t> heard;
    MessageManager::AddListener(DebugSettingKeys::TestRollback,
                                [&](const int32_t& frames) { heard.push_back(frames); });
    TestRollback("12");
    // Text that is not a number broadcasts nothing, so the listener hears 12 alone.
    TestRollback("twelve");
    EXPECT_THAT(heard, testing::ElementsAre(12));
    ApplyAutoNextGameCount("-3");
    EXPECT_EQ(DebugSwitches::AutoNextGameRemain, -3);
    // Unreadable text leaves the stored count untouched, whereas -3 was accepted without clamping.
    ApplyAutoNextGameCount("x");
    EXPECT_EQ(DebugSwitches::AutoNextGameRemain, -3);
}

} // namespace
} // namespace Dravik::ZQ
