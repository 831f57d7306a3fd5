/*
 * Runs the life of loot on the ground. Spawn commands put each loot in both a store, which holds
 * its data, and a bounding-box tree, which finds players near it; the two must always change
 * together. A pick-up removes it from both, gives the buff to the finder and to teammates in
 * range, and stamps the spawn point it came from. The respawn step reads that stamp and queues a
 * new spawn command once the cycle has passed.
 */
#include "battle/steps/item/LootItemSystem.h"

#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/obstacle/ObstacleSystem.h"

namespace Dravik::ZQ::GameCore::LootItemSystem {

namespace {

void ShareLootItem(int64_t simulateFrame, GameState& state, int32_t player, const LootItemData& data, Entity loot) {
    if (!data.CanShare)
        return;
    const FixVec3 position = state.PlayerTransforms[player].Position;
    const int32_t team = state.Players[player].TeamID;
    for (int32_t mate = 0; mate < state.PlayerCount(); ++mate) {
        // The finder already has the buff from the pick-up, so is left out here, as are dead
        // players and other teams.
        if (mate == player || state.PlayerCharacterStates[mate].LifePhase == LifePhase::Dead ||
            state.Players[mate].TeamID != team)
            continue;
        // Measured from the finder and not from the loot; a mate exactly at the range still gets a
        // share.
        if (FixVec3::Distance(position, state.PlayerTransforms[mate].Position) > state.Setting->LootShareRange)
            continue;
        BuffFactory::AttachBuff(data.BuffID, data.Stack, mate, mate, -1, Entity::Null, state);
        state.LootItemEventBuffer.Enqueue({simulateFrame, LootEventType::Shared, mate, data.LootItemID, loot});
    }
}

} // namespace

void CheckAndHandleLoot(int64_t simulateFrame, GameState& state, int32_t playerIndex, int32_t nodeIndex,
                        Entity lootItemEntity) {
    // An earlier pair of this frame may have taken it.
    const std::optional<LootItem> loot = state.LootItemStore.TryGetComponentData(lootItemEntity);
    if (!loot)
        return;
    // Loot without a record stays where it is and gives nothing.
    const LootItemData* data = StaticDataManagerHelper::TryGetLootItemData(loot->LootItemDataID);
    if (!data)
        return;
    // The tree only compares boxes, so the true distance decides. At radius 1, a player off by 0.8
    // on two axes is inside the box but about 1.13 away, and gets nothing.
    if (FixVec3::Distance(state.PlayerTransforms[playerIndex].Position, loot->Position) >= data->Radius)
        return;
    // Loot from a crate names point 0, which a map without loot points does not have.
    if (loot->SpawnPointIndex >= 0 && state.LootItemSpawnPoints.HasIndex(loot->SpawnPointIndex)) {
        LootItemSpawnPoint& point = state.LootItemSpawnPoints[loot->SpawnPointIndex];
        // Starts the wait for the respawn and frees the point for it.
        point.LootedFrame = simulateFrame;
        point.HasLoot = false;
    }
    // The copy in `loot` outlives the removal and serves the events below. The node index must be
    // this loot's own in the tree, or another loot would become impossible to find.
    state.LootItemStore.RemoveEntity(lootItemEntity);
    state.LootItemAABBTree.Remove(nodeIndex);

    BuffFactory::AttachBuff(data->BuffID, data->Stack, playerIndex, playerIndex, -1, Entity::Null, state);
    state.LootItemEventBuffer.Enqueue(
        {simulateFrame, LootEventType::Looted, playerIndex, loot->LootItemDataID, lootItemEntity});
    state.BattleLogEventBuffer.Enqueue(
        BattleLogEventFactory::CreateLootEvent(simulateFrame, playerIndex, loot->LootItemDataID));
    state.BuffSpecialCommandBuffer.Enqueue(
        {playerIndex, playerIndex, BuffSpecialCommand::SpecialCommandType::OnGetLoot});
    ShareLootItem(simulateFrame, state, playerIndex, *data, lootItemEntity);
}

void UpdateLoot(int64_t simulateFrame, GameState& state) {
    // The pairs are read back from ReuseIndexPairList: the left index is a node of the player
    // tree, the right one a node of the loot tree.
    ObstacleSystem::GetPotentialIntersection(state, state.LootItemAABBTree);
    for (int32_t index = 0; index < state.ReuseIndexPairList.Length(); ++index) {
        const IndexPair pair = state.ReuseIndexPairList[index];
        const int32_t player = state.PlayerMoveAABBTree.GetNode(pair.LeftIndex).NodeData.Index;
        const Entity loot = state.LootItemAABBTree.GetNode(pair.RightIndex).NodeData.Entity;
        CheckAndHandleLoot(simulateFrame, state, player, pair.RightIndex, loot);
    }
}

void HandleLootItemRespawn(int64_t simulateFrame, GameState& state) {
    const auto& ids = state.Map->RespawnableItemIDs;
    if (ids.empty())
        return;
    const int64_t cycle = state.Map->LootItemRespawnCycle.LogicFrame();
    for (int32_t index = 0; index < state.LootItemSpawnPoints.Length(); ++index) {
        LootItemSpawnPoint& point = state.LootItemSpawnPoints[index];
        // The wait must be exceeded: looted on frame 100 with a cycle of 50, a point is refilled
        // on frame 151 at the earliest.
        if (point.HasLoot || simulateFrame - point.LootedFrame <= cycle)
            continue;
        // Numbers are drawn only for points that are due, in index order, so changing the loop's
        // order or its skips changes which loot each point gets.
        const int32_t id = ids[state.Random.NextInt(ids.Length())];
        // A draw without a record leaves the point empty, to draw again next frame.
        if (!StaticDataManagerHelper::TryGetLootItemData(id))
            continue;
        // Set when the command is queued and not when the loot appears; otherwise the next pass
        // could queue a second one for the same point.
        point.HasLoot = true;
        state.SpawnLootCommandBuffer.Enqueue({simulateFrame, id, point.Position, index});
    }
}

void HandleLootSpawnCommand(int64_t simulateFrame, GameState& state) {
    while (!state.SpawnLootCommandBuffer.empty()) {
        if (state.CurrentFrame() < state.SpawnLootCommandBuffer.Peek().SpawnFrame)
            return;
        const SpawnLootCommand command = state.SpawnLootCommandBuffer.Dequeue();
        const LootItemData* data = StaticDataManagerHelper::TryGetLootItemData(command.LootID);
        // The command is already out of the buffer, so an unknown ID is dropped and does not block
        // those behind it.
        if (!data)
            continue;
        // The entity has to exist first, because the tree node stores it to lead from a hit back
        // to the loot.
        const Entity entity = state.LootItemStore.AddEntity(
            LootItem{simulateFrame, command.Position, command.LootID, command.SpawnPointIndex});
        // The box reaches one radius each way, so it encloses the whole pick-up sphere.
        const FixVec3 reach{data->Radius, data->Radius, data->Radius};
        state.LootItemAABBTree.Insert(FixAABB3D{{command.Position - reach, command.Position + reach}},
                                      EntityNodeData{entity});
        state.LootItemEventBuffer.Enqueue({simulateFrame, LootEventType::Spawn, 0, command.LootID, entity});
    }
}

} // namespace Dravik::ZQ::GameCore::LootItemSystem
