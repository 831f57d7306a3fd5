/*
 * Turns a player's record into a salon avatar and then drives it. The static `CreatePlayer`
 * resolves the character and outfit rows, takes both speeds from the character's actions and
 * starts the template load; `OnTemplateLoaded` instantiates the result, fills in the controller it
 * finds there, dresses the avatar and hands the controller to the callback. After that
 * `Initialize` places it, `Move` steps, turns and animates it, and `Destroy` takes it away. The
 * run flag that `Move` reads arrives by message, heard from set-up until teardown.
 */
#include "client/salon/SalonPlayerController.h"

#include "battle/data/GameConstants.h"
#include "client/assets/AssetReference.h"
#include "client/effects/DestroyHandler.h"
#include "client/effects/EffectAnchor.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/input/BattleInputManager.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/settings/LODManager.h"
#include "client/settings/SystemSettingManager.h"
#include "client/view/AccessoryController.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/WalkAgent.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <array>
#include <cmath>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableActionData;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableOutfitData;

/// Entry `index` of a list another player's record may leave short or absent: a missing entry is none.
int32_t IdAt(const Net::WireArray<int32_t>& ids, size_t index) {
    return ids && index < ids->size() ? (*ids)[index] : -1;
}

constexpr int kDefaultFrameRate = 60;

// A character without the action gets speed 0: `Move` would still turn and animate it, but it
// would stay on the spot.
float MotionOf(const ScriptableActionData* action) {
    return action ? static_cast<float>(action->EditorData.MotionValue.Source()) : 0.0f;
}

} // namespace

void SalonPlayerController::Describe(Schema& schema) {
    schema("WalkSpeed", _walkSpeed)("RunSpeed", _runSpeed)("Animator", _animator)("NavMeshAgent", _navMeshAgent);
    schema("DestroyHandler", _destroyHandler)("DyeController", _dyeController);
}

// Inactive children are searched too, so a part that sits on a switched-off child is still found.
void SalonPlayerController::Awake() {
    // What the template does not name is taken from the avatar itself.
    if (!_animator)
        _animator = Owner().FindInChildren<LODAnimator>(Engine::Inactive::Include);
    if (!_navMeshAgent)
        _navMeshAgent = Owner().FindInChildren<Engine::WalkAgent>(Engine::Inactive::Include);
    if (!_destroyHandler)
        _destroyHandler = Owner().FindInChildren<DestroyHandler>(Engine::Inactive::Include);
    if (!_dyeController)
        _dyeController = Owner().FindInChildren<CharacterDye>(Engine::Inactive::Include);
}

void SalonPlayerController::OnDestroyed() {
    StopListeningToRun();
}

void SalonPlayerController::CreatePlayer(const Net::PlayerCustomData& data, Callback callback) {
    if (!DataTable::Instance()) {
        FuncError("DataTable not initialized");
        if (callback)
            callback(nullptr);
        return;
    }
    ScriptableCharacterData* character = nullptr;
    if (!DataTable::TryGetData(data.CharacterID, character) || !character) {
        FuncError("Can not get data by id : {0}", data.CharacterID);
        // An unknown character falls back to the default row, which then supplies the speeds; the
        // outfit, accessories and dyes still come from `data`.
        if (!DataTable::TryGetDefaultData(character) || !character)
            return;
    }
    // Slot 0 holds an attribute id, which the helper maps to the id of an outfit row; an empty
    // list asks it for -1.
    const int32_t outfitID = OutfitDataHelper::GetScriptableOutfitID(IdAt(data.OutfitIDs, 0));
    ScriptableOutfitData* outfit = nullptr;
    if (!DataTable::TryGetData(outfitID, outfit) || !outfit) {
        FuncError("Can not get outfit data by id : {0}", outfitID);
        return;
    }
    const std::string& address = outfit->EditorData.SalonOutfitPrefab.Address;
    if (address.empty())
        return;
    const float walkSpeed = MotionOf(character->EditorData.MoveActionID.Get());
    const float runSpeed = MotionOf(character->EditorData.RunActionID.Get());
    // Read from the resolved row, so after a fallback the load error names the default character
    // and not the one requested.
    const int32_t characterDataID = character->EditorData.CharacterID;
    // The reference lives until its load has answered.
    auto reference = std::make_shared<AssetReferenceBase<Engine::Template>>(address);
    // `data` is captured by copy because the caller's record may be gone when the load answers.
    reference->GetAssetAsync([reference, data, characterDataID, outfitID, walkSpeed, runSpeed,
                              callback = std::move(callback)](std::shared_ptr<Engine::Template> made) mutable {
        OnTemplateLoaded(std::move(made), data, characterDataID, outfitID, walkSpeed, runSpeed, callback);
        // The lambda holds the reference that it was handed to, so it lets go here; `mutable` is
        // what allows it to reset its own capture.
        reference.reset();
    });
}

