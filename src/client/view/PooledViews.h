#pragma once

#include "client/assets/pools/ReusePools.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Dravik::ZQ {

/// The views that a world-object manager shows, taken from the pool on the manager's object, by the key of what they
/// show (an entity or its index), with the logic frame at which each was spawned: what a rollback compares. A view
/// given back is cleared first.
template <typename TKey, typename TView, typename TLess = std::less<TKey>>
class PooledViews {
public:
    explicit PooledViews(Engine::Component& manager) : _manager(manager) {}
    PooledViews(const PooledViews&) = delete;
    PooledViews& operator=(const PooledViews&) = delete;

    TView* Find(const TKey& key) const {
        const auto found = _views.find(key);
        return found == _views.end() ? nullptr : found->second;
    }
    /// -1 without a view.
    int64_t SpawnFrameOf(const TKey& key) const {
        const auto found = _frames.find(key);
        return found == _frames.end() ? -1 : found->second;
    }
    /// A view from the pool recorded under the key; null, and nothing recorded, when the pool gives none. The caller
    /// gives back any view of the key first.
    TView* Spawn(const TKey& key, int64_t frame) {
        ObjectReusePool* pool = Pool();
        TView* view = pool ? pool->template Spawn<TView>() : nullptr;
        if (!view)
            return nullptr;
        _views[key] = view;
        _frames[key] = frame;
        return view;
    }
    void SetSpawnFrame(const TKey& key, int64_t frame) { _frames[key] = frame; }
    /// Forgets the key's view and hands it over, or null without one.
    TView* Take(const TKey& key) {
        _frames.erase(key);
        const auto found = _views.find(key);
        if (found == _views.end())
            return nullptr;
        TView* view = found->second;
        _views.erase(found);
        return view;
    }
    void ReturnToPool(TView& view) {
        view.Clear();
        if (ObjectReusePool* pool = Pool())
            pool->Despawn(view);
    }
    /// Forgets the key's view and gives it back to the pool.
    void Despawn(const TKey& key) {
        if (TView* view = Take(key))
            ReturnToPool(*view);
    }
    void Clear() {
        for (const auto& [key, view] : _views)
            ReturnToPool(*view);
        _views.clear();
        _frames.clear();
    }
    /// The keys of the views spawned after the frame, which a rollback to it takes away.
    std::vector<TKey> SpawnedAfter(int64_t frame) const {
        std::vector<TKey> stale;
        for (const auto& [key, spawned] : _frames)
            if (spawned > frame)
                stale.push_back(key);
        return stale;
    }

    const std::map<TKey, TView*, TLess>& Views() const { return _views; }
    int Count() const { return static_cast<int>(_views.size()); }

private:
    ObjectReusePool* Pool() {
        if (!_pool)
            _pool = _manager.Owner().GetComponent<ObjectReusePool>();
        return _pool.Get();
    }

    Engine::Component& _manager;
    Engine::Ref<ObjectReusePool> _pool;
    std::map<TKey, TView*, TLess> _views;
    std::map<TKey, int64_t, TLess> _frames;
};

} // namespace Dravik::ZQ
