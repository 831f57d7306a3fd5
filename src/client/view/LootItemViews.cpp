/*
 * Keeps the scene views of loot items and treasures in step with the game state. The two event
 * handlers pass the state's events to their managers, which hold one view per loot entity or
 * treasure index, and a view finds its design record by id and starts its model once it is ready.
 * Loot views can also be rebuilt from the state's store, by Sync from nothing, by UpdateDatas from
 * the difference, and by Rollback in part. Treasure views change through events and are emptied by
 * Init, while the reach test reads the store directly and drives two buttons.
 */
#include "client/view/LootItemViews.h"

#include "battle/data/LootData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/battlescreen/HudKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DebugDraw.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableLootItemData;
using Gameplay::ZQ::GameData::ScriptableTreasureData;

} // namespace

// ---- LootItemObj ----

void LootItemObj::SetLootItemData(const GameCore::LootItem& loot) {
    // The record and the position are taken over every time, but an unchanged id ends
    // SetLootItemDataID early, so a repeated call mostly just moves the view.
    _lootItemData = loot;
    SetLootItemDataID(loot.LootItemDataID);
    UpdatePosition(VectorHelper::ToVector3(loot.Position));
}

void LootItemObj::SetLootItemDataID(int32_t id) {
    // UpdateDatas passes every item through here on each call, so an unchanged id must not cost a
    // table lookup and a visibility refresh.
    if (id == _lootItemDataID)
        return;
    _lootItemDataID = id;
    ScriptableLootItemData* data = nullptr;
    if (!DataTable::TryGetData(id, data))
        FuncError("Invalid LootItemDataID in ScriptableLootItemData. LootItemDataID: {0}", id);
    _scriptableLootItemData = data;
    // With no record the radius is 0, and UpdateModelVisible then has no effect pack to start.
    UpdateBoundingRadius(data ? data->EditorData.BoundRadius : 0);
    UpdateObjVisible();
}

void LootItemObj::UpdatePosition(const Vec3& position) {
    MoveTo(position);
}

void LootItemObj::Clear() {
    // Back to -1, so that a cleared view given the same id again does not take it for unchanged
    // and skip its setup.
    _lootItemDataID = -1;
    _scriptableLootItemData = nullptr;
    Owner().SetPosition(Vec3(0));
    StopModel();
    TrackableObjectBase::Clear();
}

void LootItemObj::UpdateModelVisible() {
    const auto* data = _scriptableLootItemData;
    // ReadyForModel has to refuse a null pack, because the next line reads the record without a
    // test of its own.
    if (ReadyForModel(data ? &data->EditorData.LootItemFXPack : nullptr))
        StartModel(data->EditorData.LootItemFXPack);
}

void LootItemObj::DrawGizmos() const {
    Engine::DebugDraw::Sphere(Owner().Position(), _lootItemGizmoR, Color::Yellow);
}

void LootItemObj::Describe(Engine::Schema& schema) {
    TrackableObjectBase::Describe(schema);
    schema("LootItemGizmoR", _lootItemGizmoR);
}

// ---- LootItemManager ----

void LootItemManager::Spawn(GameCore::Entity entity, const GameCore::LootItem& loot) {
    // Can be called again for an item already shown: the view is kept and only its spawn frame and
    // data are renewed. Sync, UpdateDatas and the replay in Rollback all come through here.
    LootItemObj* view = Find(entity);
    if (view)
        _lootItem.SetSpawnFrame(entity, loot.SpawnFrame);
    else
        view = _lootItem.Spawn(entity, loot.SpawnFrame);
    // Spawning may yield no view, and the item is then simply not shown.
    if (view)
        view->SetLootItemData(loot);
}

void LootItemManager::Despawn(GameCore::Entity entity) {
    _lootItem.Despawn(entity);
}

void LootItemManager::Rollback(int64_t rollbackFrame) {
    // Items with a spawn frame later than the rollback frame do not exist yet at that frame, so
    // their views go.
    for (const GameCore::Entity entity : _lootItem.SpawnedAfter(rollbackFrame))
        Despawn(entity);
}

