/*
 * Mirrors the battle's interact points into scene triggers, gives resurrect points a clock model,
 * and tells whether the local player may use a point. The first UpdateInteractPoint that finds a
 * trigger template builds the triggers; after that each call copies the points' flags into them.
 * Battle events enter through PlayInteractEvent, which raises the trigger's own events, and the
 * handlers added once the clock model has loaded turn these into animation parameters. The map
 * from entity to trigger is what ties the steps together, and an entity without an entry in it is
 * passed over.
 */
#include "client/view/InteractViews.h"

#include "client/assets/AssetReference.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/renderers/Renderer.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableMapData;

} // namespace

// ---- ClientInteractTrigger ----

void ClientInteractTrigger::SetTrigger(const GameCore::InteractPointEntity& interactPoint) {
    // The radius is kept even when the object has no sphere collider, so Radius() answers in both
    // cases.
    _radius = static_cast<float>(interactPoint.Radius);
    if (auto* collider = Owner().GetComponent<Engine::SphereCollider>())
        collider->SetRadius(_radius);
    Owner().SetPosition(VectorHelper::ToVector3(interactPoint.Position));
    TargetType = interactPoint.InteractTargetType;
}

// UpdateInteractPoint calls this on every pass, so the comparison is what keeps the listeners from
// being told the same value again and again.
void ClientInteractTrigger::SetHasPlayerInRange(bool value) {
    if (value == _hasPlayerInRange)
        return;
    // Listeners run before the field changes: one that reads HasPlayerInRange() here still gets
    // the old value and should use the argument.
    OnSetProximity(value);
    _hasPlayerInRange = value;
}

// Drops the listeners of all five events; the flags, the radius and the target type stay as they
// are.
void ClientInteractTrigger::Clear() {
    OnStartInteract.Clear();
    OnInteractSuccess.Clear();
    OnInteractFail.Clear();
    OnReopenInteract.Clear();
    OnSetProximity.Clear();
}

// ---- ResurrectPointObj ----

void ResurrectPointObj::Describe(Engine::Schema& schema) {
    // The base describes its own fields first; without this call they would be missing from the
    // schema.
    TrackableObjectBase::Describe(schema);
    schema("ClockNormalSpeed", _clockNormalSpeed)("ClockReverseSpeed", _clockReverseSpeed);
}

void ResurrectPointObj::Start() {
    // Inactive children are searched as well, so a state machine or renderer that starts switched
    // off is still found.
    _animState = Owner().FindInChildren<Engine::AnimStateMachine>(Engine::Inactive::Include);
    _renderers.clear();
    for (Engine::Renderer* renderer : Owner().FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include))
        _renderers.emplace_back(renderer);
    // The renderer list has to be filled before visibility is worked out, because
    // UpdateModelVisible reaches only the renderers in it.
    UpdateBoundingSphere();
    UpdateObjVisible();
}

// Does nothing when Start found no state machine, so the methods below need no check of their own.
void ResurrectPointObj::SetFloat(std::string_view name, float value) {
    if (_animState)
        _animState->SetFloat(Engine::AnimId(name), value);
}

void ResurrectPointObj::SetBool(std::string_view name, bool value) {
    if (_animState)
        _animState->SetBool(Engine::AnimId(name), value);
}

void ResurrectPointObj::StartResurrect() {
    // With the default speeds the parameter goes from 1 to -3, and the negative sign is what turns
    // the clock back. Both ways of ending put the normal speed back.
    SetFloat("ClockSpeed", _clockReverseSpeed);
    SetBool("Processing", true);
}

void ResurrectPointObj::ResurrectSuccess() {
    SetFloat("ClockSpeed", _clockNormalSpeed);
    SetBool("Processing", false);
    // The cooldown flag stays set until ReopenResurrectPoint clears it; a failed attempt leaves it
    // alone.
    SetBool("InCooldown", true);
}

void ResurrectPointObj::ResurrectFail() {
    SetFloat("ClockSpeed", _clockNormalSpeed);
    SetBool("Processing", false);
}

void ResurrectPointObj::ReopenResurrectPoint() {
    SetBool("InCooldown", false);
}

void ResurrectPointObj::SetProximity(bool playerInRange) {
    SetBool("PlayerInRange", playerInRange);
}

// The references are tested one by one, since a renderer may have been destroyed after Start
// gathered it.
void ResurrectPointObj::UpdateModelVisible() {
    for (const auto& renderer : _renderers)
        if (renderer)
            renderer->SetEnabled(ObjVisible());
}

// ---- InteractPointManager ----

InteractPointManager::InteractPointManager() = default;
// Defined here and not in the header, where AssetReferenceBase is only declared: the unique_ptr
// member needs the full type to delete what it holds.
InteractPointManager::~InteractPointManager() = default;

