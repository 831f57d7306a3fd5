/*
 * Shows one character model at a time in the showcase scene and keeps the camera, light,
 * post-processing and shader settings in step with it. Screens call the broadcasting methods at
 * the top; the manager subscribes to those messages in Start and handles them below. Creation
 * loads a template asynchronously, replaces the model, then runs what was asked for meanwhile. Two
 * queues order the work: OnCharacterCreated holds animation requests made during set-up, and
 * OnCameraReady holds moves, turns and completions until the camera is free and re-aimed.
 */
#include "client/salon/CharacterShowManager.h"

#include "client/assets/AssetReference.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/rendering/GlobalShaderCtrl.h"
#include "client/salon/CharacterShowController.h"
#include "client/salon/LobbyMessageKey.h"
#include "client/salon/SalonCameras.h"
#include "client/view/AccessoryController.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/post/PostVolume.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <array>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableOutfitData;

/// A list from a screen may be short: a missing entry is no outfit.
int32_t IdAt(const std::vector<int32_t>& ids, size_t index) {
    // With ids {101, 7}, index 0 gives 101, index 1 gives 7 and index 2 gives -1.
    return index < ids.size() ? ids[index] : -1;
}

} // namespace

// Defined here, where AssetReferenceBase is a complete type, because destroying the manager also
// destroys the references held in _loads.
CharacterShowManager::CharacterShowManager() = default;
CharacterShowManager::~CharacterShowManager() = default;

void CharacterShowManager::CreateNormalShowcaseCharacter(const std::vector<int32_t>& outfitAttrIDs,
                                                         Completion onCreated) {
    // Goes out as a message, so a screen needs no pointer to the manager; OnCreateNormal receives
    // it once Start has subscribed.
    MessageManager::Broadcast(LobbyMessageKey::CreateNormalShowcaseCharacter, outfitAttrIDs, onCreated);
}

void CharacterShowManager::CreateStaticShowcaseCharacter(const std::vector<int32_t>& outfitAttrIDs,
                                                         Completion onCreated) {
    // This onCreated comes later than a normal character's: it waits until the camera has been
    // re-aimed, a frame after set-up.
    MessageManager::Broadcast(LobbyMessageKey::CreateStaticShowcaseCharacter, outfitAttrIDs, onCreated);
}

void CharacterShowManager::ChangeCharacterAccessory(int32_t outfitID, int32_t accessoryAttrID) {
    MessageManager::Broadcast(LobbyMessageKey::ChangeShowcaseCharacterAccessory, outfitID, accessoryAttrID);
}

void CharacterShowManager::RemoveCharacterAccessory(int32_t outfitType) {
    // Takes the type of outfit to clear, whereas changing an accessory takes the ids of the outfit
    // and of the accessory.
    MessageManager::Broadcast(LobbyMessageKey::RemoveShowcaseCharacterAccessory, outfitType);
}

void CharacterShowManager::DyeShowcaseCharacter(const std::vector<int32_t>& dyeIDs) {
    MessageManager::Broadcast(LobbyMessageKey::DyeShowcaseCharacter, dyeIDs);
}

void CharacterShowManager::PlayShowcaseCharacterAnimation() {
    MessageManager::Broadcast(LobbyMessageKey::PlayShowcaseCharacterAnimation);
}

void CharacterShowManager::EndShowcaseCharacterAnimation() {
    MessageManager::Broadcast(LobbyMessageKey::EndShowcaseCharacterAnimation);
}

void CharacterShowManager::PlayZoomShowcaseCharacter() {
    // Ends in StartZooming, which is a toggle: a second request after the first transition zooms
    // out again, and one sent during the transition is refused.
    MessageManager::Broadcast(LobbyMessageKey::PlayZoomShowcaseCharacter);
}

void CharacterShowManager::EndZoomShowcaseCharacter() {
    MessageManager::Broadcast(LobbyMessageKey::EndZoomShowcaseCharacter);
}

