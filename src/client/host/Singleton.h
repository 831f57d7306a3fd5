#pragma once

#include "client/host/ClientNames.h"
#include "client/host/SingleInstance.h"
#include "engine/core/SceneObject.h"
#include "foundation/events/Event.h"

namespace Dravik::ZQ {

template <typename T = void>
class Singleton;

/// The host: the one scene object that lives for the whole run, made when any member is first used. It gives code that
/// is not a component a call in every frame, and a place for routines that outlive scenes.
///
/// Once the host exists, any thread may subscribe.
template <>
class Singleton<void> {
public:
    class EventHelper final : public Component {
        void Update() override;
        void LateUpdate() override;
        void OnDestroyed() override;
        void OnQuit() override;
    };

    Singleton() = delete;

    static Event<>& OnUpdate();
    static Event<>& OnLateUpdate();
    static Event<>& OnDestroy();
    static bool ApplicationIsQuitting();

    /// Both are empty after teardown.
    static Ref<SceneObject> Instance();
    static Ref<EventHelper> Helper();
};

/// Base of a component that exists at most once, on the host, from the first call of Instance on. An override of Awake
/// calls this one.
template <typename T>
class Singleton : public Component {
public:
    /// Empty only while the application is quitting.
    static Ref<T> Instance() { return _instance.FindOrAdd("Singleton", &Singleton<>::Instance); }
    /// The instance if there is one; makes none and logs nothing.
    static Ref<T> Existing() { return _instance.Current(); }

protected:
    void Awake() override { _instance.Claim(*this); }

private:
    static inline SingleInstance<T> _instance;
};

} // namespace Dravik::ZQ
