#pragma once

#include "client/host/SceneObjectExtension.h"

#include <concepts>
#include <utility>
#include <vector>

namespace Dravik::Engine {
class AnimStateMachine;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Remembers the components of one kind at and below its object, inactive ones included, as they were when it woke or
/// was first asked.
template <typename T>
class Cache : public Component {
public:
    template <typename CacheType = Cache>
    static const std::vector<Ref<T>>& GetComponentsInChildren(SceneObject& object) {
        Cache& cache = SceneObjectExtension::GetOrAddComponent<CacheType>(object);
        cache.Collect();
        return cache._components;
    }

protected:
    void Awake() override { Collect(); }

private:
    void Collect() {
        if (std::exchange(_isCollected, true))
            return;
        const auto found = Owner().template FindAllInChildren<T>(Inactive::Include);
        _components.assign(found.begin(), found.end());
        SetEnabled(false);
    }

    std::vector<Ref<T>> _components;
    bool _isCollected = false;
};

using AnimatorCache = Cache<AnimStateMachine>;
using RendererCache = Cache<Renderer>;
using MeshRendererCache = Cache<MeshRenderer>;
using SkinnedMeshRendererCache = Cache<SkinnedMeshRenderer>;
using ParticleSystemCache = Cache<ParticleSystem>;

} // namespace Dravik::ZQ
