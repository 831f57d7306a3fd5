/*
 * Runs the update step of the login flow under a remote configuration and checks what comes out of
 * it: an address handed to the browser launcher, a package handed to the installer, or lines in
 * the log. The fixture puts recorders in place of the launcher and the installer, and a test web
 * site serves the package. Run is the path the fixture's tests share: it sets the configuration,
 * starts the routine and turns frames until the routine ends. The decision whether an update is
 * due is also checked by itself, without a fixture.
 */
#include "client/login/UpdateAppHelper.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "client/host/Singleton.h"
#include "engine/platform/Browser.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/web/WebSite.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RecordingInstaller final : public IPackageInstaller {
public:
    void Install(const std::filesystem::path& packagePath) override {
        // A file that cannot be opened still adds an empty string, so Packages stays empty only if
        // Install was never called.
        std::ifstream file(packagePath, std::ios::binary);
        Packages.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> Packages;
};

class UpdateAppTest : public Testing::HostTest {
protected:
    // The tests count on 120 as the build that runs: a remote build of 120 is no update, one of
    // 121 is.
    UpdateAppTest() {
        WriteContent("config/ProjectConfig.json", R"({"BuildNumber": 120})");
        WriteContent("config/WebConfigSetting.json", R"({"LocalSite": []})");
        Browser::SetLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        ApkDownloader::SetPackageInstaller(installer);
        site.Put("app.apk", "PACKAGE");
    }

    // The launcher holds this fixture's address, so it must be taken out before the fixture's
    // members go.
    ~UpdateAppTest() override {
        Browser::SetLauncher(nullptr);
        ApkDownloader::SetPackageInstaller(nullptr);
    }

    // May be called several times in a test. What the recorders hold adds up over the calls unless
    // the test clears it.
    void Run(int64_t codeVersion, int32_t buildNumber, std::string apkUrl, bool isGooglePlay) {
        auto content = std::make_shared<SiteContent>();
        content->WebConfig.AndoirdUpdaterConfig = {codeVersion, buildNumber};
        content->WebConfig.ApkUrl = std::move(apkUrl);
        content->WebConfig.IsGooglePlay = isGooglePlay;
        WebConfigSetting::Instance()->SetRuntimeConfig(content);
        const RoutineHandle step = Singleton<>::Helper()->StartRoutine(UpdateAppHelper().PostloadHandler());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The routine moves on only as frames run, and the short sleep leaves real time for the
        // download. The deadline turns a routine that never ends into a failure at the next check
        // instead of a hang.
        while (step.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(step.IsRunning());
    }

    Testing::WebSite site;
    Testing::LogCapture log;
    std::vector<std::string> opened;
    std::shared_ptr<RecordingInstaller> installer = std::make_shared<RecordingInstaller>();
};

TEST(UpdateAppDue, ComparesTheRemoteVersionAndANonZeroRemoteBuildWithTheBuild) {
    struct Case {
        int64_t CodeVersion;
        int32_t RemoteBuild;
        bool Due;
    };
    // With build 120 running, a remote build of 0 counts as not given, and 120 is no change. A
    // version other than 0 is enough alone, even -1 with build 0.
    for (const Case& each : {Case{0, 0, false}, Case{0, 120, false}, Case{0, 121, true}, Case{5, 0, true},
                             Case{5, 120, true}, Case{-1, 0, true}})
        EXPECT_EQ(UpdateAppHelper::IsUpdateDue(each.CodeVersion, each.RemoteBuild, 120), each.Due)
            << each.CodeVersion << " " << each.RemoteBuild;
}

TEST_F(UpdateAppTest, AStorePageIsOpenedWhenTheConfigurationAsksForAnUpdate) {
    Run(0, 120, "https://store.example/zq", true);
    EXPECT_THAT(opened, IsEmpty()) << "The same build is not updated.";
    EXPECT_TRUE(log.Contains("Current Build : 120,  Remote Build : 120"));

    // Version 3 makes the update due although the build is 0. The last argument, true, sends it to
    // the browser, so the installer must stay untouched.
    Run(3, 0, "https://store.example/zq", true);
    EXPECT_THAT(opened, ElementsAre("https://store.example/zq"));
    EXPECT_THAT(installer->Packages, IsEmpty());
    EXPECT_TRUE(log.Contains("Update App CodeVersion : 3, BuildNumber : 0."));
}

TEST_F(UpdateAppTest, OnlyWebAddressesAreOpenedOrDownloaded) {
    struct Case {
        std::string Url;
        bool Accepted;
    };
    const std::string package = site.Url("app.apk");
    // The scheme alone does not decide: the https address with a space in it is refused too.
    for (const Case& each : {Case{"http://store.example/zq", true}, Case{"https://store.example/zq", true},
                             Case{"file:///usr/bin/xterm", false}, Case{"/usr/bin/xterm", false},
                             Case{"$(touch /tmp/zq-owned); echo `id` | sh", false},
                             Case{"https://store.example/a b", false}, Case{"", false}}) {
        // Without this, an address opened by an earlier case would count for the next one.
        opened.clear();
        Run(1, 0, each.Url, true);
        EXPECT_EQ(opened.size(), each.Accepted ? 1U : 0U) << each.Url;
    }
    // Even the downloader's own package path is refused when it comes as a file address.
    Run(1, 0, "file://" + ApkDownloader::ApkPath().string(), false);
    EXPECT_THAT(installer->Packages, IsEmpty());
    EXPECT_TRUE(log.Contains("is not an http or https address"));

    // The same call with a web address does install, which shows that the address was what stopped
    // the one before.
    Run(1, 0, package, false);
    EXPECT_THAT(installer->Packages, ElementsAre("PACKAGE"));
}

TEST_F(UpdateAppTest, AFailedDownloadOnlyLogsAndNeverReachesTheInstaller) {
    site.FailWith("app.apk", 404);
    Run(1, 0, site.Url("app.apk"), false);
    EXPECT_THAT(installer->Packages, IsEmpty());
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("Result : 404")));
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("does not exist")));

    // The site works again, so the missing installer is the only thing left to fail, and it must
    // end in a logged error.
    ApkDownloader::SetPackageInstaller(nullptr);
    site.Heal();
    Run(1, 0, site.Url("app.apk"), false);
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("No package installer is available")));
}

} // namespace
} // namespace Dravik::ZQ
