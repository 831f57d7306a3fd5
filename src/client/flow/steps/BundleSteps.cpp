/*
 * Carries out the start-up steps that fetch the web configuration, initialise the content
 * catalogue and download the configuration and first bundles. Each step is a routine that starts a
 * request, then waits frame by frame on flags or on the request itself; popup callbacks only set
 * flags, and the routine acts on them. The size check tells the flow through SkipBundlePreload
 * whether a download is needed. A failure or a refusal arms the skip of the other helpers and then
 * fires the relogin trigger.
 */
#include "client/flow/steps/BundleSteps.h"

#include "client/assets/CatalogLoadManager.h"
#include "client/assets/remote/WebConfigLoader.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/host/DelayDoHelper.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageEventType.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <memory>
#include <optional>

namespace Dravik::ZQ {
namespace {

constexpr std::string_view kPopupScene = "UI_PopupConfirm";
constexpr double kBytesPerMegabyte = 1048576;

// Without a flow controller the value is dropped, and nothing is kept for a controller that
// appears later.
void SetFlowBool(AnimId id, bool value) {
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetBool(id, value);
}

void FireFlowTrigger(AnimId id) {
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(id);
}

/// After a failed query or download: back to the web configuration, with the content catalogue forgotten, so that
/// the next try reads the server's catalogue again instead of asking the one that failed.
void StartOverAfterAFailure() {
    // The catalogue goes before the trigger fires, because CatalogInitialHelper returns at once
    // while the catalogue counts as initialised and would otherwise do nothing on the next round.
    CatalogLoadManager::Reset();
    FireRelogin();
}

} // namespace

// Returns without waiting for the player. A caller that needs the answer has onConfirm change a
// flag and polls that flag from its routine.
void ShowSingleButtonPopup(const std::string& title, const std::string& content, std::function<void()> onConfirm) {
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        std::string(kPopupScene), [title, content, onConfirm = std::move(onConfirm)](IUIPopupConfirm* popup) {
            if (!popup) {
                FuncError("There is no confirm popup to tell the player: " + content);
                return;
            }
            popup->SetType(PopConfirmType::GeneralSingleBtn);
            popup->SetInfo(title, content);
            // The one button would otherwise carry whatever the popup was last asked to say.
            popup->EditButtonName(LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey), {});
            popup->RegistConfirmEvent(onConfirm);
        });
}

void FireRelogin() {
    FireFlowTrigger(GameFlow::Relogin);
}

void CatalogInitialHelper::Describe(Schema& schema) {
    schema("PopupSceneName", _popupSceneName);
}

Routine CatalogInitialHelper::PostloadHandler() {
    if (CatalogLoadManager::IsInitialized())
        co_return;
    // Cleared on each run, since a confirmation left from an earlier failure would end the wait
    // below at once and send the player back again.
    _isConfirmed = false;
    CatalogLoadManager::Init([this](bool success) {
        if (success) {
            FuncInfo("CatalogLoadManager Initialized");
            return;
        }
        FuncError("Failed to Initialize CatalogLoadManager. Make sure catalog and bundle paths are correct.");
        ShowSingleButtonPopup("[Magic]Bundle", "[Magic]Bundle Download Failure!", [this] { _isConfirmed = true; });
    });
    // Two things end the wait: the catalogue is ready, or the player has confirmed the failure
    // popup. A failure alone does not, so the message stays up until it is answered.
    while (!CatalogLoadManager::IsInitialized() && !_isConfirmed)
        co_yield Wait::NextFrame();
    if (_isConfirmed) {
        ArmSkipOtherHelpersOnce();
        FireRelogin();
    }
}

// The bundle handlers call this before their first request, so that an answer from an earlier run
// can neither end nor decide a wait in this one.
void BundleLoaderHelper::Init() {
    _bundleSystemActive = false;
    _invalidBundle = false;
    _waitingForSelection = false;
    _confirmSelected = false;
}

// Only raises the waiting flag. The onConfirm passed in has to lower it, or the caller's loop does
// not end.
void BundleLoaderHelper::ShowConfirmUI(const std::string& title, const std::string& content,
                                       std::function<void()> onConfirm) {
    _waitingForSelection = true;
    ShowSingleButtonPopup(title, content, std::move(onConfirm));
}

