#pragma once

#include "client/assets/AsyncRequest.h"
#include "client/assets/CatalogLoadManager.h"
#include "engine/ui/graphics/Sprite.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/common/Errors.h"
#include "foundation/scheduling/ITaskScheduler.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Dravik::ZQ {

/// Only the type decides what `AssetManager::ClearLevelPool` clears.
enum class AssetPoolType { Level = 0, Custom = 1 };

/// A named cache of loaded assets by path. With a cache time above 0, a sweep releases the entries that were not used
/// for longer than that. Each stored asset is released once, when its entry is removed, cleared or expires.
class AssetPool {
public:
    static constexpr float InfiniteCacheTime = -1.0f;

    struct CacheAsset {
        std::shared_ptr<Engine::Asset> Asset;
        /// Real seconds since start-up of the last use.
        double AccessTime = 0;
    };

    AssetPool(std::string name, AssetPoolType type, float cacheTime);
    ~AssetPool();
    AssetPool(const AssetPool&) = delete;
    AssetPool& operator=(const AssetPool&) = delete;

    const std::string& Name() const { return _name; }
    AssetPoolType Type() const { return _type; }
    float CacheTime() const { return _cacheTime; }

    /// Counts as a use.
    bool TryGetAsset(const std::string& path, std::shared_ptr<Engine::Asset>& asset);
    bool Contains(const std::string& path) const;
    bool Contains(const Engine::Asset& asset) const;
    /// A path already present gets the new asset, and the earlier one is not released.
    void Add(const std::string& path, std::shared_ptr<Engine::Asset> asset);
    bool Remove(const std::string& path);
    /// The path of the first entry that holds the asset, which counts as a use; empty if none does.
    std::string GetAssetName(const Engine::Asset& asset);
    void Clear();
    void Sweep();

private:
    std::string _name;
    AssetPoolType _type;
    float _cacheTime;
    OrderedMap<std::string, CacheAsset> _entries;
    std::deque<std::string> _expired;
    TaskHandle _sweep;
};

/// The named asset caches in front of the catalogue loader. Every operation that names a pool that does not exist
/// throws, except `IsPoolExist` and `CreatePool`. Main thread only.
namespace AssetManager {

template <typename T>
using OnFinishDelegate = std::function<void(std::shared_ptr<T> asset, const ParamArray& parameters)>;

/// An asset and whether its load is over.
struct AsyncAsset {
    std::shared_ptr<Engine::Asset> Asset;
    bool IsDone = false;

    void Dispose() { *this = {}; }
};

/// Throws "Asset Pool <name> already exist." for a name in use.
void CreatePool(const std::string& name, AssetPoolType type, float cacheTime = AssetPool::InfiniteCacheTime);
bool IsPoolExist(std::string_view name);

/// Answers from the pool at once when it holds the path; otherwise loads it and keeps it there, unless the pool name
/// is empty: then the asset belongs to the caller alone. A failed load keeps nothing, so the next request tries again.
std::shared_ptr<IAsyncRequest<std::shared_ptr<Engine::Asset>>>
GetAssetAsync(const std::string& path, const std::string& poolName, Engine::AssetType type,
              OnFinishDelegate<Engine::Asset> onFinish = {}, ParamArray parameters = {});

template <typename T>
std::shared_ptr<IAsyncRequest<std::shared_ptr<T>>> GetAssetAsync(const std::string& path, const std::string& poolName,
                                                                 OnFinishDelegate<T> onFinish = {},
                                                                 ParamArray parameters = {}) {
    auto typed = std::make_shared<AsyncRequest<std::shared_ptr<T>>>(std::move(onFinish), std::move(parameters));
    const auto untyped = GetAssetAsync(path, poolName, Engine::AssetType::Of<T>());
    untyped->WhenDone([typed, untyped = untyped.get(), path] {
        auto asset = std::dynamic_pointer_cast<T>(untyped->Result());
        if (untyped->Result() && !asset)
            throw InvalidOperationError("The asset cached at " + path + " is of another type.");
        if (untyped->Succeeded())
            typed->Finish(std::move(asset));
        else
            typed->Fail(untyped->ErrorText());
    });
    return typed;
}

void Clear(const std::string& name);
bool Remove(const std::string& path, const std::string& name);
/// Takes the entry out of the source, releasing it as a removal does, and stores the asset under the same path in
/// the destination.
bool MoveTo(const std::string& path, const std::string& source, const std::string& destination);
bool Contains(const std::string& path, const std::string& name);
bool Contains(const Engine::Asset& asset, const std::string& name);
std::string GetPath(const Engine::Asset& asset, const std::string& name);
void ClearLevelPool();

} // namespace AssetManager

} // namespace Dravik::ZQ
