/*
 * Runs the web configuration from download to use against a local test site. WebConfigLoader reads
 * an index, fetches the files it names and merges them into one WebConfig, and WebClientHelper is
 * checked for how it classifies single answers. WebConfigSetting then passes the chosen
 * configuration to its receivers, among them the one that builds the bundle addresses. Answers
 * arrive while frames run, so the cases pump frames until a callback has come or ten seconds have
 * passed.
 */
#include "client/assets/AssetBundleManagerConfig.h"
#include "client/assets/CatalogLoadManager.h"
#include "client/assets/remote/WebClientHelper.h"
#include "client/assets/remote/WebConfigLoader.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/web/WebSite.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Status = WebConfig::StatusCode;

class WebConfigTest : public Testing::HostTest {
protected:
    // The defaults stand for a load that never called back: NotReady and no record.
    struct Outcome {
        Status Code = Status::NotReady;
        std::shared_ptr<WebConfig> Config;
    };

    // Publishes an index for the given files, loads it and returns what the callback delivered.
    // The wait ends at the first callback or after ten seconds.
    Outcome Load(const std::vector<std::string>& files) {
        site.Put("index.json",
                 fmt::format(R"({{"BaseUrl": "{}", "Files": {}}})", site.Url("web/"), nlohmannFreeList(files)));
        std::optional<Outcome> outcome;
        WebConfigLoader::Load(site.Url("index.json"), [&](Status code, std::shared_ptr<WebConfig> config) {
            EXPECT_FALSE(outcome) << "The loader calls back once.";
            outcome = Outcome{code, std::move(config)};
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!outcome && std::chrono::steady_clock::now() < end) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The extra frames give a wrong second callback the chance to arrive while outcome still
        // exists, where the check in the callback reports it.
        RunFrames(10);
        return outcome.value_or(Outcome{});
    }

    static std::string nlohmannFreeList(const std::vector<std::string>& files) {
        std::string list = "[";
        // The list holds more than its opening bracket from the second name on, which decides the
        // comma: a and b give ["a", "b"], no files give []. Names are not escaped, so they must
        // not contain quotes.
        for (const std::string& file : files)
            list += (list.size() > 1 ? ", \"" : "\"") + file + "\"";
        return list + "]";
    }

    Testing::WebSite site;
    Testing::LogCapture log;
};

TEST_F(WebConfigTest, MergesTheFilesInTheOrderOfTheIndexWithWholeObjectsReplaced) {
    site.Put("web/a.json", R"({"LiveSeconds": 10, "RemoteLogConfig": {"URL": "http://log", "ShowFPS": true},
                               "GatewayAddress": ["a:1"]})");
    // The key maxretrycount is written in lower case and must still reach MaxRetryCount, so names
    // match regardless of case.
    site.Put("web/b.json",
             R"({"LiveSeconds": 20, "maxretrycount": 2, "RemoteLogConfig": {"ShowFPS": false}, "AndoirdUpdaterConfig":
                               {"CodeVersion": 9, "BuildNumber": 3}, "BundleUrl": "http://cdn"})");
    const Outcome outcome = Load({"a.json", "b.json"});
    ASSERT_EQ(outcome.Code, Status::Ready);
    const WebConfig& config = *outcome.Config;
    EXPECT_EQ(config.LiveSeconds, 20);
    EXPECT_EQ(config.RemoteLogConfig.URL, "") << "The later object replaces the earlier one whole.";
    // Neither file gives this interval or RetryIntervalSeconds, so both show their defaults.
    // GatewayAddress survives from the first file because the second does not mention it.
    EXPECT_EQ(config.RemoteLogConfig.LogPerformaceInterval, 60);
    EXPECT_THAT(config.GatewayAddress, ElementsAre("a:1"));
    EXPECT_EQ(config.AndoirdUpdaterConfig.CodeVersion, 9);
    EXPECT_EQ(config.MaxRetryCount, 2);
    EXPECT_EQ(config.RetryIntervalSeconds, 5);
    EXPECT_THAT(config.ToString(), HasSubstr(R"("BundleUrl":"http://cdn")"));
}

TEST_F(WebConfigTest, EveryFailureEndsInOneCallWithoutARecord) {
    site.Put("web/empty.json", "{}");
    site.Put("web/good.json", R"({"LiveSeconds": 1})");
    site.Put("web/broken.json", R"({"LiveSeconds": "soon"})");
    site.FailWith("web/gone.json", 404);
    const std::tuple<const char*, std::vector<std::string>, Status> cases[] = {
        {"only empty objects", {"empty.json", "empty.json"}, Status::WebOpenError},
        {"one file of three is missing", {"good.json", "gone.json", "empty.json"}, Status::Exception},
        {"a value of the wrong kind", {"broken.json"}, Status::Exception},
        {"no files", {}, Status::Exception},
    };
    for (const auto& [why, files, expected] : cases) {
        SCOPED_TRACE(why);
        const Outcome outcome = Load(files);
        EXPECT_EQ(outcome.Code, expected);
        EXPECT_FALSE(outcome.Config);
        TakeErrors();
    }
    // The first case lists this file twice and the second once, which makes 3. The missing file
    // therefore does not keep the others from being requested.
    EXPECT_EQ(site.Requests("web/empty.json"), 3);
    EXPECT_TRUE(log.Contains("No webConfig."));

    // An empty address is a caller's error and throws at once instead of being reported through
    // the callback.
    EXPECT_THAT([] { WebConfigLoader::Load("", {}); },
                testing::ThrowsMessage<ArgumentError>(HasSubstr("URL can't be empty")));
}

TEST_F(WebConfigTest, TheHelperReportsEveryAnswerThatIsNotAPlainSuccess) {
    site.Put("hello", "hi");
    site.FailWith("nothing", 204);
    site.FailWith("missing", 404);
    const std::tuple<std::string, HttpResult> cases[] = {
        {site.Url("hello"), HttpResult::OK},
        {site.Url("nothing"), HttpResult::NoContent},
        {site.Url("missing"), HttpResult::NetworkError},
        {"ftp://127.0.0.1/file", HttpResult::NetworkError},
    };
    for (const auto& [url, expected] : cases) {
        SCOPED_TRACE(url);
        std::optional<HttpResult> result;
        WebClientHelper::Get(url, [&](HttpResult answer, const std::string&) { result = answer; });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!result && std::chrono::steady_clock::now() < end) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // If no answer came in time, result is still empty and this comparison fails.
        EXPECT_EQ(result, expected);
        EXPECT_EQ(log.Errors().size(), expected == HttpResult::OK ? 0u : 1u);
        // Clearing lets the next case count its errors from zero.
        log.Clear();
    }
}