// Has nothing to wait for; the co_return is what makes it a routine. A null bundle marks the
// download as invalid.
Routine BundleLoaderHelper::VerifyDirectDownload(std::string /*name*/, std::shared_ptr<Asset> bundle) {
    _invalidBundle = bundle == nullptr;
    co_return;
}

// Handles a failure to its end, including the relogin, so a caller returns straight after yielding
// it. The texts are taken by value because they must last as long as the routine.
Routine BundleLoaderHelper::Fail(std::string title, std::string content) {
    ShowConfirmUI(title, content, [this] { _waitingForSelection = false; });
    while (_waitingForSelection)
        co_yield Wait::NextFrame();
    ArmSkipOtherHelpersOnce();
    StartOverAfterAFailure();
}

void PreloadBundleCheckHelper::Describe(Schema& schema) {
    schema("PreloadAddresses", PreloadAddresses)("ConfirmTitleId", ConfirmTitleId)("ConfirmTextId", ConfirmTextId);
}

Routine PreloadBundleCheckHelper::PostloadHandler() {
    Init();
    co_yield CollectBundleUpdateInfo();
}

Routine PreloadBundleCheckHelper::CollectBundleUpdateInfo() {
    const auto size = CatalogLoadManager::GetDownloadSize(PreloadAddresses);
    co_yield Wait(size);
    if (!size->Succeess()) {
        FuncError("The size of the first download is unknown: " + size->ErrorMsg());
        co_yield Fail("[Magic]Server Error", "[Magic]Can't Load Bundle");
        co_return;
    }
    // Nothing to download: the player is not asked, and the flow is told to pass over the preload.
    if (size->Result() <= 0) {
        SetFlowBool(GameFlow::SkipBundlePreload, true);
        co_return;
    }
    ShowUpdateHint(size->Result());
    while (_waitingForSelection)
        co_yield Wait::NextFrame();
    if (_confirmSelected) {
        // Written even though it is the plain case, because an earlier round may have left the
        // flag true.
        SetFlowBool(GameFlow::SkipBundlePreload, false);
        co_return;
    }
    // The player declined. Nothing went wrong with the catalogue, so it is kept and only the
    // relogin is fired.
    ArmSkipOtherHelpersOnce();
    FireRelogin();
}

void PreloadBundleCheckHelper::ShowUpdateHint(int64_t bytes) {
    // Raised before the popup is requested. The request may be answered within the call, and
    // raising the flag afterwards would undo a callback that had already lowered it.
    _waitingForSelection = true;
    // 1,572,864 bytes divided by 1,048,576 give 1.5 megabytes, which goes into the text with two
    // decimals.
    const std::string megabytes = FormatText("{0:N2}", static_cast<double>(bytes) / kBytesPerMegabyte);
    const std::string title = LocalizeUtility::GetLocalize(ConfirmTitleId);
    const std::string text = FormatText(LocalizeUtility::GetLocalize(ConfirmTextId), megabytes);
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        std::string(kPopupScene), [this, title, text](IUIPopupConfirm* popup) {
            if (!popup) {
                FuncError("There is no confirm popup to ask the player about the download.");
                // A missing popup counts as a refusal: the wait ends with _confirmSelected still
                // false from Init, and the flow goes back to relogin.
                _waitingForSelection = false;
                return;
            }
            popup->SetType(PopConfirmType::GeneralDoubleBtn);
            popup->SetInfo(title, text);
            popup->EditButtonName(LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey),
                                  LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmNBtnKey));
            popup->RegistConfirmEvent([this] {
                _waitingForSelection = false;
                _confirmSelected = true;
            });
            popup->RegistCancelEvent([this] {
                _waitingForSelection = false;
                _confirmSelected = false;
            });
        });
}

void PreloadBundleLoaderHelper::Describe(Schema& schema) {
    schema("PreloadAddresses", PreloadAddresses);
}

