/*
 * Finds or makes named pools and passes each spawn and despawn on to the TemplatePool of the
 * template concerned. A list shared by all pools serves the lookup by name: Open adds to it and
 * OnDestroyed removes, so it holds no pool that has been destroyed. A template joins a pool at its
 * first spawn, if it was not added before.
 */
#include "engine/assets/pools/InstancePool.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

std::vector<InstancePool*>& Pools() {
    static std::vector<InstancePool*> pools;
    return pools;
}

template <typename Predicate>
TemplatePool* FirstWhere(const std::vector<std::unique_ptr<TemplatePool>>& pools, Predicate predicate) {
    const auto found = std::ranges::find_if(pools, [&](const auto& pool) { return predicate(*pool); });
    return found == pools.end() ? nullptr : found->get();
}

} // namespace

InstancePool& InstancePool::Open(std::string_view name) {
    if (InstancePool* existing = Find(name))
        return *existing;
    // The name "Enemies" gives a root object called "EnemiesPool", while the pool itself answers
    // to "Enemies".
    auto& pool = SceneObject::Create(std::string(name) + "Pool").AddComponent<InstancePool>();
    pool._name = name;
    Pools().push_back(&pool);
    return pool;
}

InstancePool* InstancePool::Find(std::string_view name) {
    const auto found = std::ranges::find(Pools(), name, &InstancePool::PoolName);
    return found == Pools().end() ? nullptr : *found;
}

std::vector<InstancePool*> InstancePool::All() {
    // The caller gets a copy, so it may open or destroy pools while going through it.
    return Pools();
}

void InstancePool::SetKeptAcrossScenes(bool isKept) {
    Owner().MoveToScene(isKept ? Scenes::Persistent() : Scenes::Active());
}

TemplatePool& InstancePool::AddTemplate(SceneObject& original, const PoolPreload& preload) {
    // By identity, since templates in different folders may share a name.
    if (auto* existing = FirstWhere(_templates, [&](const TemplatePool& pool) { return pool.Original() == &original; }))
        return *existing;
    // Each TemplatePool is allocated by itself, so references to it outlast growth of the list.
    // With the default preload amount of 0 the routine ends without making anything.
    TemplatePool& pool = *_templates.emplace_back(std::make_unique<TemplatePool>(*this, original));
    StartRoutine(pool.Preload(preload));
    return pool;
}

TemplatePool* InstancePool::FindTemplate(std::string_view name) const {
    return FirstWhere(_templates, [&](const TemplatePool& pool) { return pool.Name() == name; });
}

TemplatePool* InstancePool::PoolOf(const SceneObject& instance) const {
    return FirstWhere(_templates, [&](const TemplatePool& pool) { return pool.IsSpawned(instance); });
}

int InstancePool::SpawnedCount() const {
    size_t count = 0;
    for (const auto& pool : _templates)
        count += pool->Spawned().size();
    return static_cast<int>(count);
}

SceneObject* InstancePool::Spawn(SceneObject& original, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    return AddTemplate(original).Spawn(position, rotation, parent ? parent : HomeOfInstances());
}

bool InstancePool::Despawn(SceneObject& instance, SceneObject* newParent) {
    TemplatePool* pool = PoolOf(instance);
    if (!pool)
        return false;
    pool->Despawn(instance);
    // Without a new parent the instance stays, inactive, where it was.
    if (newParent)
        instance.SetParent(newParent, Keep::LocalPose);
    return true;
}

void InstancePool::OnDestroyed() {
    // The pool leaves the list first, so code that runs as the instances go cannot find it by
    // name. Instances may sit under other parents, so destroying the root alone would not reach
    // them.
    std::erase(Pools(), this);
    for (const auto& pool : _templates)
        pool->DestroyInstances();
}

} // namespace Dravik::Engine
