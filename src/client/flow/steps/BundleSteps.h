#pragma once

#include "client/flow/GameStateEvent.h"
#include "client/flow/ui/UISeams.h"

#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Shows the one-button confirm popup; its confirm runs `onConfirm`.
void ShowSingleButtonPopup(const std::string& title, const std::string& content, std::function<void()> onConfirm);
/// Sends the flow back to the web configuration state.
void FireRelogin();

/// Initialises the content catalogue. After a failure the popup's confirm ends the step and sends the flow back with
/// "Relogin", skipping the steps after it in the phase.
class CatalogInitialHelper final : public GameDataLoaderHelper {
public:
    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

private:
    std::string _popupSceneName;
    bool _isConfirmed = false;
};

/// What the bundle steps share: the flags of one run, and what a failure does. A failed query or download shows a
/// popup; its confirm ends the step, skips the steps after it in the phase, forgets the content catalogue and sends
/// the flow back with "Relogin", so that the catalogue step reads the catalogue from the server again.
class BundleLoaderHelper : public GameDataLoaderHelper {
public:
    void Init();
    void ShowConfirmUI(const std::string& title, const std::string& content, std::function<void()> onConfirm);
    Routine VerifyDirectDownload(std::string name, std::shared_ptr<Asset> bundle);

protected:
    virtual Routine CollectBundleUpdateInfo() { return {}; }
    virtual Routine UpdateAssetBundle(std::vector<std::string> /*downloadList*/) { return {}; }
    /// The popup, the wait for its confirm, then back to the web configuration state.
    Routine Fail(std::string title, std::string content);

    bool _bundleSystemActive = false;
    bool _invalidBundle = false;
    bool _waitingForSelection = false;
    bool _confirmSelected = false;
};

/// Asks how much of the first content must be downloaded, and lets the player agree.
class PreloadBundleCheckHelper final : public BundleLoaderHelper {
public:
    std::vector<std::string> PreloadAddresses{"FirstBundle"};
    int ConfirmTitleId = 89921014;
    /// A format whose {0} is the size in megabytes.
    int ConfirmTextId = 89921015;

    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

protected:
    Routine CollectBundleUpdateInfo() override;

private:
    void ShowUpdateHint(int64_t bytes);
};

/// Downloads the first content behind the bundle-download screen, whose own fade-out moves the flow on.
class PreloadBundleLoaderHelper final : public BundleLoaderHelper {
public:
    static constexpr std::string_view DownloadScreen = "UI_BundleDownloading_L";

    std::vector<std::string> PreloadAddresses{"FirstBundle"};

    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

protected:
    Routine CollectBundleUpdateInfo() override;
    Routine UpdateAssetBundle(std::vector<std::string> downloadList) override;

private:
    Routine CompletionWait();
    bool _hasFailed = false;
};

/// Downloads the configuration content; with built-in assets it moves the flow on at once.
class ConfigBundleLoaderHelper final : public BundleLoaderHelper {
public:
    std::vector<std::string> DownloadList;

    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

protected:
    Routine CollectBundleUpdateInfo() override;
    Routine UpdateAssetBundle(std::vector<std::string> downloadList) override;

private:
    bool _hasFailed = false;
};

/// Downloads the remote configuration and puts it in force, then shows or hides the log viewer as it says. After a
/// failure the popup's confirm ends the step and sends the flow back with "Relogin".
class WebConfigConnectLoaderHelper final : public GameDataLoaderHelper {
public:
    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

private:
    Routine LoadWebConfig();

    std::string _popupSceneName;
    bool _isDone = false;
    bool _isConfirmed = false;
};

} // namespace Dravik::ZQ
