/*
 * Follows log entries from their source, a broadcast message or the performance timer, through the
 * helper's posts to a collector behind a local web server. The fixture puts the collector's
 * address into the runtime configuration before the set-up step reads it. Posts arrive in their
 * own time, so the tests keep running frames until enough entries have come, then look them up by
 * action and not by position.
 */
#include "client/login/RemoteLog.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "foundation/messaging/MessageEventType.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/time/ManualClock.h"
#include "harness/standin/LogCollector.h"
#include "harness/standin/WebStandin.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace Dravik::ZQ {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using Entry = Standin::LogCollector::Entry;

TEST(RemoteLogJson, WritesTheFieldsCompactlyInTheCollectorsOrderWithoutTheTime) {
    Net::LogDBSystem::LogObject entry;
    entry.ActionId = ActionType::ClientLoginSuccess;
    entry.Account = "device-1";
    // This is 2^53 + 1, the first whole number a double cannot hold. A trip through floating point
    // would turn the final 3 into a 2.
    entry.Uid = 9007199254740993;
    entry.Param1 = "1.25";
    entry.Param2 = "say \"hi\"";
    // A missing parameter is written as an empty text, so the key is still present.
    entry.Param5 = std::nullopt;
    EXPECT_EQ(RemoteLog::ToJson(entry),
              R"({"ActionId":307,"Account":"device-1","Uid":9007199254740993,"Name":"","Ip":"","Param1":"1.25",)"
              R"("Param2":"say \"hi\"","Param3":"","Param4":"","Param5":""})");
}

class RemoteLogTest : public Testing::HostTest {
protected:
    // The web server is a member and thus already running when this body asks for its origin. The
    // interval of 0 keeps performance entries out of tests that count what arrives.
    RemoteLogTest() {
        WriteContent("config/WebConfigSetting.json", R"({"LocalSite": []})");
        auto content = std::make_shared<SiteContent>();
        content->WebConfig.RemoteLogConfig.URL = web.Origin() + "/log";
        content->WebConfig.RemoteLogConfig.LogPerformaceInterval = 0;
        WebConfigSetting::Instance()->SetRuntimeConfig(content);
    }

    // Runs the set-up as a routine on the host. It can be called more than once in a test to check
    // that a repeat changes nothing.
    void RunStep() {
        const RoutineHandle step = Singleton<>::Helper()->StartRoutine(RemoteLogInitializer().PostloadHandler());
        RunFrames();
        EXPECT_FALSE(step.IsRunning()) << "The set-up ends in the same step.";
    }

    /// The entries, once `count` have come or the time is up.
    std::vector<Entry> Collected(size_t count, std::chrono::milliseconds patience = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        // Frames keep the game side moving, and the short sleep gives the posts time to arrive.
        // When the time runs out the list is returned as it is, so callers must check its size,
        // and it may also hold more than was asked for.
        while (collector.Entries().size() < count && std::chrono::steady_clock::now() < deadline) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return collector.Entries();
    }

    // Gives the first match in list order, or null when there is none. An empty param2 matches any
    // entry of the action; otherwise it is compared with the second parameter, at index 1.
    static const Entry* Find(const std::vector<Entry>& entries, ActionType action, const std::string& param2 = "") {
        const auto found = std::ranges::find_if(entries, [&](const Entry& entry) {
            return entry.ActionId == static_cast<int>(action) && (param2.empty() || entry.Params[1] == param2);
        });
        return found == entries.end() ? nullptr : &*found;
    }
    /// The answer points into the list, so the list must outlive it.
    static const Entry* Find(std::vector<Entry>&&, ActionType, const std::string& = "") = delete;

    Testing::TempDir folder;
    Standin::LogCollector collector;
    // Takes the folder's path and the collector's address, so it is declared after both and is
    // destroyed before them.
    Standin::WebStandin web{folder.Path(), &collector};
};

TEST_F(RemoteLogTest, TheCollectorReceivesTheStartUpAndSignInEventsWithThePlayerOfTheEarlierEntry) {
    RunStep();
    RunStep();
    using namespace MessageEventType;
    MessageManager::Broadcast(ClientLoginStart);
    MessageManager::Broadcast(ClientLoginSuccess, int64_t{42});
    MessageManager::Broadcast(ClientLoginSuccess, int64_t{7});
    MessageManager::Broadcast(MessageKey<Net::AuthResult>{ClientLoginFailure}, Net::AuthResult::ConnectError);
    MessageManager::Broadcast(ClientLoginStart);
    // One boot entry and the five broadcasts make six.
    const std::vector<Entry> entries = Collected(6);
    ASSERT_EQ(entries.size(), 6U) << "A second set-up sends no second boot entry.";

    const Entry* boot = Find(entries, ActionType::ClientAppBoot);
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->Params[0], "0") << "The helper starts after the frame that made it.";
    EXPECT_THAT(boot->Params[1], StartsWith("Device : "));
    EXPECT_THAT(boot->Params[2], StartsWith("OS : "));
    EXPECT_THAT(boot->Params[3], StartsWith("CPU:"));
    EXPECT_THAT(boot->Params[4], HasSubstr(", Network : "));
    EXPECT_FALSE(boot->Account.empty());

    const Entry* first = Find(entries, ActionType::ClientLoginSuccess, "42");
    const Entry* second = Find(entries, ActionType::ClientLoginSuccess, "7");
    const Entry* failure = Find(entries, ActionType::ClientLoginFailure, "ConnectError");
    ASSERT_TRUE(first && second && failure);
    // An entry carries the player known before it, and the new id travels in the second parameter.
    // So the success for 42 is sent with 0, the one for 7 with 42, and the failure with 7. The
    // four entries with 0 are the boot, the first start, the first success and the start after the
    // failure.
    EXPECT_EQ(first->Uid, 0);
    EXPECT_EQ(second->Uid, 42);
    EXPECT_EQ(failure->Uid, 7);
    EXPECT_EQ(std::ranges::count_if(entries, [](const Entry& entry) { return entry.Uid == 0; }), 4)
        << "After a failure the player is forgotten.";
}

