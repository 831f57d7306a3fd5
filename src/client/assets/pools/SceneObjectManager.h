#pragma once

#include "client/assets/pools/ISceneObjectOperator.h"
#include "client/host/Config.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Whether scene objects are pooled for reuse, or made and destroyed each time.
class SceneObjectManagerConfig final : public Config<SceneObjectManagerConfig> {
public:
    static constexpr FolderAttribute Attribute{"Framework/Config"};

    bool UsePoolService = true;

    void Describe(Schema& schema) override;
};

/// Holds how the one operator is made, installed once by whichever set-up the configuration chose.
namespace SceneObjectManageSystemFactory {

using Creator = std::function<std::unique_ptr<ISceneObjectOperator>()>;
using Releasor = std::function<void(std::unique_ptr<ISceneObjectOperator>)>;

bool Init(Creator creator, Releasor releasor);
bool Create(std::unique_ptr<ISceneObjectOperator>& made);
bool Release(std::unique_ptr<ISceneObjectOperator> made);

} // namespace SceneObjectManageSystemFactory

/// A spawn that the per-frame spawn routine performs; `IsDone` says when `Instance` is there (none if it failed).
class AsyncSpawnRequest {
public:
    AsyncSpawnRequest(SceneObject* original, std::string poolName, SceneObject* parent = nullptr)
        : Template(original), Parent(parent), SpawnPoolName(std::move(poolName)) {}

    Ref<SceneObject> Template;
    Ref<SceneObject> Parent;
    Ref<SceneObject> Instance;
    std::string SpawnPoolName;
    bool IsDone = false;

    void Dispose() { *this = AsyncSpawnRequest(nullptr, {}); }
};

/// Despawns the instances of a pool, or of some of its templates, whenever the active scene changes.
class DespawnOnActiveSceneChangedRequest {
public:
    explicit DespawnOnActiveSceneChangedRequest(std::string poolName) : _poolName(std::move(poolName)) {}

    const std::string& PoolName() const { return _poolName; }
    /// None means every template of the pool.
    std::optional<std::vector<std::string>> TemplatesToBeDespawned;

    void OnActiveSceneChangedHandler(Scene* previous, Scene* next) const;

private:
    std::string _poolName;
};

/// The one place where template instances are spawned into, and despawned back to, named pools. The back end is
/// chosen once, after the first scene has loaded: nothing may use the manager before that. Main thread only; failures
/// are logged, and the operation gives none or does nothing.
namespace SceneObjectManager {

bool IsPoolServiceActive();

void CreatePool(const std::string& poolName);
void CreatePool(SceneObject* original, const std::string& poolName, int preloadAmount = 1, bool preloadOverTime = false,
                int preloadFrames = 2, int preloadDelay = 0);
void CreatePool(SceneObject* original, const std::string& poolName, int preloadAmount, bool preloadOverTime,
                int preloadFrames, int preloadDelay, bool keepAcrossScenes, bool autoDespawnOnLoad = false);
SceneObject* GetPoolObject(const std::string& poolName);
bool ContainsPool(const std::string& poolName);
void DestroyPool(const std::string& poolName);
void DestroyAllPools();
void AssignTemplateToPool(SceneObject* original, const std::string& poolName, int preloadAmount, bool preloadOverTime,
                          int preloadFrames, int preloadDelay);
bool ContainsTemplateInPool(const std::string& templateName, const std::string& poolName);
int CountSpawnPools();
std::string ShowSpawnPools();
std::optional<std::vector<std::string>> ListOfSpawnPools();
int CountTemplatesInPool(const std::string& poolName);
std::string ShowTemplatesInPool(const std::string& poolName);
std::optional<std::vector<std::string>> ListOfTemplatesInPool(const std::string& poolName);

/// A missing template logs "Unable to Spawn by a null Template." and gives none.
SceneObject* Spawn(SceneObject* original, const std::string& poolName, const Vec3& position = Vec3(0),
                   const Quat& rotation = kNoRotation, SceneObject* parent = nullptr);
SceneObject* Spawn(SceneObject* original, const std::string& poolName, SceneObject* parent);
SceneObject* Spawn(const std::string& templateName, const std::string& poolName, const Vec3& position = Vec3(0),
                   const Quat& rotation = kNoRotation, SceneObject* parent = nullptr);
/// Queued, and performed from the next frame on, at most about 10 ms of spawns per frame.
std::shared_ptr<AsyncSpawnRequest> AsyncSpawn(SceneObject* original, const std::string& poolName,
                                              SceneObject* parent = nullptr);

void Despawn(SceneObject* instance, const std::string& poolName);
void Despawn(SceneObject* instance, const std::string& poolName, int delay);
void DespawnAll(const std::string& templateName, const std::string& poolName);
void DespawnAll(const std::string& poolName);
void DespawnAll();
bool IsSpawnedByPool(SceneObject* instance, const std::string& poolName);

int CountSpawned(const std::string& poolName);
int CountSpawned(const std::string& templateName, const std::string& poolName);
int CountDespawned(const std::string& templateName, const std::string& poolName);
int CountTotal(const std::string& templateName, const std::string& poolName);
std::optional<std::vector<Ref<SceneObject>>> ListOfSpawned(const std::string& templateName,
                                                           const std::string& poolName);
std::optional<std::vector<Ref<SceneObject>>> ListOfDespawned(const std::string& templateName,
                                                             const std::string& poolName);
SceneObject* GetTemplate(const std::string& templateName, const std::string& poolName);
SceneObject* GetTemplate(SceneObject* instance, const std::string& poolName);

void SetAmountOfSceneObject(const std::string& templateName, const std::string& poolName, int amount, int interval,
                            int mostPerPass);
/// No interval, and as many changes per pass as the larger of the amount and the present total.
void SetAmountOfSceneObject(const std::string& templateName, const std::string& poolName, int amount);
void MatchPoolScale(const std::string& poolName, bool on);
void MatchPoolLayer(const std::string& poolName, bool on);
void ObjectReparent(const std::string& poolName, bool on);
void KeepAcrossScenes(const std::string& poolName, bool keep);
/// With `autoDespawn`, the pool's instances, or those of the listed templates, are despawned on every change of the
/// active scene.
void KeepAcrossScenes(const std::string& poolName, bool keep, bool autoDespawn,
                      std::optional<std::vector<std::string>> templatesToBeDespawned = std::nullopt);
void ShowAllLogs(const std::string& poolName, bool on);
void SetTemplatePoolLimitAmount(const std::string& templateName, const std::string& poolName, bool useLimit,
                                int limitAmount, bool limitFifo = false);
void SetTemplatePoolCullDespawned(const std::string& templateName, const std::string& poolName, bool useCull,
                                  int cullAbove, int cullDelay = 60, int mostPerPass = 5);
void SetTemplatePoolLogMessages(const std::string& templateName, const std::string& poolName, bool on);

} // namespace SceneObjectManager

} // namespace Dravik::ZQ
