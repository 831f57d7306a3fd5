/*
 * Holds the authoring side of combat as plain records that point at each other by typed references
 * instead of nesting. An action's hit boxes refer to hit data, its manual cancels to a cancel
 * list, and that list to moves, whose target actions refer to actions again; auto cancels go
 * straight to a move. A projectile spawn refers to a projectile, which names an action of its own.
 * Because these links can form circles, following them needs a stopping rule. The top-level
 * records offer Source, which gives the matching GameCore value and leaves the record unchanged.
 */
#pragma once

#include "design/gamedata/records/MapRecords.h"

namespace Dravik::Gameplay::ZQ::GameData {

// ---- Actions, hits, moves, cancel lists, projectiles ----

struct EffectEvent {
    // Each value but None is a separate bit, so flags can be combined: 12 is HideOnInvisible with
    // OnlySelfVisible. A new flag needs an unused power of two.
    enum class EffectEventFlags : int32_t {
        None = 0,
        StopOnActionChanged = 2,
        HideOnInvisible = 4,
        OnlySelfVisible = 8,
    };

    // A plain integer here and in the audio and shake events, whereas motions and projectile
    // spawns use EditorFrameUnit for their frame.
    int32_t Frame = 0;
    AssetReferenceEffectPack Effect;
    EffectEventFlags Flags = EffectEventFlags::None;
    // The reader matches file keys against these names exactly. A member left out of the list
    // makes a file that sets it fail with "unknown field", and renaming one does the same to files
    // with the old key.
    ZQ_FIELDS(Frame, Effect, Flags);

