#include "client/assets/ResourceFactory.h"

#include "client/host/Singleton.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace Dravik::ZQ {

void LogLevelSwitcher(int level, const std::string& line) {
    if (level >= static_cast<int>(ResourceFactoryBase::LogLevelRange::Error))
        FuncError(line);
    else if (level >= static_cast<int>(ResourceFactoryBase::LogLevelRange::Warning))
        FuncWarn(line);
}

bool ResourceFactoryBase::IsAssetPoolValid(const std::string& poolName) {
    if (poolName.empty()) {
        FuncError("[ResourceFactory.IsValidPool] Is Invalid Pool(" + poolName + ")!!");
        return false;
    }
    if (!AssetManager::IsPoolExist(poolName))
        AssetManager::CreatePool(poolName, AssetPoolType::Custom);
    return true;
}

void ResourceFactoryBase::LogError(const std::string& message) {
    FuncError(message);
}

Routine
ResourceFactoryBase::WaitingAsyncSpawnAsset(std::shared_ptr<IAsyncRequest<std::shared_ptr<Engine::Asset>>> request,
                                            std::string format, std::string path) {
    const std::string line = "[ResourceFactory.AsyncSpawnAsset] " + FormatText(format, path);
    for (int counter = 0; !request->IsDone(); ++counter) {
        LogLevelSwitcher(counter, line);
        co_yield Wait::EndOfFrame();
    }
    if (!request->Succeess())
        FuncError("SpawnAsset Fail. ErrorMsg: " + request->ErrorMsg());
}

Routine ResourceFactoryBase::WaitingAsyncSpawnInstance(std::shared_ptr<AsyncSpawnRequest> request, std::string name) {
    const std::string line = "[ResourceFactory.AsyncSpawnInstance] Spawning " + name + " Instance...";
    for (int counter = 0; !request->IsDone; ++counter) {
        LogLevelSwitcher(counter, line);
        co_yield Wait::EndOfFrame();
    }
}

void ResourceFactoryBase::CreateAssetPool(const std::string& poolName) {
    if (!AssetManager::IsPoolExist(poolName))
        AssetManager::CreatePool(poolName, AssetPoolType::Custom);
}

void ResourceFactoryBase::CreateInstancePool(const std::string& poolName) {
    SceneObjectManager::CreatePool(poolName);
}

void ResourceFactoryBase::CreateInstancePoolKeptAcrossScenes(const std::string& poolName) {
    SceneObjectManager::CreatePool(poolName);
    SceneObjectManager::KeepAcrossScenes(poolName, true, false);
}

void ResourceFactoryBase::CreateAssetAndInstancePool(const std::string& poolName) {
    CreateAssetPool(poolName);
    CreateInstancePool(poolName);
}

bool ResourceFactoryBase::IsAssetPoolExist(const std::string& poolName) const {
    return AssetManager::IsPoolExist(poolName);
}

bool ResourceFactoryBase::IsInstancePoolExist(const std::string& poolName) const {
    return SceneObjectManager::ContainsPool(poolName);
}

bool ResourceFactoryBase::IsAssetAndInstancePoolExist(const std::string& poolName) const {
    return IsAssetPoolExist(poolName) && IsInstancePoolExist(poolName);
}

void ResourceFactoryBase::ClearAssetPool(const std::string& poolName) {
    if (AssetManager::IsPoolExist(poolName))
        AssetManager::Clear(poolName);
}

void ResourceFactoryBase::ClearInstancePool(const std::string& poolName) {
    if (SceneObjectManager::ContainsPool(poolName))
        SceneObjectManager::DestroyPool(poolName);
}

void ResourceFactoryBase::ClearAssetAndInstancePool(const std::string& poolName) {
    ClearAssetPool(poolName);
    ClearInstancePool(poolName);
}

void ResourceFactoryBase::StopAllRoutines() {
    if (Component* helper = ComponentBehaviourHelper())
        helper->StopAllRoutines();
}

ResourceFactory& ResourceFactory::Instance() {
    static auto* factory = new ResourceFactory;
    return *factory;
}

Component* ResourceFactory::ComponentBehaviourHelper() const {
    return Singleton<>::Helper().Get();
}