void CharacterShowManager::SetShowcaseCharacterActive(bool value) {
    MessageManager::Broadcast(LobbyMessageKey::SetShowcaseCharacterActive, value);
}

void CharacterShowManager::SetShowcaseCharacterPosition(const Vec3& position) {
    MessageManager::Broadcast(LobbyMessageKey::SetShowcaseCharacterPosition, position);
}

void CharacterShowManager::RotateShowcaseCharacter(const Vec2& euler) {
    // Adds to the present yaw: at 30 degrees, an x of 15 gives 45. SetShowcaseCharacterRotation
    // with the same x gives 15.
    MessageManager::Broadcast(LobbyMessageKey::RotateShowcaseCharacter, euler);
}

void CharacterShowManager::SetShowcaseCharacterRotation(const Vec2& euler) {
    MessageManager::Broadcast(LobbyMessageKey::SetShowcaseCharacterRotation, euler);
}

void CharacterShowManager::Describe(Schema& schema) {
    schema("CharacterShowcaseRoot", _characterShowcaseRoot)("CharacterShowcaseCameraRoot",
                                                            _characterShowcaseCameraRoot);
    schema("CharacterShowcaseCameraTarget", _characterShowcaseCameraTarget)("GlobalShaderCtrl", _globalShaderCtrl);
    schema("PostProcessVolume", _postProcessVolume)("Light", _light);
}

void CharacterShowManager::Start() {
    // Each subscription made here has its Reset in OnDestroyed; a new message needs both, or its
    // handler could outlive the manager.
    _createNormalSubscription.Listen(LobbyMessageKey::CreateNormalShowcaseCharacter, this,
                                     &CharacterShowManager::OnCreateNormal);
    _createStaticSubscription.Listen(LobbyMessageKey::CreateStaticShowcaseCharacter, this,
                                     &CharacterShowManager::OnCreateStatic);
    _playCharacterAnimationSubscription.Listen(LobbyMessageKey::PlayShowcaseCharacterAnimation, this,
                                               &CharacterShowManager::PlayCharacterAnimation);
    _endCharacterAnimationSubscription.Listen(LobbyMessageKey::EndShowcaseCharacterAnimation, this,
                                              &CharacterShowManager::EndCharacterAnimation);
    _playZoomCharacterSubscription.Listen(LobbyMessageKey::PlayZoomShowcaseCharacter, this,
                                          &CharacterShowManager::PlayZoomCharacter);
    _endZoomCharacterSubscription.Listen(LobbyMessageKey::EndZoomShowcaseCharacter, this,
                                         &CharacterShowManager::EndZoomCharacter);
    _rotateCharacterSubscription.Listen(LobbyMessageKey::RotateShowcaseCharacter, this,
                                        &CharacterShowManager::RotateCharacter);
    _changeAccessorySubscription.Listen(LobbyMessageKey::ChangeShowcaseCharacterAccessory, this,
                                        &CharacterShowManager::ChangeAccessory);
    _dyeCharacterSubscription.Listen(LobbyMessageKey::DyeShowcaseCharacter, this, &CharacterShowManager::DyeCharacter);
    _removeAccessorySubscription.Listen(LobbyMessageKey::RemoveShowcaseCharacterAccessory, this,
                                        &CharacterShowManager::RemoveAccessory);
    _setCharacterPositionSubscription.Listen(LobbyMessageKey::SetShowcaseCharacterPosition, this,
                                             &CharacterShowManager::SetCharacterPosition);
    _setCharacterRotationSubscription.Listen(LobbyMessageKey::SetShowcaseCharacterRotation, this,
                                             &CharacterShowManager::SetCharacterRotation);
    _setActiveSubscription.Listen(LobbyMessageKey::SetShowcaseCharacterActive, this,
                                  &CharacterShowManager::OnSetActive);
}

