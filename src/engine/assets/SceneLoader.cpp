/*
 * Loads a scene in two steps: its file is read into a sleeping holder object, and the holder's
 * children then move into a new scene. Everything that can fail in the content happens in the
 * first step, before any loaded scene is touched. Load takes both steps at once, while LoadAsync
 * posts them to the FrameLoop one after the other.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/reading/HierarchyReader.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameLoop.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

constexpr float kProgressWhenRead = 0.9f;

// The file in scenes/ wins over the catalogue. If neither exists, the scenes/ path is returned, so
// the error for "cave" names "scenes/cave.json".
std::string FileOf(std::string_view name) {
    const std::string inScenes = fmt::format("scenes/{}.json", name);
    const std::string listed = Catalogue::PathOf(name) + ".json";
    return !Resources::FileExists(inScenes) && Resources::FileExists(listed) ? listed : inScenes;
}

/// The scene's objects, still asleep, below an object that bears its name.
std::shared_ptr<SceneObject> Read(std::string_view name) {
    auto holder = SceneObject::CreateTemplate(Resources::NameOf(name));
    HierarchyReader::ReadScene(Resources::ReadData(FileOf(name)), *holder);
    return holder;
}

Scene& BringIn(SceneObject& holder, SceneLoadMode mode) {
    // Created before the others are unloaded, since UnloadAllBut needs a scene to spare.
    Scene& scene = Scenes::Create(holder.Name());
    if (mode == SceneLoadMode::Single)
        Scenes::UnloadAllBut(scene);
    scene.AdoptChildrenOf(holder);
    // Raised after the adoption, so handlers find the objects in the scene.
    EngineLog::Guard([&] { Scenes::OnSceneLoaded(scene); });
    return scene;
}

} // namespace

bool SceneLoader::Exists(std::string_view name) {
    return Resources::FileExists(FileOf(name));
}

Scene& SceneLoader::Load(std::string_view name, SceneLoadMode mode) {
    // The temporary holder lives until the end of the full expression, and so throughout BringIn.
    return BringIn(*Read(name), mode);
}

std::shared_ptr<SceneLoad> SceneLoader::LoadAsync(std::string name, SceneLoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    FrameLoop::Post([load, name = std::move(name), mode] {
        try {
            // Read runs here, while the capture is made, so a broken file reaches the catch below
            // and the second step is never posted.
            FrameLoop::Post([load, holder = Read(name), mode] {
                load->Result = &BringIn(*holder, mode);
                load->Complete();
            });
            load->SetProgress(kProgressWhenRead);
        } catch (const std::exception& error) {
            load->Fail(error.what());
        }
    });
    return load;
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadAsync(Scene& scene) {
    auto operation = std::make_shared<AsyncOperation>();
    // The Ref shows whether the scene is still there when the post runs. The operation completes
    // either way.
    FrameLoop::Post([operation, target = Ref(&scene)] {
        if (target)
            Scenes::Unload(*target);
        operation->Complete();
    });
    return operation;
}

} // namespace Dravik::Engine
