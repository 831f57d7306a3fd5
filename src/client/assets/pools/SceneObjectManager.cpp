#include "client/assets/pools/SceneObjectManager.h"

#include "client/host/Singleton.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"

#include <algorithm>
#include <deque>

namespace Dravik::ZQ {
namespace {

constexpr double kMaxRoutineMilliseconds = 10;

struct Factory {
    SceneObjectManageSystemFactory::Creator Creator;
    SceneObjectManageSystemFactory::Releasor Releasor;
};

struct AutoDespawn {
    std::shared_ptr<DespawnOnActiveSceneChangedRequest> Request;
    Event<Scene*, Scene*>::Handler Handler;
};

struct Manager {
    bool IsSetUp = false;
    bool UsePoolService = true;
    std::unique_ptr<ISceneObjectOperator> Operator;
    Ref<Component> Helper;
    std::deque<std::shared_ptr<AsyncSpawnRequest>> Spawning;
    std::vector<AutoDespawn> AutoDespawnList;
};

Factory& TheFactory() {
    static auto* factory = new Factory;
    return *factory;
}

Manager& Shared() {
    static auto* manager = new Manager;
    return *manager;
}

/// Once per run of the engine: a new run chooses its back end again.
void SetUp(Manager& manager) {
    manager.IsSetUp = true;
    FrameLoop::AddHook(Phase::Shutdown, [] {
        for (const AutoDespawn& entry : Shared().AutoDespawnList)
            Scenes::OnActiveSceneChanged.Remove(entry.Handler);
        Shared() = {};
        TheFactory() = {};
    });
    const SceneObjectManagerConfig* config = SceneObjectManagerConfig::Instance();
    manager.UsePoolService = config ? config->UsePoolService : true;
    if (!SceneObjectManageSystemFactory::Create(manager.Operator))
        FuncError("Failed to get the SceneObjectManageSystem.");
}

ISceneObjectOperator* Operator() {
    Manager& manager = Shared();
    if (!manager.IsSetUp)
        SetUp(manager);
    return manager.Operator.get();
}

/// Calls the operator, or gives the empty result when there is none.
template <typename Call>
auto Forward(Call call) {
    using Result = decltype(call(std::declval<ISceneObjectOperator&>()));
    ISceneObjectOperator* target = Operator();
    if constexpr (std::is_void_v<Result>) {
        if (target)
            call(*target);
    } else {
        return target ? call(*target) : Result{};
    }
}

Routine SpawnQueued() {
    co_yield Wait::NextFrame();
    TimeSpan started = TimeX::Elapsed();
    auto& queue = Shared().Spawning;
    bool checksTime = false;
    while (!queue.empty()) {
        if (checksTime && (TimeX::Elapsed() - started).TotalMilliseconds() > kMaxRoutineMilliseconds) {
            co_yield Wait::NextFrame();
            started = TimeX::Elapsed();
        }
        checksTime = true;
        const auto request = queue.front();
        queue.pop_front();
        request->Instance = SceneObjectManager::Spawn(request->Template.Get(), request->SpawnPoolName, Vec3(0),
                                                      kNoRotation, request->Parent.Get());
        request->IsDone = true;
    }
}

} // namespace

void SceneObjectManagerConfig::Describe(Schema& schema) {
    schema("UsePoolService", UsePoolService);
}

bool SceneObjectManageSystemFactory::Init(Creator creator, Releasor releasor) {
    Factory& factory = TheFactory();
    if (factory.Creator || factory.Releasor) {
        FuncWarn("Attemp to setup a initialized SceneObjectManageSystemFactory again.");
        return false;
    }
    if (!creator) {
        FuncError("Given null creator for SceneObjectManageSystemFactory");
        return false;
    }
    if (!releasor) {
        FuncError("Given null releasor for SceneObjectManageSystemFactory");
        return false;
    }
    factory = {std::move(creator), std::move(releasor)};
    return true;
}

bool SceneObjectManageSystemFactory::Create(std::unique_ptr<ISceneObjectOperator>& made) {
    if (!TheFactory().Creator) {
        FuncWarn("Manage system create delegate is null. Please proceed Init first.");
        made.reset();
        return false;
    }
    made = TheFactory().Creator();
    return true;
}

bool SceneObjectManageSystemFactory::Release(std::unique_ptr<ISceneObjectOperator> made) {
    if (!TheFactory().Releasor) {
        FuncWarn("Manage system release delegate is null. Please proceed Init first.");
        return false;
    }
    TheFactory().Releasor(std::move(made));
    return true;
}

void DespawnOnActiveSceneChangedRequest::OnActiveSceneChangedHandler(Scene* /*previous*/, Scene* /*next*/) const {
    if (!TemplatesToBeDespawned)
        return SceneObjectManager::DespawnAll(_poolName);
    for (const std::string& name : *TemplatesToBeDespawned)
        SceneObjectManager::DespawnAll(name, _poolName);
}

namespace SceneObjectManager {

bool IsPoolServiceActive() {
    Operator();
    return Shared().UsePoolService;
}

void CreatePool(const std::string& poolName) {
    Forward([&](ISceneObjectOperator& target) { target.CreatePool(poolName); });
}

void CreatePool(SceneObject* original, const std::string& poolName, int preloadAmount, bool preloadOverTime,
                int preloadFrames, int preloadDelay) {
    CreatePool(poolName);
    AssignTemplateToPool(original, poolName, preloadAmount, preloadOverTime, preloadFrames, preloadDelay);
}

void CreatePool(SceneObject* original, const std::string& poolName, int preloadAmount, bool preloadOverTime,
                int preloadFrames, int preloadDelay, bool keepAcrossScenes, bool autoDespawnOnLoad) {
    CreatePool(original, poolName, preloadAmount, preloadOverTime, preloadFrames, preloadDelay);
    KeepAcrossScenes(poolName, keepAcrossScenes, autoDespawnOnLoad);
}

SceneObject* GetPoolObject(const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.GetPoolObject(poolName); });
}

