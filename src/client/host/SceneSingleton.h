#pragma once

#include "client/host/SingleInstance.h"

namespace Dravik::ZQ {

template <typename T = void>
class SceneSingleton;

/// The object that carries the scene singletons. It goes with the scene that was active when it was made.
template <>
class SceneSingleton<void> {
public:
    class Destoryer final : public Component {
        void OnDestroyed() override;
    };

    SceneSingleton() = delete;

    /// Empty only while the application is quitting.
    static Ref<SceneObject> Instance();
};

/// The one `T` of the current scene, added on first use. `T` may derive from this class or be any other component; an
/// override of Awake or OnDestroyed calls this one.
template <typename T>
class SceneSingleton : public Component {
public:
    /// Empty only while the application is quitting.
    static Ref<T> Instance() { return _instance.FindOrAdd("SceneSingleton", &SceneSingleton<>::Instance); }
    /// The instance if there is one; makes none and logs nothing.
    static Ref<T> Existing() { return _instance.Current(); }

protected:
    void Awake() override { _instance.Claim(*this); }
    void OnDestroyed() override { _instance.Release(*this); }

private:
    static inline SingleInstance<T> _instance;
};

} // namespace Dravik::ZQ
