/*
 * Loads accessory models onto a character's anchors and eases the back accessory's constraint as
 * the character moves. An id is resolved to its data, the data to an anchor and an outfit setting,
 * and the setting to a model address by controller type. The type's slot is emptied and reserved
 * under a new load number before loading starts, and the finished load attaches its model only if
 * the slot still carries that number. Applying or removing a back accessory raises events through
 * which the constraint controller follows the current constraint, while the player component tells
 * it each update whether the character is moving.
 */
#include "client/view/AccessoryController.h"

#include "client/assets/AssetReference.h"
#include "client/effects/EffectAnchor.h"
#include "client/gamedata/AttrToScriptableDataHelper.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/SceneObjectExtension.h"
#include "engine/anim/bones/RotationConstraint.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/Renderer.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableAccessoryData;

// GamePlay leaves the switch and takes the final return, which also serves a value outside the
// listed cases.
const std::string& AddressFor(const AccessoryController::AccessorySetting& setting,
                              AccessoryController::AccessoryControllerType type) {
    using Type = AccessoryController::AccessoryControllerType;
    switch (type) {
    case Type::Salon: return setting.SalonCosmeticsPrefab.Address;
    case Type::UICosmetics: return setting.UICosmeticsPrefab.Address;
    case Type::Shaowcase: return setting.ShowcaseCosmeticsPrefab.Address;
    case Type::Winpose: return setting.WinPoseCosmeticsPrefab.Address;
    case Type::GamePlay: break;
    }
    return setting.GamePlayCosmeticsPrefab.Address;
}

} // namespace

AccessoryController::AccessoryController() = default;
AccessoryController::~AccessoryController() = default;

void AccessoryController::Describe(Engine::Schema& schema) {
    schema("ControllerType", ControllerType)("UnitTestAttrID", _unitTestAttrID)("UnitTestAccessoryID",
                                                                                _unitTestAccessoryID);
    schema.Operation("RemoveALL", this, &AccessoryController::RemoveALL);
    schema.Operation("ApplyTest", this, &AccessoryController::ApplyTest);
}

// The static entry points reach the target's controller through here, so repeated calls on one
// object share its slots and load numbers.
AccessoryController& AccessoryController::On(Engine::SceneObject& target) {
    return SceneObjectExtension::GetOrAddComponent<AccessoryController>(target);
}

void AccessoryController::ApplyList(std::span<const int32_t> ids, const Callback& callback,
                                    const std::function<void(int32_t, Callback)>& apply) {
    // Counted before anything starts, so that an accessory finishing at once cannot complete the
    // list early. For ids 5, -1 and 7 the count is 2, and the callback runs when the second of
    // them is done.
    const auto count = std::ranges::count_if(ids, [](int32_t id) { return id >= 0; });
    if (count == 0) {
        // With nothing to wear the list is complete already, and the caller is told immediately.
        if (callback)
            callback();
        return;
    }
    // Shared by the completion callbacks, which may run long after this method has returned.
    auto done = std::make_shared<int64_t>(0);
    for (const int32_t id : ids) {
        if (id < 0)
            continue;
        apply(id, [done, count, callback] {
            if (++*done == count && callback)
                callback();
        });
    }
}

void AccessoryController::ApplyAccessoryByAttrID(Engine::SceneObject& target, AccessoryControllerType controllerType,
                                                 int32_t outfitID, std::span<const int32_t> attrIDs,
                                                 Callback callback) {
    // The type is set before any id is applied, because it decides which variant's address each
    // load takes. It stays on the controller for later calls that do not set it.
    AccessoryController& controller = On(target);
    controller.ControllerType = controllerType;
    // Capturing the controller by reference is enough here: the list calls this function before it
    // returns and does not keep it.
    ApplyList(attrIDs, callback, [&controller, outfitID](int32_t id, Callback done) {
        controller.ApplyAccessoryByAttrID(id, outfitID, std::move(done));
    });
}

void AccessoryController::ApplyAccessory(Engine::SceneObject& target, AccessoryControllerType controllerType,
                                         int32_t outfitID, std::span<const int32_t> accessoryIDs, Callback callback) {
    AccessoryController& controller = On(target);
    controller.ControllerType = controllerType;
    ApplyList(accessoryIDs, callback, [&controller, outfitID](int32_t id, Callback done) {
        controller.ApplyAccessory(id, outfitID, std::move(done));
    });
}

