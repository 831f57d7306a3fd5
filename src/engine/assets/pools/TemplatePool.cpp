/*
 * Hands out instances of one template and prefers a sleeping one to a new copy. An instance moves
 * between the spawned and despawned lists, whose references turn null when the object is
 * destroyed; counts leave out the nulls, and Spawn and Cull clear them before they index a list.
 * Preload fills the pool by spawning and at once despawning, and a despawn may start the culling
 * routine.
 */
#include "engine/assets/pools/TemplatePool.h"

#include "engine/assets/Template.h"
#include "engine/assets/pools/InstancePool.h"
#include "engine/core/EngineLog.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

std::vector<SceneObject*> Living(const std::vector<Ref<SceneObject>>& instances) {
    std::vector<SceneObject*> living(instances.begin(), instances.end());
    std::erase(living, nullptr);
    return living;
}

void SetLayerBelow(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children())
        SetLayerBelow(*child, layer);
}

} // namespace

TemplatePool::TemplatePool(InstancePool& owner, SceneObject& original)
    : _owner(owner), _original(&original), _name(original.Name()) {}

std::vector<SceneObject*> TemplatePool::Spawned() const {
    return Living(_spawned);
}

std::vector<SceneObject*> TemplatePool::Despawned() const {
    return Living(_despawned);
}

int TemplatePool::TotalCount() const {
    return static_cast<int>(Spawned().size() + Despawned().size());
}

bool TemplatePool::IsSpawned(const SceneObject& instance) const {
    return std::ranges::find(_spawned, &instance, &Ref<SceneObject>::Get) != _spawned.end();
}

SceneObject* TemplatePool::SpawnNew() {
    return Create(Vec3(0), kNoRotation, _owner.HomeOfInstances());
}

SceneObject* TemplatePool::Spawn(const Vec3& position, const Quat& rotation, SceneObject* parent) {
    std::erase(_spawned, nullptr);
    // Only spawned instances count here, whereas Create counts sleeping ones too. With an amount
    // of 3 and 3 spawned, the oldest goes to sleep and can be reused below. The check for an empty
    // list protects front() when the amount is 0.
    if (Limit.IsEnabled && Limit.RecyclesOldest && !_spawned.empty() && std::ssize(_spawned) >= Limit.Amount)
        Despawn(*_spawned.front());

    std::erase(_despawned, nullptr);
    if (_despawned.empty())
        return Create(position, rotation, parent);

    SceneObject& instance = *_despawned.front();
    _despawned.erase(_despawned.begin());
    _spawned.emplace_back(&instance);
    // The pose follows the parent, since keeping the local pose under a new parent would shift a
    // world pose set earlier. Activation comes last, so OnEnabled code sees the final state.
    instance.SetParent(parent, Keep::LocalPose);
    instance.SetPose(position, rotation);
    if (_original && !_owner.MatchesScale)
        instance.SetLocalScale(_original->LocalScale());
    Log("reused", instance);
    instance.SetActive(true);
    return &instance;
}

SceneObject* TemplatePool::Create(const Vec3& position, const Quat& rotation, SceneObject* parent) {
    // SpawnNew comes here without looking for sleeping instances, so these must count towards the
    // limit as well.
    if (!_original || (Limit.IsEnabled && TotalCount() >= Limit.Amount))
        return nullptr;
    SceneObject& instance = Instantiate(*_original, position, rotation, parent);
    _spawned.emplace_back(&instance);
    if (_owner.MatchesScale)
        instance.SetLocalScale(Vec3(1));
    if (_owner.MatchesLayer)
        SetLayerBelow(instance, _owner.Owner().Layer());
    Log("created", instance);
    // The copy takes over the template's active flag, so this turns on instances of an inactive
    // template.
    instance.SetActive(true);
    return &instance;
}

void TemplatePool::Despawn(SceneObject& instance) {
    // From here until it joins the other list the instance is in neither, so a second despawn from
    // within OnDisabled finds no pool for it.
    std::erase(_spawned, &instance);
    Log("despawned", instance);
    instance.SetActive(false);
    // Only now, or a spawn from within OnDisabled would be handed the instance that is still going to sleep.
    _despawned.emplace_back(&instance);
    if (Culling.IsEnabled && !_culling.IsRunning() && TotalCount() > Culling.Above)
        _culling = _owner.StartRoutine(Cull());
}

void TemplatePool::DestroyInstances() {
    for (auto* list : {&_spawned, &_despawned}) {
        // The list is emptied before the first Destroy, so callbacks cannot change what is being
        // walked.
        for (SceneObject* instance : Living(std::exchange(*list, {})))
            instance->Destroy();
    }
}

Routine TemplatePool::Preload(PoolPreload preload) {
    if (preload.OverTime && preload.Delay > 0)
        co_yield Wait::Seconds(preload.Delay);

    const int frames = preload.OverTime ? std::max(preload.Frames, 1) : 1;
    // Rounds up, so the work fits the frames: 10 instances over 4 frames are made as 3, 3, 3 and
    // 1.
    const int perFrame = (preload.Amount + frames - 1) / frames;
    // The amount is a total, not an addition: with 3 present and 5 wanted, 2 are made. It is
    // checked again after the wait, when others may have spawned some.
    for (int made = 0; TotalCount() < preload.Amount; ++made) {
        if (made > 0 && made % perFrame == 0)
            co_yield Wait::NextFrame();
        SceneObject* instance = TotalCount() < preload.Amount ? SpawnNew() : nullptr;
        if (!instance)
            break;
        Despawn(*instance);
    }
}

Routine TemplatePool::Cull() {
    while (Culling.IsEnabled && TotalCount() > Culling.Above && !Despawned().empty()) {
        co_yield Wait::Seconds(Culling.Delay);
        std::erase(_despawned, nullptr);
        // Worked out after the wait, as counts may have changed. With 57 instances, 50 allowed and
        // 5 per pass, the passes take 5 and then 2. They take from the back, while Spawn reuses
        // from the front.
        const int surplus = std::min(TotalCount() - Culling.Above, Culling.MaxPerPass);
        for (int culled = 0; Culling.IsEnabled && culled < surplus && !_despawned.empty(); ++culled) {
            Log("culled", *_despawned.back());
            _despawned.back()->Destroy();
            _despawned.pop_back();
        }
    }
}

void TemplatePool::Log(std::string_view action, const SceneObject& instance) const {
    if (LogsActions || _owner.LogsActions)
        EngineLog::Message(fmt::format("Pool \"{}\" {} an instance of \"{}\".", _owner.PoolName(), action, _name),
                           &instance);
}

} // namespace Dravik::Engine