void CharacterShowManager::OnDestroyed() {
    _createNormalSubscription.Reset();
    _createStaticSubscription.Reset();
    _playCharacterAnimationSubscription.Reset();
    _endCharacterAnimationSubscription.Reset();
    _playZoomCharacterSubscription.Reset();
    _endZoomCharacterSubscription.Reset();
    _rotateCharacterSubscription.Reset();
    _changeAccessorySubscription.Reset();
    _dyeCharacterSubscription.Reset();
    _removeAccessorySubscription.Reset();
    _setCharacterPositionSubscription.Reset();
    _setCharacterRotationSubscription.Reset();
    _setActiveSubscription.Reset();
    // Has to come before _camera is cleared, as Camera() reads it. A camera object that has
    // already been destroyed yields null here, and there is nothing to unregister from.
    if (auto* camera = Camera())
        camera->RemoveOnCharacterShowcaseEvent(Delegate<bool>(this, &CharacterShowManager::OnShowcaseEvent));
    _camera = nullptr;
    StopListening();
}

void CharacterShowManager::Initialize(Engine::Scene* characrerShowScene, IShowcaseCamera* camera) {
    _characterShowScene = characrerShowScene;
    _camera = camera;
    // The interface itself cannot tell whether its object still exists. If the camera is also an
    // engine Object, a Ref to that object answers the question; if not, the bare pointer is used,
    // and the camera must stay alive until OnDestroyed. A null camera ends up as null in both.
    auto* cameraObject = dynamic_cast<Object*>(camera);
    _cameraIsObject = cameraObject != nullptr;
    _cameraOwner = cameraObject;
    if (camera)
        camera->AddOnCharacterShowcaseEvent(Delegate<bool>(this, &CharacterShowManager::OnShowcaseEvent));
}

IShowcaseCamera* CharacterShowManager::Camera() const {
    // The camera was an engine object and is gone, so _camera now dangles and must not be
    // returned.
    if (_cameraIsObject && !_cameraOwner)
        return nullptr;
    return _camera;
}

bool CharacterShowManager::IsCameraWorking() const {
    // True also implies that a model exists; FollowModelCamera relies on that when it dereferences
    // it.
    return _characterShowcasing && _characterShowcasing->IsCameraWorking;
}

void CharacterShowManager::Update() {
    // Runs first so that the camera receives this frame's pose and not the last one. When the
    // model is not driving, the two objects keep their pose and the camera is still given it.
    FollowModelCamera();
    if (auto* camera = Camera(); camera && _characterShowcaseCameraRoot && _characterShowcaseCameraTarget)
        camera->SetCharacterShowcasePosition(_characterShowcaseCameraRoot->Position(),
                                             _characterShowcaseCameraTarget->Position());
}

void CharacterShowManager::FollowModelCamera() {
    if (!IsCameraWorking())
        return;
    CharacterShowController& model = *_characterShowcasing;
    // Each pose is copied only if both sides exist, so a model without a light or target leaves
    // that object where it was.
    if (_characterShowcaseCameraRoot && model.CameraRoot)
        _characterShowcaseCameraRoot->SetPose(model.CameraRoot->Position(), model.CameraRoot->Rotation());
    if (_characterShowcaseCameraTarget && model.CameraTarget)
        _characterShowcaseCameraTarget->SetPose(model.CameraTarget->Position(), model.CameraTarget->Rotation());
    if (_light && model.LightRoot)
        _light->Owner().SetPose(model.LightRoot->Position(), model.LightRoot->Rotation());
}

void CharacterShowManager::SetCameraPositionToTarget() {
    // Copies the pose without asking IsCameraWorking, unlike FollowModelCamera. EndAnimation has
    // cleared that flag by the time this is needed, so the final pose would otherwise not be taken
    // over. The light is not moved here.
    if (auto* model = _characterShowcasing.Get()) {
        if (_characterShowcaseCameraRoot && model->CameraRoot)
            _characterShowcaseCameraRoot->SetPose(model->CameraRoot->Position(), model->CameraRoot->Rotation());
        if (_characterShowcaseCameraTarget && model->CameraTarget)
            _characterShowcaseCameraTarget->SetPose(model->CameraTarget->Position(), model->CameraTarget->Rotation());
    }
    if (auto* camera = Camera(); camera && _characterShowcaseCameraRoot && _characterShowcaseCameraTarget)
        camera->SetCharacterShowcasePosition(_characterShowcaseCameraRoot->Position(),
                                             _characterShowcaseCameraTarget->Position());
}

