#pragma once

#include "battle/state/records/CharacterRecords.h"
#include "battle/state/records/HitRecords.h"
#include "math/FixBound3D.h"
#include "math/FixMatrix2.h"
#include "math/FixSphere.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Whoever stands behind a leaf of the hit and hurt tree: a player, a projectile or a shadow clone.
struct HitHurtNodeInfo {
    int32_t PlayerIndex{}; ///< The player, or the owner of the thing; -1 for an ownerless projectile.
    GameCore::ActionState ActionState{};
    FixVec3 Position{};
    FixMatrix2 Rotation = FixMatrix2::Identity;
    FixBound3D Bound = FixBound3D::Empty;        ///< The leaf's tight bound.
    Entity NonPlayerObjectEntity = Entity::Null; ///< The projectile or clone.
};

/// Hit detection. The bounds around everyone's hit and hurt spheres share one tree; overlapping leaves are then tested
/// sphere by sphere.
namespace HitHurtTreeOperationSystem {

/// Updates the shadow clones' bounds too.
void UpdatePlayerBound(int64_t simulateFrame, GameState& state);
void UpdateProjectileBound(int64_t simulateFrame, GameState& state);
void UpdateHitHurtAABBTree(int64_t simulateFrame, GameState& state);

/// The broad phase, into `PotentialHits`. Teams play no part yet.
void GetPotentialHit(int64_t simulateFrame, GameState& state);

/// The narrow phase, into `HitResults`. One group of an attack hits each target once.
void CheckPotentialHit(int64_t simulateFrame, GameState& state);

/// Empty for a node that is not a leaf; a default `HitHurtNodeInfo` stands for nobody.
std::optional<HitHurtNodeInfo> TryGetNodeInfo(const GameState& state, const HitHurtNodeData& nodeData);

/// The spheres that are active now, as indices into the action's `HitBoxes` or `HurtBoxes`.
std::optional<std::span<const int32_t>> TryGetHitSphereIndices(const ActionState& actionState);
std::optional<std::span<const int32_t>> TryGetHurtSphereIndices(const ActionState& actionState);

FixSphere TransformSphere(FixVec3 position, const FixMatrix2& rotation, const FixSphere& sphere);

} // namespace HitHurtTreeOperationSystem

} // namespace Dravik::ZQ::GameCore