// Records each notification as the skip flag followed by the bundle address, so one list shows how
// many came, in which order and with what content.
struct Follower final : IWebConfigUpdate {
    void OnWebConfigUpdate(bool skip, const WebConfig& webConfig) override {
        Heard.push_back(fmt::format("{} {}", skip, webConfig.BundleUrl));
    }
    static Follower& Get() {
        static Follower follower;
        return follower;
    }
    std::vector<std::string> Heard;
};

TEST_F(WebConfigTest, ReceiversHearOfChangesOnlyAndBuildTheBundleAddress) {
    WebConfigSetting::AddReceiver("Follower", [] { return static_cast<IWebConfigUpdate*>(&Follower::Get()); });
    WebConfigSetting::AddReceiver("AssetBundleManagerConfig",
                                  [] { return static_cast<IWebConfigUpdate*>(AssetBundleManagerConfig::Instance()); });
    WriteContent("config/WebConfigSetting.json", R"({"LocalSite": [{"Name": "Local", "WebConfig": {
                                                     "BundleUrl": "http://cdn", "BundleBuildNumber": 7}}]})");
    WebConfigSetting& setting = *WebConfigSetting::Instance();
    EXPECT_TRUE(setting.SkipWebConfig());

    setting.SetSkipWebConfig(true);
    // Setting the values already in force must notify nobody.
    setting.SetRuntimeConfig(setting.RuntimeConfig());
    EXPECT_THAT(Follower::Get().Heard, ElementsAre());

    WebConfigSetting::SetRuntimeConfig("Local");
    EXPECT_EQ(AssetBundleManagerConfig::Instance()->DownloadUrl, "http://cdn/1.0.0.7/");
    EXPECT_EQ(CatalogLoadManager::CataloguePath(), "http://cdn/1.0.0.7/Linux/catalog_1.0.0.json");
    // The change is made on a copy, because the configuration in force is shared and const. Only
    // the build number differs, and receivers must still hear of it.
    auto site = std::make_shared<SiteContent>(*setting.RuntimeConfig());
    site->WebConfig.BundleBuildNumber = 0;
    setting.SetRuntimeConfig(site);
    EXPECT_EQ(CatalogLoadManager::RuntimeBundleUrl(), "http://cdn/1.0.0/Linux");
    setting.SetSkipWebConfig(false);
    // The three entries come from choosing Local, from setting the changed copy and from turning
    // the skip flag off.
    EXPECT_THAT(Follower::Get().Heard, ElementsAre("true http://cdn", "true http://cdn", "false http://cdn"));

    WebConfigSetting::SetRuntimeConfig("Elsewhere");
    EXPECT_TRUE(log.Contains("GroupTag Elsewhere not found"));
    EXPECT_THROW(setting.SetRuntimeConfig(std::shared_ptr<const SiteContent>()), ArgumentError);
}

} // namespace
} // namespace Dravik::ZQ