void CharacterShowManager::OnCreateNormal(const std::vector<int32_t>& ids, const Completion& onCreated) {
    CreateNormalCharacter(ids, onCreated);
}

void CharacterShowManager::OnCreateStatic(const std::vector<int32_t>& ids, const Completion& onCreated) {
    CreateStaticCharacter(ids, onCreated);
}

void CharacterShowManager::CreateNormalCharacter(const std::vector<int32_t>& ids, const Completion& onCreated) {
    // The play request is issued while the model is set up, so it runs right after this completion.
    CreateCharacter(ids, [self = Ref<CharacterShowManager>(this), onCreated] {
        if (!self)
            return;
        // _isCreateCharacter is still set at this point, so PlayAnimation goes into
        // OnCharacterCreated. onCreated runs next, and OnTemplateLoaded then plays the queue.
        self->PlayCharacterAnimation();
        if (onCreated)
            onCreated();
    });
}

void CharacterShowManager::CreateStaticCharacter(const std::vector<int32_t>& ids, const Completion& onCreated) {
    CreateCharacter(ids, [self = Ref<CharacterShowManager>(this), onCreated] {
        if (!self)
            return;
        // Queued before the end of the animation is requested, and called by ReaimAfterAFrame, so
        // the caller is told when the model stands in its final pose and the camera is aimed at
        // it.
        if (onCreated)
            self->OnCameraReady.push_back(onCreated);
        self->EndCharacterAnimation();
    });
}

// Entry 0 of ids names the outfit and entries 1 to 3 its accessories. If the outfit is unknown or
// has no template, an error is logged, the model on show stays and `then` is not called.
void CharacterShowManager::CreateCharacter(const std::vector<int32_t>& ids, Completion then) {
    const int32_t outfitID = OutfitDataHelper::GetScriptableOutfitID(IdAt(ids, 0));
    ScriptableOutfitData* outfit = nullptr;
    if (!DataTable::Instance() || !DataTable::TryGetData(outfitID, outfit) || !outfit) {
        FuncError("Can't get outfit data. id : {0}", outfitID);
        return;
    }
    const std::string& address = outfit->EditorData.ShowcaseOutfitPrefab.Address;
    if (address.empty()) {
        FuncError("{0} ID : {1}", "The outfit has no showcase template.", outfitID);
        return;
    }
    // Numbers grow with each request, so a smaller key in _loads means an older request.
    const int32_t load = _nextLoad++;
    auto& reference = _loads[load] = std::make_unique<AssetReferenceBase<Engine::Template>>(address);
    // The load may finish after the manager is gone, so the callback holds a Ref and checks it.
    // ids and outfitID are copied because the caller's list need not live that long.
    reference->GetAssetAsync([self = Ref<CharacterShowManager>(this), load, ids, outfitID,
                              then = std::move(then)](std::shared_ptr<Engine::Template> made) {
        if (self)
            self->OnTemplateLoaded(load, made.get(), ids, outfitID, then);
    });
}