void SalonPlayerController::OnTemplateLoaded(std::shared_ptr<Engine::Template> made, const Net::PlayerCustomData& data,
                                             int32_t characterDataID, int32_t outfitID, float walkSpeed, float runSpeed,
                                             const Callback& callback) {
    if (!made) {
        FuncError("The salon template did not load. Character ID : {0}, Outfit ID : {1}", characterDataID, outfitID);
        if (callback)
            callback(nullptr);
        return;
    }
    SceneObject& avatar = Engine::Instantiate(made->Root());
    auto* controller = avatar.GetComponent<SalonPlayerController>();
    if (!controller) {
        FuncError("{0} carries no SalonPlayerController.", avatar.Name());
    } else {
        controller->_walkSpeed = walkSpeed;
        controller->_runSpeed = runSpeed;
        // A record without dyes passes an empty list, so the dye controller is initialized either
        // way.
        controller->InitializeDye(data.DyeID ? *data.DyeID : std::vector<int32_t>{});
        // Set before the callback runs, so `Anchor()` already works inside it.
        controller->AvatarAvailable = true;
        controller->ListenToRun();
    }
    // Slots 1 to 3 follow the outfit in slot 0. A list of two ids, {a, b}, gives {b, -1, -1} here.
    const std::array<int32_t, 3> accessories{IdAt(data.OutfitIDs, 1), IdAt(data.OutfitIDs, 2), IdAt(data.OutfitIDs, 3)};
    AccessoryController::ApplyAccessoryByAttrID(avatar, AccessoryController::AccessoryControllerType::Salon, outfitID,
                                                accessories, nullptr);
    if (callback)
        callback(controller);
}

void SalonPlayerController::ListenToRun() {
    if (_listensToRun)
        return;
    _setRunSubscription.Listen(BattleInputManager::SetRunKey, this, &SalonPlayerController::OnSetRun);
    _listensToRun = true;
}

// Reached from both `Destroy` and `OnDestroyed`; the flag turns the second call into a no-op.
void SalonPlayerController::StopListeningToRun() {
    if (!_listensToRun)
        return;
    // From here the avatar keeps its last run state, and `ListenToRun` could subscribe again.
    _listensToRun = false;
    _setRunSubscription.Reset();
}

void SalonPlayerController::Initialize(const Vec3& pos) {
    SetPosition(pos);
    // An existing constraint controller is reused, so a repeated `Initialize` does not add a
    // second one. Until the first call the reference is empty and `SetMoving` skips it.
    _accessoryRotationConstraintController = Owner().GetComponent<AccessoryRotationConstraintController>();
    if (!_accessoryRotationConstraintController)
        _accessoryRotationConstraintController = &Owner().AddComponent<AccessoryRotationConstraintController>();
    _accessoryRotationConstraintController->Initialize();
}

