#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/state/StateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <vector>

namespace Dravik::Engine {
class AnimStateMachine;
class SequencePlayer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class CharacterDye;

/// A showcase model: plays its presentation sequence, zooms in and out, turns, and takes dyes. While the sequence or a
/// zoom drives the camera (`IsCameraWorking`), turning and moving are refused.
class CharacterShowController final : public Component {
public:
    static constexpr const char* ZoomInParameter = "ZoomIn";
    static constexpr const char* NormalIdleState = "Normal_Idle";

    int32_t OutfitID = 0;
    Ref<Engine::AnimStateMachine> AvatarAnimator;
    Ref<Engine::SequencePlayer> SequenceDirector;
    /// Found by name below the model when it is made ("Camera", its child "Target", and "Light").
    Ref<SceneObject> CameraRoot;
    Ref<SceneObject> CameraTarget;
    Ref<SceneObject> LightRoot;
    Ref<SceneObject> VFX;
    Ref<CharacterDye> Dye;
    Event<> AvatarAnimStopped;
    bool IsCameraWorking = false;

    SceneObject& AvatarObject() const { return Owner(); }
    SceneObject& AvatarTransform() const { return Owner(); }
    bool IsCloseUp() const { return _closeUp; }

    /// The sequence from its start, with its effects.
    void PlayAnimation();
    void PlayShowcase(double startTime);
    void ShowVFX(bool value);
    /// Jumps the sequence to its end and frees the camera.
    void EndAnimation();
    /// Toggles the close-up; refused while the camera works.
    void StartZooming();
    /// The end of a zoom transition, for animation events.
    void EndZooming();
    /// Leaves the close-up at once.
    void StopZooming();
    /// x is added to the yaw, in degrees.
    void RotateModel(const Vec2& value);
    /// x becomes the yaw, in degrees.
    void SetModelRotation(const Vec2& value);
    void SetModelPosition(const Vec3& value);
    void DyeModel(const std::vector<int32_t>& ids);
    /// The end of the sequence, for timeline signals.
    void ShowcaseEnd();

    void Describe(Schema& schema) override;

protected:
    void Awake() override;

private:
    void OnShowcaseEnd();
    /// Also tells the screens (`LobbyMessageKey::ShowcaseCloseUpChanged`).
    void SetCloseUp(bool closeUp);

    bool _closeUp = false;
};

/// On the zoom states of a showcase model's animator: leaving the state ends the zoom transition.
class CharacterShowcaseZooming final : public Engine::StateBehaviour {
public:
    void OnStateExit(Engine::AnimStateMachine& machine, const Engine::AnimStateInfo& state, int layer) override;
};

} // namespace Dravik::ZQ
