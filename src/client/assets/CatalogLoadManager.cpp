#include "client/assets/CatalogLoadManager.h"

#include "client/assets/AssetBundleHelper.h"
#include "client/assets/AssetBundleManagerConfig.h"
#include "client/assets/ProjectConfig.h"
#include "client/assets/bundles/BundleSystem.h"
#include "client/host/Singleton.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/FrameLoop.h"
#include "foundation/logging/Log.h"

#include <fmt/format.h>

namespace Dravik::ZQ::CatalogLoadManager {
namespace {

struct State {
    std::function<void(bool)> Callback;
    bool IsInitialized = false;
    float DownloadProgress = 0;
    bool HasShutdownHook = false;
    std::function<void(const std::string&)> FailureHandler;
};

State& Shared() {
    static auto* state = new State;
    if (!state->HasShutdownHook) {
        state->HasShutdownHook = true;
        FrameLoop::AddHook(Phase::Shutdown, [] {
            Reset();
            Shared().HasShutdownHook = false;
        });
    }
    return *state;
}

bool UsesBundles() {
    const ProjectConfig* config = ProjectConfig::Instance();
    return config && config->LoadType() == BuildLoadType::assetBundle;
}

/// The remote catalogue, once a bundle build has initialised; null means the built-in content answers.
const BundleCatalogue* Remote() {
    return Shared().IsInitialized && UsesBundles() ? BundleSystem::Catalogue() : nullptr;
}

bool InitializeBuiltIn() {
    try {
        Catalogue::Entries();
        return true;
    } catch (const std::exception& error) {
        FuncError("Failed to read the built-in catalogue: {0}", error.what());
        return false;
    }
}

Routine Initialize() {
    if (Shared().IsInitialized)
        co_return;
    if (!UsesBundles()) {
        co_yield Wait::NextFrame();
        Shared().IsInitialized = InitializeBuiltIn();
    } else {
        BundleSystem::Clear();
        const std::string path = CataloguePath();
        const auto load = BundleSystem::LoadCatalogue(path);
        co_yield Wait(load);
        Shared().IsInitialized = load->Succeeded();
        if (!Shared().IsInitialized)
            FuncError("Failed to load remote catalog from: " + path + " (" + load->ErrorText() + ")");
    }
    if (const auto callback = Shared().Callback)
        callback(Shared().IsInitialized);
}

/// The reason names what could not be loaded, once.
void TellFailure(const std::string& path, const std::string& why) {
    if (const auto handler = Shared().FailureHandler)
        handler(why.starts_with(path) ? why : fmt::format("{}: {}", path, why));
}

void FailScene(const std::string& path, const std::string& why) {
    FuncError("LoadSceneAsync Fail. OperationException: " + why);
    TellFailure(path, why);
}

Routine LoadScene(std::string path, SceneLoadMode mode, ProgressCallback progressCallback) {
    const auto load = SceneLoader::LoadAsync(path, mode);
    while (!load->IsDone()) {
        if (progressCallback)
            progressCallback(path, load->Progress());
        co_yield Wait::NextFrame();
    }
    if (!load->Succeeded())
        FailScene(path, load->ErrorText());
}

Routine LoadCatalogueScene(std::string path, SceneLoadMode mode, ProgressCallback progressCallback) {
    const BundleCatalogue::Entry* entry = Remote() ? Remote()->Find(path) : nullptr;
    if (!entry) {
        FailScene(path, "The content catalogue has no address " + path);
        co_return;
    }
    const std::string scenePath = entry->Path;
    const auto prepare = BundleSystem::Prepare(*entry);
    while (!prepare->IsDone()) {
        if (progressCallback)
            progressCallback(path, 0);
        co_yield Wait::NextFrame();
    }
    if (!prepare->Succeeded()) {
        FailScene(path, prepare->ErrorText());
        co_return;
    }
    co_yield LoadScene(scenePath, mode, progressCallback);
}

/// The content lacks the asset, or holds it damaged: the caller hears of the failure, and so does the player.
void FailAsset(const std::string& address, const std::shared_ptr<AsyncRequest<std::shared_ptr<Asset>>>& request,
               const std::string& why) {
    // The caller says what it goes without; the reason is the warning's.
    FuncWarn("LoadAssetAsync Fail. OperationException: " + why);
    request->Fail(why);
    TellFailure(address, why);
}

void LoadBuiltIn(const std::string& address, const std::string& path, AssetType type,
                 const std::shared_ptr<AsyncRequest<std::shared_ptr<Asset>>>& request) {
    const auto load = Catalogue::LoadAddresses({path}, type);
    // Callbacks run inside their operation's completion: holding the operation in its own callback would keep an
    // unfinished one alive for ever.
    load->WhenDone([address, request, load = load.get()] {
        if (load->Succeeded())
            request->Finish(load->Results.front());
        else
            FailAsset(address, request, load->ErrorText());
    });
}

template <typename T, typename Finish>
std::shared_ptr<AsyncRequest<T>> MakeRequest(Finish finish, ParamArray parameters) {
    return std::make_shared<AsyncRequest<T>>(std::move(finish), std::move(parameters));
}

} // namespace

void SetFailureHandler(std::function<void(const std::string& reason)> handler) {
    Shared().FailureHandler = std::move(handler);
}

void TellUnusable(const std::string& path, const std::string& why) {
    TellFailure(path, why);
}

void Init(std::function<void(bool)> callback) {
    Shared().Callback = std::move(callback);
    if (const auto helper = Singleton<>::Helper())
        helper->StartRoutine(Initialize());
}

bool IsInitialized() {
    return Shared().IsInitialized;
}

std::string RuntimeBundleUrl() {
    const AssetBundleManagerConfig* config = AssetBundleManagerConfig::Instance();
    return CombineAddress(config ? config->DownloadUrl : std::string(), AssetBundleHelper::PlatformName().value_or(""));
}

std::string CataloguePath() {
    return CombineAddress(RuntimeBundleUrl(), "catalog_" + std::string(ProjectConfig::Version()) + ".json");
}

Routine LoadSceneAsync(std::string path, bool isAdditive, ProgressCallback progressCallback) {
    const SceneLoadMode mode = isAdditive ? SceneLoadMode::Additive : SceneLoadMode::Single;
    if (Remote())
        return LoadCatalogueScene(std::move(path), mode, std::move(progressCallback));
    return LoadScene(std::move(path), mode, std::move(progressCallback));
}

std::shared_ptr<IAsyncRequest<std::shared_ptr<Asset>>>
LoadAssetAsync(std::string path, AssetType type, AsyncFinishDelegate<std::shared_ptr<Asset>> finish,
               ParamArray parameters) {
    auto request = MakeRequest<std::shared_ptr<Asset>>(std::move(finish), std::move(parameters));
    const BundleCatalogue* remote = Remote();
    if (!remote) {
        LoadBuiltIn(path, path, type, request);
        return request;
    }
    const BundleCatalogue::Entry* entry = remote->Find(path);
    std::string contentPath = entry ? entry->Path : std::string();
    // A part of an asset, "models/Hero#Run", lies where its whole does.
    if (const size_t part = path.find('#'); !entry && part != std::string::npos) {
        entry = remote->Find(std::string_view(path).substr(0, part));
        if (entry)
            contentPath = entry->Path + path.substr(part);
    }
    if (!entry) {
        FailAsset(path, request, "The content catalogue has no address " + path);
        return request;
    }
    // A bundle that cannot be had is the download's to tell; one that lacks the asset is damaged content.
    const auto prepare = BundleSystem::Prepare(*entry);
    prepare->WhenDone([path, request, prepare = prepare.get(), contentPath = std::move(contentPath), type] {
        if (prepare->Succeeded())
            LoadBuiltIn(path, contentPath, type, request);
        else
            request->Fail(prepare->ErrorText());
    });
    return request;
}

std::shared_ptr<IAsyncRequest<int64_t>> GetDownloadSize(std::string key, AsyncFinishDelegate<int64_t> finish,
                                                        ParamArray parameters) {
    return GetDownloadSize(std::vector{std::move(key)}, std::move(finish), std::move(parameters));
}

std::shared_ptr<IAsyncRequest<int64_t>> GetDownloadSize(std::vector<std::string> keys,
                                                        AsyncFinishDelegate<int64_t> finish, ParamArray parameters) {
    auto request = MakeRequest<int64_t>(std::move(finish), std::move(parameters));
    if (!Remote()) {
        request->Finish(0);
        return request;
    }
    try {
        request->Finish(BundleSystem::DownloadSize(keys));
    } catch (const std::exception& error) {
        request->Fail(error.what());
    }
    return request;
}

std::shared_ptr<IAsyncRequestBase> DownloadDependencies(std::string key, std::function<void(const ParamArray&)> finish,
                                                        ParamArray parameters) {
    return DownloadDependencies(std::vector{std::move(key)}, std::move(finish), std::move(parameters));
}

std::shared_ptr<IAsyncRequestBase> DownloadDependencies(std::vector<std::string> keys,
                                                        std::function<void(const ParamArray&)> finish,
                                                        ParamArray parameters) {
    std::shared_ptr<IAsyncRequestBase> download;
    if (Remote()) {
        download = BundleSystem::Download(keys);
    } else {
        auto done = std::make_shared<AsyncRequest<bool>>();
        done->Finish(true);
        download = done;
    }
    if (finish)
        download->WhenDone([finish = std::move(finish), parameters = std::move(parameters)] { finish(parameters); });
    return download;
}

float DownloadProgress() {
    return Shared().DownloadProgress;
}

void SetDownloadProgress(float fraction) {
    Shared().DownloadProgress = fraction;
}

void Reset() {
    Shared().Callback = {};
    Shared().IsInitialized = false;
    Shared().DownloadProgress = 0;
    BundleSystem::Clear();
}

} // namespace Dravik::ZQ::CatalogLoadManager
