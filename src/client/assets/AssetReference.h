#pragma once

#include "client/assets/CatalogLoadManager.h"
#include "design/gamedata/AssetReferenceBase.h"
#include "engine/assets/DataNode.h"
#include "engine/assets/Template.h"
#include "engine/ui/graphics/Sprite.h"
#include "foundation/common/TypeName.h"
#include "foundation/events/Event.h"
#include "foundation/events/Trackable.h"
#include "foundation/logging/Log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Dravik::ZQ {

/// A catalogue address as content writes it; a null reads as no reference.
void ReadField(const Engine::DataNode& node, AssetReferenceBase<>& reference);

/// What the groups of AssetReferenceManager can release, whatever the asset's type.
class IReleasableReference : public Trackable {
public:
    virtual bool OperationIsValid() const = 0;
    virtual void ReleaseAsset() = 0;

protected:
    ~IReleasableReference() = default;
};

/// Named groups of loaded references that are released together. "Common" goes at every scene change; "Static" is
/// never released. A group is the 32-bit hash of its name, and holds a reference once.
namespace AssetReferenceManager {

inline constexpr std::string_view StaticPoolName = "Static";
int32_t HashOf(std::string_view name);
int32_t CommonPoolHash();
int32_t StaticPoolHash();

void AddAssetReference(IReleasableReference& reference);
/// An empty name means "Common".
void AddAssetReference(IReleasableReference& reference, std::string_view poolName);
void AddAssetReference(IReleasableReference& reference, int32_t poolHash);
/// "Common".
void Release();
/// Nothing for an empty name.
void Release(std::string_view poolName);
void Release(int32_t poolHash);
/// Every group but "Static", which is left alone.
void Cleanup();
/// Releases "Common" on every raise of `sceneCleanup`.
void Init(Event<>& sceneCleanup);
bool Holds(const IReleasableReference& reference, std::string_view poolName);

} // namespace AssetReferenceManager

/// What loads through a reference hand to their callers.
template <typename T>
class IAssetReferenceBase {
public:
    using Callback = std::function<void(std::shared_ptr<T>)>;

    virtual void GetAssetAsync(Callback callback) = 0;
    /// The pool name is the reference group; an empty one means "Common".
    virtual void GetAssetAsync(Callback callback, std::string_view poolName) = 0;

protected:
    ~IAssetReferenceBase() = default;
};

/// An authored reference to one asset of the content catalogue, by its address. Every load goes through
/// GetAssetAsync, which lets several callers wait on one load and puts the reference in a group; a release returns it
/// to unloaded, and the next request loads again.
template <typename T>
class AssetReferenceBase : public AssetReferenceBase<>, public IReleasableReference, public IAssetReferenceBase<T> {
public:
    using Callback = typename IAssetReferenceBase<T>::Callback;

    AssetReferenceBase() = default;
    explicit AssetReferenceBase(std::string guid) : AssetReferenceBase<>(std::move(guid)) {}
    /// Loads what an address of design data names.
    explicit AssetReferenceBase(const AssetReferenceBase<>& address) : AssetReferenceBase<>(address) {}
    /// A copy names the same asset and starts unloaded.
    AssetReferenceBase(const AssetReferenceBase& other) : AssetReferenceBase<>(other), IReleasableReference(other) {}
    /// A reference that comes to name another asset forgets what it loaded of the one before.
    AssetReferenceBase& operator=(const AssetReferenceBase& other) {
        if (Address != other.Address) {
            ReleaseAsset();
            Address = other.Address;
        }
        return *this;
    }
    virtual ~AssetReferenceBase() = default;

    const std::shared_ptr<T>& Asset() const { return _asset; }
    bool OperationIsValid() const override { return _operation != nullptr; }
    /// Whoever still waits for a load that this ends hears none.
    void ReleaseAsset() override {
        _asset.reset();
        _operation.reset();
        CallPending();
    }

    /// Refused: loads go through GetAssetAsync.
    virtual std::shared_ptr<IAsyncRequestBase> LoadAssetAsync() {
        FuncError("Use GetAssetAsync instead.");
        return nullptr;
    }

    void GetAssetAsync(Callback callback) override { GetAssetAsync(std::move(callback), {}); }

