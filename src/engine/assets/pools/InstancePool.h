#pragma once

#include "engine/assets/pools/TemplatePool.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// A named pool that keeps despawned instances of templates, inactive, for reuse. Its owner is the pool's root object;
/// when that is destroyed, with its scene or otherwise, the pool and all its instances go too.
class InstancePool final : public Component {
public:
    /// New instances take the scale of their parent instead of the template's own.
    bool MatchesScale = false;
    /// New instances are put on the layer of the root object.
    bool MatchesLayer = false;
    /// Instances spawned without a parent go under the root object.
    bool Reparents = true;
    bool LogsActions = false;

    /// The pool of that name, made in the active scene if there is none.
    static InstancePool& Open(std::string_view name);
    static InstancePool* Find(std::string_view name);
    /// In the order they were made.
    static std::vector<InstancePool*> All();

    const std::string& PoolName() const { return _name; }
    void SetKeptAcrossScenes(bool isKept);

    /// A template that the pool already holds is left as it is.
    TemplatePool& AddTemplate(SceneObject& original, const PoolPreload& preload = {.Amount = 0});
    TemplatePool* FindTemplate(std::string_view name) const;
    const std::vector<std::unique_ptr<TemplatePool>>& Templates() const { return _templates; }
    /// Null unless the instance is spawned by this pool at present.
    TemplatePool* PoolOf(const SceneObject& instance) const;
    int SpawnedCount() const;

    /// The pose is in world space. Null only when the template's limit is reached.
    SceneObject* Spawn(SceneObject& original, const Vec3& position = Vec3(0), const Quat& rotation = kNoRotation,
                       SceneObject* parent = nullptr);
    /// Deactivates the instance and moves it under `newParent`, if given. False if it is not spawned by this pool.
    bool Despawn(SceneObject& instance, SceneObject* newParent = nullptr);

private:
    friend class TemplatePool;

    void OnDestroyed() override;
    SceneObject* HomeOfInstances() const { return Reparents ? &Owner() : nullptr; }

    std::string _name;
    std::vector<std::unique_ptr<TemplatePool>> _templates;
};

} // namespace Dravik::Engine
