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

const std::array<SubsystemUpdateFunc, kStepCount> kStepTable = {
    // Input
    nullptr, // RotationSystem::ClearTransformDirty
    InputEventSubsystem::HandleInputEvent,
    nullptr, // InputEventSubsystem::HandlePlayerSystemCommand
    InputEventSubsystem::UpdateButtonHolding, InputEventSubsystem::HandleButtonTrigger,

    // Buffs and immortality that earlier frames asked for
    BuffSystem::HandleBuffDetachCommand, // 5
    BuffSystem::HandleBuffAttachCommand, // 6
    BuffSystem::HandleBuffSpecialCommand, // 7
    ImmortalSystem::UpdateImmortal, // 8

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
    HealSystem::UpdatePlayerHeal, // 24

    // Spawning
    ProjectileSystem::HandlePlayerActionSpawnProjectile, // 25
    ProjectileSystem::HandleSpawnProjectileCommand, // 26
    nullptr, // ObstacleSystem::HandleMapSpawnObstacle
    nullptr, // ObstacleSystem::HandleSpawnObstacleCommand

    // Steering
    nullptr, // RotationSystem::HandlePlayerActionManualSteering
    nullptr, // RotationSystem::HandlePlayerActionAutoSteering
    nullptr, // RotationSystem::HandlePlayerActionAutoFollowCamera
    nullptr, // RotationSystem::UpdatePlayerRotation
    nullptr, // RotationSystem::UpdateProjectileRotation
    ProjectileSystem::HandleProjectileActionSpawnProjectile, // 34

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
    HitHurtTreeOperationSystem::UpdatePlayerBound, // 52
    HitHurtTreeOperationSystem::UpdateProjectileBound, // 53
    HitHurtTreeOperationSystem::UpdateHitHurtAABBTree, // 54
    nullptr, // WallSystem::CheckHit
    HitHurtTreeOperationSystem::GetPotentialHit, // 56
    HitHurtTreeOperationSystem::CheckPotentialHit, // 57

    // Ring
    nullptr, // RingSystem::UpdateRingState
    nullptr, // RingSystem::RingDamage

    // Hits, buffs and damage
    HitHurtSystem::HandleHitResult, // 60
    HitHurtSystem::ApplyPlayerOnHitState, // 61
    HitHurtSystem::RemoveExpiredHitRecords, // 62
    BuffSystem::UpdateBuff, // 63
    BuffSystem::UpdateActionBuff, // 64
    BuffSystem::UpdateHitHurtBuff, // 65
    DamageAndKillSystem::HandlePlayerDamagedCommand, // 66
    DamageAndKillSystem::UpdateDamageSustainState, // 67

    // Obstacles and force fields
    nullptr, // ObstacleSystem::CheckHit
    nullptr, // ObstacleSystem::RemoveExpiredObstacleHitRecords
    nullptr, // ObstacleSystem::CheckTriggerObstacleGroup
    nullptr, // ObstacleSystem::CheckTriggerObstacle
    nullptr, // ObstacleSystem::UpdateObstacle
    nullptr, // ForceSystem::UpdateForceField

    // Removal
    ProjectileSystem::HandleRemoveProjectileCommand, // 74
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

} // namespace Dravik::ZQ::GameCore
