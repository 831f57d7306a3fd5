/*
 * Keeps named caches of loaded assets in one process-wide list, in front of the catalogue loader.
 * A request looks in its pool first; on a miss the loader runs, and its finish callback stores the
 * asset before the caller hears of it. Adding or fetching an entry stamps it with the time, and a
 * pool with a positive cache time runs a scheduled sweep that drops entries left idle too long.
 */
#include "client/assets/AssetManager.h"

#include "client/host/EngineTaskScheduler.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <vector>

namespace Dravik::ZQ {
namespace {

struct Pools {
    std::vector<std::unique_ptr<AssetPool>> All;
    bool HasShutdownHook = false;
};

// The list itself is never deleted, so static destruction does not take it; the shutdown hook
// empties it instead. That assignment also sets HasShutdownHook back to false, so the next use
// adds the hook again.
Pools& Shared() {
    static auto* pools = new Pools;
    if (!pools->HasShutdownHook) {
        pools->HasShutdownHook = true;
        FrameLoop::AddHook(Phase::Shutdown, [] { *pools = {}; });
    }
    return *pools;
}

AssetPool* Find(std::string_view name) {
    for (const auto& pool : Shared().All) {
        if (pool->Name() == name)
            return pool.get();
    }
    return nullptr;
}

// The reference stays good while pools are added, since the list holds pointers and its growth
// moves no pool.
AssetPool& Require(std::string_view name) {
    AssetPool* pool = Find(name);
    if (!pool)
        throw KeyNotFoundError("Asset Pool " + std::string(name) + " doesn't exist.");
    return *pool;
}

/// A released asset is let go; the engine drops it at its next unload of unused assets if nobody else holds it.
void Release(AssetPool::CacheAsset& entry) {
    entry.Asset.reset();
}

} // namespace

AssetPool::AssetPool(std::string name, AssetPoolType type, float cacheTime)
    : _name(std::move(name)), _type(type), _cacheTime(cacheTime) {
    if (_cacheTime <= 0)
        return;
    // Seconds become milliseconds, and the period is a tenth of the cache time. A cache time of 30
    // gives 30000 and 3000, so an entry last used at second 1 outlives the sweep at 30 and goes at
    // 33.
    const auto first = static_cast<int64_t>(_cacheTime * 1000);
    const auto period = static_cast<int64_t>(_cacheTime * 100);
    _sweep = EngineTaskScheduler::Default().ScheduleOnInterval(SchedulerTask([this] { Sweep(); }), first, period);
}

AssetPool::~AssetPool() {
    // The scheduled task holds a bare this, so it has to end before the pool does.
    _sweep.Dispose();
}

bool AssetPool::TryGetAsset(const std::string& path, std::shared_ptr<Asset>& asset) {
    CacheAsset* entry = _entries.TryGet(path);
    if (!entry)
        return false;
    entry->AccessTime = Time::RealTime();
    asset = entry->Asset;
    return true;
}

bool AssetPool::Contains(const std::string& path) const {
    return _entries.TryGet(path) != nullptr;
}

// Compares identity, entry by entry, and unlike GetAssetName leaves the access time alone.
bool AssetPool::Contains(const Asset& asset) const {
    for (const auto& [path, entry] : _entries) {
        if (entry.Asset.get() == &asset)
            return true;
    }
    return false;
}

void AssetPool::Add(const std::string& path, std::shared_ptr<Asset> asset) {
    _entries.insert_or_assign(path, CacheAsset{std::move(asset), Time::RealTime()});
}

bool AssetPool::Remove(const std::string& path) {
    CacheAsset* entry = _entries.TryGet(path);
    if (!entry)
        return false;
    Release(*entry);
    _entries.erase(path);
    return true;
}

std::string AssetPool::GetAssetName(const Asset& asset) {
    for (auto& [path, entry] : _entries) {
        if (entry.Asset.get() == &asset) {
            entry.AccessTime = Time::RealTime();
            return path;
        }
    }
    return {};
}

void AssetPool::Clear() {
    for (auto& [path, entry] : _entries)
        Release(entry);
    _entries.clear();
}

void AssetPool::Sweep() {
    if (_entries.empty())
        return;
    const double now = Time::RealTime();
    // Expired paths are gathered first because Remove erases from the map this loop is walking. An
    // entry idle for exactly the cache time stays.
    for (const auto& [path, entry] : _entries) {
        if (now - entry.AccessTime > _cacheTime)
            _expired.push_back(path);
    }
    for (; !_expired.empty(); _expired.pop_front())
        Remove(_expired.front());
}

void AssetManager::CreatePool(const std::string& name, AssetPoolType type, float cacheTime) {
    if (Find(name))
        throw ArgumentError("Asset Pool " + name + " already exist.");
    Shared().All.push_back(std::make_unique<AssetPool>(name, type, cacheTime));
}

bool AssetManager::IsPoolExist(std::string_view name) {
    return Find(name) != nullptr;
}

std::shared_ptr<IAsyncRequest<std::shared_ptr<Asset>>>
AssetManager::GetAssetAsync(const std::string& path, const std::string& poolName, AssetType type,
                            OnFinishDelegate<Asset> onFinish, ParamArray parameters) {
    if (!poolName.empty()) {
        std::shared_ptr<Asset> cached;
        // An unknown pool throws here, before a load starts. On a hit, onFinish runs before this
        // function returns.
        if (Require(poolName).TryGetAsset(path, cached)) {
            if (onFinish)
                onFinish(cached, parameters);
            return std::make_shared<AssetRequest<std::shared_ptr<Asset>>>(cached, true, 1.0f, true, std::string());
        }
    }
    // Path and pool name are copied because the load can outlast this call. A null asset is not
    // stored but still reaches onFinish.
    const auto keep = [path, poolName, onFinish](std::shared_ptr<Asset> asset, const ParamArray& callerParameters) {
        // The pool may have gone with an engine that shut down while the load ran.
        if (asset && !poolName.empty() && IsPoolExist(poolName))
            Require(poolName).Add(path, asset);
        if (onFinish)
            onFinish(std::move(asset), callerParameters);
    };
    return CatalogLoadManager::LoadAssetAsync(path, type, keep, std::move(parameters));
}

void AssetManager::Clear(const std::string& name) {
    Require(name).Clear();
}

bool AssetManager::Remove(const std::string& path, const std::string& name) {
    return Require(name).Remove(path);
}

bool AssetManager::MoveTo(const std::string& path, const std::string& source, const std::string& destination) {
    // Both pools are looked up before anything changes, so an unknown destination throws with the
    // source intact.
    AssetPool& from = Require(source);
    AssetPool& to = Require(destination);
    std::shared_ptr<Asset> asset;
    if (!from.TryGetAsset(path, asset))
        return false;
    from.Remove(path);
    to.Add(path, std::move(asset));
    return true;
}

bool AssetManager::Contains(const std::string& path, const std::string& name) {
    return Require(name).Contains(path);
}

bool AssetManager::Contains(const Asset& asset, const std::string& name) {
    return Require(name).Contains(asset);
}

std::string AssetManager::GetPath(const Asset& asset, const std::string& name) {
    return Require(name).GetAssetName(asset);
}

void AssetManager::ClearLevelPool() {
    for (const auto& pool : Shared().All) {
        if (pool->Type() == AssetPoolType::Level)
            pool->Clear();
    }
}

} // namespace Dravik::ZQ
