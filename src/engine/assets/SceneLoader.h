#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Engine {

enum class SceneLoadMode {
    /// Replaces every loaded scene and becomes the active one.
    Single,
    Additive,
};

class SceneLoad : public AsyncOperation {
public:
    Ref<Scene> Result;
};

/// Loads scene files. A scene is asked for by an address of the catalogue, by its name in scenes/, or by its path.
/// A file that turns out broken leaves the loaded scenes as they are.
namespace SceneLoader {

bool Exists(std::string_view name);
/// Throws a ContentError.
Scene& Load(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
/// Reads the file in the next frame and brings the scene in at the start of the one after.
std::shared_ptr<SceneLoad> LoadAsync(std::string name, SceneLoadMode mode = SceneLoadMode::Single);
/// Unloads at the start of the next frame.
std::shared_ptr<AsyncOperation> UnloadAsync(Scene& scene);

} // namespace SceneLoader

} // namespace Dravik::Engine