bool ContainsPool(const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.ContainsPool(poolName); });
}

void DestroyPool(const std::string& poolName) {
    Forward([&](ISceneObjectOperator& target) { target.DestroyPool(poolName); });
}

void DestroyAllPools() {
    Forward([&](ISceneObjectOperator& target) { target.DestroyAllPools(); });
}

void AssignTemplateToPool(SceneObject* original, const std::string& poolName, int preloadAmount, bool preloadOverTime,
                          int preloadFrames, int preloadDelay) {
    Forward([&](ISceneObjectOperator& target) {
        target.AssignTemplateToPool(original, poolName, preloadAmount, preloadOverTime, preloadFrames, preloadDelay);
    });
}

bool ContainsTemplateInPool(const std::string& templateName, const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.ContainsTemplateInPool(templateName, poolName); });
}

int CountSpawnPools() {
    return Forward([&](ISceneObjectOperator& target) { return target.CountSpawnPools(); });
}

std::string ShowSpawnPools() {
    return Forward([&](ISceneObjectOperator& target) { return target.ShowSpawnPools(); });
}

std::optional<std::vector<std::string>> ListOfSpawnPools() {
    return Forward([&](ISceneObjectOperator& target) { return target.ListOfSpawnPools(); });
}

int CountTemplatesInPool(const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.CountTemplatesInPool(poolName); });
}

std::string ShowTemplatesInPool(const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.ShowTemplatesInPool(poolName); });
}

std::optional<std::vector<std::string>> ListOfTemplatesInPool(const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.ListOfTemplatesInPool(poolName); });
}

SceneObject* Spawn(SceneObject* original, const std::string& poolName, const Vec3& position, const Quat& rotation,
                   SceneObject* parent) {
    if (!original) {
        FuncError("Unable to Spawn by a null Template.");
        return nullptr;
    }
    return Forward(
        [&](ISceneObjectOperator& target) { return target.Spawn(original, poolName, position, rotation, parent); });
}

SceneObject* Spawn(SceneObject* original, const std::string& poolName, SceneObject* parent) {
    return Spawn(original, poolName, Vec3(0), kNoRotation, parent);
}

SceneObject* Spawn(const std::string& templateName, const std::string& poolName, const Vec3& position,
                   const Quat& rotation, SceneObject* parent) {
    return Spawn(GetTemplate(templateName, poolName), poolName, position, rotation, parent);
}

std::shared_ptr<AsyncSpawnRequest> AsyncSpawn(SceneObject* original, const std::string& poolName, SceneObject* parent) {
    if (!original) {
        FuncError("Null template reference from the argument.");
        return nullptr;
    }
    if (poolName.empty()) {
        FuncError("Null or empty pool name from the argument.");
        return nullptr;
    }
    Manager& manager = Shared();
    if (!manager.Helper)
        manager.Helper = Singleton<>::Helper().Get();
    auto request = std::make_shared<AsyncSpawnRequest>(original, poolName, parent);
    if (manager.Spawning.empty() && manager.Helper)
        manager.Helper->StartRoutine(SpawnQueued());
    manager.Spawning.push_back(request);
    return request;
}

void Despawn(SceneObject* instance, const std::string& poolName) {
    Forward([&](ISceneObjectOperator& target) { target.Despawn(instance, poolName); });
}

void Despawn(SceneObject* instance, const std::string& poolName, int delay) {
    Forward([&](ISceneObjectOperator& target) { target.Despawn(instance, poolName, delay); });
}

void DespawnAll(const std::string& templateName, const std::string& poolName) {
    if (const auto spawned = ListOfSpawned(templateName, poolName)) {
        for (const Ref<SceneObject>& instance : *spawned)
            Despawn(instance.Get(), poolName);
    }
}

void DespawnAll(const std::string& poolName) {
    if (const auto names = ListOfTemplatesInPool(poolName)) {
        for (const std::string& name : *names)
            DespawnAll(name, poolName);
    }
}

