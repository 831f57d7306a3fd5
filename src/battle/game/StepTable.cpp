#include "battle/game/StepTable.h"

#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/action/ApRegenerateSystem.h"
#include "battle/steps/buff/BuffSystem.h"
#include "battle/steps/damage/DamageAndKillSystem.h"
#include "battle/steps/damage/HealSystem.h"
#include "battle/steps/damage/ImmortalSystem.h"
#include "battle/steps/forcefield/ForceSystem.h"
#include "battle/steps/hit/HitHurtSystem.h"
#include "battle/steps/hit/HitHurtTreeOperationSystem.h"
#include "battle/steps/input/InputEventSubsystem.h"
#include "battle/steps/interact/InteractPointSystem.h"
#include "battle/steps/interact/TransferPointSystem.h"
#include "battle/steps/item/CurrencySystem.h"
#include "battle/steps/item/ItemSystem.h"
#include "battle/steps/item/LootItemSystem.h"
#include "battle/steps/item/TreasurePointSystem.h"
#include "battle/steps/motion/MotionSystem.h"
#include "battle/steps/motion/PlayerMoveContraintSystem.h"
#include "battle/steps/motion/RotationSystem.h"
#include "battle/steps/obstacle/ObstacleSystem.h"
#include "battle/steps/obstacle/WallSystem.h"
#include "battle/steps/projectile/ProjectileSystem.h"
#include "battle/steps/ring/RingSystem.h"
#include "battle/steps/world/RankSystem.h"
#include "battle/steps/world/ResurrectSystem.h"

namespace Dravik::ZQ::GameCore {

// One step a line, named by its slot's comment while it is empty.
// clang-format off
const std::array<SubsystemUpdateFunc, kStepCount> kStepTable = {
    // Input
    RotationSystem::ClearTransformDirty,
    InputEventSubsystem::HandleInputEvent,
    InputEventSubsystem::HandlePlayerSystemCommand,
    InputEventSubsystem::UpdateButtonHolding, InputEventSubsystem::HandleButtonTrigger,

    // Buffs and immortality that earlier frames asked for
    BuffSystem::HandleBuffDetachCommand,
    BuffSystem::HandleBuffAttachCommand,
    BuffSystem::HandleBuffSpecialCommand,
    ImmortalSystem::UpdateImmortal,

    // Actions
    ItemSystem::HandleHoldItemCommand,
    ActionSystem::UpdatePlayerNeutralAction, ActionSystem::UpdatePlayerAction, ActionSystem::UpdateManualCancelBuffer,
    ActionSystem::HandleManualCancelExecute, ActionSystem::HandleAutoCancel, ActionSystem::UpdatePlayerGuard,
    ActionSystem::UpdatePlayerUnitCollisionState, ActionSystem::UpdateProjectileAction,
    ActionSystem::HandleActionMessages,

    // Items and regeneration
    ItemSystem::UpdatePlayerItemCoolDown,
    ItemSystem::HandleUseItemRequestCommand,
    ItemSystem::UpdatePlayerItemCharging,
    ItemSystem::HandleUseItemCommand,
    ApRegenerateSystem::UpdatePlayerAP,
    HealSystem::UpdatePlayerHeal,

    // Spawning
    ProjectileSystem::HandlePlayerActionSpawnProjectile,
    ProjectileSystem::HandleSpawnProjectileCommand,
    ObstacleSystem::HandleMapSpawnObstacle,
    ObstacleSystem::HandleSpawnObstacleCommand,

    // Steering
    RotationSystem::HandlePlayerActionManualSteering,
    RotationSystem::HandlePlayerActionAutoSteering,
    RotationSystem::HandlePlayerActionAutoFollowCamera,
    RotationSystem::UpdatePlayerRotation,
    RotationSystem::UpdateProjectileRotation,
    ProjectileSystem::HandleProjectileActionSpawnProjectile,

    // Motion
    MotionSystem::UpdatePlayerActionMotion,
    ForceSystem::UpdateForceFieldToPlayers,
    MotionSystem::UpdatePlayerExternalMotion,
    MotionSystem::IntegratePlayerMotion,
    MotionSystem::UpdateProjectileVelocity,
    PlayerMoveContraintSystem::UpdatePlayerMoveBound,
    PlayerMoveContraintSystem::GetPotentialPlayerCollisionPair,
    PlayerMoveContraintSystem::ComputeDisplacementConstraintToPlayers,
    PlayerMoveContraintSystem::ComputeDisplacementConstraintToLandform,
    ObstacleSystem::ComputeDisplacementConstraintToObstacle,
    MotionSystem::UpdatePlayerPosition,
    MotionSystem::UpdateProjectilePosition,

    // Loot and treasure
    LootItemSystem::UpdateLoot,
    LootItemSystem::HandleLootItemRespawn,
    LootItemSystem::HandleLootSpawnCommand,
    TreasurePointSystem::HandleTreasureObtainCommand,
    TreasurePointSystem::HandleTreasureSpawnCommand,

    // Hit detection
    HitHurtTreeOperationSystem::UpdatePlayerBound,
    HitHurtTreeOperationSystem::UpdateProjectileBound,
    HitHurtTreeOperationSystem::UpdateHitHurtAABBTree,
    WallSystem::CheckHit,
    HitHurtTreeOperationSystem::GetPotentialHit,
    HitHurtTreeOperationSystem::CheckPotentialHit,

    // Ring
    RingSystem::UpdateRingState,
    RingSystem::RingDamage,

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
    ObstacleSystem::CheckHit,
    ObstacleSystem::RemoveExpiredObstacleHitRecords,
    ObstacleSystem::CheckTriggerObstacleGroup,
    ObstacleSystem::CheckTriggerObstacle,
    ObstacleSystem::UpdateObstacle,
    ForceSystem::UpdateForceField,

    // Removal
    ProjectileSystem::HandleRemoveProjectileCommand,
    ObstacleSystem::HandleRemoveObstacleCommand,
    ForceSystem::HandleRemoveForceFieldCommand,

    // Currency
    CurrencySystem::UpdateCurrencyDispense,

    // Transfer and resurrect points
    InteractPointSystem::UpdateInteractPointAABBTree,
    InteractPointSystem::HandleInteractRequest,
    InteractPointSystem::UpdatePlayerInteractCharging,
    InteractPointSystem::HandleInteractCommand,
    InteractPointSystem::HandleInteractCooldown,
    TransferPointSystem::UpdateTransferringState,
    TransferPointSystem::UpdateTransferPointAvailability,

    // Souls and ranks
    ResurrectSystem::UpdateSoul,
    ResurrectSystem::HandleResurrectCommand,
    ResurrectSystem::UpdateSurviveTime,
    RankSystem::UpdateTeamRank,
};
// clang-format on

} // namespace Dravik::ZQ::GameCore