    bool StopOnActionChanged() const { return Has(EffectEventFlags::StopOnActionChanged); }
    bool HideOnInvisible() const { return Has(EffectEventFlags::HideOnInvisible); }
    bool OnlySelfVisible() const { return Has(EffectEventFlags::OnlySelfVisible); }

private:
    // True when the bit is set, whatever the others are. With Flags at 6, asking for 2 gives 2 and
    // so true, while asking for 8 gives 0 and so false. Asking for None is false for any value.
    bool Has(EffectEventFlags flag) const { return (static_cast<int32_t>(Flags) & static_cast<int32_t>(flag)) != 0; }
};
// Stands after the struct because a nested enum can be named from outside only once its class is
// complete.
ZQ_ENUM_NAMES(EffectEvent::EffectEventFlags, None, StopOnActionChanged, HideOnInvisible, OnlySelfVisible);

struct AudioEvent {
    int32_t Frame = 0;
    float State = 0;
    float StartOffset = 0;
    ZQ_FIELDS(Frame, State, StartOffset);
};

struct ShakeEvent {
    int32_t Frame = 0;
    CameraNoiseReference Shake;
    ZQ_FIELDS(Frame, Shake);
};

// One attack volume: where it is, during which frames it counts, and which hit record describes
// the result. The result is a reference, so several boxes can share one hit record.
struct EditorHitBoxData {
    // The braces matter for plain enums: without them, a field that the file omits could hold an
    // indeterminate value.
    EditorHitFlags HitFlags{};
    EditorHitDetectFlags Flags{};
    EditorAttackAttributes Attributes{};
    int32_t Group = 0;
    EditorFrameInterval Interval;
    EditorFixSphere Range;
    DataReference<ScriptableHitData> HitDataID;
    ZQ_FIELDS(HitFlags, Flags, Attributes, Group, Interval, Range, HitDataID);
};

struct EditorHurtBoxData {
    EditorHurtFlags HurtFlags{};
    EditorHitDetectFlags Flags{};
    // Both attribute sets have the type of the hit box's Attributes, so an attack's attributes can
    // be compared with them directly.
    EditorAttackAttributes CounteredByAttributes{};
    EditorAttackAttributes DeflectAttributes{};
    EditorFrameInterval Interval;
    EditorFixSphere Range;
    // The one optional reference among the boxes; the hit box's HitDataID uses the plain reference
    // type.
    OptionalDataReference<ScriptableActionData> OverrideHurtActionID;
    ZQ_FIELDS(HurtFlags, Flags, CounteredByAttributes, DeflectAttributes, Interval, Range, OverrideHurtActionID);
};

struct EditorMotionData {
    EditorFrameUnit Frame;
    EditorMotionType Type{};
    EditorFixVec2 Value;
    ZQ_FIELDS(Frame, Type, Value);
};

// Buffering and executing have separate intervals, and the record itself does not tie one to the
// other. The targets come through a cancel list, so changing that list affects every action that
// refers to it.
struct EditorManualCancel {
    EditorManualCancelCondition Condition{};
    EditorFrameInterval BufferInterval;
    EditorFrameInterval ExecuteInterval;
    DataReference<ScriptableCancelList> CancelListID;
    ZQ_FIELDS(Condition, BufferInterval, ExecuteInterval, CancelListID);
};

// Unlike a manual cancel, this names a single move directly, with no cancel list between.
struct EditorAutoCancel {
    EditorFrameInterval Interval;
    DataReference<ScriptableMoveData> TargetMoveID;
    EditorAutoCancelCondition Condition{};
    EditorCompositeButtonCode CompositeButton{};
    EditorFrameUnit RequiredFrames;
    ZQ_FIELDS(Interval, TargetMoveID, Condition, CompositeButton, RequiredFrames);
};

struct EditorProjectileSpawn {
    EditorFrameUnit Frame;
    DataReference<ScriptableProjectileData> ProjectileID;
    EditorFixVec3 SpawnPosition;
    EditorFix16 RotationY;
    ZQ_FIELDS(Frame, ProjectileID, SpawnPosition, RotationY);
};

struct EditorManualSteeringData {
    EditorFrameInterval Interval;
    EditorFix16 AngularVelocity;
    ZQ_FIELDS(Interval, AngularVelocity);
};

// Holds the total angle for the interval, where the manual record holds an angular velocity. The
// two numbers are not interchangeable: a longer interval spreads this angle out, but adds turning
// at a constant velocity.
struct EditorAutoSteeringData {
    EditorFrameInterval Interval;
    EditorFix16 TotalSteeringAngle;
    ZQ_FIELDS(Interval, TotalSteeringAngle);
};

// Although it has a single field, it is still a record, so an entry in the file is an object with
// an Interval key and not a bare interval.
struct EditorDisableUnitCollisionData {
    EditorFrameInterval Interval;
    ZQ_FIELDS(Interval);
};

struct EditorActionBuffData {
    DataReference<ScriptableBuffData> BuffID;
    // Starts at 0, so an entry that wants a stack has to give the number.
    int32_t BuffStack = 0;
    EditorFrameUnit BuffAttachFrame;
    EditorActionBuffFlags Flags{};
    ZQ_FIELDS(BuffID, BuffStack, BuffAttachFrame, Flags);
};

struct EditorActionData {
    std::string Comment;
    int32_t Group = 0;
    AnimationClipReference Animation;
    // Starts at 1 and not 0, so a file that omits it keeps the normal speed.
    float AnimationSpeed = 1;
    std::vector<EffectEvent> Effects;
    std::vector<AudioEvent> Audios;
    DataReference<ScriptableCharacterData> CharacterData;
    bool TriggerGhostEffect = false;
    float AutoOffTime = 0;
    bool PauseAudioOnFreeze = false;
    bool ShowChargeBar = false;
    bool ShowStunBar = false;
    std::vector<EditorFrameUnit> ChargePhases;
    std::vector<ShakeEvent> Shakes;
    // The record's own number, whereas members of a DataReference type point to other records,
    // even those with names ending in ID. From here down no member is declared as a float;
    // fractional amounts use EditorFix16.
    int32_t ActionID = 0;
    EditorFrameUnit TotalFrame;
    EditorFrameUnit ModuloFrame;
    EditorFrameUnit MovableAfterFrame;
    EditorActionFlags Flags{};
    EditorMotionSource MotionSource{};
    EditorFix16 MotionValue;
    bool IsMovingAction = false;
    std::vector<EditorHitBoxData> HitBoxes;
    std::vector<EditorHurtBoxData> HurtBoxes;
    std::vector<EditorMotionData> Motions;
    std::vector<EditorManualCancel> ManualCancels;
    std::vector<EditorAutoCancel> AutoCancels;
    std::vector<EditorProjectileSpawn> Projectiles;
    std::vector<EditorManualSteeringData> ManualSteerings;
    std::vector<EditorAutoSteeringData> AutoSteerings;
    std::vector<EditorDisableUnitCollisionData> DisableUnitCollisions;
    std::vector<EditorFrameUnit> MessageFrames;
    std::vector<EditorActionBuffData> Buffs;
    // No starting value is given here, unlike AnimationSpeed, so a file that omits it gets
    // whatever EditorFix16 constructs.
    EditorFix16 DamageTakenMultiplier;
    EditorFix16 ApRegenMultiplier;
    EditorFix16 APInitialCost;
    EditorFix16 APDrainPerSecond;
    EditorFix16 ENInitialCost;
    OptionalDataReference<ScriptableActionData> ExhaustActionID;
    bool FollowCamera = false;
    bool AcceptDirection = false;
    bool IgnoreLock = false;
    bool IsHomingAction = false;
    EditorFix16 HomingHeight;
    EditorFix16 HomingDistance;
    EditorFix16 HomingAngle;
    int32_t LogType = 0;
    bool IsNeedLogRecord = false;
    // Repeats the members above in their order; a new member has to be added in both places to be
    // readable from a file.
    ZQ_FIELD_LIST(Comment, Group, Animation, AnimationSpeed, Effects, Audios, CharacterData, TriggerGhostEffect,
                  AutoOffTime, PauseAudioOnFreeze, ShowChargeBar, ShowStunBar, ChargePhases, Shakes, ActionID,
                  TotalFrame, ModuloFrame, MovableAfterFrame, Flags, MotionSource, MotionValue, IsMovingAction,
                  HitBoxes, HurtBoxes, Motions, ManualCancels, AutoCancels, Projectiles, ManualSteerings, AutoSteerings,
                  DisableUnitCollisions, MessageFrames, Buffs, DamageTakenMultiplier, ApRegenMultiplier, APInitialCost,
                  APDrainPerSecond, ENInitialCost, ExhaustActionID, FollowCamera, AcceptDirection, IgnoreLock,
                  IsHomingAction, HomingHeight, HomingDistance, HomingAngle, LogType, IsNeedLogRecord);