void AccessoryController::ChangeAccessory(Engine::SceneObject& target, int32_t outfitID, int32_t accessoryAttrID,
                                          Callback callback) {
    // A negative id does nothing at all: no controller is added, what is worn stays on and the
    // callback is not run. The variant is the one the controller already has.
    if (accessoryAttrID >= 0)
        On(target).ApplyAccessoryByAttrID(accessoryAttrID, outfitID, std::move(callback));
}

void AccessoryController::RemoveAccessory(Engine::SceneObject& target, int32_t outfitType) {
    On(target).RemoveAccessory(static_cast<AccessoryType>(outfitType));
}

void AccessoryController::ApplyAccessoryByAttrID(int32_t attrID, int32_t outfitID, Callback callback) {
    ScriptableAccessoryData* data = nullptr;
    // An unknown id still calls back, since a list counts on one completion from each accessory it
    // starts.
    if (!Gameplay::ZQ::AttrToScriptableDataHelper::TryGetScriptableAccessoryData(attrID, data)) {
        FuncError("Invalid attrID in ScriptableAccessoryData. attrID: {0}", attrID);
        if (callback)
            callback();
        return;
    }
    ApplyAccessory(*data, outfitID, std::move(callback));
}

void AccessoryController::ApplyAccessory(int32_t accessoryID, int32_t outfitID, Callback callback) {
    ScriptableAccessoryData* data = nullptr;
    if (!DataTable::TryGetData(accessoryID, data)) {
        FuncError("Invalid accessoryID in ScriptableAccessoryData. accessoryID: {0}", accessoryID);
        if (callback)
            callback();
        return;
    }
    ApplyAccessory(*data, outfitID, std::move(callback));
}

// Both id forms end here. The anchor is checked before the old accessory is removed, so a bad
// anchor index leaves what is worn untouched.
void AccessoryController::ApplyAccessory(const ScriptableAccessoryData& data, int32_t outfitID, Callback callback) {
    const auto& editor = data.EditorData;
    Engine::SceneObject* node = Anchor().A_Accessory(editor.AnchorIndex);
    if (!node) {
        FuncError("Invalid Anchor on Obj. ID: {0}, AnchorIndex: {1}, ObjName: {2}", editor.AccessoryID,
                  editor.AnchorIndex, ObjectName());
        if (callback)
            callback();
        return;
    }
    // The default setting stands unless a special one names this outfit; the first match wins. A
    // negative outfit id skips the search, and a special entry whose outfit reference gives no
    // data is passed over.
    const AccessorySetting* setting = &editor.DefaultOutfitSetting;
    if (outfitID >= 0) {
        for (const auto& special : editor.SpecialOutfitSetting) {
            const auto* outfit = special.SpecialOutfit.Get();
            if (outfit && outfit->EditorData.OutfitID == outfitID) {
                setting = &special.OutfitPrefabs;
                break;
            }
        }
    }
    // Must come before the new load, which is refused while the type has an entry. For a back
    // accessory it also clears the old constraint and raises the removal event ahead of the apply
    // event below.
    RemoveAccessory(editor.Type);
    // A false result means that no load was started and the callback was not run, so it is run
    // here. On true, the load's end runs it.
    if (!TryApplyAccessory(*node, editor.Type, *setting, callback)) {
        FuncError("TryApplyAccessory Fail. ID: {0}", editor.AccessoryID);
        if (callback)
            callback();
    }
    // The constraint sits on the anchor's parent rather than on the loaded model, so it can be
    // announced before the load ends. Without a parent or a constraint there, listeners receive
    // null.
    if (editor.Type == AccessoryType::Back) {
        if (Engine::SceneObject* parent = node->Parent())
            _backRotationConstraint = parent->GetComponent<Engine::RotationConstraint>();
        OnApplyBackAccessoryEvent.Raise(_backRotationConstraint.Get());
    }
}

