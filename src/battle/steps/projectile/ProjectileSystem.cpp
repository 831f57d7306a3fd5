/*
 * Turns the launch frames of actions into spawn commands, spawn commands into entities, and
 * removal commands into events and deletions. Player and projectile actions share the test in
 * QueueDueSpawns and differ only in where owner, team and parent transform come from. Entities are
 * added and removed in the two command handlers alone, which lets the projectile launch step loop
 * over the store while it queues children.
 */
#include "battle/steps/projectile/ProjectileSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/projectile/SpawnProjectileCommandHelper.h"

namespace Dravik::ZQ::GameCore::ProjectileSystem {

namespace {

/// The projectiles that an action launches in the frame it has reached.
template <typename Queue>
void QueueDueSpawns(const ActionState& action, const Queue& queue) {
    const ActionData* actionData = StaticDataManagerHelper::TryGetActionData(action.ActionDataID);
    if (!actionData)
        return;
    for (const ProjectileSpawn& spawn : actionData->Projectiles) {
        // Launches on an exact match: a spawn set for frame 5 is queued while FrameInAction is 5
        // and at no other time. Running a launch handler twice in one frame would queue the shot
        // twice.
        if (spawn.Frame.LogicFrame() == action.FrameInAction)
            queue(spawn);
    }
}

Fix16 CameraTiltOf(const GameState& state, int32_t owner) {
    // An owner below 0 is no player and has no entry to index, so the tilt is zero.
    return owner >= 0 ? state.PlayerTransformAugments[owner].CameraTilt : Fix16::Zero;
}

void RemoveLeaf(GameState& state, int32_t nodeIndex) {
    // A negative index means that the bound has no leaf in the tree.
    if (nodeIndex >= 0)
        state.HitHurtAABBTree.Remove(nodeIndex);
}

} // namespace

void HandlePlayerActionSpawnProjectile(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerActionStates.Length(); ++player) {
        QueueDueSpawns(state.PlayerActionStates[player], [&](const ProjectileSpawn& spawn) {
            // The spawn transform is worked out here, from where the player stands now, so
            // movement before the queue is drained does not shift it.
            state.SpawnProjectileCommandBuffer.Enqueue(SpawnProjectileCommandHelper::Generate(
                player, state.Players[player].TeamID, spawn.ProjectileID, CameraTiltOf(state, player),
                state.PlayerTransforms[player], {spawn.SpawnPosition, spawn.RotationY}));
        });
    }
}

void HandleSpawnProjectileCommand(int64_t simulateFrame, GameState& state) {
    while (const auto command = state.SpawnProjectileCommandBuffer.TryDequeue()) {
        // A spawn without a design record is dropped without a word.
        const ProjectileData* data = StaticDataManager<ProjectileData>::Instance().TryGetData(command->ProjectileID);
        if (!data)
            continue;
        const Projectile projectile{
            .StartFrame = simulateFrame,
            .ProjectileDataID = command->ProjectileID,
            .PlayerIndex = command->PlayerIndex,
            .TeamID = command->TeamID,
            .Active = true,
            .Gravity = data->Gravity,
            .HitCounter = data->HitLimit,
            .CameraTilt = command->CameraTilt,
            .Controllable = data->Controllable,
            .ActionState = ActionState(simulateFrame, data->InitActionID, 0, 0),
            .Motion = {},
            .Transform = command->Transform,
            .StartPosition = command->Transform.Position,
            .NextIndex = 0,
        };
        // The matrix starts as identity and both bounds as empty, whatever the command's transform
        // says. The two dirty flags mark position and rotation as still to be applied.
        const Entity entity = state.ProjectileStore.AddEntity(
            projectile, TransformDirtyState(TransformDirtyFlags::Position | TransformDirtyFlags::Rotation),
            FixMatrix2::Identity, HitDetectionState{BoundState::Empty, BoundState::Empty});
        state.ProjectileEventBuffer.Enqueue(
            {simulateFrame, ProjectileEventType::Spawn, command->TeamID, entity, command->ProjectileID});
    }
}

void HandleProjectileActionSpawnProjectile(int64_t /*simulateFrame*/, GameState& state) {
    for (const Entity entity : state.ProjectileStore) {
        // The lambda below refers to this copy, which is sound because QueueDueSpawns calls it at
        // once and does not keep it.
        const Projectile parent = state.ProjectileStore.UnsafeGetComponentData(entity);
        // Children inherit owner and team, and start in the parent's frame.
        QueueDueSpawns(parent.ActionState, [&](const ProjectileSpawn& spawn) {
            state.SpawnProjectileCommandBuffer.Enqueue(SpawnProjectileCommandHelper::Generate(
                parent.PlayerIndex, parent.TeamID, spawn.ProjectileID, CameraTiltOf(state, parent.PlayerIndex),
                parent.Transform, {spawn.SpawnPosition, spawn.RotationY}));
        });
    }
}

void HandleRemoveProjectileCommand(int64_t simulateFrame, GameState& state) {
    struct ClearOnExit {
        Queue<RemoveProjectileCommand>& Commands;
        // The loop below reads the commands without dequeuing them. Emptying the queue when the
        // function ends keeps them from being handled again next time.
        ~ClearOnExit() { Commands.Clear(); }
    } clear{state.RemoveProjectileCommandBuffer};

    for (const RemoveProjectileCommand& command : state.RemoveProjectileCommandBuffer) {
        const Entity entity = command.ProjectileEntity;
        const auto projectile = state.ProjectileStore.TryGetComponentData(entity);
        // A second command for the same projectile finds it gone.
        if (!projectile)
            continue;
        // The leaf indices live in this component, so the leaves must go before the entity does.
        // Otherwise the tree would keep leaves whose owner no longer exists.
        const auto detection = state.ProjectileStore.UnsafeGetComponentData<HitDetectionState>(entity);
        RemoveLeaf(state, detection.HitBoundState.NodexIndex);
        RemoveLeaf(state, detection.HurtBoundState.NodexIndex);
        // A projectile with no hits left, such as one a wall has set to 0, is destroyed; one with
        // 2 left despawns.
        const ProjectileEventType type =
            projectile->HitCounter < 1 ? ProjectileEventType::Destroy : ProjectileEventType::Despawn;
        state.ProjectileEventBuffer.Enqueue(
            {simulateFrame, type, projectile->TeamID, entity, projectile->ProjectileDataID});
        state.ProjectileStore.RemoveEntity(entity);
    }
}

} // namespace Dravik::ZQ::GameCore::ProjectileSystem
