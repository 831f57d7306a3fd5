/*
 * Serves spawn and despawn requests in two interchangeable ways: by forwarding to the engine's
 * named instance pools, or by plain instantiation and destruction. The pooling side stores no pool
 * pointers; it looks pools up by name on each call, so a pool that has gone is simply not found.
 * Delayed despawns and gradual growth run as coroutines on the helper component and repeat that
 * lookup after waiting. The two Init functions test the same configuration in opposite ways, so
 * only one of them hands its back end to the factory. Keeper is separate and has its own name
 * table.
 */
#include "client/assets/pools/PoolServiceWrapper.h"

#include "client/assets/pools/SceneObjectManager.h"
#include "client/host/Singleton.h"
#include "engine/assets/Template.h"
#include "engine/assets/pools/InstancePool.h"
#include "foundation/logging/Log.h"

#include <map>

namespace Dravik::ZQ {
namespace {

using Engine::InstancePool;
using Engine::TemplatePool;

// Formats names as one bracketed line: "a" and "b" become "[a, b]", and an empty list becomes
// "[]". The text starts out one character long, so a size above 1 means that a name is already
// there and a comma is due.
std::string Listing(const std::vector<std::string>& names) {
    std::string text = "[";
    for (const std::string& name : names)
        text += (text.size() > 1 ? ", " : "") + name;
    return text + "]";
}

std::vector<std::string> TemplateNames(const InstancePool& pool) {
    std::vector<std::string> names;
    for (const auto& templatePool : pool.Templates())
        names.push_back(templatePool->Name());
    return names;
}

// Turns the pool's raw pointers into Refs through the range constructor. The result is a copy, so
// later spawns and despawns do not change a list that a caller already holds.
std::vector<Ref<SceneObject>> Refs(const std::vector<SceneObject*>& objects) {
    return {objects.begin(), objects.end()};
}

/// Waits, then despawns the instance only if the pool still has it out.
Routine DelayDespawn(Ref<SceneObject> instance, std::string poolName, int seconds) {
    // Nothing known before the wait can be relied on after it: the object may be destroyed or
    // already despawned, or its pool may be gone. Hence the pool is found by name only now, and
    // the instance is held as a Ref, which tests false once its object is destroyed.
    co_yield Wait::Seconds(static_cast<float>(seconds));
    InstancePool* pool = InstancePool::Find(poolName);
    if (instance && pool && pool->PoolOf(*instance))
        pool->Despawn(*instance, &pool->Owner());
}

// Adds the missing instances in batches and waits interval seconds after each. With missing 6,
// mostPerPass 4 and interval 2 it tries 4, waits 2 seconds, tries 2, waits once more and ends.
// mostPerPass must be at least 1, or missing would never shrink; SetAmountOfSceneObject sees to
// that. The names are taken by value because the coroutine outlives the call that starts it.
Routine MoreSceneObjects(std::string templateName, std::string poolName, int interval, int mostPerPass, int missing) {
    while (missing > 0) {
        // Looked up anew for every batch, since the pool or the template may disappear during the
        // wait; the routine then ends quietly.
        InstancePool* pool = InstancePool::Find(poolName);
        TemplatePool* templatePool = pool ? pool->FindTemplate(templateName) : nullptr;
        if (!templatePool)
            co_return;
        const int count = std::min(missing, mostPerPass);
        for (int made = 0; made < count; ++made) {
            // A new instance is despawned at once, so that it waits for reuse and does not stay in
            // play.
            if (SceneObject* instance = templatePool->SpawnNew())
                pool->Despawn(*instance, &pool->Owner());
        }
        // Counts attempts, not successes, so the loop ends even when SpawnNew keeps returning
        // null.
        missing -= count;
        co_yield Wait::Seconds(static_cast<float>(interval));
    }
}

} // namespace

// A missing helper is only reported. Everything that needs no waiting still works, since _helper
// is tested before each StartRoutine.
PoolServiceWrapper::PoolServiceWrapper(Component* helper) : _helper(helper) {
    if (!_helper)
        FuncError("[PoolServiceWrapper] Invalid ComponentBehaviour helper in the constructor.");
}

// Null covers both an unknown pool and an unknown template, so callers need a single test.
TemplatePool* PoolServiceWrapper::TryGetTemplatePool(const std::string& templateName,
                                                     const std::string& poolName) const {
    InstancePool* pool = InstancePool::Find(poolName);
    return pool ? pool->FindTemplate(templateName) : nullptr;
}

// Passing the pool's root object as the second argument is what puts the instance back under it.
// The instance must have come from this same pool.
void PoolServiceWrapper::DespawnAndReparent(SceneObject& instance, InstancePool& pool) {
    pool.Despawn(instance, &pool.Owner());
}

void PoolServiceWrapper::CreatePool(const std::string& poolName) {
    InstancePool::Open(poolName);
}

SceneObject* PoolServiceWrapper::GetPoolObject(const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    return pool ? &pool->Owner() : nullptr;
}

bool PoolServiceWrapper::ContainsPool(const std::string& poolName) {
    return InstancePool::Find(poolName) != nullptr;
}

// The pool is taken down by destroying its root object; the InstancePool is not deleted here
// directly.
void PoolServiceWrapper::DestroyPool(const std::string& poolName) {
    if (InstancePool* pool = InstancePool::Find(poolName))
        pool->Owner().DestroyNow();
}

// Walks a copied list of names, because destroying pools while iterating over InstancePool::All()
// could upset the iteration.
void PoolServiceWrapper::DestroyAllPools() {
    for (const std::string& name : ListOfSpawnPools().value_or(std::vector<std::string>{}))
        DestroyPool(name);
}

// The pool has to exist already; unlike Spawn, this does not open one.
void PoolServiceWrapper::AssignTemplateToPool(SceneObject* original, const std::string& poolName, int preloadAmount,
                                              bool preloadOverTime, int preloadFrames, int preloadDelay) {
    if (!original) {
        FuncError("Unable to assign a null Template to SpawnPool " + poolName);
        return;
    }
    InstancePool* pool = InstancePool::Find(poolName);
    // Templates are matched by object name, so a different object with the same name counts as
    // already assigned and the first preload settings stand.
    if (!pool || pool->FindTemplate(original->Name()))
        return;
    pool->AddTemplate(*original, {.Amount = preloadAmount,
                                  .OverTime = preloadOverTime,
                                  .Frames = preloadFrames,
                                  .Delay = static_cast<float>(preloadDelay)});
}

bool PoolServiceWrapper::ContainsTemplateInPool(const std::string& templateName, const std::string& poolName) {
    return TryGetTemplatePool(templateName, poolName) != nullptr;
}

int PoolServiceWrapper::CountSpawnPools() {
    return static_cast<int>(InstancePool::All().size());
}

std::string PoolServiceWrapper::ShowSpawnPools() {
    return Listing(ListOfSpawnPools().value_or(std::vector<std::string>{}));
}

// Gives a list in every case, empty when no pool is open; callers that use value_or are covered
// for back ends that give none.
std::optional<std::vector<std::string>> PoolServiceWrapper::ListOfSpawnPools() {
    std::vector<std::string> names;
    for (const InstancePool* pool : InstancePool::All())
        names.push_back(pool->PoolName());
    return names;
}

int PoolServiceWrapper::CountTemplatesInPool(const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    return pool ? static_cast<int>(pool->Templates().size()) : 0;
}

// An unknown pool gives an empty text, while a known pool without templates gives "[]".
std::string PoolServiceWrapper::ShowTemplatesInPool(const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    return pool ? Listing(TemplateNames(*pool)) : std::string();
}

std::optional<std::vector<std::string>> PoolServiceWrapper::ListOfTemplatesInPool(const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    if (!pool)
        return std::nullopt;
    return TemplateNames(*pool);
}

// Uses Open where most other methods use Find, so the pool need not have been created first. The
// original must not be null, as it is dereferenced here.
SceneObject* PoolServiceWrapper::Spawn(SceneObject* original, const std::string& poolName, const Vec3& position,
                                       const Quat& rotation, SceneObject* parent) {
    return InstancePool::Open(poolName).Spawn(*original, position, rotation, parent);
}

void PoolServiceWrapper::Despawn(SceneObject* instance, const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    if (instance && pool && pool->PoolOf(*instance))
        DespawnAndReparent(*instance, *pool);
}

// This test turns away foreign instances before a routine is started; DelayDespawn tests again
// because the answer can change while it waits. A delay of 0 still goes through the routine.
void PoolServiceWrapper::Despawn(SceneObject* instance, const std::string& poolName, int delay) {
    if (_helper && IsSpawnedByPool(instance, poolName))
        _helper->StartRoutine(DelayDespawn(instance, poolName, delay));
}

bool PoolServiceWrapper::IsSpawnedByPool(SceneObject* instance, const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    return instance && pool && pool->PoolOf(*instance);
}

int PoolServiceWrapper::CountSpawned(const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    return pool ? pool->SpawnedCount() : 0;
}

// Unknown names give 0, just like a template with nothing spawned; ContainsTemplateInPool tells
// the two apart.
int PoolServiceWrapper::CountSpawned(const std::string& templateName, const std::string& poolName) {
    TemplatePool* pool = TryGetTemplatePool(templateName, poolName);
    return pool ? static_cast<int>(pool->Spawned().size()) : 0;
}

int PoolServiceWrapper::CountDespawned(const std::string& templateName, const std::string& poolName) {
    TemplatePool* pool = TryGetTemplatePool(templateName, poolName);
    return pool ? static_cast<int>(pool->Despawned().size()) : 0;
}

// None means that the pool or template is unknown; a known template with nothing spawned gives an
// empty list.
std::optional<std::vector<Ref<SceneObject>>> PoolServiceWrapper::ListOfSpawned(const std::string& templateName,
                                                                               const std::string& poolName) {
    TemplatePool* pool = TryGetTemplatePool(templateName, poolName);
    if (!pool)
        return std::nullopt;
    return Refs(pool->Spawned());
}

std::optional<std::vector<Ref<SceneObject>>> PoolServiceWrapper::ListOfDespawned(const std::string& templateName,
                                                                                 const std::string& poolName) {
    TemplatePool* pool = TryGetTemplatePool(templateName, poolName);
    if (!pool)
        return std::nullopt;
    return Refs(pool->Despawned());
}

SceneObject* PoolServiceWrapper::GetTemplate(const std::string& templateName, const std::string& poolName) {
    TemplatePool* pool = TryGetTemplatePool(templateName, poolName);
    return pool ? pool->Original() : nullptr;
}

// Null unless the pool recognises the instance as one of its own, so a foreign object never yields
// a template.
SceneObject* PoolServiceWrapper::GetTemplate(SceneObject* instance, const std::string& poolName) {
    InstancePool* pool = InstancePool::Find(poolName);
    TemplatePool* templatePool = instance && pool ? pool->PoolOf(*instance) : nullptr;
    return templatePool ? templatePool->Original() : nullptr;
}

// Moves the number of instances towards the amount from either side. Above the present total the
// shortfall is made in batches: amount 10 with 4 present starts a routine for 6. At or below the
// total, culling is switched on with the amount as its threshold, and nothing is destroyed
// directly here.
void PoolServiceWrapper::SetAmountOfSceneObject(const std::string& templateName, const std::string& poolName,
                                                int amount, int interval, int mostPerPass) {
    TemplatePool* pool = TryGetTemplatePool(templateName, poolName);
    if (!pool)
        return;
    const int total = pool->TotalCount();
    if (amount > total) {
        // Without a helper the growth is skipped. A batch size of 0 or less is raised to 1, so
        // that each pass makes progress.
        if (_helper)
            _helper->StartRoutine(
                MoreSceneObjects(templateName, poolName, interval, std::max(mostPerPass, 1), amount - total));
        return;
    }
    // Replaces the earlier culling settings as a whole, including those from
    // SetTemplatePoolCullDespawned; the later call wins.
    pool->Culling = {
        .IsEnabled = true, .Above = amount, .Delay = static_cast<float>(interval), .MaxPerPass = mostPerPass};
    // With no interval, one instance is spawned and despawned straight away, so that a despawn
    // takes place under the new culling settings without waiting for the game to cause one. This
    // needs an instance that is already waiting.
    if (interval == 0 && !pool->Despawned().empty() && pool->Original()) {
        // Find gives a pool here, because TryGetTemplatePool has just found the template through
        // the same name.
        InstancePool& owner = *InstancePool::Find(poolName);
        if (SceneObject* instance = owner.Spawn(*pool->Original()))
            DespawnAndReparent(*instance, owner);
    }
}

// A setting for an unknown pool is dropped, not remembered, so a pool has to be opened before it
// is configured. The same holds for the other setters below.
void PoolServiceWrapper::MatchPoolScale(const std::string& poolName, bool on) {
    if (InstancePool* pool = InstancePool::Find(poolName))
        pool->MatchesScale = on;
}

void PoolServiceWrapper::MatchPoolLayer(const std::string& poolName, bool on) {
    if (InstancePool* pool = InstancePool::Find(poolName))
        pool->MatchesLayer = on;
}

void PoolServiceWrapper::ObjectReparent(const std::string& poolName, bool on) {
    if (InstancePool* pool = InstancePool::Find(poolName))
        pool->Reparents = on;
}

void PoolServiceWrapper::KeepAcrossScenes(const std::string& poolName, bool keep) {
    if (InstancePool* pool = InstancePool::Find(poolName))
        pool->SetKeptAcrossScenes(keep);
}

void PoolServiceWrapper::ShowAllLogs(const std::string& poolName, bool on) {
    if (InstancePool* pool = InstancePool::Find(poolName))
        pool->LogsActions = on;
}

// The three values are replaced together, even when useLimit is false; limitFifo becomes
// RecyclesOldest.
void PoolServiceWrapper::SetTemplatePoolLimitAmount(const std::string& templateName, const std::string& poolName,
                                                    bool useLimit, int limitAmount, bool limitFifo) {
    if (TemplatePool* pool = TryGetTemplatePool(templateName, poolName))
        pool->Limit = {.IsEnabled = useLimit, .Amount = limitAmount, .RecyclesOldest = limitFifo};
}

void PoolServiceWrapper::SetTemplatePoolCullDespawned(const std::string& templateName, const std::string& poolName,
                                                      bool useCull, int cullAbove, int cullDelay, int mostPerPass) {
    if (TemplatePool* pool = TryGetTemplatePool(templateName, poolName))
        pool->Culling = {.IsEnabled = useCull,
                         .Above = cullAbove,
                         .Delay = static_cast<float>(cullDelay),
                         .MaxPerPass = mostPerPass};
}

void PoolServiceWrapper::SetTemplatePoolLogMessages(const std::string& templateName, const std::string& poolName,
                                                    bool on) {
    if (TemplatePool* pool = TryGetTemplatePool(templateName, poolName))
        pool->LogsActions = on;
}

// A missing configuration counts as a wish for pooling: only an existing one with UsePoolService
// off stops the installation.
void PoolServiceSetup::Init() {
    const SceneObjectManagerConfig* config = SceneObjectManagerConfig::Instance();
    if (config && !config->UsePoolService)
        return;
    // The helper is fetched inside the first callback, so it is looked up when the back end is
    // made and not when Init runs.
    SceneObjectManageSystemFactory::Init(
        [] { return std::make_unique<PoolServiceWrapper>(Singleton<>::Helper().Get()); },
        [](std::unique_ptr<ISceneObjectOperator> made) {
            // The callback receives the interface type, so the cast confirms that this is the
            // pooling back end before Dispose drops its helper. The object itself is freed with
            // the parameter that owns it.
            if (auto* wrapper = dynamic_cast<PoolServiceWrapper*>(made.get()))
                wrapper->Dispose();
        });
}

BasicManagerWrapper::BasicManagerWrapper(Component* helper) : _helper(helper) {
    if (!_helper)
        FuncError("[BasicManagerWrapper] Invalid ComponentBehaviour helper in the constructor.");
}

// Makes a fresh copy each time, whatever pool is named. The original must not be null.
SceneObject* BasicManagerWrapper::Spawn(SceneObject* original, const std::string& /*poolName*/, const Vec3& position,
                                        const Quat& rotation, SceneObject* parent) {
    SceneObject& copy = Instantiate(*original, position, rotation);
    // The copy already stands at the requested world position; keeping the world pose stops the
    // parent's transform from shifting it.
    if (parent)
        copy.SetParent(parent, Keep::WorldPose);
    return &copy;
}

// No record of spawns is kept, so an object is destroyed whether or not this back end made it.
void BasicManagerWrapper::Despawn(SceneObject* instance, const std::string& /*poolName*/) {
    if (instance)
        instance->Destroy();
}

// The object is told to destroy itself later, so no routine on the helper is needed.
void BasicManagerWrapper::Despawn(SceneObject* instance, const std::string& /*poolName*/, int delay) {
    if (instance)
        instance->DestroyAfter(static_cast<float>(delay));
}

// Unlike the pooling set-up, this one needs an existing configuration; without one it installs
// nothing.
void BasicManagerSetup::Init() {
    const SceneObjectManagerConfig* config = SceneObjectManagerConfig::Instance();
    if (!config || config->UsePoolService)
        return;
    SceneObjectManageSystemFactory::Init(
        [] { return std::make_unique<BasicManagerWrapper>(Singleton<>::Helper().Get()); },
        [](std::unique_ptr<ISceneObjectOperator> made) {
            if (auto* wrapper = dynamic_cast<BasicManagerWrapper*>(made.get()))
                wrapper->Dispose();
        });
}

namespace {

// Made on first use and never deleted, so the Refs in it are not destroyed during program exit.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Ref<SceneObject>, std::less<>>& Kept() {
    static auto* kept = new std::map<std::string, Ref<SceneObject>, std::less<>>;
    return *kept;
}

} // namespace

// Null for a name that was never registered.
SceneObject* Keeper::GetInstance(std::string_view name) {
    const auto found = Kept().find(name);
    return found == Kept().end() ? nullptr : found->second.Get();
}

// try_emplace leaves an existing entry alone, so the first object to wake under a name keeps it.
// The early return skips KeepAcrossScenes, which is why a later namesake does not outlive its
// scene.
void Keeper::Awake() {
    if (!Kept().try_emplace(Owner().Name(), &Owner()).second) {
        FuncError("An object named " + Owner().Name() + " is kept already.");
        return;
    }
    Owner().KeepAcrossScenes();
}

} // namespace Dravik::ZQ
