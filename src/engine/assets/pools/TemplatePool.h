#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Dravik::Engine {

class InstancePool;

struct PoolPreload {
    int Amount = 1;
    /// Spreads the work over `Frames` frames, beginning after `Delay` seconds.
    bool OverTime = false;
    int Frames = 2;
    float Delay = 0;
};

struct PoolLimit {
    bool IsEnabled = false;
    int Amount = 100;
    /// At the limit, takes back the oldest spawned instance instead of refusing.
    bool RecyclesOldest = false;
};

/// While there are more than `Above` instances, destroys up to `MaxPerPass` despawned ones every `Delay` seconds.
/// A despawn sets it going.
struct PoolCulling {
    bool IsEnabled = false;
    int Above = 50;
    float Delay = 60;
    int MaxPerPass = 5;
};

/// The instances of one template within an InstancePool. Instances that were destroyed simply drop out.
class TemplatePool {
public:
    PoolLimit Limit;
    PoolCulling Culling;
    bool LogsActions = false;

    TemplatePool(InstancePool& owner, SceneObject& original);

    const std::string& Name() const { return _name; }
    /// Null if the template is gone.
    SceneObject* Original() const { return _original; }

    /// Oldest first.
    std::vector<SceneObject*> Spawned() const;
    std::vector<SceneObject*> Despawned() const;
    int TotalCount() const;
    bool IsSpawned(const SceneObject& instance) const;

    /// A further instance, counted as spawned; null at the limit.
    SceneObject* SpawnNew();

private:
    friend class InstancePool;

    SceneObject* Spawn(const Vec3& position, const Quat& rotation, SceneObject* parent);
    SceneObject* Create(const Vec3& position, const Quat& rotation, SceneObject* parent);
    void Despawn(SceneObject& instance);
    void DestroyInstances();
    Routine Preload(PoolPreload preload);
    Routine Cull();
    void Log(std::string_view action, const SceneObject& instance) const;

    InstancePool& _owner;
    Ref<SceneObject> _original;
    std::string _name;
    std::vector<Ref<SceneObject>> _spawned;
    std::vector<Ref<SceneObject>> _despawned;
    RoutineHandle _culling;
};

} // namespace Dravik::Engine
