/*
 * Offers two back ends for spawning, one that reuses instances and one that does not, so that
 * callers of the interface need not know which is installed. Each has an Init function that
 * decides from the configuration whether to register it with the factory. A back end is built
 * around a helper component, and Dispose drops that helper before the back end is destroyed.
 * Keeper stands apart from both: it makes a scene object findable by its name.
 */
#pragma once

#include "client/assets/pools/ISceneObjectOperator.h"

#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
// Forward declarations suffice because only pointers and references to these types appear below,
// so this header does not pull in the engine's pool header.
class InstancePool;
class TemplatePool;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// The back end that keeps despawned instances for reuse, over the engine's instance pools. A pool's instances are
/// despawned under its root object.
class PoolServiceWrapper final : public ISceneObjectOperator {
public:
    /// A runner that is not alive is reported, and delayed work then never runs.
    explicit PoolServiceWrapper(Component* helper);
    // Delayed despawns and gradual growth requested after this do nothing, while immediate calls
    // still work. Routines already started carry their own copies of the names and do not touch
    // this object.
    void Dispose() { _helper.Reset(); }

    // Optional before a spawn, as Spawn opens the pool it names; needed before templates are
    // assigned or settings changed.
    void CreatePool(const std::string& poolName) override;
    // The pool's root object, or null for an unknown pool. It carries the pool, so destroying it
    // is how DestroyPool works.
    SceneObject* GetPoolObject(const std::string& poolName) override;
    bool ContainsPool(const std::string& poolName) override;
    void DestroyPool(const std::string& poolName) override;
    void DestroyAllPools() override;
    void AssignTemplateToPool(SceneObject* original, const std::string& poolName, int preloadAmount,
                              bool preloadOverTime, int preloadFrames, int preloadDelay) override;
    bool ContainsTemplateInPool(const std::string& templateName, const std::string& poolName) override;
    int CountSpawnPools() override;
    std::string ShowSpawnPools() override;
    std::optional<std::vector<std::string>> ListOfSpawnPools() override;
    int CountTemplatesInPool(const std::string& poolName) override;
    std::string ShowTemplatesInPool(const std::string& poolName) override;
    std::optional<std::vector<std::string>> ListOfTemplatesInPool(const std::string& poolName) override;
    SceneObject* Spawn(SceneObject* original, const std::string& poolName, const Vec3& position, const Quat& rotation,
                       SceneObject* parent) override;
    void Despawn(SceneObject* instance, const std::string& poolName) override;
    // Returns before the despawn happens. The request lapses if the instance or its pool is gone
    // by then, or if the instance was despawned in the meantime.
    void Despawn(SceneObject* instance, const std::string& poolName, int delay) override;
    // True only while the pool has the instance out, so one that waits for reuse gives false.
    bool IsSpawnedByPool(SceneObject* instance, const std::string& poolName) override;
    int CountSpawned(const std::string& poolName) override;
    int CountSpawned(const std::string& templateName, const std::string& poolName) override;
    int CountDespawned(const std::string& templateName, const std::string& poolName) override;
    std::optional<std::vector<Ref<SceneObject>>> ListOfSpawned(const std::string& templateName,
                                                               const std::string& poolName) override;
    std::optional<std::vector<Ref<SceneObject>>> ListOfDespawned(const std::string& templateName,
                                                                 const std::string& poolName) override;
    SceneObject* GetTemplate(const std::string& templateName, const std::string& poolName) override;
    SceneObject* GetTemplate(SceneObject* instance, const std::string& poolName) override;
    // A larger amount needs the helper and is reached over several passes, and a smaller one only
    // sets up culling. The amount is therefore not yet reached when the call returns.
    void SetAmountOfSceneObject(const std::string& templateName, const std::string& poolName, int amount, int interval,
                                int mostPerPass) override;
    void MatchPoolScale(const std::string& poolName, bool on) override;
    void MatchPoolLayer(const std::string& poolName, bool on) override;
    void ObjectReparent(const std::string& poolName, bool on) override;
    void KeepAcrossScenes(const std::string& poolName, bool keep) override;
    void ShowAllLogs(const std::string& poolName, bool on) override;
    void SetTemplatePoolLimitAmount(const std::string& templateName, const std::string& poolName, bool useLimit,
                                    int limitAmount, bool limitFifo) override;
    void SetTemplatePoolCullDespawned(const std::string& templateName, const std::string& poolName, bool useCull,
                                      int cullAbove, int cullDelay, int mostPerPass) override;
    void SetTemplatePoolLogMessages(const std::string& templateName, const std::string& poolName, bool on) override;

private:
    // The pointer belongs to the engine's pool and is meant for use within the current call; one
    // kept longer could outlive its pool.
    Engine::TemplatePool* TryGetTemplatePool(const std::string& templateName, const std::string& poolName) const;
    void DespawnAndReparent(SceneObject& instance, Engine::InstancePool& pool);