void DespawnAll() {
    if (const auto pools = ListOfSpawnPools()) {
        for (const std::string& pool : *pools)
            DespawnAll(pool);
    }
}

bool IsSpawnedByPool(SceneObject* instance, const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.IsSpawnedByPool(instance, poolName); });
}

int CountSpawned(const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.CountSpawned(poolName); });
}

int CountSpawned(const std::string& templateName, const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.CountSpawned(templateName, poolName); });
}

int CountDespawned(const std::string& templateName, const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.CountDespawned(templateName, poolName); });
}

int CountTotal(const std::string& templateName, const std::string& poolName) {
    return CountSpawned(templateName, poolName) + CountDespawned(templateName, poolName);
}

std::optional<std::vector<Ref<SceneObject>>> ListOfSpawned(const std::string& templateName,
                                                           const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.ListOfSpawned(templateName, poolName); });
}

std::optional<std::vector<Ref<SceneObject>>> ListOfDespawned(const std::string& templateName,
                                                             const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.ListOfDespawned(templateName, poolName); });
}

SceneObject* GetTemplate(const std::string& templateName, const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.GetTemplate(templateName, poolName); });
}

SceneObject* GetTemplate(SceneObject* instance, const std::string& poolName) {
    return Forward([&](ISceneObjectOperator& target) { return target.GetTemplate(instance, poolName); });
}

void SetAmountOfSceneObject(const std::string& templateName, const std::string& poolName, int amount, int interval,
                            int mostPerPass) {
    Forward([&](ISceneObjectOperator& target) {
        target.SetAmountOfSceneObject(templateName, poolName, amount, interval, mostPerPass);
    });
}

void SetAmountOfSceneObject(const std::string& templateName, const std::string& poolName, int amount) {
    SetAmountOfSceneObject(templateName, poolName, amount, 0, std::max(amount, CountTotal(templateName, poolName)));
}

void MatchPoolScale(const std::string& poolName, bool on) {
    Forward([&](ISceneObjectOperator& target) { target.MatchPoolScale(poolName, on); });
}

void MatchPoolLayer(const std::string& poolName, bool on) {
    Forward([&](ISceneObjectOperator& target) { target.MatchPoolLayer(poolName, on); });
}

void ObjectReparent(const std::string& poolName, bool on) {
    Forward([&](ISceneObjectOperator& target) { target.ObjectReparent(poolName, on); });
}

void KeepAcrossScenes(const std::string& poolName, bool keep) {
    Forward([&](ISceneObjectOperator& target) { target.KeepAcrossScenes(poolName, keep); });
}

void KeepAcrossScenes(const std::string& poolName, bool keep, bool autoDespawn,
                      std::optional<std::vector<std::string>> templatesToBeDespawned) {
    if (poolName.empty()) {
        FuncError("[KeepAcrossScenes] Null or empty pool name in the argument.");
        return;
    }
    KeepAcrossScenes(poolName, keep);
    auto& list = Shared().AutoDespawnList;
    const auto found =
        std::ranges::find_if(list, [&](const AutoDespawn& entry) { return entry.Request->PoolName() == poolName; });
    if (found != list.end())
        Scenes::OnActiveSceneChanged.Remove(found->Handler);
    if (autoDespawn) {
        AutoDespawn* entry = found != list.end() ? &*found : nullptr;
        if (!entry) {
            auto request = std::make_shared<DespawnOnActiveSceneChangedRequest>(poolName);
            entry = &list.emplace_back(AutoDespawn{request, [request](Scene* previous, Scene* next) {
                                                       request->OnActiveSceneChangedHandler(previous, next);
                                                   }});
        }
        entry->Request->TemplatesToBeDespawned = std::move(templatesToBeDespawned);
        Scenes::OnActiveSceneChanged.Add(entry->Handler);
    } else if (found != list.end()) {
        list.erase(found);
    }
}

void ShowAllLogs(const std::string& poolName, bool on) {
    Forward([&](ISceneObjectOperator& target) { target.ShowAllLogs(poolName, on); });
}

void SetTemplatePoolLimitAmount(const std::string& templateName, const std::string& poolName, bool useLimit,
                                int limitAmount, bool limitFifo) {
    Forward([&](ISceneObjectOperator& target) {
        target.SetTemplatePoolLimitAmount(templateName, poolName, useLimit, limitAmount, limitFifo);
    });
}

void SetTemplatePoolCullDespawned(const std::string& templateName, const std::string& poolName, bool useCull,
                                  int cullAbove, int cullDelay, int mostPerPass) {
    Forward([&](ISceneObjectOperator& target) {
        target.SetTemplatePoolCullDespawned(templateName, poolName, useCull, cullAbove, cullDelay, mostPerPass);
    });
}

void SetTemplatePoolLogMessages(const std::string& templateName, const std::string& poolName, bool on) {
    Forward([&](ISceneObjectOperator& target) { target.SetTemplatePoolLogMessages(templateName, poolName, on); });
}

} // namespace SceneObjectManager

} // namespace Dravik::ZQ
