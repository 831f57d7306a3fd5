#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/HitBoxData.h"
#include "battle/data/InputCodes.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/common/Flags.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/FixVec2.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

enum class ActionFlags : int32_t {
    None = 0,
    Neutral = 1,
    Rescue = 2,
    GenericCharge = 4,
    Guard = 8,
    GuardPassive = 16,
    GuardActive = 32,
    Hurt = 64,
    ActionCharge = 128,
    ItemHold = 256,
    HurtButItemUsable = 512,
};
ZQ_ENUM_NAMES(ActionFlags, None, Neutral, Rescue, GenericCharge, Guard, GuardPassive, GuardActive, Hurt, ActionCharge,
              ItemHold, HurtButItemUsable);
ZQ_FLAGS(ActionFlags);

/// Whether an action moves by its own motion keys or by the stick.
enum class MotionSource : int32_t {
    Action = 0,
    Joystick = 1,
};
ZQ_ENUM_NAMES(MotionSource, Action, Joystick);

enum class MotionType : int32_t {
    Velocity = 0,
    Acceleration = 1,
};
ZQ_ENUM_NAMES(MotionType, Velocity, Acceleration);

/// Any one of the listed states allows the cancel.
enum class ManualCancelCondition : int32_t {
    None = 0,
    OnWhiff = 1,
    OnGuard = 2,
    OnHit = 4,
};
ZQ_ENUM_NAMES(ManualCancelCondition, None, OnWhiff, OnGuard, OnHit);
ZQ_FLAGS(ManualCancelCondition);

/// All of the listed conditions must hold.
enum class AutoCancelCondition : int32_t {
    None = 0,
    Always = 1,
    ButtonHold = 2,
    ButtonRelease = 4,
    OnHit = 8,
    OnGuard = 16,
    OnWhiff = 32,
};
ZQ_ENUM_NAMES(AutoCancelCondition, None, Always, ButtonHold, ButtonRelease, OnHit, OnGuard, OnWhiff);
ZQ_FLAGS(AutoCancelCondition);

/// Who receives an action's buff.
enum class ActionBuffFlags : uint8_t {
    None = 0,
    Direct = 1,
    EnemyHit = 2,
    MateDirect = 4,
    MateHit = 8,
};
ZQ_ENUM_NAMES(ActionBuffFlags, None, Direct, EnemyHit, MateDirect, MateHit);
ZQ_FLAGS(ActionBuffFlags);

/// A motion key.
struct MotionData {
    FrameUnit Frame{};
    MotionType Type{};
    FixVec2 Value{}; ///< In the actor's local frame.
    ZQ_FIELDS(Frame, Type, Value);

    int32_t GetHashCode() const { return HashFieldsSeeded(-217474569, *this); }
};

/// A window in which the player's input may cut the action short.
struct ManualCancel {
    ManualCancelCondition Condition{};
    FrameInterval BufferInterval{};  ///< When an input is remembered.
    FrameInterval ExecuteInterval{}; ///< When a remembered input is carried out.
    int32_t CancelListID{};
    ZQ_FIELDS(Condition, BufferInterval, ExecuteInterval, CancelListID);

    int32_t GetHashCode() const { return HashFieldsSeeded(2016226711, *this); }
};

/// A window in which the action passes into a move by itself.
struct AutoCancel {
    FrameInterval Interval{};
    int32_t TargetMoveID{};
    AutoCancelCondition Condition{};
    CompositeButtonCode CompositeButton{};
    FrameUnit RequiredFrames{}; ///< The buttons must be held for longer than this.
    ZQ_FIELDS(Interval, TargetMoveID, Condition, CompositeButton, RequiredFrames);

    int32_t GetHashCode() const { return HashFieldsSeeded(-1179402014, *this); }
};

struct ProjectileSpawn {
    FrameUnit Frame{};
    int32_t ProjectileID{};
    FixVec3 SpawnPosition{};
    Fix16 RotationY{};
    ZQ_FIELDS(Frame, ProjectileID, SpawnPosition, RotationY);

    int32_t GetHashCode() const { return HashFieldsSeeded(-1631797076, *this); }
};

