#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Scene.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

// What the flow needs of the screens: a confirm popup, loading screens and the text of a localization id. The UI
// framework fills these; until it does, a UI scene's root component that implements the interface serves.

namespace Dravik::ZQ {

enum class PopConfirmType { GeneralSingleBtn = 0, GeneralDoubleBtn = 1 };

/// The confirm popup of the UI scene "UI_PopupConfirm".
class IUIPopupConfirm {
public:
    virtual ~IUIPopupConfirm() = default;
    virtual void SetType(PopConfirmType type) = 0;
    virtual void SetInfo(const std::string& title, const std::string& content) = 0;
    virtual void EditButtonName(const std::string& firstButtonName, const std::string& secondButtonName) = 0;
    /// Run when the player confirms. A lambda is removed again by the copy of the delegate it was added as.
    virtual void RegistConfirmEvent(const Delegate<>& action) = 0;
    virtual void UnRegistConfirmEvent(const Delegate<>& action) = 0;
    virtual void RegistCancelEvent(const Delegate<>& action) = 0;
    virtual void UnRegistCancelEvent(const Delegate<>& action) = 0;
};

/// A loading screen, which shows the progress of the running scene change or download.
class IUILoading {
public:
    virtual ~IUILoading() = default;
    virtual float FadeInTime() const = 0;
    virtual float DelayFadeOutTime() const = 0;
    virtual Event<>& OnStartFadeOutLoadingUI() = 0;
    virtual void StartScyncProgress() = 0;
};

/// Hands over the root of a UI scene.
namespace LoadUISceneHelper {

/// Finds or loads the scene, then calls back with it, or with null.
using SceneProvider = std::function<void(const std::string& sceneName, std::function<void(Scene*)> callback)>;

/// Replaces how UI scenes are found; an empty provider restores the plain one, which loads the scene additively
/// through the content catalogue when it is not loaded.
void Install(SceneProvider provider);
/// Whether a provider is installed.
bool IsInstalled();
void FindScene(const std::string& sceneName, std::function<void(Scene*)> callback);
/// The first component of the scene's objects that is a `T`, or null.
template <typename T>
T* FindIn(Scene* scene) {
    if (!scene)
        return nullptr;
    for (SceneObject* root : scene->Roots()) {
        if (T* found = root->FindInChildren<T>(Inactive::Include))
            return found;
    }
    return nullptr;
}

/// At once when the scene is loaded, otherwise once it has loaded; null when it has no root of that kind.
template <typename T>
void GetUISceneInstance(const std::string& sceneName, std::function<void(T*)> callback) {
    FindScene(sceneName, [callback = std::move(callback)](Scene* scene) {
        if (callback)
            callback(FindIn<T>(scene));
    });
}

} // namespace LoadUISceneHelper

/// The one text lookup: a text is a localization id.
namespace LocalizeUtility {

using Lookup = std::function<std::optional<std::string>(int id)>;

/// Replaces the lookup; without one, no id has a text.
void Install(Lookup lookup);
bool IsInstalled();
bool TryGetLocalize(int id, std::string& text);
/// The empty text for an id without one.
std::string GetLocalize(int id);

} // namespace LocalizeUtility

/// Shared button texts.
namespace LocalizeCommonKeys {
inline constexpr int ConfirmYBtnKey = 89900000;
inline constexpr int CommonTitleKey = 89900001;
inline constexpr int ConfirmNBtnKey = 89900002;
} // namespace LocalizeCommonKeys

} // namespace Dravik::ZQ
