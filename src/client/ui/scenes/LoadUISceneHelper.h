#pragma once

#include "client/ui/scenes/UIScene.h"
#include "foundation/common/TypeName.h"

#include <functional>
#include <string>
#include <string_view>

namespace Dravik::ZQ::UI {

/// Hands over the root of a UI scene by the scene's name, loading the scene beside the others when nobody holds it.
/// A request for a live scene is answered before the call returns; one for a scene that is loading waits with the
/// others, and every waiting request gets the same root in the order they asked.
namespace LoadUISceneHelper {

inline constexpr std::string_view ReBroadcastKeyword = "Re";

template <typename T>
using Callback = std::function<void(T*)>;

/// The root as a `T`. A root of another kind is logged and the callback is never called.
template <typename T>
void GetUISceneInstance(const std::string& sceneName, Callback<T> callback);
/// Null at once when the scene is not alive; nothing is loaded.
template <typename T>
void TryGetUISceneInstance(const std::string& sceneName, Callback<T> callback);

/// Whether a root of that scene is alive and answering.
bool IsAlive(const std::string& sceneName);

// The untyped steps of the above.
void GetUISceneInstance(const std::string& sceneName, std::function<void(IUIScene*)> callback);
void TryGetUISceneInstance(const std::string& sceneName, std::function<void(IUIScene*)> callback);
void LogConversionError(const IUIScene& root, std::string_view wantedType);

/// A root's announcement under its scene name, to whoever waits for it.
void Announce(IUIScene& root);
/// Shows or hides the root objects of a loaded scene.
void SetSceneActive(const std::string& sceneName, bool isActive);

template <typename T>
std::function<void(IUIScene*)> Typed(Callback<T> callback) {
    return [callback = std::move(callback)](IUIScene* root) {
        if (!callback)
            return;
        if (!root)
            return callback(nullptr);
        if (T* typed = dynamic_cast<T*>(root))
            return callback(typed);
        LogConversionError(*root, ShortTypeName(typeid(T)));
    };
}

template <typename T>
void GetUISceneInstance(const std::string& sceneName, Callback<T> callback) {
    GetUISceneInstance(sceneName, Typed<T>(std::move(callback)));
}

template <typename T>
void TryGetUISceneInstance(const std::string& sceneName, Callback<T> callback) {
    TryGetUISceneInstance(sceneName, Typed<T>(std::move(callback)));
}

} // namespace LoadUISceneHelper

} // namespace Dravik::ZQ::UI