bool AccessoryController::TryApplyAccessory(Engine::SceneObject& node, AccessoryType type,
                                            const AccessorySetting& setting, Callback callback) {
    if (_accessoryTypeToObj.contains(type)) {
        FuncError("[AccessoryController.TryApplyAccessory]: Already an accseeory on {0}", static_cast<int32_t>(type));
        return false;
    }
    const std::string& address = AddressFor(setting, ControllerType);
    if (address.empty()) {
        FuncError("accessoryObjRef is null.");
        return false;
    }
    const int32_t load = ++_nextLoad;
    // Reserved before the request, so the type already counts as held while its model loads and
    // the completion can find its entry.
    _accessoryTypeToObj[type] = {nullptr, load};
    // Kept under the load's own number, so that a newer load of the same type does not replace the
    // reference an earlier one is still using.
    auto& reference = _loads[load] = std::make_unique<AssetReferenceBase<Engine::Template>>(address);
    // The controller and the node may both be destroyed while the load runs, so they are held as
    // references that can be tested. If the controller is gone, nothing is attached but the
    // callback still runs.
    reference->GetAssetAsync([self = Engine::Ref(this), node = Engine::Ref(&node), type, load, address,
                              callback = std::move(callback)](std::shared_ptr<Engine::Template> made) {
        if (self)
            self->OnLoaded(type, load, node.Get(), made.get(), address, callback);
        else if (callback)
            callback();
    });
    return true;
}

void AccessoryController::OnLoaded(AccessoryType type, int32_t load, Engine::SceneObject* node, Engine::Template* made,
                                   const std::string& address, const Callback& callback) {
    const auto found = _accessoryTypeToObj.find(type);
    // Suppose load 4 of a type is replaced by load 5 before it ends: the entry then holds 5, so
    // load 4 is not current and attaches nothing. After a plain removal there is no entry to
    // match.
    const bool current = found != _accessoryTypeToObj.end() && found->second.Load == load;
    if (!made) {
        FuncError("accessoryObjRef.GetAssetAsync Fall. accessoryObjRefName: {0}", address);
    } else if (current && node) {
        Engine::SceneObject& worn = Engine::Instantiate(made->Root(), node);
        // Inactive children are included, so that a renderer switched on later already carries the
        // tag.
        for (Engine::Renderer* renderer : worn.FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include))
            renderer->Owner().SetTag(std::string(AccessoryTag));
        found->second.Object = &worn;
    }
    // Removed or replaced meanwhile: the load is over all the same.
    if (callback)
        callback();
}

void AccessoryController::RemoveAccessory(AccessoryType accessoryType) {
    // An entry whose model is still loading has no object to destroy; erasing it is what makes
    // that load out of date.
    if (const auto found = _accessoryTypeToObj.find(accessoryType); found != _accessoryTypeToObj.end()) {
        if (found->second.Object)
            found->second.Object->Destroy();
        _accessoryTypeToObj.erase(found);
    }
    // Runs even when no back accessory was worn, so listeners must accept a removal without an
    // earlier apply.
    if (accessoryType == AccessoryType::Back) {
        _backRotationConstraint = nullptr;
        OnRemoveBackAccessoryEvent.Raise();
    }
}

void AccessoryController::RemoveALL() {
    RemoveAccessory(AccessoryType::Head);
    RemoveAccessory(AccessoryType::Back);
    RemoveAccessory(AccessoryType::Other);
}

// The outfit id -1 selects the default setting. If both test ids lead to the same type, the second
// replaces the first.
void AccessoryController::ApplyTest() {
    if (_unitTestAttrID >= 0)
        ApplyAccessoryByAttrID(_unitTestAttrID, -1, nullptr);
    if (_unitTestAccessoryID >= 0)
        ApplyAccessory(_unitTestAccessoryID, -1, nullptr);
}

Engine::SceneObject* AccessoryController::Worn(AccessoryType type) const {
    const auto found = _accessoryTypeToObj.find(type);
    return found == _accessoryTypeToObj.end() ? nullptr : found->second.Object.Get();
}

Engine::RotationConstraint* AccessoryController::BackRotationConstraint() const {
    return _backRotationConstraint.Get();
}

// Looked up once and kept; the lookup is repeated if the kept anchor has been destroyed.
ZQEffectAnchor& AccessoryController::Anchor() {
    if (!_anchor)
        _anchor = &SceneObjectExtension::GetOrAddComponent<ZQEffectAnchor>(Owner());
    return *_anchor;
}

} // namespace Dravik::ZQ

