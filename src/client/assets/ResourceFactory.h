#pragma once

#include "client/assets/AssetManager.h"
#include "client/assets/ResourcesPathConst.h"
#include "client/assets/pools/SceneObjectManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Routine.h"
#include "foundation/common/TypeName.h"
#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"

#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Dravik::ZQ {

/// What the factory hands out for a type: an asset by shared pointer, the scene object itself, or the object's
/// component of that type.
template <typename T>
using FactoryHandle =
    std::conditional_t<std::derived_from<T, Engine::Asset>, std::shared_ptr<T>, std::add_pointer_t<T>>;

/// Turns an address into an asset kept in a named asset pool, and into pooled instances kept in the instance pool of
/// the same name. For a component type, or for SceneObject, the asset is a template, and what is handed out is the
/// template's (or the instance's) object or component. Every failure is logged and reaches the callback as none.
class ResourceFactoryBase {
public:
    template <typename T>
    using ParamsAction = std::function<void(FactoryHandle<T> value, const ParamArray& args)>;
    /// Returns a routine that runs to its end inside the spawn routine; none makes it wait one frame more.
    template <typename T>
    using ParamsFunc = std::function<Routine(FactoryHandle<T> value, const ParamArray& args)>;

    /// Frames waited, as log levels of the waiting routines.
    enum class LogLevelRange { Log = 0, Warning = 100, Error = 500 };

    virtual ~ResourceFactoryBase() = default;

    /// The component that runs the factory's routines.
    virtual Component* ComponentBehaviourHelper() const = 0;

    template <typename T>
    void StartAsyncSpawnAsset(std::string path, std::string poolName, ParamsAction<T> onFinish, ParamArray args = {}) {
        if (Component* helper = ComponentBehaviourHelper())
            helper->StartRoutine(AsyncSpawnAsset<T>(std::move(path), std::move(poolName), Wrap<T>(std::move(onFinish)),
                                                    std::move(args)));
    }

    template <typename T>
    void StartAsyncSpawnInstance(std::string path, std::string poolName, ParamsAction<T> onFinish,
                                 ParamArray args = {}) {
        if (Component* helper = ComponentBehaviourHelper())
            helper->StartRoutine(AsyncSpawnInstance<T>(std::move(path), std::move(poolName),
                                                       Wrap<T>(std::move(onFinish)), std::move(args)));
    }

    /// The asset routine: from the pool at once when it holds the path, else loaded into it.
    template <typename T>
    Routine AsyncSpawnAsset(std::string path, std::string poolName, ParamsFunc<T> onFinish, ParamArray args) {
        if (!IsAssetPoolValid(poolName)) {
            if (onFinish)
                co_yield AfterFinish(onFinish(nullptr, args));
            co_return;
        }
        const auto request = AssetManager::GetAssetAsync(path, poolName, AssetTypeFor<T>());
        co_yield WaitingAsyncSpawnAsset(request, "Getting {0} Asset...", path);
        const FactoryHandle<T> value = Resolve<T>(request->Result(), path);
        if (value)
            OnAfterAsyncSpawnAsset(AsObject(value));
        if (onFinish)
            co_yield AfterFinish(onFinish(value, args));
    }

    /// The instance routine over a template's object or component.
    template <typename T>
    Routine AsyncSpawnInstance(FactoryHandle<T> asset, std::string poolName, ParamsFunc<T> onFinish, ParamArray args) {
        SceneObject* original = ObjectOf(asset);
        if (!original) {
            if (onFinish)
                co_yield AfterFinish(onFinish(nullptr, args));
            co_return;
        }
        const std::string name = original->Name();
        const auto request = SceneObjectManager::AsyncSpawn(original, poolName);
        if (request)
            co_yield WaitingAsyncSpawnInstance(request, name);
        FactoryHandle<T> instance = request ? Pick<T>(request->Instance.Get()) : nullptr;
        if (!instance)
            LogError("[ResourceFactory.AsyncSpawnInstance] " + name + " Can't Find Component!");
        else
            OnAfterAsyncSpawnInstance(ObjectOf(instance));
        if (onFinish)
            co_yield AfterFinish(onFinish(instance, args));
    }

    /// The asset routine, then the instance routine, on one pool name.
    template <typename T>
    Routine AsyncSpawnInstance(std::string path, std::string poolName, ParamsFunc<T> onFinish, ParamArray args) {
        ParamsFunc<T> spawn = [this, poolName, onFinish](FactoryHandle<T> asset, const ParamArray& values) {
            return AsyncSpawnInstance<T>(asset, poolName, onFinish, values);
        };
        co_yield AsyncSpawnAsset<T>(std::move(path), poolName, std::move(spawn), std::move(args));
    }

