#pragma once

#include "battle/state/events/ItemEvents.h"
#include "client/assets/pools/ReusePools.h"
#include "client/view/GameEventHandlerBase.h"
#include "client/view/PooledViews.h"
#include "client/view/TrackableObjectBase.h"
#include "client/view/WorldViewCommon.h"

#include <map>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableLootItemData;
class ScriptableTreasureData;
} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {

/// The view of one loot item on the floor: its model effect, played while the view is visible.
class LootItemObj final : public TrackableObjectBase {
public:
    const GameCore::LootItem& LootItemData() const { return _lootItemData; }
    void SetLootItemData(const GameCore::LootItem& loot);
    int32_t LootItemDataID() const { return _lootItemDataID; }
    /// An unchanged id does nothing.
    void SetLootItemDataID(int32_t id);
    /// An unchanged position does nothing.
    void UpdatePosition(const Vec3& position);
    void Clear() override;
    /// A sphere where the item lies.
    void DrawGizmos() const;
    void Describe(Engine::Schema& schema) override;

protected:
    void UpdateModelVisible() override;

private:
    GameCore::LootItem _lootItemData{};
    const Gameplay::ZQ::GameData::ScriptableLootItemData* _scriptableLootItemData = nullptr;
    int32_t _lootItemDataID = -1;
    float _lootItemGizmoR = 1;
};

/// The shown loot items by entity, with the spawn frame of each.
class LootItemManager final : public Engine::Component {
public:
    /// Refreshes the entity's view or takes a new one from the pool; with none to give, records nothing.
    void Spawn(GameCore::Entity entity, const GameCore::LootItem& loot);
    void Despawn(GameCore::Entity entity);
    void Rollback(int64_t rollbackFrame);
    void Clear();
    /// Spawns or refreshes every item of the store and despawns the shown items that are not in it.
    void UpdateDatas(const GameCore::DynamicEntityStore<GameCore::LootItem>* lootItemStore);
    void DrawGizmos() const;

    LootItemObj* Find(GameCore::Entity entity) const { return _lootItem.Find(entity); }
    int Count() const { return _lootItem.Count(); }
    const std::map<GameCore::Entity, LootItemObj*, EntityLess>& Views() const { return _lootItem.Views(); }

private:
    PooledViews<GameCore::Entity, LootItemObj, EntityLess> _lootItem{*this};
    std::vector<GameCore::Entity> _despawnList;
};

class LootItemEventHandler final : public GameEventHandlerBase<GameCore::LootItemEvent> {
public:
    void ResetClient() override;
    void Rollback(int64_t rollbackFrame) override;
    void Sync() override;

    LootItemManager* Manager() const { return _lootItemManager.Get(); }
    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::LootItemEvent& gameEvent) override;
    void DrawDebug() override;

private:
    Engine::Ref<LootItemManager> _lootItemManager;
    bool _showGizmo = false;
};

/// The view of one treasure lying free.
class TreasureObj final : public TrackableObjectBase {
public:
    int32_t TreasureID() const { return _treasureID; }
    /// An unchanged id does nothing.
    void SetTreasureID(int32_t id);
    void SetPosition(const Vec3& position);
    void Clear() override;

protected:
    void UpdateModelVisible() override;

private:
    const Gameplay::ZQ::GameData::ScriptableTreasureData* _scriptableTreasureData = nullptr;
    int32_t _treasureID = -1;
};

/// The free treasures' views by treasure index, and the HUD's colours and backgrounds by treasure level.
class TreasureItemManager final : public Engine::Component {
public:
    static constexpr std::array<std::string_view, 3> TreasureTextColorString{"#FFFFFF", "#67F5FF", "#FFFF40"};
    static constexpr std::array<std::string_view, 3> TreasureBGString{"Battle_TreasureBG_01", "Battle_TreasureBG_02",
                                                                      "Battle_TreasureBG_03"};

    /// Destroys every recorded view.
    void Init();
    void CreateTreasureObj(int32_t treasureID, const GameCore::TreasureEvent& treasureEvent);
    void DestroyTreasureObj(const GameCore::TreasureEvent& treasureEvent);

    TreasureObj* Find(int32_t treasureIndex) const;
    int Count() const { return static_cast<int>(_treasureObjList.size()); }
    /// The open treasures of the store, in its order, that the position lies strictly within the radius of.
    static std::vector<GameCore::TreasureItem>
    GetTreasureInArea(Vec3 playerPosition, const GameCore::DynamicEntityStore<GameCore::TreasureItem>& treasureStore);
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<ObjectReusePool> _reusePool;
    std::map<int32_t, TreasureObj*> _treasureObjList;
};

/// Turns treasure events into views. Rollbacks and resyncs leave the views as they are.
class TreasureEventHandler final : public GameEventHandlerBase<GameCore::TreasureEvent> {
public:
    /// The on-screen buttons that take a treasure within reach and list those within reach.
    static constexpr int32_t TreasureButtonIndex = 6;
    static constexpr int32_t TreasureListButtonIndex = 7;

    /// Shows what happened, then shows the take-treasure button exactly while a treasure is in reach.
    void PostUpdateClient() override;
    /// Whether an open treasure lies within its radius of the local player; never without the player's view.
    bool IsTreasureInRange();

    TreasureItemManager* Manager() const { return _treasureItemManager.Get(); }
    void Describe(Engine::Schema& schema) override;

protected:
    void GameStartInitializeInternal() override;
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::TreasureEvent& gameEvent) override;

private:
    Engine::Ref<TreasureItemManager> _treasureItemManager;
    bool _inRange = false;
};

} // namespace Dravik::ZQ