namespace Dravik::ZQ {

// ---- AccessoryRotationConstraintController ----

void AccessoryRotationConstraintController::Describe(Engine::Schema& schema) {
    schema("NormalConstraintWeight", _normalConstraintWeight)("MoveConstraintWeight", _moveConstraintWeight);
}

// May be called repeatedly: the flag keeps the two handlers from being subscribed twice.
void AccessoryRotationConstraintController::Initialize() {
    if (_isInit)
        return;
    _isInit = true;
    _accessoryController = &SceneObjectExtension::GetOrAddComponent<AccessoryController>(Owner());
    _accessoryController->OnApplyBackAccessoryEvent.Add(
        this, &AccessoryRotationConstraintController::OnApplyBackAccessoryHandler);
    _accessoryController->OnRemoveBackAccessoryEvent.Add(
        this, &AccessoryRotationConstraintController::OnRemoveBackAccessoryHandler);
    // A back accessory applied before this binding raised its event unheard, so its constraint is
    // fetched directly.
    if (Engine::RotationConstraint* constraint = _accessoryController->BackRotationConstraint())
        _backConstraint = constraint;
}

// The constraint being left gets its normal weight back, so that it does not keep the moving
// weight. The new one is only stored; its weight is set by the next move update.
void AccessoryRotationConstraintController::OnApplyBackAccessoryHandler(Engine::RotationConstraint* constraint) {
    if (_backConstraint)
        _backConstraint->Weight = _normalConstraintWeight;
    _backConstraint = constraint;
}

void AccessoryRotationConstraintController::OnRemoveBackAccessoryHandler() {
    if (_backConstraint)
        _backConstraint->Weight = _normalConstraintWeight;
    _backConstraint = nullptr;
}

void AccessoryRotationConstraintController::SetConstraintWeight(float value) {
    if (_backConstraint)
        _backConstraint->Weight = value;
}

// Binds on first use, so callers need no separate initialization. The weight is written on every
// call, which also brings a newly applied constraint to the right value.
void AccessoryRotationConstraintController::UpdateMove(bool isMove) {
    Initialize();
    SetConstraintWeight(isMove ? _moveConstraintWeight : _normalConstraintWeight);
}

// Without a bound controller, because it was never initialized or the controller is already gone,
// there is nothing to unsubscribe from.
void AccessoryRotationConstraintController::OnDestroyed() {
    if (!_accessoryController)
        return;
    _accessoryController->OnApplyBackAccessoryEvent.Remove(
        this, &AccessoryRotationConstraintController::OnApplyBackAccessoryHandler);
    _accessoryController->OnRemoveBackAccessoryEvent.Remove(
        this, &AccessoryRotationConstraintController::OnRemoveBackAccessoryHandler);
}

// ---- AccessoryComponent ----

void AccessoryComponent::Initialize(int32_t, const GameCore::GameState&) {
    _accessoryRotationConstraintController =
        &SceneObjectExtension::GetOrAddComponent<AccessoryRotationConstraintController>(Owner());
}

void AccessoryComponent::UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) {
    if (!_accessoryRotationConstraintController)
        return;
    using Gameplay::ZQ::GameData::ScriptableCharacterData;
    ScriptableCharacterData* character = nullptr;
    bool isMove = false;
    // When the character's data is not found the player counts as standing, and the constraint
    // gets its normal weight.
    if (DataTable::TryGetData(gameState.PlayerCharacterStates[playerIndex].CharacterDataID, character)) {
        const int32_t action = gameState.PlayerActionStates[playerIndex].ActionDataID;
        const auto idOf = [](const auto& reference) {
            const auto* data = reference.Get();
            return data ? data->EditorData.ActionID : -1;
        };
        // Moving means that the current action is the character's run or move action. With run 12
        // and move 11, action 11 gives the moving weight and action 30 the normal one.
        isMove =
            action == idOf(character->EditorData.RunActionID) || action == idOf(character->EditorData.MoveActionID);
    }
    _accessoryRotationConstraintController->UpdateMove(isMove);
}

} // namespace Dravik::ZQ