// Swaps the model in a fixed order: instantiate, find the controller, apply accessories, run the
// completion, run the queued controls. If load 4 arrives while 3 and 5 are also held, 3 is dropped
// and 4 and 5 stay.
void CharacterShowManager::OnTemplateLoaded(int32_t load, Engine::Template* made, const std::vector<int32_t>& ids,
                                            int32_t outfitID, const Completion& then) {
    // The reference stays while the loaded template is in use; an earlier one is no longer needed.
    for (auto it = _loads.begin(); it != _loads.end() && it->first < load;)
        it = _loads.erase(it);
    // The model on show is left alone when the load fails, and `then` is not called.
    if (!made) {
        FuncError("{0} ID : {1}", "Loading the showcase template failed.", outfitID);
        return;
    }
    // From here until the flag is cleared, RunAnimationControl queues instead of running, so that
    // a completion can ask for an animation before set-up is over.
    _isCreateCharacter = true;
    if (auto* shown = _characterShowcasing.Get())
        shown->Owner().Destroy();
    _characterShowcasing = nullptr;
    SceneObject& model = Engine::Instantiate(made->Root(), _characterShowcaseRoot.Get());
    model.SetLocalPosition(Vec3(0));
    // Set before `then` runs, because RunAnimationControl captures this reference when a control
    // is queued. Inactive objects are searched too, so a template saved inactive still works.
    _characterShowcasing = model.FindInChildren<CharacterShowController>(Engine::Inactive::Include);
    // For ids {101, 7} this is {7, -1, -1}: one accessory and two empty places.
    const std::array<int32_t, 3> accessories{IdAt(ids, 1), IdAt(ids, 2), IdAt(ids, 3)};
    AccessoryController::ApplyAccessoryByAttrID(model, AccessoryController::AccessoryControllerType::Shaowcase,
                                                outfitID, accessories, nullptr);
    if (_characterShowcasing) {
        if (then)
            then();
        // The member is emptied before the walk, so a control that queues another does not change
        // the list being iterated.
        for (const auto& control : std::exchange(OnCharacterCreated, {}))
            control();
    }
    // Without a controller on the model the queue was not run; clearing it keeps its entries from
    // waiting for the next creation.
    OnCharacterCreated.clear();
    _isCreateCharacter = false;
    ResetShaderControl();
}

// Binds the control to the model on show when the request is made. If that model has been replaced
// by the time the control runs, nothing happens, so an old request does not animate a new model.
void CharacterShowManager::RunAnimationControl(Control control) {
    auto run = [model = _characterShowcasing, control = std::move(control)] {
        if (model)
            control(*model);
    };
    if (_isCreateCharacter)
        OnCharacterCreated.push_back(std::move(run));
    else
        run();
}

// Looks the model up when the control runs, not when it is requested, so a waiting move applies to
// whichever model is shown by then.
void CharacterShowManager::RunTransformControl(Control control) {
    auto run = [self = Ref<CharacterShowManager>(this), control = std::move(control)] {
        if (self && self->_characterShowcasing)
            control(*self->_characterShowcasing);
    };
    // The controller refuses moves and turns while the camera works, so a direct call would be
    // lost. Waiting keeps their order: two queued turns of 10 degrees add up to 20.
    if (!_isCharacterReady || IsCameraWorking())
        OnCameraReady.push_back(std::move(run));
    else
        run();
}

void CharacterShowManager::PlayCharacterAnimation() {
    ResetShaderControl();
    RunAnimationControl([](CharacterShowController& model) { model.PlayAnimation(); });
}

void CharacterShowManager::EndCharacterAnimation() {
    // Lowered first, so that moves and turns requested before the camera is re-aimed join the
    // queue instead of acting at once.
    _isCharacterReady = false;
    RunAnimationControl([](CharacterShowController& model) { model.EndAnimation(); });
    // During creation EndAnimation is only queued at this point. It still runs before the camera
    // is re-aimed, because the queue is emptied in the same call and the routine waits for the
    // next frame.
    StartRoutine(ReaimAfterAFrame());
    ResetShaderControl();
}

Engine::Routine CharacterShowManager::ReaimAfterAFrame() {
    // EndAnimation has just jumped the sequence to its end; the pose is read a frame later, not in
    // the same call.
    co_yield Engine::Wait::NextFrame();
    SetCameraPositionToTarget();
    // Raised before the queue runs, so a completion that moves or turns the model takes effect
    // directly instead of joining a queue that has just been emptied.
    _isCharacterReady = true;
    // Emptied before the walk for the same reason as OnCharacterCreated: a callback may add to the
    // member.
    for (const auto& waiting : std::exchange(OnCameraReady, {}))
        waiting();
}

