#include "client/login/UpdateAppHelper.h"

#include "client/assets/ProjectConfig.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Browser.h"
#include "engine/platform/HttpRequest.h"
#include "foundation/logging/Log.h"

#include <stdexcept>
#include <system_error>

namespace Dravik::ZQ {
namespace {

namespace fs = std::filesystem;

/// No desktop has a system package installer that the client may start.
class UnavailableInstaller final : public IPackageInstaller {
public:
    void Install(const fs::path&) override {
        throw std::runtime_error("No package installer is available on this platform.");
    }
};

std::shared_ptr<IPackageInstaller>& Installer() {
    static std::shared_ptr<IPackageInstaller> installer = std::make_shared<UnavailableInstaller>();
    return installer;
}

} // namespace

namespace ApkDownloader {

fs::path ApkPath() {
    return AppFolders::Cache() / "download" / "install.apk";
}

Routine DownloadApk(std::string url, ProgressHandler onDownloadProgress, FinishHandler onFinish) {
    FuncInfo(url);
    const fs::path path = ApkPath();
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    const auto request = std::make_shared<HttpRequest>(HttpOptions{.Url = url, .SaveAs = path});
    float loggedProgress = 0;
    while (!request->IsDone()) {
        const float progress = request->Progress();
        if (onDownloadProgress)
            onDownloadProgress(progress);
        if (progress - loggedProgress > 0.1F) {
            loggedProgress = progress;
            FuncInfo("Downloading progress : {0:.2f}%", progress * 100);
        }
        co_yield Wait::NextFrame();
    }
    const HttpResponse& response = request->Response();
    if (!response.Succeeded()) {
        FuncError("Result : {0}, Error : {1}", response.Status, response.Error);
        if (onFinish)
            onFinish(nullptr);
        co_return;
    }
    if (fs::exists(path.parent_path(), ignored))
        FuncInfo("Done downloading.");
    if (onFinish)
        onFinish(&path);
}

void InstallApp(const fs::path& apkPath) {
    FuncInfo("");
    try {
        if (!fs::is_regular_file(apkPath))
            throw std::runtime_error("The package \"" + apkPath.string() + "\" does not exist.");
        Installer()->Install(apkPath);
        FuncInfo("Success");
    } catch (const std::exception& error) {
        FuncException(error);
    }
}

void SetPackageInstaller(std::shared_ptr<IPackageInstaller> installer) {
    Installer() = installer ? std::move(installer) : std::make_shared<UnavailableInstaller>();
}

} // namespace ApkDownloader

bool UpdateAppHelper::IsUpdateDue(int64_t remoteCodeVersion, int32_t remoteBuildNumber, int32_t buildNumber) {
    return remoteCodeVersion != kCodeVersion || (remoteBuildNumber != 0 && remoteBuildNumber != buildNumber);
}

Routine UpdateAppHelper::OnUpdateApp(int64_t, int32_t) {
    return {};
}

Routine UpdateAppHelper::PostloadHandler() {
    const WebConfigSetting* setting = WebConfigSetting::Instance();
    if (!setting || !setting->RuntimeConfig())
        co_return;
    // The record is shared, so a change of configuration during the step leaves this copy whole.
    const std::shared_ptr<const SiteContent> site = setting->RuntimeConfig();
    const WebConfig& config = site->WebConfig;
    const ProjectConfig* project = ProjectConfig::Instance();
    const int32_t buildNumber = project ? project->BuildNumber() : 0;
    const int64_t codeVersion = config.AndoirdUpdaterConfig.CodeVersion;
    const int32_t remoteBuild = config.AndoirdUpdaterConfig.BuildNumber;
    FuncInfo("Current Version : {0},  Remote Version : {1}", kCodeVersion, codeVersion);
    FuncInfo("Current Build : {0},  Remote Build : {1}", buildNumber, remoteBuild);
    if (!IsUpdateDue(codeVersion, remoteBuild, buildNumber))
        co_return;

    co_yield OnUpdateApp(codeVersion, remoteBuild);
    FuncWarn("Update App CodeVersion : {0}, BuildNumber : {1}.", codeVersion, remoteBuild);
    const std::string url = config.ApkUrl;
    if (url.empty()) {
        co_yield Wait::NextFrame();
        co_return;
    }
    FuncWarn("Update App Url : " + url + ".");
    if (!Browser::IsWebAddress(url)) {
        FuncWarn("The update address \"{0}\" is not an http or https address; it is skipped.", url);
    } else if (config.IsGooglePlay) {
        Browser::Open(url);
    } else {
        // After a failed download the installer's guard only logs the missing package.
        co_yield ApkDownloader::DownloadApk(url, nullptr, [](const std::filesystem::path* apkPath) {
            ApkDownloader::InstallApp(apkPath ? *apkPath : std::filesystem::path());
        });
    }
    co_yield Wait::NextFrame();
}

} // namespace Dravik::ZQ
