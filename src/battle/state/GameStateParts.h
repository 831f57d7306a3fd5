/*
 * Holds the changing data of a battle, split into groups that `GameState` takes on as bases, so a
 * step reaches a member directly while copy and snapshot code picks out one group by its type.
 * Steps work on the player arrays and entity stores, search through the spatial trees, hand work
 * on through command queues and report through output queues. The groups lean on each other:
 * player arrays keep node indices into the trees, so both have to be copied and restored together.
 * For the trees, command queues, stores and per-frame data, the order of the field list is also
 * the byte order of a snapshot.
 */
#pragma once

#include "battle/state/containers/CheckedArray.h"
#include "battle/state/containers/DynamicEntityStore.h"
#include "battle/state/containers/Queue.h"
#include "battle/state/containers/SmallSet.h"
#include "battle/state/events/BattleLogEvent.h"
#include "battle/state/events/CombatEvents.h"
#include "battle/state/events/ItemEvents.h"
#include "battle/state/events/WorldEvents.h"
#include "battle/state/input/ButtonState.h"
#include "battle/state/input/JoystickState.h"
#include "battle/state/records/ActivityRecords.h"
#include "battle/state/records/BuffState.h"
#include "battle/state/records/CharacterRecords.h"
#include "battle/state/records/Commands.h"
#include "battle/state/records/HitRecords.h"
#include "battle/state/records/InteractRecords.h"
#include "battle/state/records/Modifier.h"
#include "battle/state/records/MotionRecords.h"
#include "battle/state/records/Obstacle.h"
#include "battle/state/records/ScratchRecords.h"
#include "battle/state/records/WorldRecords.h"
#include "math/AABBTree.h"
#include "math/FixAABB3D.h"
#include "math/Shapes2D.h"

namespace Dravik::ZQ::GameCore {

// The groups that make up a `GameState`. Each lists its members, and the copy, the comparison and most of the snapshot
// walk those lists: a member that is not listed does not survive a rollback.

/// One element per player, by player index.
struct PlayerArrays {
    // The length of this array is the yardstick after a load: a per-player array of `PerFrameData`
    // that is shorter than it makes the snapshot fail.
    CheckedArray<Player> Players;
    CheckedArray<PlayerModifier> PlayerModifiers;

    CheckedArray<JoystickState> PlayerJoystickStates;
    // The buttons of this frame and of the last one both go into the snapshot, so a loaded state
    // has the pair without running a frame first.
    CheckedArray<CompositeButtonState> PlayerButtonState;
    CheckedArray<CompositeButtonState> PlayerLastFrameButtonState;

    CheckedArray<ManualCancelBufferState> PlayerManualCancelBufferStates;
    CheckedArray<PlayerActionHitState> PlayerActionHitStates;
    CheckedArray<ActionState> PlayerActionStates;
    CheckedArray<CharacterState> PlayerCharacterStates;
    CheckedArray<GuardState> PlayerGuardStates;
    CheckedArray<DamageSustainState> PlayerDamageSustainStates;
    // A 64-bit value, unlike the 32-bit counter below. These widths reach the snapshot, so
    // changing one changes the shared layout.
    CheckedArray<int64_t> PlayerExhaustFrame;
    CheckedArray<int32_t> PlayerHealFrameCounter;

    CheckedArray<Transform> PlayerTransforms;
    // Saved along with the transforms, so a change that is marked but not yet handled is still
    // marked after a rollback or a load.
    CheckedArray<TransformDirtyState> PlayerTransformDirtyStates;
    CheckedArray<PlayerRotationState> PlayerRotationStates;
    CheckedArray<PlayerTransformAugment> PlayerTransformAugments;
    CheckedArray<Motion> PlayerMotions;
    CheckedArray<PlayerCompositeMotion> PlayerCompositeMotions;
    /// The ground face under the player; -1 when unknown.
    CheckedArray<int32_t> PlayerStandTriangleIndices;
    /// The player that the current action steers towards; -1 for none.
    CheckedArray<int32_t> PlayerSteeringTargetPlayers;
    CheckedArray<ObstacleSteerTarget> PlayerSteeringTargetObstacles;