    GameCore::ActionData Source() const;
};

struct EditorHitData {
    enum class EffectType : int32_t { HitPosition = 0, Target = 1 };

    std::string Comment;
    EffectType OnHitEffectType = EffectType::HitPosition;
    // The effects come in pairs, a plain one and an Enemy one, for five outcomes: hit, guard,
    // guard crush, counter and deflect. A new outcome needs both halves.
    AssetReferenceEffectPack OnHitEffect;
    AssetReferenceEffectPack OnEnemyHitEffect;
    AssetReferenceEffectPack OnGuardEffect;
    AssetReferenceEffectPack OnEnemyGuardEffect;
    AssetReferenceEffectPack OnGuardCrushEffect;
    AssetReferenceEffectPack OnEnemyGuardCrushEffect;
    AssetReferenceEffectPack OnCounterEffect;
    AssetReferenceEffectPack OnEnemyCounterEffect;
    AssetReferenceEffectPack OnDeflectEffect;
    AssetReferenceEffectPack OnEnemyDeflectEffect;
    std::vector<CameraNoiseReference> ShakeOnAttacks;
    std::vector<CameraNoiseReference> ShakeOnHits;
    // Starts true, unlike TriggerBackstab, so a file has to say false to turn it off.
    bool ShowFloatDamage = true;
    int32_t FloatDamageLocalizeID = 0;
    EditorColor FloatDamageColor = EditorColor::White;
    DataReference<ScriptableCharacterData> CharacterData;
    std::string KillIconSpriteName;
    int32_t HitID = 0;
    int32_t Damage = 0;
    int32_t BackstabDamage = 0;
    int32_t GuardDamage = 0;
    EditorFix16 PushBackStrength;
    EditorFix16 GuardPushBackStrength;
    EditorOnHitActionType OnHitType{};
    // Stop and stun counts do not pair up one to one: guard and backstab have a stun count below
    // but no stop count of their own.
    EditorFrameUnit HitStopFrame;
    EditorFrameUnit GuardCrushStopFrame;
    EditorFrameUnit CounterHitStopFrame;
    EditorFrameUnit DeflectedStopFrame;
    EditorFrameUnit HitStunFrame;
    EditorFrameUnit BackstabHitStunFrame;
    EditorFrameUnit GuardStunFrame;
    EditorFrameUnit GuardCrushStunFrame;
    EditorFrameUnit CounterHitStunFrame;
    EditorFrameUnit DeflectedStunFrame;
    bool TriggerBackstab = false;
    EditorFix16 SourceENGainOnHit;
    EditorFix16 TargetENGainOnHit;
    EditorFix16 SourceENGainOnGuard;
    EditorFix16 TargetENGainOnGuard;
    OptionalDataReference<ScriptableBuffData> ApplyBuffID;
    ZQ_FIELD_LIST(Comment, OnHitEffectType, OnHitEffect, OnEnemyHitEffect, OnGuardEffect, OnEnemyGuardEffect,
                  OnGuardCrushEffect, OnEnemyGuardCrushEffect, OnCounterEffect, OnEnemyCounterEffect, OnDeflectEffect,
                  OnEnemyDeflectEffect, ShakeOnAttacks, ShakeOnHits, ShowFloatDamage, FloatDamageLocalizeID,
                  FloatDamageColor, CharacterData, KillIconSpriteName, HitID, Damage, BackstabDamage, GuardDamage,
                  PushBackStrength, GuardPushBackStrength, OnHitType, HitStopFrame, GuardCrushStopFrame,
                  CounterHitStopFrame, DeflectedStopFrame, HitStunFrame, BackstabHitStunFrame, GuardStunFrame,
                  GuardCrushStunFrame, CounterHitStunFrame, DeflectedStunFrame, TriggerBackstab, SourceENGainOnHit,
                  TargetENGainOnHit, SourceENGainOnGuard, TargetENGainOnGuard, ApplyBuffID);