void LootItemManager::Clear() {
    _lootItem.Clear();
}

void LootItemManager::UpdateDatas(const GameCore::DynamicEntityStore<GameCore::LootItem>* lootItemStore) {
    // A missing store means no information, not an empty world, so the views shown stay.
    if (!lootItemStore)
        return;
    // Begins with every entity shown, strikes out those found in the store and despawns the rest.
    // With A and B shown and B and C stored, C is spawned, B is refreshed and A goes.
    _despawnList.clear();
    for (const auto& [entity, view] : _lootItem.Views())
        _despawnList.push_back(entity);
    for (const GameCore::Entity entity : *lootItemStore) {
        const auto loot = lootItemStore->TryGetComponentData(entity);
        // An entity without data is not struck out, so a view it may have is despawned below.
        if (!loot)
            continue;
        Spawn(entity, *loot);
        std::erase_if(_despawnList, [&](const GameCore::Entity& shown) { return shown == entity; });
    }
    for (const GameCore::Entity entity : _despawnList)
        Despawn(entity);
    _despawnList.clear();
}

void LootItemManager::DrawGizmos() const {
    for (const auto& [entity, view] : _lootItem.Views())
        view->DrawGizmos();
}

// ---- LootItemEventHandler ----

void LootItemEventHandler::Describe(Engine::Schema& schema) {
    schema("LootItemManager", _lootItemManager)("ShowGizmo", _showGizmo);
}

void LootItemEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::LootItemEvent& lootEvent : gameState.LootItemEventBuffer)
        EnqueueEvent(lootEvent);
}

void LootItemEventHandler::Process(const GameCore::LootItemEvent& gameEvent) {
    const IGameSession* session = Session();
    if (!session || !_lootItemManager)
        return;
    switch (gameEvent.Type) {
    case GameCore::LootEventType::Spawn:
        // The event names only the entity, and its data come from the current store. If the item
        // has already left it, nothing is spawned.
        if (const auto loot = session->GameState().LootItemStore.TryGetComponentData(gameEvent.ItemEntity))
            _lootItemManager->Spawn(gameEvent.ItemEntity, *loot);
        break;
    case GameCore::LootEventType::Looted: _lootItemManager->Despawn(gameEvent.ItemEntity); break;
    // Sharing changes nothing about the view.
    case GameCore::LootEventType::Shared: break;
    }
}

void LootItemEventHandler::DrawDebug() {
    if (_showGizmo && _lootItemManager)
        _lootItemManager->DrawGizmos();
}

void LootItemEventHandler::ResetClient() {
    GameEventHandlerBase::ResetClient();
    if (_lootItemManager)
        _lootItemManager->Clear();
}

void LootItemEventHandler::Rollback(int64_t rollbackFrame) {
    const IGameSession* session = Session();
    if (!session || !_lootItemManager)
        return;
    _lootItemManager->Rollback(rollbackFrame);
    // The events now in the state's buffer are handled at once, without the queue. A spawn among
    // them for an item still shown only refreshes its view.
    for (const GameCore::LootItemEvent& lootEvent : session->GameState().LootItemEventBuffer)
        Process(lootEvent);
}

void LootItemEventHandler::Sync() {
    GameEventHandlerBase::Sync();
    const IGameSession* session = Session();
    if (!session || !_lootItemManager)
        return;
    // Rebuilt from the store, since items that appeared earlier need not have an event left in the
    // buffer. The guard comes first, so without a session the old views stay.
    _lootItemManager->Clear();
    const auto& store = session->GameState().LootItemStore;
    for (const GameCore::Entity entity : store) {
        const auto loot = store.TryGetComponentData(entity);
        if (!loot) {
            FuncError("Cant rebuild lootItem entity, index: {0}, version: {1}", entity.Index, entity.Version);
            continue;
        }
        _lootItemManager->Spawn(entity, *loot);
    }
}

// ---- TreasureObj ----

