#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"

#include <concepts>
#include <deque>
#include <memory>
#include <optional>
#include <typeindex>

namespace Dravik::ZQ {

/// Reuses the copies of one template under one parent: a despawned copy waits, inactive, for the next spawn. The
/// pool never destroys a copy; copies live and die with the parent's scene.
class ObjectReusePool final : public Component {
public:
    /// The copy's component of type T, or the copy itself for SceneObject; none when the limit is reached with nothing
    /// waiting, or when the pool has handed out another type before.
    template <typename T>
    T* Spawn() {
        if (!_componentType)
            _componentType = typeid(T);
        else if (*_componentType != typeid(T)) {
            FuncError("The type used is different from last time.");
            return nullptr;
        }
        SceneObject* copy = TakeLiveCopy();
        if (!copy)
            return nullptr;
        copy->SetActive(true);
        if constexpr (std::same_as<T, SceneObject>)
            return copy;
        else
            return copy->GetComponent<T>();
    }

    SceneObject* Spawn() { return Spawn<SceneObject>(); }

    template <typename T>
    void Despawn(T& handed) {
        if (!_componentType || *_componentType != typeid(T)) {
            FuncError("The type despawned is different from spawned.");
            return;
        }
        if constexpr (std::same_as<T, SceneObject>)
            Return(handed);
        else
            Return(handed.Owner());
    }

    SceneObject* AddNewChild();
    SceneObject* Base() const { return _base; }
    /// For pools made in code: the template of the copies and the object that holds them.
    void SetBase(SceneObject* base, SceneObject* parent = nullptr) {
        _base = base;
        _parent = parent;
    }

    void Describe(Schema& schema) override;

private:
    SceneObject* TakeLiveCopy();
    void Return(SceneObject& copy);

    Ref<SceneObject> _parent;
    Ref<SceneObject> _base;
    int _poolMaxCount = 0;
    std::deque<Ref<SceneObject>> _reusePool;
    std::optional<std::type_index> _componentType;
    int _currCount = 0;
};

/// What a pooled data object does to be reused.
class IStaticReusePoolData {
public:
    virtual ~IStaticReusePoolData() = default;
    virtual void Clear() = 0;
};

/// A process-wide pool of plain data objects of one type, for data that would otherwise be made per call. Main thread.
template <typename T>
requires std::derived_from<T, IStaticReusePoolData> && std::default_initializable<T>
class StaticReusePool {
public:
    static std::unique_ptr<T> SpawnData() {
        auto& pool = DataPool();
        if (pool.empty())
            return std::make_unique<T>();
        auto data = std::move(pool.front());
        pool.pop_front();
        return data;
    }

    static void DespawnData(std::unique_ptr<T> data) {
        if (!data)
            return;
        data->Clear();
        DataPool().push_back(std::move(data));
    }

    static void ClearPool() { DataPool().clear(); }
    static size_t Count() { return DataPool().size(); }

private:
    static std::deque<std::unique_ptr<T>>& DataPool() {
        static std::deque<std::unique_ptr<T>> pool;
        return pool;
    }
};

} // namespace Dravik::ZQ
