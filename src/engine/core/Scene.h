#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "foundation/events/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// A named set of root objects that are loaded and unloaded together.
class Scene final : public Object {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene() override;

    const std::string& Name() const { return _name; }
    const std::vector<SceneObject*>& Roots() const { return _roots; }

    /// Makes the holder's children roots of this scene and wakes them together.
    void AdoptChildrenOf(SceneObject& holder);
    /// Destroys every object and marks the scene itself as gone.
    void Close();

private:
    friend class Lifecycle;
    friend class SceneObject;

    std::string _name;
    std::vector<SceneObject*> _roots;
};

/// The scenes that are loaded. Files are read by SceneLoader (engine/assets).
namespace Scenes {

/// Previous scene (null if it is gone), new scene.
inline Event<Scene*, Scene*> OnActiveSceneChanged;
/// Raised once the scene's objects have woken.
inline Event<Scene&> OnSceneLoaded;
inline Event<const std::string&> OnSceneUnloaded;

/// Where new objects go. An empty scene is made if none is loaded.
Scene& Active();
void SetActive(Scene& scene);
/// Holds the objects that outlive scene changes. It is not among the loaded scenes.
Scene& Persistent();

Scene& Create(std::string name);
std::vector<Scene*> Loaded();
Scene* Find(std::string_view name);
void Unload(Scene& scene);
/// Makes `scene` the active one and unloads all others.
void UnloadAllBut(Scene& scene);

/// The roots of every loaded scene and of the persistent one.
std::vector<SceneObject*> AllRoots();
/// The first active object of that name, or at the end of that path of names.
SceneObject* FindObject(std::string_view name);

template <typename T>
std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<T*> all;
    for (const SceneObject* root : AllRoots()) {
        if (root->IsActive() || inactive == Inactive::Include) {
            const auto found = root->FindAllInChildren<T>(inactive);
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

template <typename T>
T* FindComponent(Inactive inactive = Inactive::Skip) {
    const auto all = FindComponents<T>(inactive);
    return all.empty() ? nullptr : all.front();
}

/// Destroys everything, the persistent objects last.
void Clear();

} // namespace Scenes

} // namespace Dravik::Engine