void TreasureObj::SetTreasureID(int32_t id) {
    // As with loot, the same id again changes nothing, and Clear resets it to -1 so that a reused
    // view is set up afresh.
    if (id == _treasureID)
        return;
    _treasureID = id;
    ScriptableTreasureData* data = nullptr;
    if (!DataTable::TryGetData(id, data))
        FuncError("Invalid TreasureID in ScriptableTreasureID. TreasureID: {0}", id);
    _scriptableTreasureData = data;
    UpdateObjVisible();
}

void TreasureObj::SetPosition(const Vec3& position) {
    MoveTo(position);
}

void TreasureObj::Clear() {
    _treasureID = -1;
    _scriptableTreasureData = nullptr;
    Owner().SetPosition(Vec3(0));
    StopModel();
    TrackableObjectBase::Clear();
}

void TreasureObj::UpdateModelVisible() {
    const auto* data = _scriptableTreasureData;
    // Relies, like the loot view, on ReadyForModel refusing a null pack when there is no record.
    if (ReadyForModel(data ? &data->EditorData.TreasureFXPack : nullptr))
        StartModel(data->EditorData.TreasureFXPack);
}

// ---- TreasureItemManager ----

void TreasureItemManager::Describe(Engine::Schema& schema) {
    schema("ReusePool", _reusePool);
}

void TreasureItemManager::Init() {
    for (const auto& [index, view] : _treasureObjList) {
        // Clear moves the scene object and stops its model, so it has to run before the object is
        // destroyed. The views are destroyed here, not handed back to the pool as in
        // DestroyTreasureObj.
        view->Clear();
        view->Owner().Destroy();
    }
    _treasureObjList.clear();
}

void TreasureItemManager::CreateTreasureObj(int32_t treasureID, const GameCore::TreasureEvent& treasureEvent) {
    ScriptableTreasureData* data = nullptr;
    // Both checks come before the pool is asked, so that a bad id or a repeated index does not
    // take a view out of it.
    if (!DataTable::TryGetData(treasureID, data)) {
        FuncError("Treasure ID {0} doesn't exsit.", treasureID);
        return;
    }
    // One view per index: overwriting the entry would lose the only pointer kept here to the first
    // view, which would then stay in the scene.
    if (_treasureObjList.contains(treasureEvent.TreasureIndex)) {
        FuncError("Treasure already Contain Key {0}", treasureEvent.TreasureIndex);
        return;
    }
    TreasureObj* view = _reusePool ? _reusePool->Spawn<TreasureObj>() : nullptr;
    if (!view)
        return;
    // Placed before the id is set, because SetTreasureID refreshes the visibility and should find
    // the view where it belongs.
    view->SetPosition(VectorHelper::ToVector3(treasureEvent.Position));
    view->SetTreasureID(data->ID());
    _treasureObjList[treasureEvent.TreasureIndex] = view;
}

void TreasureItemManager::DestroyTreasureObj(const GameCore::TreasureEvent& treasureEvent) {
    TreasureObj* view = Find(treasureEvent.TreasureIndex);
    // An index without a view is passed over quietly, so obtaining a treasure that is not shown
    // does no harm.
    if (!view)
        return;
    if (_reusePool)
        _reusePool->Despawn(*view);
    view->Clear();
    _treasureObjList.erase(treasureEvent.TreasureIndex);
}

TreasureObj* TreasureItemManager::Find(int32_t treasureIndex) const {
    const auto found = _treasureObjList.find(treasureIndex);
    return found == _treasureObjList.end() ? nullptr : found->second;
}

// ---- TreasureEventHandler ----

void TreasureEventHandler::Describe(Engine::Schema& schema) {
    schema("TreasureItemManager", _treasureItemManager);
}

void TreasureEventHandler::GameStartInitializeInternal() {
    // The HUD's treasure system empties the panel and the held badge.
    if (_treasureItemManager)
        _treasureItemManager->Init();
}

void TreasureEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::TreasureEvent& treasureEvent : gameState.TreasureEventBuffer)
        EnqueueEvent(treasureEvent);
}