void CharacterShowManager::PlayZoomCharacter() {
    // Not held back for the camera: StartZooming drops the request if a sequence or another zoom
    // is running.
    RunAnimationControl([](CharacterShowController& model) { model.StartZooming(); });
}

void CharacterShowManager::EndZoomCharacter() {
    RunAnimationControl([](CharacterShowController& model) { model.StopZooming(); });
}

void CharacterShowManager::SetCharacterPosition(const Vec3& value) {
    RunTransformControl([value](CharacterShowController& model) { model.SetModelPosition(value); });
}

void CharacterShowManager::RotateCharacter(const Vec2& value) {
    RunTransformControl([value](CharacterShowController& model) { model.RotateModel(value); });
}

void CharacterShowManager::SetCharacterRotation(const Vec2& value) {
    RunTransformControl([value](CharacterShowController& model) { model.SetModelRotation(value); });
}

void CharacterShowManager::DyeCharacter(const std::vector<int32_t>& dyeIDs) {
    // Acts at once on the model on show and is not queued. While another template is loading, that
    // is still the old model, so dyes for the new one belong in its completion.
    if (auto* model = _characterShowcasing.Get())
        model->DyeModel(dyeIDs);
}

void CharacterShowManager::ChangeAccessory(const int32_t& outfitID, const int32_t& accessoryAttrID) {
    if (auto* model = _characterShowcasing.Get())
        AccessoryController::ChangeAccessory(model->Owner(), outfitID, accessoryAttrID, nullptr);
}

void CharacterShowManager::RemoveAccessory(const int32_t& outfitType) {
    if (auto* model = _characterShowcasing.Get())
        AccessoryController::RemoveAccessory(model->Owner(), outfitType);
}

void CharacterShowManager::ShowModel(bool value) {
    if (auto* model = _characterShowcasing.Get())
        model->Owner().SetActive(value);
    // The model is switched either way; volume, scene and light follow only when showing and while
    // the showcase scene exists. Hiding leaves them on until another scene becomes active, when
    // OnActiveSceneChanged turns them off.
    if (value && _characterShowScene) {
        if (auto* volume = _postProcessVolume.Get())
            volume->SetEnabled(true);
        Engine::Scenes::SetActive(*_characterShowScene);
        if (auto* light = _light.Get())
            light->Owner().SetActive(true);
        // Showing the model repeatedly must not register the handler twice. On the first showing
        // it is added after the scene switch above, so it does not hear of that switch.
        if (!_listensToActiveScene) {
            Engine::Scenes::OnActiveSceneChanged.Add(this, &CharacterShowManager::OnActiveSceneChanged);
            _listensToActiveScene = true;
        }
    }
    if (!value)
        ResetShaderControl();
}

void CharacterShowManager::OnActiveSceneChanged(Engine::Scene* /*previous*/, Engine::Scene* next) {
    // The showcase scene became active again, so everything stays on. A null next scene counts as
    // leaving.
    if (next && next == _characterShowScene.Get())
        return;
    if (auto* volume = _postProcessVolume.Get())
        volume->SetEnabled(false);
    if (auto* light = _light.Get())
        light->Owner().SetActive(false);
    // Nothing is left to turn off until the next ShowModel(true), which registers the handler
    // again.
    StopListening();
}

void CharacterShowManager::StopListening() {
    // Reached from a scene change and from OnDestroyed; the flag turns the second call into a
    // no-op.
    if (!_listensToActiveScene)
        return;
    _listensToActiveScene = false;
    Engine::Scenes::OnActiveSceneChanged.Remove(this, &CharacterShowManager::OnActiveSceneChanged);
}

void CharacterShowManager::ResetShaderControl() {
    if (auto* control = _globalShaderCtrl.Get()) {
        // Off and on again, so that the control passes through its activation once more. The
        // object ends up active even if it was inactive before.
        control->Owner().SetActive(false);
        control->Owner().SetActive(true);
    }
}

} // namespace Dravik::ZQ
