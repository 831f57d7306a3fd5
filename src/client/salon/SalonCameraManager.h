#pragma once

#include "client/host/ClientNames.h"
#include "client/salon/SalonCameras.h"
#include "client/ui/stack/StackableUIBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

namespace Dravik::Engine {
class Camera;
class VirtualCamera;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableCharacterData;
}

namespace Dravik::ZQ {

using UI::SalonCameraSet;

/// Switches the lobby between its three camera sets on request: the salon camera orbiting the local avatar (`Lobby`,
/// with the UI camera), the UI camera alone (`FullUI`) and the showcase camera (`CharacterShowcase`). It aims the salon
/// camera, shapes its orbit from the character's data and takes the angles of the lobby's input.
class SalonCameraManager final : public Component, public IShowcaseCamera, public ISalonCamera {
public:
    static constexpr MessageKey<SalonCameraSet> SalonCameraSetKey{"[SalonCameraManager]SalonCameraSetKey"};

    /// The scene's cameras while a manager lives; null otherwise.
    static inline Ref<Engine::Camera> SalonCamera;
    static inline Ref<Engine::Camera> UICamera;

    /// True when the showcase set is entered, false when another set is.
    Event<bool> OnCharacterShowcaseEvent;

    /// Every live manager switches.
    static void ChangeCameraSet(SalonCameraSet setType);

    void AddOnCharacterShowcaseEvent(Delegate<bool> handler) override { OnCharacterShowcaseEvent.Add(handler); }
    void RemoveOnCharacterShowcaseEvent(const Delegate<bool>& handler) override {
        OnCharacterShowcaseEvent.Remove(handler);
    }
    void SetCharacterShowcasePosition(const Vec3& rootPosi, const Vec3& targetPosi) override;
    void SetSalonVirtualTarget(SceneObject* target) override;
    /// Only for a free-look salon camera.
    void SetCameraAxis(float x, float y) override;
    /// The character's orbit heights, radii and aim heights; a salon camera that is not a free look only logs.
    void SetCharacterCameraSetting(const Gameplay::ZQ::GameData::ScriptableCharacterData& characterData);

    Engine::VirtualCamera* SalonVirtualCamera() const { return _salonVirtualCamera.Get(); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnCameraSet(const SalonCameraSet& value);

    Ref<Engine::Camera> _salonCamera;
    Ref<Engine::Camera> _characterShowcaseCamera;
    Ref<Engine::Camera> _uiCamera;
    Ref<Engine::VirtualCamera> _salonVirtualCamera;
    Ref<Engine::VirtualCamera> _characterShowcaseVirtualCamera;
    Ref<Engine::VirtualCamera> _uiVirtualCamera;
    Ref<SceneObject> _characterShowcaseCameraRoot;
    Ref<SceneObject> _characterShowcaseCameraTarget;

    Subscription _cameraSetSubscription;
};

/// The touch area behind the lobby's screens: a drag turns the camera, a tap without a drag recentres it behind the
/// avatar.
class UICameraControl final : public Component, public Engine::IPressListener, public Engine::IDragListener {
public:
    bool Dragged() const { return _dragged; }
    /// A change is told to the input managers.
    void SetDragged(bool value);

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDragBegin(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;

private:
    bool _dragged = false;
};

} // namespace Dravik::ZQ