void TreasureEventHandler::Process(const GameCore::TreasureEvent& gameEvent) {
    IGameSession* session = Session();
    if (!session || !_treasureItemManager)
        return;
    // The event identifies the treasure by index, while creating a view also needs the treasure
    // id, which is looked up in the store. An event whose index is not in the store therefore
    // changes nothing.
    const auto& store = session->GameState().TreasureItemStore;
    for (const GameCore::Entity entity : store) {
        const auto treasure = store.TryGetComponentData(entity);
        if (!treasure) {
            FuncError("Cant rebuild treasureItem entity, index: {0}, version: {1}", entity.Index, entity.Version);
            continue;
        }
        // For the match, Obtain removes the view and every other event type creates one at the
        // event's position.
        if (treasure->TreasureIndex != gameEvent.TreasureIndex)
            continue;
        // Who holds what is read from the state by the HUD's treasure system, every frame: an event is not undone
        // when a rollback takes its frame back, and a drop names no carrier.
        if (gameEvent.Type == GameCore::TreasureEventType::Obtain)
            _treasureItemManager->DestroyTreasureObj(gameEvent);
        else
            _treasureItemManager->CreateTreasureObj(treasure->TreasureID, gameEvent);
    }
}

std::vector<GameCore::TreasureItem>
TreasureItemManager::GetTreasureInArea(Vec3 playerPosition,
                                       const GameCore::DynamicEntityStore<GameCore::TreasureItem>& treasureStore) {
    std::vector<GameCore::TreasureItem> inArea;
    for (const GameCore::Entity entity : treasureStore) {
        const auto treasure = treasureStore.TryGetComponentData(entity);
        // Only opened treasures can be taken into the list; other states are passed over whatever
        // their distance.
        if (!treasure || treasure->Status != GameCore::TreasureStatus::Opened)
            continue;
        const GameCore::TreasureData* data =
            GameCore::StaticDataManagerHelper::TryGetTreasureData(treasure->TreasureID);
        // The comparison is strict: with a radius of 3, a player at 2.9 is inside and one at
        // exactly 3 is not. A treasure without static data has no radius and is left out.
        if (data && data->Radius > glm::distance(playerPosition, VectorHelper::ToVector3(treasure->Position)))
            inArea.push_back(*treasure);
    }
    return inArea;
}

bool TreasureEventHandler::IsTreasureInRange() {
    IGameSession* session = Session();
    if (!session)
        return false;
    BattleManager& battle = GetBattleManager();
    auto* players = battle.TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* local = nullptr;
    // The distance is measured from the local player's view, so without one nothing counts as in
    // range.
    if (!players || !players->TryGetPlayerController(battle.LocalPlayerIndex(), local) || !local)
        return false;
    const Vec3 position = local->Owner().Position();
    const auto& store = session->GameState().TreasureItemStore;
    for (const GameCore::Entity entity : store) {
        const auto treasure = store.TryGetComponentData(entity);
        if (!treasure || treasure->Status != GameCore::TreasureStatus::Opened)
            continue;
        const GameCore::TreasureData* data =
            GameCore::StaticDataManagerHelper::TryGetTreasureData(treasure->TreasureID);
        // One treasure in reach is enough, so the search ends at the first. A distance equal to
        // the radius counts.
        if (data && glm::distance(position, VectorHelper::ToVector3(treasure->Position)) <= data->Radius)
            return true;
    }
    return false;
}

void TreasureEventHandler::PostUpdateClient() {
    GameEventHandlerBase::PostUpdateClient();
    // Computed anew on every call, and false without a session or a local view, so the buttons are
    // hidden in those cases too.
    _inRange = IsTreasureInRange();
    // The panel's list follows the player from frame to frame by the HUD's own treasure system.
    // A handheld's take button and the list of what is in reach show together.
    if (IUIBattle* ui = GetBattleManager().UIBattle()) {
        ui->SetButtonShown(TreasureButtonIndex, _inRange);
        ui->SetButtonShown(TreasureListButtonIndex, _inRange);
    }
}

} // namespace Dravik::ZQ
