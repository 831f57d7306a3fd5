#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Dravik::Engine {
class Light;
class PostVolume;
class Scene;
class Template;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

template <typename T>
class AssetReferenceBase;
class CharacterShowController;
class GlobalShaderCtrl;
class IShowcaseCamera;

/// Runs the character showcase scene: the large preview of one character that the character and outfit screens show.
/// Screens steer it only through the static operations below, which broadcast the showcase's bus keys.
///
/// Two gates order the requests. Animation controls (play, end, zoom) issued while a new model is being set up run
/// right after the set-up. Transform controls (move, turn) wait while the sequence or a zoom drives the camera, or
/// while the camera is re-aimed after an end-of-sequence request, and run once the next re-aim is done.
class CharacterShowManager final : public Component {
public:
    using Completion = std::function<void()>;

    CharacterShowManager();
    ~CharacterShowManager() override;

    // Each broadcasts its key and does nothing else.
    /// Makes the model of the outfit `outfitAttrIDs[0]` with the accessories at 1 to 3, calls `onCreated` and plays
    /// its sequence.
    static void CreateNormalShowcaseCharacter(const std::vector<int32_t>& outfitAttrIDs, Completion onCreated);
    /// Makes the model standing at the end of its sequence; `onCreated` runs one frame later, once the camera is aimed
    /// at it.
    static void CreateStaticShowcaseCharacter(const std::vector<int32_t>& outfitAttrIDs, Completion onCreated);
    static void ChangeCharacterAccessory(int32_t outfitID, int32_t accessoryAttrID);
    /// By outfit type: head 1, back 2, other 3.
    static void RemoveCharacterAccessory(int32_t outfitType);
    static void DyeShowcaseCharacter(const std::vector<int32_t>& dyeIDs);
    static void PlayShowcaseCharacterAnimation();
    static void EndShowcaseCharacterAnimation();
    /// Toggles the close-up.
    static void PlayZoomShowcaseCharacter();
    static void EndZoomShowcaseCharacter();
    static void SetShowcaseCharacterActive(bool value);
    static void SetShowcaseCharacterPosition(const Vec3& position);
    /// x: the change of yaw in degrees.
    static void RotateShowcaseCharacter(const Vec2& euler);
    /// x: the yaw in degrees.
    static void SetShowcaseCharacterRotation(const Vec2& euler);

    /// Once, by the lobby's loading step: the showcase scene and the camera that frames it.
    void Initialize(Engine::Scene* characrerShowScene, IShowcaseCamera* camera);

    CharacterShowController* CharacterShowcasing() const { return _characterShowcasing.Get(); }
    bool IsCameraWorking() const;
    bool IsCharacterReady() const { return _isCharacterReady; }
    SceneObject* CameraRoot() const { return _characterShowcaseCameraRoot.Get(); }
    SceneObject* CameraTarget() const { return _characterShowcaseCameraTarget.Get(); }

    /// Shows or hides the model; showing makes the showcase scene active.
    void ShowModel(bool value);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    using Control = std::function<void(CharacterShowController&)>;

    void CreateCharacter(const std::vector<int32_t>& ids, Completion then);
    void OnTemplateLoaded(int32_t load, Engine::Template* made, const std::vector<int32_t>& ids, int32_t outfitID,
                          const Completion& then);
    void CreateNormalCharacter(const std::vector<int32_t>& ids, const Completion& onCreated);
    void CreateStaticCharacter(const std::vector<int32_t>& ids, const Completion& onCreated);
    void PlayCharacterAnimation();
    void EndCharacterAnimation();
    void PlayZoomCharacter();
    void EndZoomCharacter();
    void SetCharacterPosition(const Vec3& value);
    void RotateCharacter(const Vec2& value);
    void SetCharacterRotation(const Vec2& value);
    void DyeCharacter(const std::vector<int32_t>& dyeIDs);
    void ChangeAccessory(const int32_t& outfitID, const int32_t& accessoryAttrID);
    void RemoveAccessory(const int32_t& outfitType);

    void RunAnimationControl(Control control);
    void RunTransformControl(Control control);
    Engine::Routine ReaimAfterAFrame();
    void SetCameraPositionToTarget();
    void FollowModelCamera();
    void ResetShaderControl();
    IShowcaseCamera* Camera() const;
    void OnActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next);
    void StopListening();

    // The bus handlers.
    void OnCreateNormal(const std::vector<int32_t>& ids, const Completion& onCreated);
    void OnCreateStatic(const std::vector<int32_t>& ids, const Completion& onCreated);
    void OnSetActive(const bool& value) { ShowModel(value); }
    void OnShowcaseEvent(bool value) { ShowModel(value); }

    Ref<SceneObject> _characterShowcaseRoot;
    Ref<SceneObject> _characterShowcaseCameraRoot;
    Ref<SceneObject> _characterShowcaseCameraTarget;
    Ref<GlobalShaderCtrl> _globalShaderCtrl;
    Ref<Engine::PostVolume> _postProcessVolume;
    Ref<Engine::Light> _light;
    Ref<CharacterShowController> _characterShowcasing;
    Ref<Engine::Scene> _characterShowScene;
    IShowcaseCamera* _camera = nullptr;
    /// When the camera is a component, whether it still lives.
    Ref<Object> _cameraOwner;
    bool _cameraIsObject = false;
    bool _isCharacterReady = true;
    bool _isCreateCharacter = false;
    bool _listensToActiveScene = false;
    std::vector<std::function<void()>> OnCharacterCreated;
    std::vector<std::function<void()>> OnCameraReady;
    std::map<int32_t, std::unique_ptr<AssetReferenceBase<Engine::Template>>> _loads;
    int32_t _nextLoad = 0;

    Subscription _changeAccessorySubscription;
    Subscription _createNormalSubscription;
    Subscription _createStaticSubscription;
    Subscription _dyeCharacterSubscription;
    Subscription _endCharacterAnimationSubscription;
    Subscription _endZoomCharacterSubscription;
    Subscription _playCharacterAnimationSubscription;
    Subscription _playZoomCharacterSubscription;
    Subscription _removeAccessorySubscription;
    Subscription _rotateCharacterSubscription;
    Subscription _setActiveSubscription;
    Subscription _setCharacterPositionSubscription;
    Subscription _setCharacterRotationSubscription;
};

} // namespace Dravik::ZQ