void SalonPlayerController::Move(const Vec2& joystickValue) {
    bool moving = false;
    // A centred stick has no direction, and normalizing a zero vector would divide by zero and put
    // NaN into the position.
    if (glm::length(joystickValue) > 0) {
        // Normalizing drops how far the stick is pushed: (0.3, 0) and (1, 0) give the same step.
        const Vec3 direction = glm::normalize(Vec3(joystickValue.x, 0, joystickValue.y));
        const float speed = _isRun ? _runSpeed : _walkSpeed;
        const auto settings = SystemSettingManager::Existing();
        // A rate left to the display (zero or less) has no target to divide by: the default rate stands in.
        const int targetRate = settings ? settings->FrameRate() : kDefaultFrameRate;
        const float frameRate = static_cast<float>(targetRate > 0 ? targetRate : kDefaultFrameRate);
        // The 60 / `frameRate` factor keeps the distance per second equal across target rates: at
        // 60 it is 1, at 30 each call steps twice as far, at 120 half as far.
        const float step = speed * static_cast<float>(GameCore::GameConstants::FrameUnitTime) * 60 / frameRate;
        Owner().SetPosition(Owner().Position() + direction * step);
        // Converts the stick's angle, counted from +x towards +z, into a yaw counted from +z. Up
        // (0, 1) gives 90 - 90 = 0, right (1, 0) gives 90 - 0 = 90, and down (0, -1) gives 90 + 90
        // = 180.
        const float yaw = 90 - std::atan2(joystickValue.y, joystickValue.x) * 57.29578f;
        Owner().SetRotation(AngleAxis(yaw, kUp));
        moving = true;
    }
    // Runs for a centred stick as well; this is what returns the avatar to standing, so callers
    // must keep calling `Move` after the stick is released.
    SetMoving(moving);
}

void SalonPlayerController::SetMoving(bool moving) {
    // Asked for on each call and not stored, so the flag goes to whichever machine is current at
    // that moment.
    Engine::AnimStateMachine* animator = _animator ? _animator->Current() : nullptr;
    // Without levels of detail the avatar's own machine is the one that shows.
    if (!animator)
        animator = Owner().FindInChildren<Engine::AnimStateMachine>(Engine::Inactive::Include);
    if (animator)
        animator->SetBool(IsMovingHash, moving);
    if (auto* constraint = _accessoryRotationConstraintController.Get())
        constraint->UpdateMove(moving);
}

void SalonPlayerController::SetPosition(const Vec3& pos) {
    Owner().SetPosition(pos);
}

void SalonPlayerController::SetNavAgent(bool isEnable) {
    if (auto* agent = _navMeshAgent.Get())
        agent->SetEnabled(isEnable);
}

void SalonPlayerController::SetNavAgentUpdatePosition(bool value) {
    if (auto* agent = _navMeshAgent.Get())
        agent->UpdatesPosition = value;
}

void SalonPlayerController::InitializeDye(const std::vector<int32_t>& dyeIDs) {
    if (auto* dye = _dyeController.Get())
        dye->InitializeS(dyeIDs);
}

// Listening stops first because a fading avatar may outlive this call and should no longer react
// to the run toggle.
void SalonPlayerController::Destroy() {
    StopListeningToRun();
    if (auto* fade = _destroyHandler.Get())
        fade->Destroy();
    else
        Owner().Destroy();
}

ZQEffectAnchor* SalonPlayerController::Anchor() {
    if (!AvatarAvailable)
        return nullptr;
    // Created on first request and then kept; an anchor the template already carries is preferred
    // to adding one.
    if (!_anchor) {
        _anchor = Owner().GetComponent<ZQEffectAnchor>();
        if (!_anchor)
            _anchor = &Owner().AddComponent<ZQEffectAnchor>();
    }
    return _anchor.Get();
}

float SalonPlayerController::Yaw() const {
    return Owner().EulerAngles().y;
}

} // namespace Dravik::ZQ