void InteractPointManager::Describe(Engine::Schema& schema) {
    schema("InteractTrigger", _interactTrigger);
}

// Gives null for an entity that has no trigger; the callers here rely on that and test for it.
ClientInteractTrigger* InteractPointManager::Find(GameCore::Entity entity) const {
    const auto found = _clientEntityObject.find(entity);
    return found == _clientEntityObject.end() ? nullptr : found->second;
}

void InteractPointManager::UpdateInteractPoint(
    const GameCore::DynamicEntityStore<GameCore::InteractPointEntity>& interactPoints) {
    if (!_initialized)
        InitInteractPoint(interactPoints);
    // Tested a second time because InitInteractPoint returns without setting the flag when the
    // template is missing. The next update then tries again.
    if (!_initialized)
        return;
    for (const GameCore::Entity entity : interactPoints) {
        const auto point = interactPoints.TryGetComponentData(entity);
        ClientInteractTrigger* trigger = Find(entity);
        // A point added after the triggers were made, or one whose trigger is gone, has nothing to mirror into.
        if (!point || !trigger)
            continue;
        trigger->IsOpen = point->IsOpen;
        trigger->IsOccupied = point->IsOccupied;
        // Goes through the setter, unlike the two plain flags, because a change of proximity has
        // to raise an event.
        trigger->SetHasPlayerInRange(point->HasPlayerInRange);
    }
}

void InteractPointManager::InitInteractPoint(
    const GameCore::DynamicEntityStore<GameCore::InteractPointEntity>& interactPoints) {
    if (!_interactTrigger) {
        FuncError("InteractTrigger is Missing");
        return;
    }
    for (const GameCore::Entity entity : interactPoints) {
        const auto point = interactPoints.TryGetComponentData(entity);
        if (!point)
            continue;
        // The template's owner is copied as a whole and placed under the manager's object, so the
        // copy brings its own ClientInteractTrigger.
        auto& copy = Engine::Instantiate(_interactTrigger->Owner(), &Owner());
        auto* trigger = copy.GetComponent<ClientInteractTrigger>();
        _clientEntityObject[entity] = trigger;
        trigger->SetTrigger(*point);
        // Switched on only after SetTrigger, so the copy becomes active with its final radius and
        // position.
        copy.SetActive(true);
        if (point->InteractTargetType == GameCore::InteractTargetType::ResurrectPoint)
            LoadResurrectPoint(*trigger, point->TargetMapDataIndex);
    }
    _initialized = true;
}

// MapID has to be set before the triggers are built, since the map's data supplies both the model
// and the place of the clock. An unknown map, an empty model reference or an index outside the
// list leaves the trigger without a clock.
void InteractPointManager::LoadResurrectPoint(ClientInteractTrigger& trigger, int32_t mapDataIndex) {
    ScriptableMapData* map = nullptr;
    if (!DataTable::TryGetData(MapID, map) || map->EditorData.ResurrectPointReference.IsNullOrEmpty())
        return;
    const auto& points = map->EditorData.ResurrectPoints;
    if (mapDataIndex < 0 || static_cast<size_t>(mapDataIndex) >= points.size())
        return;
    // Pose values are copied here because the callback below may run after this method has
    // returned.
    const Vec3 position = points[static_cast<size_t>(mapDataIndex)].ClockPosition;
    const Quat rotation = points[static_cast<size_t>(mapDataIndex)].ClockRotation;
    // One reference is made on first need and shared by all resurrect points, and the manager
    // keeps it as a member.
    if (!_resurrectPointReference)
        _resurrectPointReference =
            std::make_unique<AssetReferenceBase<Engine::Template>>(map->EditorData.ResurrectPointReference.Address);
    // The load may finish after the manager or the trigger is gone. Both are therefore captured as
    // Engine::Ref and tested before use, not as plain pointers.
    _resurrectPointReference->GetAssetAsync([self = Engine::Ref(this), target = Engine::Ref(&trigger), position,
                                             rotation](std::shared_ptr<Engine::Template> model) {
        if (!self || !target || !model)
            return;
        auto& placed = Engine::Instantiate(model->Root(), &self->Owner());
        placed.SetPose(position, rotation);
        ResurrectPointObj* clock = placed.GetComponent<ResurrectPointObj>();
        // A model that carries no ResurrectPointObj gets one added, with the default clock speeds.
        if (!clock)
            clock = &placed.AddComponent<ResurrectPointObj>();
        // The handlers hold this reference and test it on each event, so a clock destroyed before
        // its trigger is skipped.
        const Engine::Ref<ResurrectPointObj> ref(clock);
        target->OnStartInteract.Add([ref] {
            if (ref)
                ref->StartResurrect();
        });
        target->OnInteractSuccess.Add([ref] {
            if (ref)
                ref->ResurrectSuccess();
        });
        target->OnInteractFail.Add([ref] {
            if (ref)
                ref->ResurrectFail();
        });
        target->OnReopenInteract.Add([ref] {
            if (ref)
                ref->ReopenResurrectPoint();
        });
        target->OnSetProximity.Add([ref](bool inRange) {
            if (ref)
                ref->SetProximity(inRange);
        });
        self->_resurrectPoints.push_back(ref);
    });
}

