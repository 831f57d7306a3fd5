#pragma once

#include "client/assets/AsyncRequest.h"
#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The client's one entry to its content: the built-in content, or a remote catalogue with downloadable bundles,
/// as the build's load type says. Main thread only.
///
/// Before the catalogue is initialised, scenes and assets come from the built-in content; afterwards, in a bundle
/// build, only from the catalogue, which lists the built-in content as well.
namespace Dravik::ZQ::CatalogLoadManager {

template <typename T>
using AsyncFinishDelegate = std::function<void(T result, const ParamArray& parameters)>;
using ProgressCallback = std::function<void(const std::string& path, float fraction)>;

/// Starts the initialisation on the host; callers test IsInitialized first and then poll it. Each call replaces the
/// stored callback, which hears of success or failure.
void Init(std::function<void(bool)> callback);
bool IsInitialized();

/// The bundle address of this platform, without a trailing slash unless the configured address has one.
std::string RuntimeBundleUrl();
std::string CataloguePath();

/// Ends when the scene has loaded or failed; a failure is logged, and told through the failure handler.
Routine LoadSceneAsync(std::string path, bool isAdditive, ProgressCallback progressCallback = {});
/// Hears why a scene or an asset that the game asked for did not load, naming what it lacks: the game cannot go on
/// without it, so the handler tells the player and ends the run. Empty by default.
void SetFailureHandler(std::function<void(const std::string& reason)> handler);
/// Tells the failure handler of content that arrived but cannot be used, such as a sound bank whose sounds are missing
/// or damaged. `why` names the file at fault.
void TellUnusable(const std::string& path, const std::string& why);

/// The untyped form: the result is an asset that `type` accepts. A failure is the request's, and is also told through
/// the failure handler when the content lacks the asset or holds it damaged; a bundle that cannot be downloaded is not.
std::shared_ptr<IAsyncRequest<std::shared_ptr<Asset>>>
LoadAssetAsync(std::string path, AssetType type, AsyncFinishDelegate<std::shared_ptr<Asset>> finish,
               ParamArray parameters);

template <typename T>
std::shared_ptr<IAsyncRequest<std::shared_ptr<T>>>
LoadAssetAsync(std::string path, AsyncFinishDelegate<std::shared_ptr<T>> finish = {}, ParamArray parameters = {}) {
    auto request = std::make_shared<AsyncRequest<std::shared_ptr<T>>>(std::move(finish), std::move(parameters));
    const auto load = LoadAssetAsync(std::move(path), AssetType::Of<T>(), {}, {});
    // The callback runs inside the load's own completion, so the load need not keep itself alive.
    load->WhenDone([request, load = load.get()] {
        request->SetProgress(load->Progress());
        if (load->Succeeded())
            request->Finish(std::dynamic_pointer_cast<T>(load->Result()));
        else
            request->Fail(load->ErrorText());
    });
    return request;
}

/// Bytes still to download for an address or label; 0 for built-in or cached content and for an empty list.
std::shared_ptr<IAsyncRequest<int64_t>> GetDownloadSize(std::string key, AsyncFinishDelegate<int64_t> finish = {},
                                                        ParamArray parameters = {});
std::shared_ptr<IAsyncRequest<int64_t>>
GetDownloadSize(std::vector<std::string> keys, AsyncFinishDelegate<int64_t> finish = {}, ParamArray parameters = {});

/// Downloads every bundle that the keys depend on, as one union.
std::shared_ptr<IAsyncRequestBase>
DownloadDependencies(std::string key, std::function<void(const ParamArray&)> finish = {}, ParamArray parameters = {});
std::shared_ptr<IAsyncRequestBase> DownloadDependencies(std::vector<std::string> keys,
                                                        std::function<void(const ParamArray&)> finish = {},
                                                        ParamArray parameters = {});

/// The one shared progress of the running bundle download, which the download screen shows. Not clamped.
float DownloadProgress();
void SetDownloadProgress(float fraction);

/// Forgets the initialisation and the catalogue; for a new start of the engine.
void Reset();

} // namespace Dravik::ZQ::CatalogLoadManager