    /// A pooled instance at once; none, with a line, if nothing could be spawned or it lacks the component.
    template <typename T>
    FactoryHandle<T> SpawnInstance(FactoryHandle<T> asset, const std::string& poolName) {
        SceneObject* original = ObjectOf(asset);
        if (!original)
            return nullptr;
        SceneObject* spawned = SceneObjectManager::Spawn(original, poolName);
        if (!spawned) {
            LogError("[ResourceFactory.SpawnInstance] Spawn " + original->Name() + " Instance Is Null...");
            return nullptr;
        }
        FactoryHandle<T> instance = Pick<T>(spawned);
        if (!instance) {
            LogError("[ResourceFactory.SpawnInstance] " + original->Name() + " Can't Find Component!");
            return nullptr;
        }
        OnAfterSpawnInstance(spawned);
        return instance;
    }

    template <typename T>
    void DespawnInstance(FactoryHandle<T> instance, const std::string& poolName) {
        SceneObjectManager::Despawn(ObjectOf(instance), poolName);
    }

    void CreateAssetPool(const std::string& poolName);
    void CreateInstancePool(const std::string& poolName);
    void CreateInstancePoolKeptAcrossScenes(const std::string& poolName);
    void CreateAssetAndInstancePool(const std::string& poolName);
    bool IsAssetPoolExist(const std::string& poolName) const;
    bool IsInstancePoolExist(const std::string& poolName) const;
    bool IsAssetAndInstancePoolExist(const std::string& poolName) const;
    void ClearAssetPool(const std::string& poolName);
    void ClearInstancePool(const std::string& poolName);
    void ClearAssetAndInstancePool(const std::string& poolName);
    /// Stops every routine of the helper, the factory's and any other.
    void StopAllRoutines();

protected:
    virtual void OnAfterSpawnInstance(SceneObject* /*instance*/) {}
    virtual void OnAfterAsyncSpawnAsset(const std::shared_ptr<Engine::Asset>& /*asset*/) {}
    virtual void OnAfterAsyncSpawnInstance(SceneObject* /*instance*/) {}

private:
    template <typename T>
    static Engine::AssetType AssetTypeFor() {
        if constexpr (std::derived_from<T, Engine::Asset>)
            return Engine::AssetType::Of<T>();
        else
            return Engine::AssetType::Of<Engine::Template>();
    }

    template <typename T>
    static FactoryHandle<T> Pick(SceneObject* object) {
        if constexpr (std::same_as<T, SceneObject>)
            return object;
        else if constexpr (std::derived_from<T, Engine::Asset>)
            return nullptr;
        else
            return object ? object->GetComponent<T>() : nullptr;
    }

    template <typename T>
    static FactoryHandle<T> Resolve(const std::shared_ptr<Engine::Asset>& asset, const std::string& path) {
        if constexpr (std::derived_from<T, Engine::Asset>) {
            auto typed = std::dynamic_pointer_cast<T>(asset);
            if (!typed)
                LogError("[ResourceFactory.AsyncSpawnAsset] Get " + path + " Asset Fail! Type : " + TypeNameOf<T>());
            return typed;
        } else {
            const auto* made = dynamic_cast<const Engine::Template*>(asset.get());
            if (!made) {
                LogError("[ResourceFactory.AsyncSpawnAsset] Get " + path + " Asset Fail!");
                return nullptr;
            }
            FactoryHandle<T> value = Pick<T>(&made->Root());
            if (!value)
                LogError("[ResourceFactory.AsyncSpawnAsset] Get " + path + " Asset Fail! Type : " + TypeNameOf<T>());
            return value;
        }
    }

    template <typename T>
    static SceneObject* ObjectOf(const T& handle) {
        if constexpr (std::same_as<T, SceneObject*>)
            return handle;
        else if constexpr (std::is_pointer_v<T>)
            return handle ? &handle->Owner() : nullptr;
        else if constexpr (std::derived_from<typename T::element_type, Engine::Template>)
            return handle ? &handle->Root() : nullptr;
        else
            return nullptr;
    }

    template <typename T>
    static std::shared_ptr<Engine::Asset> AsObject(const T& handle) {
        if constexpr (std::is_pointer_v<T>)
            return nullptr;
        else
            return handle;
    }

    /// A finish routine runs to its end inside the spawn routine; none holds the spawn routine for one frame, as a
    /// wait for the next frame would.
    static Engine::Wait AfterFinish(Routine finish) {
        if (finish.IsDone())
            return Engine::Wait::NextFrame();
        return Engine::Wait(std::move(finish));
    }

    template <typename T>
    static ParamsFunc<T> Wrap(ParamsAction<T> action) {
        return [action = std::move(action)](FactoryHandle<T> value, const ParamArray& args) {
            if (action)
                action(value, args);
            return Routine();
        };
    }