    // The bounds are saved together with the trees and the node indices below. Loading restores
    // the three as they were and computes none of them anew.
    CheckedArray<FixBound3D> PlayerHitBounds;
    CheckedArray<FixBound3D> PlayerHurtBounds;
    /// Tree nodes; -1 while the bound is not in its tree.
    CheckedArray<int32_t> PlayerHitBoundNodeIndices;
    // An index means something only for the tree it was taken from. Rebuilding or replacing
    // `HitHurtAABBTree` without renewing these would leave them pointing at other nodes.
    CheckedArray<int32_t> PlayerHurtBoundNodeIndices;
    // These point into `PlayerMoveAABBTree`, not into the tree of the hit and hurt bounds, so the
    // two kinds of index must not be mixed.
    CheckedArray<int32_t> PlayerMoveBoundNodeIndices;

    CheckedArray<int32_t> PlayerCurrencies;
    // In the snapshot this follows the item charging state, apart from `PlayerCurrencies`, which
    // comes before the item data.
    CheckedArray<PlayerCurrencyState> PlayerCurrencyStates;
    /// (player, entry of the setting's shop list)
    CheckedGrid<int32_t> PlayerItemPurchaseCount;
    /// (player, slot)
    CheckedGrid<ItemSlotState> PlayerItemSlotStates;
    // One element per player, unlike the purchase counts and slot states above and the cool-downs
    // below, which have several for each player.
    CheckedArray<ItemChargingState> PlayerItemChargingStates;
    /// At player * slot count + slot.
    CheckedArray<int32_t> PlayerItemCoolDowns;

    CheckedArray<InteractChargingState> PlayerInteractChargingStates;
    CheckedArray<PlayerTransferringState> PlayerTransferringStates;
    CheckedArray<PlayerSoulState> PlayerSoulStates;
    CheckedArray<PlayerBattleScore> PlayerBattleScores;

    // The snapshot does not walk this list: `TransferPlayer` and `TransferPlayerItems` name the
    // arrays in an order of their own. A new array therefore needs an entry here for copying and
    // another there for saving, and the latter changes the shared layout.
    ZQ_FIELD_LIST(Players, PlayerModifiers, PlayerJoystickStates, PlayerButtonState, PlayerLastFrameButtonState,
                  PlayerManualCancelBufferStates, PlayerActionHitStates, PlayerActionStates, PlayerCharacterStates,
                  PlayerGuardStates, PlayerDamageSustainStates, PlayerExhaustFrame, PlayerHealFrameCounter,
                  PlayerTransforms, PlayerTransformDirtyStates, PlayerRotationStates, PlayerTransformAugments,
                  PlayerMotions, PlayerCompositeMotions, PlayerStandTriangleIndices, PlayerSteeringTargetPlayers,
                  PlayerSteeringTargetObstacles, PlayerHitBounds, PlayerHurtBounds, PlayerHitBoundNodeIndices,
                  PlayerHurtBoundNodeIndices, PlayerMoveBoundNodeIndices, PlayerCurrencies, PlayerCurrencyStates,
                  PlayerItemPurchaseCount, PlayerItemSlotStates, PlayerItemChargingStates, PlayerItemCoolDowns,
                  PlayerInteractChargingStates, PlayerTransferringStates, PlayerSoulStates, PlayerBattleScores);
};

/// What the steps refresh as a frame runs. The arrays are per player.
struct PerFrameData {
    /// Raised when a player falls; the rank step clears it.
    bool ShouldRecalculateTeamRank = false;
    // Must hold at least one element per player after a load. The snapshot stores its length
    // separately from the player count, so the two are compared once both are read.
    CheckedArray<CompositeButtonTriggerState> PlayerButtonTriggerState;
    /// No step uses it, but snapshots carry it.
    CheckedArray<int32_t> RescueCounter;
    CheckedArray<int32_t> PlayerNeutralAction;
    CheckedArray<FixCircle2D> PlayerDisplacementRanges;
    // The outer array is per player, and the inner one holds however many lines limit that player.
    // In the snapshot each inner list carries its own count, so a player without limits still
    // takes up four bytes.
    CheckedArray<CheckedArray<FixLine2D>> PlayerDisplacementConstraints;
    // This list and `HitResults` grow with what happens in the frame rather than with the player
    // count, so the length check after a load leaves them out.
    CheckedArray<PotentialHit> PotentialHits;
    CheckedArray<HitResult> HitResults;
    // Per player again, and covered by the length check, although it stands after the two lists of
    // hits.
    CheckedArray<PerFrameOnHitState> PlayerPerFrameOnHitStates;

