/*
 * Defines the contract through which client code spawns, counts and despawns template instances
 * without knowing whether they are reused. Back ends are made and taken down through a factory,
 * and pools are addressed by name on each call, so callers hold no pool handles. The usual course
 * is to create a pool, assign templates to it, and then pair Spawn with Despawn under the same
 * pool name. The tuning calls act on pools and templates that exist already, so they belong after
 * that set-up.
 */
#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/SceneObject.h"

#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// The back end of SceneObjectManager: named pools of template instances. Templates and instances are scene objects;
/// a template is also known by its name. What names a pool or template that does not exist does nothing, or gives
/// false, 0, an empty text or none.
class ISceneObjectOperator {
public:
    // Back ends are passed around as unique_ptr to this interface, so deleting one has to go
    // through a virtual destructor.
    virtual ~ISceneObjectOperator() = default;

    virtual void CreatePool(const std::string& poolName) = 0;
    virtual SceneObject* GetPoolObject(const std::string& poolName) = 0;
    virtual bool ContainsPool(const std::string& poolName) = 0;
    virtual void DestroyPool(const std::string& poolName) = 0;
    virtual void DestroyAllPools() = 0;
    // Assigning a template whose name the pool already knows has no effect, so a second call
    // cannot change the preload values.
    virtual void AssignTemplateToPool(SceneObject* original, const std::string& poolName, int preloadAmount,
                                      bool preloadOverTime, int preloadFrames, int preloadDelay) = 0;
    virtual bool ContainsTemplateInPool(const std::string& templateName, const std::string& poolName) = 0;
    virtual int CountSpawnPools() = 0;
    virtual std::string ShowSpawnPools() = 0;
    // None means that the back end keeps no pools at all; an empty list means that no pool is
    // open.
    virtual std::optional<std::vector<std::string>> ListOfSpawnPools() = 0;
    virtual int CountTemplatesInPool(const std::string& poolName) = 0;
    virtual std::string ShowTemplatesInPool(const std::string& poolName) = 0;
    virtual std::optional<std::vector<std::string>> ListOfTemplatesInPool(const std::string& poolName) = 0;
    // The pool need not exist yet: the pooling back end opens it, and the plain one ignores the
    // name.
    virtual SceneObject* Spawn(SceneObject* original, const std::string& poolName, const Vec3& position,
                               const Quat& rotation, SceneObject* parent) = 0;
    // The name has to be that of the pool the instance was spawned from; the pooling back end
    // ignores an instance it does not find there.
    virtual void Despawn(SceneObject* instance, const std::string& poolName) = 0;
    /// The delay is in whole seconds.
    virtual void Despawn(SceneObject* instance, const std::string& poolName, int delay) = 0;
    virtual bool IsSpawnedByPool(SceneObject* instance, const std::string& poolName) = 0;
    virtual int CountSpawned(const std::string& poolName) = 0;
    virtual int CountSpawned(const std::string& templateName, const std::string& poolName) = 0;
    virtual int CountDespawned(const std::string& templateName, const std::string& poolName) = 0;
    virtual std::optional<std::vector<Ref<SceneObject>>> ListOfSpawned(const std::string& templateName,
                                                                       const std::string& poolName) = 0;
    virtual std::optional<std::vector<Ref<SceneObject>>> ListOfDespawned(const std::string& templateName,
                                                                         const std::string& poolName) = 0;
    virtual SceneObject* GetTemplate(const std::string& templateName, const std::string& poolName) = 0;
    // Leads from a spawned instance back to its template, so the caller need not know the
    // template's name.
    virtual SceneObject* GetTemplate(SceneObject* instance, const std::string& poolName) = 0;
    /// The interval is in whole seconds.
    virtual void SetAmountOfSceneObject(const std::string& templateName, const std::string& poolName, int amount,
                                        int interval, int mostPerPass) = 0;
    virtual void MatchPoolScale(const std::string& poolName, bool on) = 0;
    virtual void MatchPoolLayer(const std::string& poolName, bool on) = 0;
    virtual void ObjectReparent(const std::string& poolName, bool on) = 0;
    virtual void KeepAcrossScenes(const std::string& poolName, bool keep) = 0;
    virtual void ShowAllLogs(const std::string& poolName, bool on) = 0;
    virtual void SetTemplatePoolLimitAmount(const std::string& templateName, const std::string& poolName, bool useLimit,
                                            int limitAmount, bool limitFifo) = 0;
    virtual void SetTemplatePoolCullDespawned(const std::string& templateName, const std::string& poolName,
                                              bool useCull, int cullAbove, int cullDelay, int mostPerPass) = 0;
    virtual void SetTemplatePoolLogMessages(const std::string& templateName, const std::string& poolName, bool on) = 0;
};

} // namespace Dravik::ZQ