Routine PreloadBundleLoaderHelper::PostloadHandler() {
    Init();
    _hasFailed = false;
    MessageManager::Broadcast(MessageEventType::ClientBundleDownlaodStart);
    co_yield CollectBundleUpdateInfo();
    // Sent after a failure as well, so listeners get an end for each start that runs through. This
    // is why the nested routines only set _hasFailed and leave starting over to this method, after
    // the message.
    MessageManager::Broadcast(MessageEventType::ClientBundleDownlaodEnd);
    if (_hasFailed) {
        ArmSkipOtherHelpersOnce();
        StartOverAfterAFailure();
    }
}

Routine PreloadBundleLoaderHelper::CollectBundleUpdateInfo() {
    const auto size = CatalogLoadManager::GetDownloadSize(PreloadAddresses);
    co_yield Wait(size);
    if (!size->Succeess()) {
        FuncError("The size of the first download is unknown: " + size->ErrorMsg());
        // Does not use Fail, which would start the flow over before the end message has been sent.
        ShowConfirmUI("[Magic]Server Error", "[Magic]Can't Load Bundle", [this] { _waitingForSelection = false; });
        while (_waitingForSelection)
            co_yield Wait::NextFrame();
        _hasFailed = true;
        co_return;
    }
    if (size->Result() <= 0)
        co_return;
    // The download does not depend on this request: if no screen answers, it goes ahead without
    // one.
    LoadUISceneHelper::GetUISceneInstance<IUILoading>(std::string(DownloadScreen), [](IUILoading* screen) {
        if (screen)
            DelayDoHelper::DelayDoAction([screen] { screen->StartScyncProgress(); });
    });
    co_yield UpdateAssetBundle(PreloadAddresses);
}

Routine PreloadBundleLoaderHelper::UpdateAssetBundle(std::vector<std::string> downloadList) {
    const auto download = CatalogLoadManager::DownloadDependencies(downloadList);
    // Polled once a frame instead of waited for as a whole, so that the progress can be published
    // while the download runs.
    while (!download->IsDone()) {
        CatalogLoadManager::SetDownloadProgress(download->Progress());
        co_yield Wait::EndOfFrame();
    }
    if (download->Succeess()) {
        // The screen fades out, and moves the flow on, only once it has seen the whole.
        CatalogLoadManager::SetDownloadProgress(1);
        co_yield CompletionWait();
        co_return;
    }
    FuncError("The first download failed: " + download->ErrorMsg());
    ShowConfirmUI("[Magic]Server Error", "[Magic]Can't Load Bundle", [this] { _waitingForSelection = false; });
    while (_waitingForSelection)
        co_yield Wait::NextFrame();
    // The screen would move the flow on when it fades out; it goes without doing so.
    if (const auto manager = MultiSceneManager::Existing())
        co_yield MultiSceneManager::UnloadSceneAsync(std::string(DownloadScreen));
    _hasFailed = true;
}

Routine PreloadBundleLoaderHelper::CompletionWait() {
    // Only a screen that answers at once counts; a request left waiting may be answered after this routine has gone.
    struct Answer {
        bool IsInCall = true;
        std::optional<float> Delay;
    };
    // Shared with the callback, so that an answer which comes after this routine has ended still
    // finds valid memory.
    const auto answer = std::make_shared<Answer>();
    LoadUISceneHelper::GetUISceneInstance<IUILoading>(std::string(DownloadScreen), [answer](IUILoading* screen) {
        if (screen && answer->IsInCall)
            answer->Delay = screen->DelayFadeOutTime();
    });
    // From here on a late answer leaves the delay alone.
    answer->IsInCall = false;
    // A screen that answered within the call with 1.5 makes this wait 1.5 seconds; without such an
    // answer the wait is 0 seconds.
    co_yield Wait::Seconds(answer->Delay.value_or(0));
}

void ConfigBundleLoaderHelper::Describe(Schema& schema) {
    schema("DownloadList", DownloadList);
}