    /// At once with the asset, or with none for an empty address; otherwise when the one load for every caller ends.
    void GetAssetAsync(Callback callback, std::string_view poolName) override {
        if (Address.empty()) {
            if (callback)
                callback(nullptr);
            return;
        }
        if (_asset) {
            if (callback)
                callback(_asset);
            return;
        }
        if (callback)
            _pending.push_back(std::move(callback));
        if (_operation) {
            if (_operation->IsDone())
                CallPending();
            return;
        }
        StartLoad(poolName);
    }

    friend void ReadField(const Engine::DataNode& node, AssetReferenceBase& reference) {
        ReadField(node, static_cast<AssetReferenceBase<>&>(reference));
    }

protected:
    const std::shared_ptr<IAsyncRequestBase>& Operation() const { return _operation; }
    /// Registers the reference in the group and starts the one load, unless one is under way.
    void StartLoad(std::string_view poolName) {
        if (_operation)
            return;
        AssetReferenceManager::AddAssetReference(*this, poolName);
        const auto request = CatalogLoadManager::LoadAssetAsync<T>(Address);
        _operation = request;
        request->WhenDone([this, lifetime = Lifetime(), request = request.get()] {
            if (lifetime.expired() || _operation.get() != request)
                return;
            _asset = request->Result();
            CallPending();
        });
    }

private:
    void CallPending() {
        for (const Callback& callback : std::exchange(_pending, {}))
            callback(_asset);
    }

    std::shared_ptr<T> _asset;
    std::shared_ptr<IAsyncRequestBase> _operation;
    std::vector<Callback> _pending;
};

/// A template reference that makes instances of it.
class AssetReferenceSceneObject final : public AssetReferenceBase<Engine::Template> {
public:
    using AssetReferenceBase::AssetReferenceBase;

    /// Loads the template and hands over a new instance's T, at the root of the scene; none, with a line, when the
    /// template is missing or has no T.
    template <typename TComponent>
    void GetAssetAsync(std::function<void(TComponent*)> callback, std::string_view poolName = {}) {
        AssetReferenceBase::GetAssetAsync(
            [guid = AssetGUID(), callback = std::move(callback)](std::shared_ptr<Engine::Template> made) {
                TComponent* found = made ? made->Root().template GetComponent<TComponent>() : nullptr;
                if (!found) {
                    FuncError("The template " + guid + " has no component " + TypeName<TComponent>() + ".");
                    if (callback)
                        callback(nullptr);
                    return;
                }
                SceneObject& copy = Engine::Instantiate(made->Root());
                if (callback)
                    callback(copy.template GetComponent<TComponent>());
            },
            poolName);
    }
};

/// A reference to design data, kept in the group "Static" for the whole run.
template <typename T>
class AssetReferenceBaseScriptableGameData : public AssetReferenceBase<T> {
public:
    using AssetReferenceBase<T>::AssetReferenceBase;

    void GetAssetAsync(typename AssetReferenceBase<T>::Callback callback) override {
        AssetReferenceBase<T>::GetAssetAsync(std::move(callback), AssetReferenceManager::StaticPoolName);
    }
    using AssetReferenceBase<T>::GetAssetAsync;

    /// Design data is checked when it loads, not here.
    static constexpr bool DataIsValid = true;
    static constexpr std::string_view DataValid = "";
};

/// A sprite, or a named sprite of an atlas. Each caller gets a completion of its own on the one load.
class AssetReferenceSpriteExt final : public AssetReferenceBase<Engine::Sprite> {
public:
    using AssetReferenceBase::AssetReferenceBase;
    AssetReferenceSpriteExt(std::string guid, std::string subObjectName)
        : AssetReferenceBase(subObjectName.empty() ? std::move(guid) : guid + "#" + subObjectName) {}

    using AssetReferenceBase::GetAssetAsync;
    void GetAssetAsync(Callback callback, std::string_view poolName) override;
};

/// Makes an instance of each of its templates below its own object when it starts.
class AssetReferenceSceneObjectLoader final : public Component {
public:
    void LoadAll();
    void Describe(Schema& schema) override;

private:
    void Start() override { LoadAll(); }

    std::vector<AssetReferenceBase<Engine::Template>> _references;
    std::string _poolName;
};

} // namespace Dravik::ZQ