    /// Scratch space: whoever uses a list clears it first.
    CheckedArray<IndexPair> ReuseIndexPairList;
    // The scratch lists are in the field list too, so their leftovers take part in copies and
    // snapshots. Dropping one from the list would shift the bytes of what follows.
    CheckedArray<Entity> ReuseEntityList;
    CheckedArray<int32_t> ReuseIntList;
    bool ReuseBoolean = false;

    // Writing follows this list, but reading is spelled out by hand in `ReadRefreshPerFrame`. A
    // member that is added, moved or removed here needs the same change there, or the reader takes
    // the bytes of one member for another.
    ZQ_FIELD_LIST(ShouldRecalculateTeamRank, PlayerButtonTriggerState, RescueCounter, PlayerNeutralAction,
                  PlayerDisplacementRanges, PlayerDisplacementConstraints, PotentialHits, HitResults,
                  PlayerPerFrameOnHitStates, ReuseIndexPairList, ReuseEntityList, ReuseIntList, ReuseBoolean);
};

using IndexTree = AABBTree<FixAABB3D, IndexNodeData>;
using EntityTree = AABBTree<FixAABB3D, EntityNodeData>;
using HitHurtTree = AABBTree<FixAABB3D, HitHurtNodeData>;

/// The broad phase of everything that can move, appear or vanish.
struct SpatialTrees {
    // The size that a tree starts with. The tree of hit and hurt bounds takes twice as much, 64,
    // since one player can put two bounds into it.
    static constexpr int32_t kInitialLeaves = 32;

    // Its leaves carry a bare index. The map's triangle tree has the same type, but there the
    // index names a face of the mesh.
    IndexTree PlayerMoveAABBTree{kInitialLeaves};
    // Leaves of this kind carry entity data in place of an index, as the objects they stand for
    // come and go during a battle.
    EntityTree LootItemAABBTree{kInitialLeaves};
    /// The hit and hurt bounds of players, projectiles and shadow clones.
    HitHurtTree HitHurtAABBTree{2 * kInitialLeaves};
    // Obstacles have separate trees for collision, hurt and trigger bounds, so a query for one
    // purpose does not have to sort out the leaves of another.
    EntityTree ObstacleCollisionAABBTree{kInitialLeaves};
    EntityTree ObstacleHurtAABBTree{kInitialLeaves};
    EntityTree ObstacleTriggerAABBTree{kInitialLeaves};
    // Kept apart from the triggers of single obstacles, as obstacle groups live in a store of
    // their own.
    EntityTree ObstacleGroupTriggerAABBTree{kInitialLeaves};
    EntityTree InteractPointAABBTree{kInitialLeaves};
    EntityTree ForceFieldAABBTree{kInitialLeaves};