    // Held as a Ref, so the test before each StartRoutine also fails once the component has been
    // destroyed.
    Ref<Component> _helper;
};

/// Installs the pooling back end once the first scene has loaded, when the configuration asks for pooling.
namespace PoolServiceSetup {
// Leaves the factory alone when the configuration turns pooling off. Its test is the opposite of
// the one in BasicManagerSetup, so the two can be called in either order.
void Init();
}

/// The back end that makes a new object for every spawn and destroys it on every despawn; it has no pools.
class BasicManagerWrapper final : public ISceneObjectOperator {
public:
    // A missing helper is reported, but spawning and both kinds of despawn work without one.
    explicit BasicManagerWrapper(Component* helper);
    void Dispose() { _helper.Reset(); }

    // The pool calls are accepted and ignored, so code written for pools runs unchanged. Nothing
    // is recorded: ContainsPool stays false even after CreatePool.
    void CreatePool(const std::string&) override {}
    SceneObject* GetPoolObject(const std::string&) override { return nullptr; }
    bool ContainsPool(const std::string&) override { return false; }
    void DestroyPool(const std::string&) override {}
    void DestroyAllPools() override {}
    // No template is remembered and nothing is preloaded; Spawn gets its original as an argument
    // each time.
    void AssignTemplateToPool(SceneObject*, const std::string&, int, bool, int, int) override {}
    bool ContainsTemplateInPool(const std::string&, const std::string&) override { return false; }
    int CountSpawnPools() override { return 0; }
    std::string ShowSpawnPools() override { return {}; }
    // None, not an empty list, tells callers that this back end has no pools; the pooling one
    // gives an empty list when none is open.
    std::optional<std::vector<std::string>> ListOfSpawnPools() override { return std::nullopt; }
    int CountTemplatesInPool(const std::string&) override { return 0; }
    std::string ShowTemplatesInPool(const std::string&) override { return {}; }
    std::optional<std::vector<std::string>> ListOfTemplatesInPool(const std::string&) override { return std::nullopt; }
    SceneObject* Spawn(SceneObject* original, const std::string& poolName, const Vec3& position, const Quat& rotation,
                       SceneObject* parent) override;
    void Despawn(SceneObject* instance, const std::string& poolName) override;
    // The wait is left to the object itself, so it does not depend on the helper or on Dispose.
    void Despawn(SceneObject* instance, const std::string& poolName, int delay) override;
    // False even for an object that this back end has just spawned, so it cannot serve as a test
    // of whether an object is still alive.
    bool IsSpawnedByPool(SceneObject*, const std::string&) override { return false; }
    // The counts stay 0 however many copies exist, because spawned objects are not tracked.
    int CountSpawned(const std::string&) override { return 0; }
    int CountSpawned(const std::string&, const std::string&) override { return 0; }
    int CountDespawned(const std::string&, const std::string&) override { return 0; }
    std::optional<std::vector<Ref<SceneObject>>> ListOfSpawned(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::vector<Ref<SceneObject>>> ListOfDespawned(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    SceneObject* GetTemplate(const std::string&, const std::string&) override { return nullptr; }
    // A copy keeps no link to its original here, so the template cannot be found from an instance.
    SceneObject* GetTemplate(SceneObject*, const std::string&) override { return nullptr; }
    // This and the settings below are discarded; they have nothing to act on without pools.
    void SetAmountOfSceneObject(const std::string&, const std::string&, int, int, int) override {}
    void MatchPoolScale(const std::string&, bool) override {}
    void MatchPoolLayer(const std::string&, bool) override {}
    void ObjectReparent(const std::string&, bool) override {}
    void KeepAcrossScenes(const std::string&, bool) override {}
    void ShowAllLogs(const std::string&, bool) override {}
    void SetTemplatePoolLimitAmount(const std::string&, const std::string&, bool, int, bool) override {}
    void SetTemplatePoolCullDespawned(const std::string&, const std::string&, bool, int, int, int) override {}
    void SetTemplatePoolLogMessages(const std::string&, const std::string&, bool) override {}

private:
    Ref<Component> _helper;
};

/// Installs the plain back end once the first scene has loaded, when the configuration asks for no pooling.
namespace BasicManagerSetup {
// Takes effect only with a configuration that exists and has pooling off; in the other cases the
// pooling back end is the one installed.
void Init();
}

/// Registers its object under the object's name and keeps it across scene changes. A second object of the same name
/// is reported and ends with its scene.
class Keeper final : public Component {
public:
    // Null when no object has registered under the name. The caller does not own the result.
    static SceneObject* GetInstance(std::string_view name);

private:
    // Registration happens here, so a lookup made before the object wakes finds nothing.
    void Awake() override;
};

} // namespace Dravik::ZQ