    template <typename T>
    static std::string TypeNameOf();

    static bool IsAssetPoolValid(const std::string& poolName);
    static void LogError(const std::string& message);
    static Routine WaitingAsyncSpawnAsset(std::shared_ptr<IAsyncRequest<std::shared_ptr<Engine::Asset>>> request,
                                          std::string format, std::string path);
    static Routine WaitingAsyncSpawnInstance(std::shared_ptr<AsyncSpawnRequest> request, std::string name);
};

/// Writes nothing below `Warning`, a warning up to `Error`, and an error from there on.
void LogLevelSwitcher(int level, const std::string& line);

/// The one shared factory: its routines run on the host, and every instance it hands out starts far away.
class ResourceFactory final : public ResourceFactoryBase {
public:
    static ResourceFactory& Instance();

    static constexpr Vec3 FarPosition{10000, 10000, 10000};
    static constexpr Quat FarRotation = kNoRotation;

    Event<const std::shared_ptr<Engine::Asset>&> OnAfterAsyncSpawnAssetCallback;
    Event<SceneObject*> OnAfterSpawnInstanceCallback;
    Event<SceneObject*> OnAfterAsyncSpawnInstanceCallback;

    Component* ComponentBehaviourHelper() const override;
    void RemoveAllEvent();

private:
    void OnAfterSpawnInstance(SceneObject* instance) override;
    void OnAfterAsyncSpawnAsset(const std::shared_ptr<Engine::Asset>& asset) override;
    void OnAfterAsyncSpawnInstance(SceneObject* instance) override;
};

enum class FileType { Asset = 0, Template = 1, RenderTexture = 2, Xml = 3, Txt = 4, Png = 5 };
ZQ_ENUM_NAMES(FileType, Asset, Template, RenderTexture, Xml, Txt, Png);
enum class PoolType { KeepAcrossScenes = 0, Scene = 1 };
ZQ_ENUM_NAMES(PoolType, KeepAcrossScenes, Scene);

/// The factory with enumerations in place of texts: a path gets the file type's extension, and a pool is named after
/// its pool type.
class ResourceFactoryHelper {
public:
    /// Made on first use, when it also makes the asset pool and the kept instance pool of `KeepAcrossScenes`.
    static ResourceFactoryHelper& Instance();

    static constexpr std::string_view Dot = ".";

    std::string GetFileName(FileType type) const;
    std::string GetPoolName(PoolType type) const;

    template <typename T>
    void StartAsyncSpawnAsset(const std::string& path, FileType fileType, PoolType poolType,
                              ResourceFactoryBase::ParamsAction<T> onFinish, ParamArray args = {}) {
        ResourceFactory::Instance().StartAsyncSpawnAsset<T>(path + GetFileName(fileType), GetPoolName(poolType),
                                                            std::move(onFinish), std::move(args));
    }

    template <typename T>
    void StartAsyncSpawnInstance(const std::string& path, FileType fileType, PoolType poolType,
                                 ResourceFactoryBase::ParamsAction<T> onFinish, ParamArray args = {}) {
        ResourceFactory::Instance().StartAsyncSpawnInstance<T>(path + GetFileName(fileType), GetPoolName(poolType),
                                                               std::move(onFinish), std::move(args));
    }

    void ClearAllPool();

    /// Adds the callback to, or with `isAdd` false removes it from, the shared factory's event.
    static void SetCallbackOnAfterSpawnInstance(const Event<SceneObject*>::Handler& callback, bool isAdd);
    static void SetCallbackOnAfterAsyncSpawnAsset(const Event<const std::shared_ptr<Engine::Asset>&>::Handler& callback,
                                                  bool isAdd);
    static void SetCallbackOnAfterAsyncSpawnInstance(const Event<SceneObject*>::Handler& callback, bool isAdd);
    static void RemoveAllEvent() { ResourceFactory::Instance().RemoveAllEvent(); }

private:
    ResourceFactoryHelper() = default;
    void Initial();

    std::map<FileType, std::string> _fileNames;
    std::map<PoolType, std::string> _poolNames;
};

namespace ResourceUtility {
inline constexpr std::string_view AssetsFolder = "Assets/";
inline constexpr std::string_view ResourcesFolder = "Resources/";

/// The MD5 digest of the whole file in 32 upper-case hexadecimal digits; none when there is no such file. A file that
/// cannot be read throws.
std::optional<std::string> GetMD5(const std::filesystem::path& file);
/// The path from its first "Assets/" on, in any case; a path without one is taken to be below "Assets/Resources/".
std::string ResourceToAssetPath(std::string_view path);
} // namespace ResourceUtility

template <typename T>
std::string ResourceFactoryBase::TypeNameOf() {
    return TypeName<T>();
}

} // namespace Dravik::ZQ