    // This order is binding for the snapshot: the writer and the reader both walk the list. The
    // writer also labels its size counts with the names found here, by position.
    ZQ_FIELD_LIST(PlayerMoveAABBTree, LootItemAABBTree, HitHurtAABBTree, ObstacleCollisionAABBTree,
                  ObstacleHurtAABBTree, ObstacleTriggerAABBTree, ObstacleGroupTriggerAABBTree, InteractPointAABBTree,
                  ForceFieldAABBTree);
};

/// Work on its way from one step to a later one, in this frame or the next.
struct CommandQueues {
    // Requests still waiting at the end of a frame are part of the state. They go into copies and
    // snapshots, so a restored battle carries out the same work as the one it was taken from.
    Queue<UseItemRequestCommand> UseItemRequestCommandBuffer;
    Queue<HoldItemCommand> HoldItemCommandBuffer;
    Queue<UseItemCommand> UseItemCommandBuffer;
    Queue<SpawnProjectileCommand> SpawnProjectileCommandBuffer;
    Queue<RemoveProjectileCommand> RemoveProjectileCommandBuffer;
    Queue<InteractRequestCommand> InteractRequestCommandBuffer;
    Queue<InteractCommand> InteractCommandBuffer;
    Queue<SpawnObstacleCommand> SpawnObstacleCommandBuffer;
    Queue<RemoveObstacleCommand> RemoveObstacleCommandBuffer;
    Queue<ResurrectCommand> ResurrectCommandBuffer;
    Queue<TreasureCommand> TreasureCommandBuffer;
    Queue<BuffAttachCommand> BuffAttachCommandBuffer;
    Queue<BuffDetachCommand> BuffDetachCommandBuffer;
    Queue<BuffSpecialCommand> BuffSpecialCommandBuffer;
    Queue<SpawnLootCommand> SpawnLootCommandBuffer;
    Queue<SpawnTreasureCommand> SpawnTreasureCommandBuffer;
    // Has the same element type as the history below but a separate life: this queue holds work
    // for a later step, and taking an entry from it must not remove the one kept for assists.
    Queue<PlayerDamagedCommand> PlayerDamagedCommandBuffer;
    /// Recent damage, kept to credit assists.
    Queue<PlayerDamagedCommand> PlayerDamageHistory;
    Queue<RemoveForceFieldCommand> RemoveForceFieldCommandBuffer;
    // Shares its element type with `RingEventBuffer` among the output events. This one is for the
    // steps themselves and is saved in snapshots; the other is for the outside and is not.
    Queue<RingEvent> InternalRingEventBuffer;

    // The snapshot writes and reads the queues in this order, so a new queue in the middle moves
    // the bytes of those after it.
    ZQ_FIELD_LIST(UseItemRequestCommandBuffer, HoldItemCommandBuffer, UseItemCommandBuffer,
                  SpawnProjectileCommandBuffer, RemoveProjectileCommandBuffer, InteractRequestCommandBuffer,
                  InteractCommandBuffer, SpawnObstacleCommandBuffer, RemoveObstacleCommandBuffer,
                  ResurrectCommandBuffer, TreasureCommandBuffer, BuffAttachCommandBuffer, BuffDetachCommandBuffer,
                  BuffSpecialCommandBuffer, SpawnLootCommandBuffer, SpawnTreasureCommandBuffer,
                  PlayerDamagedCommandBuffer, PlayerDamageHistory, RemoveForceFieldCommandBuffer,
                  InternalRingEventBuffer);
};

/// Every object of the world other than players and walls.
struct EntityStores {
    // The first type argument is the entity's main record. Further ones, as for projectiles,
    // obstacles and shadow clones, are components kept for the same entity.
    DynamicEntityStore<LootItem> LootItemStore;
    DynamicEntityStore<TreasureItem> TreasureItemStore;
    /// The matrix is the projectile's rotation.
    DynamicEntityStore<Projectile, TransformDirtyState, FixMatrix2, HitDetectionState> ProjectileStore;
    DynamicEntityStore<BuffState> BuffStore;
    DynamicEntityStore<ObstacleGroup> ObstacleGroupStore;
    // The transform is a component of its own beside the obstacle record, so code that needs the
    // placement asks the store for that component.
    DynamicEntityStore<Obstacle, Transform> ObstacleStore;
    DynamicEntityStore<ForceField> ForceFieldStore;
    DynamicEntityStore<InteractPointEntity> InteractPointStore;
    DynamicEntityStore<TransferPointEntity> TransferPointStore;
    DynamicEntityStore<ResurrectPointEntity> ResurrectPointStore;
    // An entity store like its neighbours, in spite of the different ending of its name.
    DynamicEntityStore<InteractPointCooldown> InteractPointCooldownState;
    // Carries the same hit detection component as a projectile, and its bounds share
    // `HitHurtAABBTree` with those of projectiles and players.
    DynamicEntityStore<ShadowClone, HitDetectionState> ShadowCloneStore;