Routine ConfigBundleLoaderHelper::PostloadHandler() {
    // With bundles switched off the step finishes the flow state itself: the later preload is
    // marked as skipped before the trigger fires, so the flag is in place when the flow moves on.
    if (GameFlowConfig::SkipAssetBundle()) {
        ArmSkipOtherHelpersOnce();
        SetFlowBool(GameFlow::SkipBundlePreload, true);
        FireFlowTrigger(GameFlow::IsFinished);
        co_return;
    }
    Init();
    _hasFailed = false;
    co_yield CollectBundleUpdateInfo();
    // Set by either nested routine once the player has confirmed the message. A size of zero
    // leaves it false and counts as success.
    if (_hasFailed) {
        ArmSkipOtherHelpersOnce();
        StartOverAfterAFailure();
    }
}

Routine ConfigBundleLoaderHelper::CollectBundleUpdateInfo() {
    const auto size = CatalogLoadManager::GetDownloadSize(DownloadList);
    co_yield Wait(size);
    if (!size->Succeess()) {
        FuncError("The size of the configuration download is unknown: " + size->ErrorMsg());
        ShowConfirmUI("[Magic]Server Error", "[Magic]Can't Load Bundle.", [this] { _waitingForSelection = false; });
        while (_waitingForSelection)
            co_yield Wait::NextFrame();
        _hasFailed = true;
        co_return;
    }
    if (size->Result() > 0)
        co_yield UpdateAssetBundle(DownloadList);
}

Routine ConfigBundleLoaderHelper::UpdateAssetBundle(std::vector<std::string> downloadList) {
    const auto download = CatalogLoadManager::DownloadDependencies(downloadList);
    // Waited for as a whole, since this step publishes no progress.
    co_yield Wait(download);
    if (download->Succeess())
        co_return;
    FuncError("The configuration download failed: " + download->ErrorMsg());
    ShowConfirmUI("[Magic]Server Error", "[Magic]Can't Load Bundle.", [this] { _waitingForSelection = false; });
    while (_waitingForSelection)
        co_yield Wait::NextFrame();
    _hasFailed = true;
}

void WebConfigConnectLoaderHelper::Describe(Schema& schema) {
    schema("PopupSceneName", _popupSceneName);
}

Routine WebConfigConnectLoaderHelper::PostloadHandler() {
    WebConfigSetting* setting = WebConfigSetting::Instance();
    // With no setting, or one that skips the web configuration, nothing is fetched and the step
    // cannot fail.
    if (setting && !setting->SkipWebConfig()) {
        _isDone = false;
        _isConfirmed = false;
        co_yield LoadWebConfig();
        // Only the failure popup sets this. The catalogue plays no part in this step, so the
        // relogin goes out without resetting it.
        if (_isConfirmed) {
            ArmSkipOtherHelpersOnce();
            FireRelogin();
            co_return;
        }
    }
    // Follows the runtime configuration in force: the one just fetched, or the one the setting
    // already had when the fetch was skipped. Without a setting the reporter is left as it is.
    if (SceneObject* reporter = GameFlow::Reporter(); reporter && setting)
        reporter->SetActive(setting->RuntimeConfig()->WebConfig.UseReporter);
}

// Needs an existing WebConfigSetting, which PostloadHandler has checked. The callback ends the
// wait through one of two flags: _isDone on success, or _isConfirmed once the player has answered
// the error popup.
Routine WebConfigConnectLoaderHelper::LoadWebConfig() {
    WebConfigLoader::Load(WebConfigSetting::Instance()->WebConfigIndexFileUrl,
                          [this](WebConfig::StatusCode status, std::shared_ptr<WebConfig> config) {
                              // A Ready status without a configuration is treated as a failure
                              // too.
                              if (status == WebConfig::StatusCode::Ready && config) {
                                  // The configuration is copied into new site content and
                                  // installed before _isDone is set, so the caller already sees it
                                  // when the wait ends.
                                  WebConfigSetting::Instance()->SetRuntimeConfig(
                                      std::make_shared<SiteContent>(SiteContent{"Remote", *config}));
                                  _isDone = true;
                                  return;
                              }
                              const std::string name(EnumName(status));
                              FuncError("Can't get webconfig {0}", name);
                              ShowSingleButtonPopup("[Magic]WebConfig Error", "[Magic]" + name,
                                                    [this] { _isConfirmed = true; });
                          });
    while (!_isDone && !_isConfirmed)
        co_yield Wait::NextFrame();
}

} // namespace Dravik::ZQ
