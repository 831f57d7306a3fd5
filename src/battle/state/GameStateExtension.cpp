/*
 * Gives a battle state its storage and copies one state over another. The allocation methods
 * replace or empty what was there, group by group, following the field lists of the state's base
 * structs. Copying allocates no layout of its own: it expects a target already shaped for the same
 * battle, checks that, and then goes through the same groups, reusing the target's storage where
 * it can.
 */
#include "battle/state/GameStateExtension.h"

#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/state/GameState.h"

namespace Dravik::ZQ::GameCore {

namespace {

constexpr int32_t kInitialStoreCapacity = 32;

size_t ToSize(int64_t count) {
    // Cast without this check, -1 would become an enormous length.
    if (count < 0)
        throw ArgumentError("A battle state cannot have a negative number of players, teams or item slots.");
    return static_cast<size_t>(count);
}

template <typename... Arrays>
void Reallocate(size_t length, Arrays&... arrays) {
    ((arrays = Arrays(length)), ...);
}

template <typename Queues>
void ResetQueues(Queues& queues, int32_t capacity) {
    ForEachField(queues, [&](auto& queue) {
        queue.Clear();
        queue.Reserve(ToSize(capacity));
    });
}

template <typename T>
bool SameShape(const CheckedGrid<T>& a, const CheckedGrid<T>& b) {
    return a.Rows() == b.Rows() && a.Columns() == b.Columns();
}

// Compares only sizes that stay fixed during a battle; players, item grids, ring sequence and loot
// points must agree.
void CheckSameBattle(const GameState& a, const GameState& b) {
    if (a.PlayerCount() != b.PlayerCount())
        throw ArgumentError("Mismatch player count");
    if (!SameShape(a.PlayerItemPurchaseCount, b.PlayerItemPurchaseCount) ||
        !SameShape(a.PlayerItemSlotStates, b.PlayerItemSlotStates))
        throw ArgumentError("Mismatch array size");
    if (a.RingSequence.size() != b.RingSequence.size())
        throw ArgumentError("Mismatch ring sequence length");
    if (a.LootItemSpawnPoints.size() != b.LootItemSpawnPoints.size())
        throw ArgumentError("Mismatch loot item spawn point length");
}

/// Assigning a vector reuses the target's storage, and so does the `CopyTo` of queues, trees and stores.
template <typename T>
void CopyMember(const T& source, T& target) {
    if constexpr (ICopyable<T>)
        source.CopyTo(target);
    else
        target = source;
}

template <typename Group>
void CopyGroup(const Group& source, Group& target) {
    // Both packs come from the same field list, so they expand in step and each field meets its
    // own counterpart.
    source.VisitFields(
        [&](const auto&... from) { target.VisitFields([&](auto&... to) { (CopyMember(from, to), ...); }); });
}

} // namespace

void GameStateExtension::AllocateTeamState(GameState& state, int32_t teamSize, int32_t teamCount) {
    state.TeamSize = teamSize;
    Reallocate(ToSize(teamCount), state.TeamInfos, state.TeamRanks);
}

void GameStateExtension::AllocatePlayerState(GameState& state, int32_t playerCount, int32_t shopItemCount,
                                             int32_t playerItemSlotCount) {
    const size_t players = ToSize(playerCount);
    ForEachField<PlayerArrays>(state, [&](auto& array) {
        // Fields that cannot be resized by one length, such as the grids, are skipped here and get
        // their two dimensions below.
        if constexpr (Binary::Resizable<decltype(array)>)
            Reallocate(players, array);
    });
    state.PlayerItemPurchaseCount = {players, ToSize(shopItemCount)};
    state.PlayerItemSlotStates = {players, ToSize(playerItemSlotCount)};
    // One flat array holds all players' slots: 10 players with 4 slots each need 40 entries. The
    // slot count comes from `Setting`, which must therefore be assigned before this call.
    Reallocate(players * ToSize(state.Setting->PlayerItemSlotCount), state.PlayerItemCoolDowns);
    Reallocate(players, state.PlayerButtonTriggerState, state.RescueCounter, state.PlayerNeutralAction,
               state.PlayerDisplacementRanges, state.PlayerDisplacementConstraints, state.PlayerPerFrameOnHitStates);
}

void GameStateExtension::AllocateInternalData(GameState& state) {
    Reallocate(0, state.PotentialHits, state.HitResults, state.ReuseIndexPairList, state.ReuseEntityList,
               state.ReuseIntList);
    state.HitRecords.Clear();
    state.ObstacleHitRecords.Clear();
    // The cast limits the assignment to the tree group and leaves the rest of the state alone. The
    // wall tree lies outside that group, so it is reset separately and stays empty until
    // `CreateWallTree` fills it.
    static_cast<SpatialTrees&>(state) = SpatialTrees();
    state.WallAABBTree = IndexTree(SpatialTrees::kInitialLeaves);
}

void GameStateExtension::AllocateInternalCommandBuffer(GameState& state, int32_t initCapacity) {
    ResetQueues<CommandQueues>(state, initCapacity);
}

void GameStateExtension::AllocateOutputEventBuffer(GameState& state, int32_t initCapacity) {
    ResetQueues<OutputEventQueues>(state, initCapacity);
}

void GameStateExtension::AllocateDynamicObjectStore(GameState& state) {
    ForEachField<EntityStores>(state, []<typename Store>(Store& store) { store = Store(kInitialStoreCapacity); });
}

void GameStateExtension::CopyTo(const GameState& source, GameState& target) {
    if (&source == &target)
        return;
    // Checked before the first write, so a mismatch leaves the target as it was.
    CheckSameBattle(source, target);

    // These two are not in the state's field list, so `CopyGroup` would miss them. The walls,
    // their tree and the shared input managers are not listed either, and there the target keeps
    // its own.
    target.Setting = source.Setting;
    target.Map = source.Map;
    CopyGroup<GameState>(source, target);
    CopyGroup<PlayerArrays>(source, target);
    CopyGroup<PerFrameData>(source, target);
    CopyGroup<SpatialTrees>(source, target);
    CopyGroup<CommandQueues>(source, target);
    CopyGroup<EntityStores>(source, target);
    CopyGroup<OutputEventQueues>(source, target);
}

} // namespace Dravik::ZQ::GameCore