    // Binding for the snapshot in the same way as the list of the trees, with the names again used
    // as labels for the size counts.
    ZQ_FIELD_LIST(LootItemStore, TreasureItemStore, ProjectileStore, BuffStore, ObstacleGroupStore, ObstacleStore,
                  ForceFieldStore, InteractPointStore, TransferPointStore, ResurrectPointStore,
                  InteractPointCooldownState, ShadowCloneStore);
};

/// What the steps report to the outside and never read back. A rollback copies these; a snapshot leaves them out.
struct OutputEventQueues {
    // Loading a snapshot does not touch these queues, so a target still holds the events that it
    // had before the load.
    Queue<HealEvent> HealEventBuffer;
    Queue<ProjectileEvent> ProjectileEventBuffer;
    Queue<LootItemEvent> LootItemEventBuffer;
    Queue<TreasureEvent> TreasureEventBuffer;
    Queue<HitEvent> HitEventBuffer;
    Queue<ParryEvent> ParryEventBuffer;
    Queue<CurrencyEvent> CurrencyEventBuffer;
    Queue<KillEvent> KillEventBuffer;
    Queue<MessageEvent> MessageEventBuffer;
    Queue<ItemActivateEvent> ItemActivateEventBuffer;
    Queue<UseItemEvent> UseItemEventBuffer;
    Queue<PlayerStateHashEvent> PlayerStateHashEventBuffer;
    Queue<ObstacleEvent> ObstacleEventBuffer;
    Queue<RingEvent> RingEventBuffer;
    Queue<SoulEvent> SoulEventBuffer;
    Queue<BuffEvent> BuffEventBuffer;
    // A queue of events like the others, although its name reads like a single one.
    Queue<ItemChargingEvent> ChargingEvent;
    Queue<ApplyMoveFailEvent> ApplyMoveFailEventBuffer;
    Queue<CrateSpawnLootEvent> CrateSpawnLootEventBuffer;
    Queue<InteractEvent> InteractEventBuffer;
    Queue<ForceFieldEvent> ForceFieldEventBuffer;
    Queue<ProjectileHitEvent> ProjectileHitEventBuffer;
    Queue<NotInteractableEvent> NotInteractableEventBuffer;
    Queue<BattleLogEvent> BattleLogEventBuffer;
    Queue<HitEffectEvent> HitEffectEventBuffer;

    // The order is free as far as the snapshot goes, but a queue still has to be listed, or a
    // rollback would leave the target with its own old events.
    ZQ_FIELD_LIST(HealEventBuffer, ProjectileEventBuffer, LootItemEventBuffer, TreasureEventBuffer, HitEventBuffer,
                  ParryEventBuffer, CurrencyEventBuffer, KillEventBuffer, MessageEventBuffer, ItemActivateEventBuffer,
                  UseItemEventBuffer, PlayerStateHashEventBuffer, ObstacleEventBuffer, RingEventBuffer, SoulEventBuffer,
                  BuffEventBuffer, ChargingEvent, ApplyMoveFailEventBuffer, CrateSpawnLootEventBuffer,
                  InteractEventBuffer, ForceFieldEventBuffer, ProjectileHitEventBuffer, NotInteractableEventBuffer,
                  BattleLogEventBuffer, HitEffectEventBuffer);
};

} // namespace Dravik::ZQ::GameCore
