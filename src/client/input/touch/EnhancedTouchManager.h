#pragma once

#include "client/host/Singleton.h"
#include "engine/platform/Devices.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <map>
#include <set>
#include <string_view>

namespace Dravik::ZQ {

using Engine::Touch;

/// Tracks fingers while anyone asks for it, and hands each finger to the handlers registered for the screen object it
/// went down on, for as long as it stays down, wherever it moves. Main thread only.
class EnhancedTouchManager final : public Singleton<EnhancedTouchManager> {
public:
    using FingerEvent = Event<const Touch&>;
    static constexpr std::string_view DefaultKey = "DefaultEnhancedTouch";

    static bool SupportEnabled();
    /// An empty text key stands for the default key. Keys are a set, not a count.
    void EnableTouchSupport(std::string_view key);
    void EnableTouchSupport(int32_t key);
    void DisableTouchSupport(std::string_view key);
    void DisableTouchSupport(int32_t key);
    void ClearAll();

    void AddOnFingerDownHandler(const SceneObject* object, const FingerEvent::Handler& handler);
    void AddOnFingerMoveHandler(const SceneObject* object, const FingerEvent::Handler& handler);
    void AddOnFingerUpHandler(const SceneObject* object, const FingerEvent::Handler& handler);
    void RemoveOnFingerDownHandler(const SceneObject* object, const FingerEvent::Handler& handler);
    void RemoveOnFingerMoveHandler(const SceneObject* object, const FingerEvent::Handler& handler);
    void RemoveOnFingerUpHandler(const SceneObject* object, const FingerEvent::Handler& handler);

    static int32_t KeyOf(std::string_view key);

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    using Handlers = std::map<uint64_t, FingerEvent>;

    void UpdateSupport();
    void OnActiveSceneChanged();
    /// The object with an entry in `handlers` that the point falls on: the topmost hit or one above it.
    static std::optional<uint64_t> HitObject(const Handlers& handlers, Engine::Vec2 screenPoint);
    void OnFingerDown(const Touch& finger);
    void OnFingerMove(const Touch& finger);
    void OnFingerUp(const Touch& finger);

    std::set<int32_t> _keys;
    Handlers _onFingerDownHandler, _onFingerMoveHandler, _onFingerUpHandler;
    std::map<int, uint64_t> _activeFinger2ObjID;
    bool _isSubscribed = false;
};

} // namespace Dravik::ZQ