// The readings all differ, so a swapped pair would show in the entry, and 87.5 is exact as a
// float, so its text is predictable.
class FixedPerformance final : public RemoteLogHelper::PerformanceInfo {
public:
    int AvgFrameRate() override { return 58; }
    int MaxFrameRate() override { return 61; }
    int MinFrameRate() override { return 30; }
    float BatteryLevel() override { return 87.5F; }
    int64_t MemoryUsage() override { return 123456789; }
    void ResetMinMax() override { ++Resets; }

    int Resets = 0;
};

TEST_F(RemoteLogTest, TheFirstPerformanceEntryFollowsAboutASecondAfterSetUpAndTheNextAfterTheInterval) {
    // Moves the helper's timing by hand in milliseconds, while the interval below is given in
    // seconds. The waiting in Collected still follows the real steady clock.
    Dravik::ManualClock clock;
    const Ref<RemoteLogHelper> helper = RemoteLogHelper::Instance();
    const auto performance = std::make_shared<FixedPerformance>();
    helper->SetLogPerformaceInterval(60);
    helper->Initialize(web.Origin() + "/log", performance, "device-2", "a", "b", "c", "d");
    // A count that should not grow is read after a short wait, long enough for a post over loopback.
    const auto frameRates = [this](size_t expected, bool grows) {
        // The one extra entry is the boot entry that Initialize sends. When no growth is expected,
        // the awaited total is not reached and the full 300 ms pass before the count.
        const auto entries =
            Collected(expected + 1, grows ? std::chrono::milliseconds(10'000) : std::chrono::milliseconds(300));
        return std::ranges::count(entries, static_cast<int>(ActionType::ClientFrameRate), &Entry::ActionId);
    };

    // 900 ms is short of the first delay, and 1,100 ms is past it. From that entry on, 59,000 ms
    // is short of the 60-second interval, and 60,100 ms is past it.
    clock.Advance(900);
    EXPECT_EQ(frameRates(1, false), 0);
    clock.Advance(200);
    EXPECT_EQ(frameRates(1, true), 1);
    clock.Advance(59'000);
    EXPECT_EQ(frameRates(2, false), 1);
    clock.Advance(1'100);
    EXPECT_EQ(frameRates(2, true), 2);
    // The extremes are reset once for each entry sent, so each entry reports the range since the
    // one before.
    EXPECT_EQ(performance->Resets, 2);
    const auto entries = collector.Entries();
    const Entry* entry = Find(entries, ActionType::ClientFrameRate);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Params, (std::array<std::string, 5>{"58", "61", "30", "87.5", "123456789"}));

    helper->SetLogPerformaceInterval(0);
    // Two minutes would be enough for further entries at the former interval of 60 seconds.
    clock.Advance(120'000);
    EXPECT_EQ(frameRates(3, false), 2) << "An interval of zero sends none.";
}

// Playing against a local stand-in names the collector by a setting, which the configuration's own address outranks.
TEST_F(RemoteLogTest, WithoutACollectorInTheConfigurationTheSettingNamesIt) {
    const std::string local = web.Origin() + "/log";
    ::setenv(RemoteLogInitializer::kUrlSetting, "http://127.0.0.1:1/unused", 1);
    EXPECT_EQ(RemoteLogInitializer::CollectorUrl(), local) << "the configuration's";
    // This content leaves the collector's URL unset, which is what lets the setting take effect.
    auto content = std::make_shared<SiteContent>();
    content->WebConfig.RemoteLogConfig.LogPerformaceInterval = 0;
    WebConfigSetting::Instance()->SetRuntimeConfig(content);
    ::setenv(RemoteLogInitializer::kUrlSetting, local.c_str(), 1);
    // The setting must be in place while the step runs, and it is removed right afterwards because
    // the environment is shared by the whole process.
    RunStep();
    ::unsetenv(RemoteLogInitializer::kUrlSetting);
    const std::vector<Entry> entries = Collected(1);
    EXPECT_NE(Find(entries, ActionType::ClientAppBoot), nullptr);
    // The address is looked up anew at each call, so with neither source left it is empty.
    EXPECT_EQ(RemoteLogInitializer::CollectorUrl(), "");
}

} // namespace
} // namespace Dravik::ZQ
