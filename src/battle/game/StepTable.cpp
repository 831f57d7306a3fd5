#include "battle/game/StepTable.h"

#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/action/ApRegenerateSystem.h"
#include "battle/steps/buff/BuffSystem.h"
#include "battle/steps/damage/DamageAndKillSystem.h"
#include "battle/steps/damage/HealSystem.h"
#include "battle/steps/damage/ImmortalSystem.h"
#include "battle/steps/hit/HitHurtSystem.h"
#include "battle/steps/hit/HitHurtTreeOperationSystem.h"
#include "battle/steps/input/InputEventSubsystem.h"
#include "battle/steps/projectile/ProjectileSystem.h"

namespace Dravik::ZQ::GameCore {

// One step a line, named by its slot's comment while it is empty.
// clang-format off
const std::array<SubsystemUpdateFunc, kStepCount> kStepTable = {
    // Input
    nullptr, // RotationSystem::ClearTransformDirty
    InputEventSubsystem::HandleInputEvent,
    nullptr, // InputEventSubsystem::HandlePlayerSystemCommand
    InputEventSubsystem::UpdateButtonHolding, InputEventSubsystem::HandleButtonTrigger,

    // Buffs and immortality that earlier frames asked for
    BuffSystem::HandleBuffDetachCommand,
    BuffSystem::HandleBuffAttachCommand,
    BuffSystem::HandleBuffSpecialCommand,
    ImmortalSystem::UpdateImmortal,

    // Actions
    nullptr, // ItemSystem::HandleHoldItemCommand
    ActionSystem::UpdatePlayerNeutralAction, ActionSystem::UpdatePlayerAction, ActionSystem::UpdateManualCancelBuffer,
    ActionSystem::HandleManualCancelExecute, ActionSystem::HandleAutoCancel, ActionSystem::UpdatePlayerGuard,
    ActionSystem::UpdatePlayerUnitCollisionState, ActionSystem::UpdateProjectileAction,
    ActionSystem::HandleActionMessages,

    // Items and regeneration
    nullptr, // ItemSystem::UpdatePlayerItemCoolDown
    nullptr, // ItemSystem::HandleUseItemRequestCommand
    nullptr, // ItemSystem::UpdatePlayerItemCharging
    nullptr, // ItemSystem::HandleUseItemCommand
    ApRegenerateSystem::UpdatePlayerAP,
    HealSystem::UpdatePlayerHeal,

    // Spawning
    ProjectileSystem::HandlePlayerActionSpawnProjectile,
    ProjectileSystem::HandleSpawnProjectileCommand,
    nullptr, // ObstacleSystem::HandleMapSpawnObstacle
    nullptr, // ObstacleSystem::HandleSpawnObstacleCommand

    // Steering
    nullptr, // RotationSystem::HandlePlayerActionManualSteering
    nullptr, // RotationSystem::HandlePlayerActionAutoSteering
    nullptr, // RotationSystem::HandlePlayerActionAutoFollowCamera
    nullptr, // RotationSystem::UpdatePlayerRotation
    nullptr, // RotationSystem::UpdateProjectileRotation
    ProjectileSystem::HandleProjectileActionSpawnProjectile,

    // Motion
    nullptr, // MotionSystem::UpdatePlayerActionMotion
    nullptr, // ForceSystem::UpdateForceFieldToPlayers
    nullptr, // MotionSystem::UpdatePlayerExternalMotion
    nullptr, // MotionSystem::IntegratePlayerMotion
    nullptr, // MotionSystem::UpdateProjectileVelocity
    nullptr, // PlayerMoveContraintSystem::UpdatePlayerMoveBound
    nullptr, // PlayerMoveContraintSystem::GetPotentialPlayerCollisionPair
    nullptr, // PlayerMoveContraintSystem::ComputeDisplacementConstraintToPlayers
    nullptr, // PlayerMoveContraintSystem::ComputeDisplacementConstraintToLandform
    nullptr, // ObstacleSystem::ComputeDisplacementConstraintToObstacle
    nullptr, // MotionSystem::UpdatePlayerPosition
    nullptr, // MotionSystem::UpdateProjectilePosition

    // Loot and treasure
    nullptr, // LootItemSystem::UpdateLoot
    nullptr, // LootItemSystem::HandleLootItemRespawn
    nullptr, // LootItemSystem::HandleLootSpawnCommand
    nullptr, // TreasurePointSystem::HandleTreasureObtainCommand
    nullptr, // TreasurePointSystem::HandleTreasureSpawnCommand

    // Hit detection
    HitHurtTreeOperationSystem::UpdatePlayerBound,
    HitHurtTreeOperationSystem::UpdateProjectileBound,
    HitHurtTreeOperationSystem::UpdateHitHurtAABBTree,
    nullptr, // WallSystem::CheckHit
    HitHurtTreeOperationSystem::GetPotentialHit,
    HitHurtTreeOperationSystem::CheckPotentialHit,

    // Ring
    nullptr, // RingSystem::UpdateRingState
    nullptr, // RingSystem::RingDamage

    // Hits, buffs and damage
    HitHurtSystem::HandleHitResult,
    HitHurtSystem::ApplyPlayerOnHitState,
    HitHurtSystem::RemoveExpiredHitRecords,
    BuffSystem::UpdateBuff,
    BuffSystem::UpdateActionBuff,
    BuffSystem::UpdateHitHurtBuff,
    DamageAndKillSystem::HandlePlayerDamagedCommand,
    DamageAndKillSystem::UpdateDamageSustainState,

    // Obstacles and force fields
    nullptr, // ObstacleSystem::CheckHit
    nullptr, // ObstacleSystem::RemoveExpiredObstacleHitRecords
    nullptr, // ObstacleSystem::CheckTriggerObstacleGroup
    nullptr, // ObstacleSystem::CheckTriggerObstacle
    nullptr, // ObstacleSystem::UpdateObstacle
    nullptr, // ForceSystem::UpdateForceField

    // Removal
    ProjectileSystem::HandleRemoveProjectileCommand,
    nullptr, // ObstacleSystem::HandleRemoveObstacleCommand
    nullptr, // ForceSystem::HandleRemoveForceFieldCommand

    // Currency
    nullptr, // CurrencySystem::UpdateCurrencyDispense

    // Transfer and resurrect points
    nullptr, // InteractPointSystem::UpdateInteractPointAABBTree
    nullptr, // InteractPointSystem::HandleInteractRequest
    nullptr, // InteractPointSystem::UpdatePlayerInteractCharging
    nullptr, // InteractPointSystem::HandleInteractCommand
    nullptr, // InteractPointSystem::HandleInteractCooldown
    nullptr, // TransferPointSystem::UpdateTransferringState
    nullptr, // TransferPointSystem::UpdateTransferPointAvailability

    // Souls and ranks
    nullptr, // ResurrectSystem::UpdateSoul
    nullptr, // ResurrectSystem::HandleResurrectCommand
    nullptr, // ResurrectSystem::UpdateSurviveTime
    nullptr, // RankSystem::UpdateTeamRank
};
// clang-format on

} // namespace Dravik::ZQ::GameCore
