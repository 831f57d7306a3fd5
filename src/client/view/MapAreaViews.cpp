/*
 * Tracks which map areas the spectated player is in or near, and from that drives object
 * visibility and the shader profile. GameStartInitializeInternal fills a tree with the map's area
 * boxes, and UpdateAreaStatus then tests the player's position against it, storing a status per
 * area and queueing an event for each change. HandleEvent turns those events into shown objects, a
 * new look or a delayed hide, which UpdateInvisibleTime carries out once the delay is over. Scene
 * objects take part by registering with AreaObjectManager, which holds them by area id.
 * ResetClient empties the tree and all statuses, and has to run before another map is loaded into
 * the same subsystem.
 */
#include "client/view/MapAreaViews.h"

#include "battle/data/MapData.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/rendering/GlobalShaderCtrl.h"
#include "client/rendering/ShaderProfile.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorMapData;
using Gameplay::ZQ::GameData::MapAreaData;
using Gameplay::ZQ::GameData::ScriptableMapData;

// An area without a profile and one whose load throws both give null, which SetShader takes as a
// reason to keep the present look.
std::shared_ptr<ShaderProfile> LoadProfile(const MapAreaData& area) {
    if (area.ShaderProfile.IsNullOrEmpty())
        return nullptr;
    try {
        return Engine::Resources::Load<ShaderProfile>(area.ShaderProfile.Address);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

// ---- InvisibleTimeManager ----

void InvisibleTimeManager::Add(int32_t areaID, float delay) {
    // With a delay of 1.0, an area left at 20.0 is due at 21.0; coming back at 20.5 removes the
    // entry, so it is not hidden.
    _outTime.try_emplace(areaID, Engine::Time::Now() + delay);
}

// Rebuilds the list of due areas but leaves them in _outTime, so the caller must Remove each one
// or it is reported again on the next call.
void InvisibleTimeManager::Update() {
    _invisibleAreaIDs.clear();
    const float now = Engine::Time::Now();
    for (const auto& [id, time] : _outTime)
        if (time <= now)
            _invisibleAreaIDs.push_back(id);
}

void InvisibleTimeManager::Clear() {
    _outTime.clear();
    _invisibleAreaIDs.clear();
}

// ---- AreaObjectManager ----

void AreaObjectManager::Area::SetVisable(bool value) {
    _visable = value;
    for (IAreaObject* object : _objects)
        object->SetVisable(value);
}

void AreaObjectManager::Area::Add(IAreaObject& object) {
    _objects.push_back(&object);
    // An object that registers late takes on the area's current state at once instead of waiting
    // for the next change.
    object.SetVisable(_visable);
}

// The area stores plain pointers and owns none of them, so an object has to be removed before it
// is destroyed.
void AreaObjectManager::Area::Remove(IAreaObject& object) {
    const auto found = std::find(_objects.begin(), _objects.end(), &object);
    if (found != _objects.end())
        _objects.erase(found);
}

AreaObjectManager::Area& AreaObjectManager::GetOrCreateArea(int32_t id) {
    return _areas[id];
}

void AreaObjectManager::Register(IAreaObject& object) {
    GetOrCreateArea(object.AreaID()).Add(object);
}

// Looks in the area the object names now, so its AreaID must be the same as when it was
// registered.
void AreaObjectManager::Unregister(IAreaObject& object) {
    const auto found = _areas.find(object.AreaID());
    if (found != _areas.end())
        found->second.Remove(object);
}

// Reaches only areas that already have an entry; an area made later starts hidden.
void AreaObjectManager::SetAllVisible(bool value) {
    for (auto& [id, area] : _areas)
        area.SetVisable(value);
}

bool AreaObjectManager::IsVisable(int32_t areaID) const {
    const auto found = _areas.find(areaID);
    return found != _areas.end() && found->second.Visable();
}

// ---- AreaObjectGroup ----

void AreaObjectGroup::Describe(Engine::Schema& schema) {
    schema("AreaID", _areaID)("AreaObjects", _areaObjects);
}

void AreaObjectGroup::SetVisable(bool value) {
    _visable = value;
    for (const auto& object : _areaObjects)
        if (object)
            object->SetActive(value);
}

void AreaObjectGroup::Awake() {
    if (const auto manager = AreaObjectManager::Instance()) {
        manager->Register(*this);
        _registered = true;
    }
}

void AreaObjectGroup::OnDestroyed() {
    if (!_registered)
        return;
    _registered = false;
    if (const auto manager = AreaObjectManager::Existing())
        manager->Unregister(*this);
}

// ---- MapAreaSubSystem ----

MapAreaSubSystem::MapAreaSubSystem() {
    // The stacks are members so that their storage is reused from call to call; 32 is a starting
    // capacity, not a limit.
    _inStack.reserve(32);
    _outStack.reserve(32);
}

void MapAreaSubSystem::Describe(Engine::Schema& schema) {
    schema("ShaderCtrl", _shaderCtrl)("IndoorCurve", _indoorCurve)("OutdoorCurve", _outdoorCurve);
    schema("InvisibleDelay", _invisibleDelay);
}

GlobalShaderCtrl* MapAreaSubSystem::ShaderCtrl() {
    if (!_shaderCtrl)
        _shaderCtrl = Scenes::FindComponent<GlobalShaderCtrl>();
    return _shaderCtrl.Get();
}

const EditorMapData* MapAreaSubSystem::TryGetMap() {
    IGameSession* session = GetBattleManager().ActiveGameSession();
    ScriptableMapData* map = nullptr;
    if (!session || !DataTable::TryGetData(session->GameState().Map->MapID, map))
        return nullptr;
    return &map->EditorData;
}

const MapAreaData* MapAreaSubSystem::TryGetMapArea(int32_t areaID) {
    const EditorMapData* map = TryGetMap();
    if (!map)
        return nullptr;
    const auto found = map->MapAreaDataDic().find(areaID);
    return found == map->MapAreaDataDic().end() ? nullptr : &found->second;
}

// Does not search the scene as ShaderCtrl does, so it gives null until a controller has been set
// or found.
const ShaderProfile* MapAreaSubSystem::CurrentProfile() const {
    return _shaderCtrl ? _shaderCtrl->UserProfile.get() : nullptr;
}

void MapAreaSubSystem::SetShader(const MapAreaData& area) {
    GlobalShaderCtrl* controller = ShaderCtrl();
    const std::shared_ptr<ShaderProfile> profile = LoadProfile(area);
    // Profiles are compared by pointer, and a match leaves the controller untouched, so its blend
    // is not set up again.
    if (!controller || !profile || controller->UserProfile == profile)
        return;
    // Curve and profile are swapped while the controller is disabled, so both are in place when it
    // is enabled again.
    controller->SetEnabled(false);
    controller->MixRatioByTime = GetCurve(area.AreaID);
    controller->UserProfile = profile;
    controller->SetEnabled(true);
}

void MapAreaSubSystem::ResetClient() {
    _areas.clear();
    _frameCache.clear();
    for (auto& queue : _events)
        queue.clear();
    _inStack.clear();
    _outStack.clear();
    _areaTree.Clear();
    _invisibleTimeManager.Clear();
    if (const auto objects = AreaObjectManager::Instance())
        objects->SetAllVisible(true);
    if (const MapAreaData* outdoor = TryGetMapArea(DefaultAreaID))
        SetShader(*outdoor);
}

void MapAreaSubSystem::GameStartInitializeInternal() {
    if (const auto objects = AreaObjectManager::Instance())
        objects->SetAllVisible(false);
    const EditorMapData* map = TryGetMap();
    if (!map)
        return;
    SetShader(map->DefaultMapAreaData);
    for (const MapAreaData& area : map->MapAreaDatas) {
        for (const auto& bounds : area.MapAreaBounds) {
            const Bounds box = Gameplay::ZQ::GameData::ToBounds(bounds.Bounds);
            // The distance is added to the whole size, so half of it falls on each side: a box 10
            // wide with a distance of 4 becomes 14 wide, 2 more at either end.
            const Bounds widened = Bounds::FromCenterSize(box.Center, box.Size() + Vec3(bounds.VisableDistance));
            // The tree is searched by the widened box while the leaf keeps the area's own box,
            // which lets one leaf tell near from inside. An area with several boxes gets several
            // leaves with the same id.
            _areaTree.Insert({BoundsHelper::ToFixBound3D(widened)}, {area.AreaID, BoundsHelper::ToFixBound3D(box)});
        }
    }
}

// Statuses come first, so an area entered again in this frame has its timer cancelled before due
// areas are hidden.
void MapAreaSubSystem::PostUpdateClient() {
    UpdateAreaStatus();
    UpdateInvisibleTime();
}

void MapAreaSubSystem::NormalStage() {
    UpdateAreaStatus();
    UpdateInvisibleTime();
}

bool MapAreaSubSystem::SetStatus(int32_t id, AreaStatusCode value) {
    // A new area counts as Out beforehand, so a first status of Out is no change and queues no
    // event.
    const auto [entry, added] = _areas.try_emplace(id, AreaStatusCode::Out);
    const AreaStatusCode old = entry->second;
    entry->second = value;
    return old != value;
}

void MapAreaSubSystem::SetStatusAndQueueEvent(int32_t id, AreaStatusCode value) {
    if (SetStatus(id, value))
        Queue(value).push_back({id, value});
}

AreaStatusCode MapAreaSubSystem::StatusOf(int32_t id) const {
    const auto found = _areas.find(id);
    return found == _areas.end() ? AreaStatusCode::Out : found->second;
}

void MapAreaSubSystem::UpdateAreaStatus() {
    IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t spectating = GetBattleManager().SpectatingPlayerIndex();
    // Without a valid spectated player the statuses stay as they were.
    if (spectating < 0 || spectating >= state.PlayerTransforms.Length())
        return;
    const FixVec3 position = state.PlayerTransforms[spectating].Position;
    for (auto& queue : _events)
        queue.clear();
    const bool indoors = CheckArea(position);
    // The outdoor area has no test of its own: it is In exactly when no indoor box holds the
    // player.
    SetStatusAndQueueEvent(DefaultAreaID, indoors ? AreaStatusCode::Out : AreaStatusCode::In);
    // In goes last because each call may set the look, and the area just entered must win over one
    // that is merely near.
    HandleEvent(Queue(AreaStatusCode::Out));
    HandleEvent(Queue(AreaStatusCode::PrepareIn));
    HandleEvent(Queue(AreaStatusCode::In));
}

// Works in two passes. The first descends through nodes whose bounds hold the position and sets
// aside the others; the second marks the areas under those as Out.
bool MapAreaSubSystem::CheckArea(const FixVec3& position) {
    if (_areaTree.RootIndex() < 0)
        return false;
    _frameCache.clear();
    _inStack.clear();
    _outStack.clear();
    _inStack.push_back(_areaTree.RootIndex());
    bool inside = false;
    while (!_inStack.empty()) {
        const int32_t nodeIndex = _inStack.back();
        _inStack.pop_back();
        const auto& node = _areaTree.GetNode(nodeIndex);
        if (!node.AABB.Bound.Contains(position)) {
            _outStack.push_back(nodeIndex);
            continue;
        }
        if (!node.IsLeaf()) {
            _inStack.push_back(node.Left);
            _inStack.push_back(node.Right);
            continue;
        }
        const int32_t area = node.NodeData.Index;
        AreaStatusCode& status = _frameCache.try_emplace(area, AreaStatusCode::Out).first->second;
        // Inside beats near, whichever leaf comes first. Take an area with boxes 0 to 5 (widened
        // to -2 to 7) and 6 to 10: at 6.5 the first gives PrepareIn, the second raises it to In,
        // and in the opposite order the first is skipped.
        if (status == AreaStatusCode::In)
            continue;
        if (node.NodeData.InAreaBounds.Contains(position)) {
            status = AreaStatusCode::In;
            inside = true;
        } else {
            status = AreaStatusCode::PrepareIn;
        }
    }
    for (const auto& [area, status] : _frameCache)
        SetStatusAndQueueEvent(area, status);
    while (!_outStack.empty()) {
        const int32_t nodeIndex = _outStack.back();
        _outStack.pop_back();
        const auto& node = _areaTree.GetNode(nodeIndex);
        if (node.IsLeaf()) {
            // An area may have one box here and another far away; without this check the far box
            // would turn it Out just after the near one had set its status.
            if (!_frameCache.contains(node.NodeData.Index))
                SetStatusAndQueueEvent(node.NodeData.Index, AreaStatusCode::Out);
            continue;
        }
        _outStack.push_back(node.Left);
        _outStack.push_back(node.Right);
    }
    return inside;
}

// UpdateAreaStatus sets the outdoor status before it handles events, so during handling this
// already reflects the new position.
bool MapAreaSubSystem::IsOutDoorVisable() const {
    return CanVisable(StatusOf(DefaultAreaID)) && _areas.contains(DefaultAreaID);
}

void MapAreaSubSystem::HandleEvent(std::deque<AreaStatusChangeEvent>& queue) {
    if (!TryGetMap())
        return;
    // The lowest integer stands for "no area chosen", since -1 is a real id here.
    int32_t lookArea = std::numeric_limits<int32_t>::min();
    const auto objects = AreaObjectManager::Instance();
    while (!queue.empty()) {
        const AreaStatusChangeEvent change = queue.front();
        queue.pop_front();
        if (change.Status == AreaStatusCode::Out) {
            _invisibleTimeManager.Add(change.ID, _invisibleDelay);
            continue;
        }
        if (objects)
            objects->SetVisable(change.ID, true);
        _invisibleTimeManager.Remove(change.ID);
        // While the player is outdoors, only the outdoor area's own event may choose the look; an
        // area being approached shows its objects without changing it.
        if (change.ID == DefaultAreaID || !IsOutDoorVisable())
            lookArea = change.ID;
    }
    if (lookArea == std::numeric_limits<int32_t>::min())
        return;
    if (const MapAreaData* area = TryGetMapArea(lookArea))
        SetShader(*area);
}

void MapAreaSubSystem::UpdateInvisibleTime() {
    _invisibleTimeManager.Update();
    const auto objects = AreaObjectManager::Instance();
    for (const int32_t id : _invisibleTimeManager.InvisibleAreaIDs()) {
        // Remove erases from _outTime alone, so the list being walked here does not change.
        _invisibleTimeManager.Remove(id);
        if (objects)
            objects->SetVisable(id, false);
    }
}

// Overrides visibility and look but leaves the stored statuses alone, which is what lets Revert
// restore the normal state from them.
void MapAreaSubSystem::ForceToArea(int32_t areaID) {
    if (const auto objects = AreaObjectManager::Instance()) {
        objects->SetAllVisible(false);
        objects->SetVisable(areaID, true);
    }
    if (const MapAreaData* area = TryGetMapArea(areaID))
        SetShader(*area);
}

// Reapplies every stored status directly, because a status that did not change during the override
// queues no event. Areas that are Out are hidden at once here, without the usual delay.
void MapAreaSubSystem::Revert() {
    UpdateAreaStatus();
    const auto objects = AreaObjectManager::Instance();
    std::optional<int32_t> chosen;
    for (const auto& [id, status] : _areas) {
        const bool visible = CanVisable(status);
        if (objects)
            objects->SetVisable(id, visible);
        if (visible && (!chosen || *chosen != DefaultAreaID))
            chosen = id;
    }
    // Outdoors takes precedence: with -1 In and area 3 PrepareIn, both are shown but the look is
    // that of -1.
    if (CanVisable(StatusOf(DefaultAreaID)) && _areas.contains(DefaultAreaID))
        chosen = DefaultAreaID;
    if (chosen)
        if (const MapAreaData* area = TryGetMapArea(*chosen))
            SetShader(*area);
}

} // namespace Dravik::ZQ
