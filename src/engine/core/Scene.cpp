/*
 * Owns the scenes and tracks which one is active. Loaded scenes and the persistent one are held by
 * unique pointers, while the active scene is only a Ref into them. Unloading passes ownership to
 * Lifecycle, picks another active scene, closes the old one and then raises the events. Callbacks
 * can run in the middle of this and create objects or scenes, so the shared state is updated
 * before they run and the closing loops test it again.
 */
#include "engine/core/Scene.h"

#include "engine/core/EngineLog.h"
#include "engine/core/internal/Lifecycle.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Dravik::Engine {
namespace {

struct State {
    std::vector<std::unique_ptr<Scene>> Loaded;
    std::unique_ptr<Scene> Persistent;
    Ref<Scene> Active;
};

State& Shared() {
    static auto* state = new State;
    return *state;
}

void AnnounceActiveScene(Scene* previous) {
    EngineLog::Guard([&] { Scenes::OnActiveSceneChanged(previous, Shared().Active); });
}

// Depth first; an inactive object hides everything below it. For "Door/Handle", an object named
// Door is asked for its child Handle, and if that fails the search goes on among Door's own
// children.
SceneObject* FindActive(SceneObject& object, std::string_view path) {
    if (!object.IsActive())
        return nullptr;
    const size_t slash = path.find('/');
    if (object.Name() == path.substr(0, slash)) {
        SceneObject* found = slash == std::string_view::npos ? &object : object.FindChild(path.substr(slash + 1));
        if (found && found->IsActive())
            return found;
    }
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = FindActive(*child, path))
            return found;
    }
    return nullptr;
}

} // namespace

Scene::~Scene() {
    for (const SceneObject* root : _roots)
        delete root;
}

void Scene::AdoptChildrenOf(SceneObject& holder) {
    // Emptying the holder's list keeps its destructor from deleting the objects that now belong to
    // this scene.
    const auto objects = std::exchange(holder._children, {});
    for (SceneObject* object : objects)
        object->Link(nullptr, this);
    Lifecycle::RefreshActivity(objects);
}

void Scene::Close() {
    // Callbacks may leave new roots behind.
    while (!std::ranges::all_of(_roots, &SceneObject::_isDestroying))
        Lifecycle::Destroy(_roots);
    MarkDestroyed();
}

Scene& Scenes::Active() {
    State& state = Shared();
    // Chosen without raising OnActiveSceneChanged.
    if (!state.Active)
        state.Active = state.Loaded.empty() ? &Create("Untitled") : state.Loaded.front().get();
    return *state.Active;
}

void Scenes::SetActive(Scene& scene) {
    Scene* previous = std::exchange(Shared().Active, &scene);
    if (previous != &scene)
        AnnounceActiveScene(previous);
}

Scene& Scenes::Persistent() {
    auto& scene = Shared().Persistent;
    if (!scene)
        scene = std::make_unique<Scene>("Persistent");
    return *scene;
}

Scene& Scenes::Create(std::string name) {
    return *Shared().Loaded.emplace_back(std::make_unique<Scene>(std::move(name)));
}

std::vector<Scene*> Scenes::Loaded() {
    std::vector<Scene*> scenes;
    for (const auto& scene : Shared().Loaded)
        scenes.push_back(scene.get());
    return scenes;
}

Scene* Scenes::Find(std::string_view name) {
    const auto& loaded = Shared().Loaded;
    const auto found = std::ranges::find(loaded, name, &Scene::Name);
    return found == loaded.end() ? nullptr : found->get();
}

void Scenes::Unload(Scene& scene) {
    State& state = Shared();
    const auto slot = std::ranges::find(state.Loaded, &scene, &std::unique_ptr<Scene>::get);
    if (slot == state.Loaded.end())
        return;
    // Ownership moves out before the slot is erased; otherwise the erase would delete the scene
    // while it is still used below.
    Lifecycle::Bury(std::move(*slot));
    state.Loaded.erase(slot);

    // Decided before Close, after which the Ref reads as null. Objects that callbacks create
    // during Close then go to a scene that stays: with A and B loaded, unloading A makes B active
    // first.
    const bool wasActive = state.Active == &scene;
    if (wasActive)
        state.Active = state.Loaded.empty() ? nullptr : state.Loaded.front().get();
    scene.Close();
    EngineLog::Guard([&] { OnSceneUnloaded(scene.Name()); });
    if (wasActive && state.Active)
        AnnounceActiveScene(nullptr);
}

void Scenes::UnloadAllBut(Scene& scene) {
    // Switching first means no Unload below finds its scene active, so the change is announced
    // once, at the end. `previous` may be gone by then and is only compared.
    const Scene* previous = std::exchange(Shared().Active, &scene);
    // Loaded returns a copy, so Unload can shrink the real list during the walk.
    for (Scene* other : Loaded()) {
        if (other != &scene)
            Unload(*other);
    }
    if (previous != &scene)
        AnnounceActiveScene(nullptr);
}

std::vector<SceneObject*> Scenes::AllRoots() {
    std::vector<SceneObject*> roots;
    for (const auto& scene : Shared().Loaded)
        roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
    roots.insert(roots.end(), Persistent().Roots().begin(), Persistent().Roots().end());
    return roots;
}

SceneObject* Scenes::FindObject(std::string_view name) {
    for (SceneObject* root : AllRoots()) {
        if (SceneObject* found = FindActive(*root, name))
            return found;
    }
    return nullptr;
}

void Scenes::Clear() {
    OnActiveSceneChanged.Clear();
    OnSceneLoaded.Clear();
    OnSceneUnloaded.Clear();

    State& state = Shared();
    // Both are tested again each round, since closing a scene may run callbacks that create
    // another.
    while (!state.Loaded.empty() || state.Persistent) {
        if (!state.Loaded.empty()) {
            Unload(*state.Loaded.back());
        } else {
            // The pointer stays set during Close, so a callback that asks for the persistent scene
            // gets this one and not a new one.
            state.Persistent->Close();
            Lifecycle::Bury(std::move(state.Persistent));
        }
    }
}

} // namespace Dravik::Engine