    GameCore::HitData Source() const;
};
ZQ_ENUM_NAMES(EditorHitData::EffectType, HitPosition, Target);

// One possible outcome of a move, with its conditions. A move holds a list of these, so the same
// input can lead to different actions.
struct EditorMoveToTargetActionData {
    DataReference<ScriptableActionData> TargetActionID;
    EditorFrameUnit TargetFrame;
    // The two thresholds are whole numbers, while the proximity values below are EditorFix16.
    int32_t APThreshold = 0;
    int32_t ENThreshold = 0;
    bool IsProximityMove = false;
    EditorFix16 ProximityHeight;
    EditorFix16 ProximityDistance;
    EditorFix16 ProximityAngle;
    std::vector<int32_t> BuffGroupMustHave;
    std::vector<int32_t> BuffGroupMustNotHave;
    ZQ_FIELD_LIST(TargetActionID, TargetFrame, APThreshold, ENThreshold, IsProximityMove, ProximityHeight,
                  ProximityDistance, ProximityAngle, BuffGroupMustHave, BuffGroupMustNotHave);
};

// Ties an input, given by buttons, trigger type, frames and joystick quadrant, to its candidate
// actions.
struct EditorMoveData {
    std::string Comment;
    DataReference<ScriptableCharacterData> CharacterData;
    int32_t MoveID = 0;
    EditorCompositeButtonCode CompositeInput{};
    EditorButtonTriggerType TriggerType{};
    EditorFrameUnit RequiredTriggerFrames;
    EditorJoystickQuadrant MatchQuadrant{};
    std::vector<EditorMoveToTargetActionData> TargetActions;
    ZQ_FIELD_LIST(Comment, CharacterData, MoveID, CompositeInput, TriggerType, RequiredTriggerFrames, MatchQuadrant,
                  TargetActions);

    GameCore::MoveData Source() const;
};

struct EditorCancelList {
    std::string Comment;
    DataReference<ScriptableCharacterData> CharacterData;
    int32_t ListID = 0;
    // These are references, so a move may stand in several lists, and an edit to it shows in all
    // of them.
    std::vector<DataReference<ScriptableMoveData>> MoveIDs;
    ZQ_FIELD_LIST(Comment, CharacterData, ListID, MoveIDs);

    GameCore::CancelList Source() const;
};

struct EditorProjectileData {
    AssetReferenceEffectPack ProjectileFXPack;
    AssetReferenceEffectPack EnemyProjectileFXPack;
    AssetReferenceEffectPack DestroyEffect;
    AssetReferenceEffectPack EnemyDestroyEffect;
    DataReference<ScriptableCharacterData> CharacterData;
    float BoundRadius = 0;
    bool RotateAmongDirection = false;
    int32_t ProjectileID = 0;
    int32_t HitLimit = 0;
    int32_t ClashLevel = 0;
    // The projectile has no hit boxes of its own in this record; it names an action, and that type
    // is where hit boxes are listed.
    DataReference<ScriptableActionData> InitActionID;
    EditorReflectedAction ReflectedAction{};
    bool CanPassObstacle = false;
    bool Gravity = false;
    bool Controllable = false;
    bool IsHumanCreateForLogRecord = false;
    bool FixHeight = false;
    EditorFix16 Height;
    EditorFix16 ClimbingHeightLimit;
    ZQ_FIELD_LIST(ProjectileFXPack, EnemyProjectileFXPack, DestroyEffect, EnemyDestroyEffect, CharacterData,
                  BoundRadius, RotateAmongDirection, ProjectileID, HitLimit, ClashLevel, InitActionID, ReflectedAction,
                  CanPassObstacle, Gravity, Controllable, IsHumanCreateForLogRecord, FixHeight, Height,
                  ClimbingHeightLimit);

    GameCore::ProjectileData Source() const;
};

} // namespace Dravik::Gameplay::ZQ::GameData