// A PlayerIndex of -1 makes a cooldown count for every player. For player 3, an entry with index 1
// is passed over, while one with index -1 and 90 frames left gives true and 90. The first match
// wins, and without a match cooldownFrame is not written.
bool InteractPointManager::CheckCooldown(
    const GameCore::DynamicEntityStore<GameCore::InteractPointCooldown>& cooldownDatas, int32_t playerIndex,
    GameCore::Entity interactPointEntity, int32_t& cooldownFrame) {
    for (const GameCore::Entity entity : cooldownDatas) {
        const auto cooldown = cooldownDatas.TryGetComponentData(entity);
        if (!cooldown || !(cooldown->InteractPointEntityIndex == interactPointEntity))
            continue;
        if (cooldown->PlayerIndex == -1 || cooldown->PlayerIndex == playerIndex) {
            cooldownFrame = cooldown->CooldownRemain;
            return true;
        }
    }
    return false;
}

bool InteractPointManager::CheckInteractable(int32_t localPlayerID, const GameCore::GameState& state,
                                             GameCore::Entity interactTargetEntity,
                                             GameCore::InteractTargetType& targetType,
                                             GameCore::NotInteractableReason& intaractResult,
                                             int32_t& cooldownFrame) const {
    // The outputs get defaults first. For an unknown entity the reason stays OK although the
    // result is false, so callers must go by the return value.
    cooldownFrame = 0;
    intaractResult = GameCore::NotInteractableReason::OK;
    const ClientInteractTrigger* trigger = Find(interactTargetEntity);
    if (!trigger)
        return false;
    // The order sets which reason is given: a point both closed and occupied reports Closed, and
    // cooldowns are looked up only for one that is open and free.
    if (!trigger->IsOpen)
        intaractResult = GameCore::NotInteractableReason::Closed;
    else if (trigger->IsOccupied)
        intaractResult = GameCore::NotInteractableReason::Occupied;
    else if (CheckCooldown(state.InteractPointCooldownState, localPlayerID, interactTargetEntity, cooldownFrame))
        intaractResult = GameCore::NotInteractableReason::Cooling;
    targetType = trigger->TargetType;
    // Transfer points need no soul, so their answer is final here.
    if (targetType == GameCore::InteractTargetType::TransferPoint)
        return intaractResult == GameCore::NotInteractableReason::OK;

    // Looks for a teammate whose soul the local player holds. If player 2 is in a team with
    // members 2 and 5, PossessedPlayerID of player 5 must be 2. Indices are checked against each
    // array before use, and one out of range counts as no soul.
    bool carries = false;
    if (localPlayerID >= 0 && localPlayerID < state.Players.Length()) {
        const int32_t team = state.Players[localPlayerID].TeamID;
        if (team >= 0 && team < state.TeamInfos.Length())
            for (const int32_t member : state.TeamInfos[team].MemberIDs)
                carries = carries || (member >= 0 && member < state.PlayerSoulStates.Length() &&
                                      state.PlayerSoulStates[member].PossessedPlayerID == localPlayerID);
    }
    // A missing soul replaces a reason found earlier, so a closed point reports DoesNotHaveSoul to
    // a player without one.
    if (!carries)
        intaractResult = GameCore::NotInteractableReason::DoesNotHaveSoul;
    return intaractResult == GameCore::NotInteractableReason::OK;
}

// Only raises the trigger's event; the flags change in UpdateInteractPoint alone.
void InteractPointManager::PlayInteractEvent(const GameCore::InteractEvent& interactEvent) {
    ClientInteractTrigger* trigger = Find(interactEvent.InteracPointEntityIndex);
    if (!trigger)
        return;
    switch (interactEvent.Type) {
    case GameCore::InteractEventType::Start: trigger->StartInteract(); break;
    case GameCore::InteractEventType::Success: trigger->InteractSuccess(); break;
    case GameCore::InteractEventType::Fail: trigger->InteractFail(); break;
    case GameCore::InteractEventType::Reopen: trigger->ReopenInteractPoint(); break;
    }
}

void InteractPointManager::Clear() {
    for (const auto& [entity, trigger] : _clientEntityObject) {
        // Listeners go before the object is destroyed, and the map is emptied last because the
        // loop still reads the triggers through it.
        trigger->Clear();
        trigger->Owner().Destroy();
    }
    _clientEntityObject.clear();
}

} // namespace Dravik::ZQ
