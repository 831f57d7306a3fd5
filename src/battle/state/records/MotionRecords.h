#pragma once

#include "foundation/common/Flags.h"
#include "foundation/records/Fields.h"
#include "math/FixBound3D.h"
#include "math/FixMatrix2.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

namespace Dravik::ZQ::GameCore {

enum class TransformDirtyFlags : uint32_t { Position = 1, Rotation = 2, JoystickRotation = 4, CameraRotation = 8 };
ZQ_FLAGS(TransformDirtyFlags);

/// What changed about a player or projectile in this frame. The first step of a frame clears it.
class TransformDirtyState {
public:
    TransformDirtyState() = default;
    constexpr explicit TransformDirtyState(TransformDirtyFlags flags) : _state(static_cast<uint32_t>(flags)) {}

    /// True when any of `flags` is raised.
    bool HasFlags(TransformDirtyFlags flags) const { return (_state & static_cast<uint32_t>(flags)) != 0; }
    void SetFlags(TransformDirtyFlags flags) { _state |= static_cast<uint32_t>(flags); }

private:
    uint32_t _state = 0;

public:
    ZQ_FIELDS(_state);

    int32_t GetHashCode() const { return HashFieldsSeeded(1832641771, *this); }
};

/// The camera as the player's input last reported it.
struct PlayerTransformAugment {
    Fix16 CameraRotation;
    Fix16 CameraTilt;
    bool LockFacingToCamera;

    ZQ_FIELDS(CameraRotation, CameraTilt, LockFacingToCamera);

    int32_t GetHashCode() const { return HashFieldsSeeded(735107087, *this); }
};

/// A player's angles as matrices, rebuilt only in frames whose dirty state asks for it.
struct PlayerRotationState {
    FixMatrix2 CameraRotation;
    FixMatrix2 FacingRotation;
    FixMatrix2 JoystickRotation;

    static const PlayerRotationState Identity;

    ZQ_FIELDS(CameraRotation, FacingRotation, JoystickRotation);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

inline constexpr PlayerRotationState PlayerRotationState::Identity{FixMatrix2::Identity, FixMatrix2::Identity,
                                                                   FixMatrix2::Identity};

struct Motion {
    /// World units per second.
    FixVec3 Velocity;

    ZQ_FIELDS(Velocity);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// The parts that add up to a player's `Motion`.
struct PlayerCompositeMotion {
    FixVec3 ActionVelocity;
    FixVec3 ActionAcceleration;
    /// Knock-back and force fields; damped every frame.
    FixVec3 ExternalVelocity;

    ZQ_FIELDS(ActionVelocity, ActionAcceleration, ExternalVelocity);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// One bound on its way from the owner's frame into the hit-and-hurt tree.
struct BoundState {
    /// -1 while the bound is not in the tree.
    int32_t NodexIndex;
    FixBound3D LocalBound;
    FixBound3D LocalRotateBound;
    FixBound3D WorldBound;

    static const BoundState Empty;

    ZQ_FIELDS(NodexIndex, LocalBound, LocalRotateBound, WorldBound);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

inline constexpr BoundState BoundState::Empty{-1, FixBound3D::Empty, FixBound3D::Empty, FixBound3D::Empty};

/// Where a projectile or shadow clone hits, and where it can be hurt.
struct HitDetectionState {
    BoundState HitBoundState;
    BoundState HurtBoundState;

    ZQ_FIELDS(HitBoundState, HurtBoundState);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