/// A window in which the player may turn.
struct ManualSteeringData {
    FrameInterval Interval{};
    Fix16 AngularVelocity{};
    ZQ_FIELDS(Interval, AngularVelocity);

    int32_t GetHashCode() const { return HashFieldsSeeded(1592562646, *this); }
};

/// A window in which the action turns towards its target.
struct AutoSteeringData {
    FrameInterval Interval{};
    Fix16 TotalSteeringAngle{};
    ZQ_FIELDS(Interval, TotalSteeringAngle);

    int32_t GetHashCode() const { return HashFieldsSeeded(-388133463, *this); }
};

/// A window in which the actor passes through other players.
struct DisableUnitCollisionData {
    FrameInterval Interval{};
    ZQ_FIELDS(Interval);

    int32_t GetHashCode() const {
        return HashSeeded(1971020797, Interval.StartFrame.RawValue, Interval.Duration.RawValue);
    }
};

struct ActionBuffData {
    int32_t BuffID{};
    int32_t BuffStack{};
    FrameUnit BuffAttachFrame{};
    ActionBuffFlags Flags{};
    ZQ_FIELDS(BuffID, BuffStack, BuffAttachFrame, Flags);

    int32_t GetHashCode() const { return HashFieldsSeeded(-1325372115, *this); }
};

/// One action of a player or a projectile, as a timeline counted from its first frame.
struct ActionData {
    static constexpr std::string_view TableName = "ActionData";

    int32_t ActionID{};
    FrameUnit TotalFrame{};
    FrameUnit ModuloFrame{};       ///< The period of a looping action's spheres; zero for none.
    FrameUnit MovableAfterFrame{}; ///< From here on, moving the stick ends the action.
    ActionFlags Flags{};
    GameCore::MotionSource MotionSource{};
    Fix16 MotionValue{}; ///< The speed when the stick drives the motion.
    bool IsMovingAction{};

    ReadOnlyArray<HitBoxData> HitBoxes{};
    ReadOnlyArray<HurtBoxData> HurtBoxes{};
    ReadOnlyArray<MotionData> Motions{};
    ReadOnlyArray<ManualCancel> ManualCancels{};
    ReadOnlyArray<AutoCancel> AutoCancels{};
    ReadOnlyArray<ProjectileSpawn> Projectiles{};
    ReadOnlyArray<ManualSteeringData> ManualSteerings{};
    ReadOnlyArray<AutoSteeringData> AutoSteerings{};
    ReadOnlyArray<DisableUnitCollisionData> DisableUnitCollisions{};
    ReadOnlyArray<FrameUnit> MessageFrames{}; ///< Each posts an event that carries its index.
    ReadOnlyArray<ActionBuffData> Buffs{};

    Fix16 DamageTakenMultiplier{};
    Fix16 ApRegenMultiplier{};
    Fix16 APInitialCost{};
    Fix16 APDrainPerSecond{};
    Fix16 ENInitialCost{};
    int32_t ExhaustActionID{}; ///< Entered when action points run out.

    bool FollowCamera{};
    bool AcceptDirection{}; ///< Starts facing the stick's direction, or the locked target.
    bool IgnoreLock{};
    bool IsHomingAction{}; ///< Starts by looking for a target within the three limits below.
    Fix16 HomingHeight{};
    Fix16 HomingDistance{};
    Fix16 HomingAngle{};

    int32_t LogType{};
    bool IsNeedLogRecord{};

    ZQ_FIELDS(ActionID, TotalFrame, ModuloFrame, MovableAfterFrame, Flags, MotionSource, MotionValue, IsMovingAction,
              HitBoxes, HurtBoxes, Motions, ManualCancels, AutoCancels, Projectiles, ManualSteerings, AutoSteerings,
              DisableUnitCollisions, MessageFrames, Buffs, DamageTakenMultiplier, ApRegenMultiplier, APInitialCost,
              APDrainPerSecond, ENInitialCost, ExhaustActionID, FollowCamera, AcceptDirection, IgnoreLock,
              IsHomingAction, HomingHeight, HomingDistance, HomingAngle, LogType, IsNeedLogRecord);

    int32_t ID() const { return ActionID; }
    int32_t GetHashCode() const { return HashFieldsSeeded(660251571, *this); }
};

} // namespace Dravik::ZQ::GameCore