void ResourceFactory::RemoveAllEvent() {
    OnAfterAsyncSpawnAssetCallback.Clear();
    OnAfterSpawnInstanceCallback.Clear();
    OnAfterAsyncSpawnInstanceCallback.Clear();
}

void ResourceFactory::OnAfterSpawnInstance(SceneObject* instance) {
    instance->SetPose(FarPosition, FarRotation);
    OnAfterSpawnInstanceCallback(instance);
}

void ResourceFactory::OnAfterAsyncSpawnAsset(const std::shared_ptr<Engine::Asset>& asset) {
    OnAfterAsyncSpawnAssetCallback(asset);
}

void ResourceFactory::OnAfterAsyncSpawnInstance(SceneObject* instance) {
    instance->SetPose(FarPosition, FarRotation);
    OnAfterAsyncSpawnInstanceCallback(instance);
}

ResourceFactoryHelper& ResourceFactoryHelper::Instance() {
    // The pools are made once the helper is whole, as a constructor cannot reach what derives from it.
    static auto* helper = [] {
        auto* made = new ResourceFactoryHelper;
        made->Initial();
        return made;
    }();
    return *helper;
}

void ResourceFactoryHelper::Initial() {
    for (const auto& entry : EnumTableOf(FileType{})) {
        std::string name(entry.Name);
        std::ranges::transform(name, name.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        _fileNames[entry.Value] = std::string(Dot) + name;
    }
    for (const auto& entry : EnumTableOf(PoolType{}))
        _poolNames[entry.Value] = std::string(entry.Name);
    const std::string kept = GetPoolName(PoolType::KeepAcrossScenes);
    ResourceFactory::Instance().CreateAssetPool(kept);
    ResourceFactory::Instance().CreateInstancePoolKeptAcrossScenes(kept);
}

std::string ResourceFactoryHelper::GetFileName(FileType type) const {
    const auto found = _fileNames.find(type);
    return found == _fileNames.end() ? std::string() : found->second;
}

std::string ResourceFactoryHelper::GetPoolName(PoolType type) const {
    const auto found = _poolNames.find(type);
    return found == _poolNames.end() ? std::string() : found->second;
}

void ResourceFactoryHelper::ClearAllPool() {
    for (const auto& [type, name] : _poolNames)
        ResourceFactory::Instance().ClearAssetAndInstancePool(name);
}

void ResourceFactoryHelper::SetCallbackOnAfterSpawnInstance(const Event<SceneObject*>::Handler& callback, bool isAdd) {
    auto& event = ResourceFactory::Instance().OnAfterSpawnInstanceCallback;
    isAdd ? event += callback : event -= callback;
}

void ResourceFactoryHelper::SetCallbackOnAfterAsyncSpawnAsset(
    const Event<const std::shared_ptr<Engine::Asset>&>::Handler& callback, bool isAdd) {
    auto& event = ResourceFactory::Instance().OnAfterAsyncSpawnAssetCallback;
    isAdd ? event += callback : event -= callback;
}

void ResourceFactoryHelper::SetCallbackOnAfterAsyncSpawnInstance(const Event<SceneObject*>::Handler& callback,
                                                                 bool isAdd) {
    auto& event = ResourceFactory::Instance().OnAfterAsyncSpawnInstanceCallback;
    isAdd ? event += callback : event -= callback;
}

std::optional<std::string> ResourceUtility::GetMD5(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    if (stream.bad())
        throw IoError("Cannot read " + file.string());
    const std::string content = std::move(bytes).str();
    return CryptoHelper::GetHash(CryptoHelper::HashAlgorithm::Md5,
                                 std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
}

std::string ResourceUtility::ResourceToAssetPath(std::string_view path) {
    const auto lower = [](std::string_view text) {
        std::string folded(text);
        std::ranges::transform(folded, folded.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        return folded;
    };
    const size_t at = lower(path).find(lower(AssetsFolder));
    if (at != std::string::npos)
        return std::string(path.substr(at));
    return std::string(AssetsFolder) + std::string(ResourcesFolder) + std::string(path);
}

} // namespace Dravik::ZQ
