#pragma once

#include "client/flow/GameStateEvent.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Dravik::ZQ {

/// Hands a downloaded package to the system's package installer. It only ever receives the path of a package that
/// was downloaded whole; the client never runs the package itself.
class IPackageInstaller {
public:
    virtual ~IPackageInstaller() = default;
    /// Throws when the installer cannot be started.
    virtual void Install(const std::filesystem::path& packagePath) = 0;
};

/// Downloads the application package and starts its installation.
namespace ApkDownloader {

using ProgressHandler = std::function<void(float progress)>;
/// Gets the package's path, or nothing after a failed download.
using FinishHandler = std::function<void(const std::filesystem::path* apkPath)>;

/// The cache folder, then "download", then "install.apk".
std::filesystem::path ApkPath();
/// Both handlers may be empty. A new download writes over the earlier package.
Routine DownloadApk(std::string url, ProgressHandler onDownloadProgress, FinishHandler onFinish);
/// Never throws: a failure is logged and nothing is installed.
void InstallApp(const std::filesystem::path& apkPath);
/// Null goes back to the platform's installer, which on a desktop reports that it is not available.
void SetPackageInstaller(std::shared_ptr<IPackageInstaller> installer);

} // namespace ApkDownloader

/// The loading step that compares the updater settings of the configuration in force with the build and, when an
/// update is due, opens the store page or downloads the package for the installer. It does not wait for the update.
class UpdateAppHelper : public GameDataLoaderHelper {
public:
    static constexpr int64_t kCodeVersion = 0;

    Routine PostloadHandler() override;
    /// Runs before the update starts.
    virtual Routine OnUpdateApp(int64_t codeVersion, int32_t buildNumber);

    static bool IsUpdateDue(int64_t remoteCodeVersion, int32_t remoteBuildNumber, int32_t buildNumber);
};

} // namespace Dravik::ZQ
