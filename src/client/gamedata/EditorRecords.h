/*
 * Declares the records in which the design assets are written, from maps and actions to items,
 * cosmetics and bots. Each record mixes what the client shows with what the battle computes, and
 * its Source builds the battle's half. Records point at one another through typed references to
 * assets, while times and fixed-point numbers use the authoring value types. The field lists tell
 * the engine what to read from content, so a member left out of its list stays at its default.
 */
#pragma once

#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CosmeticData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "client/gamedata/AssetReferences.h"
#include "client/gamedata/AuthoringEnums.h"
#include "client/gamedata/AuthoringValues.h"
#include "client/gamedata/MarkTypes.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Schema.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "foundation/records/Fields.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The authoring records of the game data assets. Fields that the battle record has under the same name are converted
// by `Source`; the rest belong to the client.
namespace Dravik::Gameplay::ZQ::GameData {

// The records refer to these classes only as template arguments of references, so declarations are
// enough. Full definitions would also run in circles, since an action names its hits and a
// character, and the character names its actions.
class ScriptableAIActionData;
class ScriptableAIBrainData;
class ScriptableAIModeData;
class ScriptableAccessoryData;
class ScriptableActionData;
class ScriptableBehaviorTreeData;
class ScriptableBuffData;
class ScriptableCancelList;
class ScriptableCharacterData;
class ScriptableDotData;
class ScriptableDyeData;
class ScriptableForceFieldData;
class ScriptableGamePreset;
class ScriptableGameplaySetting;
class ScriptableHitData;
class ScriptableItemData;
class ScriptableItemUpgradeMaterialData;
class ScriptableLootItemData;
class ScriptableMapData;
class ScriptableMoveData;
class ScriptableObstacleData;
class ScriptableObstacleTriggerData;
class ScriptableOutfitData;
class ScriptableProjectileData;
class ScriptableTreasureData;

/// Any game data asset, for a buff parameter that names a buff or a projectile.
using AnyGameDataReference = OptionalDataReference<BaseScriptableGameData>;

// ---- Map ----

struct MapAreaBounds {
    // The spelling is also the key under which the field list exposes this value, so renaming it
    // means changing the content too.
    float VisableDistance = 0;
    Engine::Bounds Bounds{};
    ZQ_FIELDS(VisableDistance, Bounds);
};

struct MapAreaData {
    // Kept below zero so that the default area can share one map with areas numbered from 0
    // upward.
    static constexpr int32_t DefaultAreaID = -1;

    // An area on its own starts at 0 and not at DefaultAreaID; only the default area of
    // EditorMapData is built with -1.
    int32_t AreaID = 0;
    std::string Name;
    // The type is written with its namespace because the member has the same name, and inside the
    // struct the plain name would otherwise change its meaning.
    std::vector<GameData::MapAreaBounds> MapAreaBounds;
    ShaderProfileReference ShaderProfile;
    ZQ_FIELDS(AreaID, Name, MapAreaBounds, ShaderProfile);
};

/// A curve along which the presentation draws a transfer path.
struct BezierPathData {
    // These curves use the engine's floating-point vectors, unlike EditorTransferPath, whose way
    // points are fixed-point values for the battle.
    Engine::Vec3 PathTransformPosition{};
    float GlobalAngle = 0;
    std::vector<Engine::Vec3> BezierPathPoints;
    ZQ_FIELDS(PathTransformPosition, GlobalAngle, BezierPathPoints);
};

/// The curves of a map's transfer paths.
class TransferBezierData : public Engine::Asset {
public:
    // The asset carries the map's name as text, while the map's record points at the asset through
    // its TransferBezierData reference.
    std::string MapName;
    std::vector<BezierPathData> BezierPathDatas;

    void Describe(Engine::Schema& schema) override;
};

// A turn about one axis is enough here, so the rotation is a single number and not a quaternion.
struct EditorSpawnPointData {
    EditorFixVec3 Point;
    EditorFix16 Rotation;
    int32_t Group = 0;
    ZQ_FIELDS(Point, Rotation, Group);
};

// The times are frame units and the radius and percentage are fixed-point numbers. An Interval of
// 1800, for example, is 30 seconds at sixty units a second.
struct EditorRingData {
    EditorFix16 Radius;
    EditorFrameUnit Interval;
    EditorFrameUnit FramesToComplete;
    EditorFrameUnit DamageInterval;
    EditorFix16 DamagePercentage;
    EditorFrameUnit AlarmFrames;
    ZQ_FIELDS(Radius, Interval, FramesToComplete, DamageInterval, DamagePercentage, AlarmFrames);
};

struct EditorLootItemSpawnData {
    // Holds a reference to the loot item's asset, despite the ending of its name. The same holds
    // for the other reference fields whose names end in ID.
    DataReference<ScriptableLootItemData> LootItemID;
    int32_t Quantity = 0;
    ZQ_FIELDS(LootItemID, Quantity);
};

// In the short form a vertex reads [[x, y, z], true], with the position nested as its own entry.
struct EditorVertex {
    EditorFixVec3 Position;
    bool OpenVertex = false;
    ZQ_FIELDS(Position, OpenVertex);
};

// Names one half-edge of the mesh by its face and its place within that face. Since a face has
// Edge0 to Edge2, EdgeIndex 2 means its third.
struct EditorEdgeReference {
    int32_t FaceIndex = 0;
    int32_t EdgeIndex = 0;
    ZQ_FIELDS(FaceIndex, EdgeIndex);
};

// The list form flattens the nested reference into the second and third entries, whereas the form
// with named fields keeps OppositeEdge as an object of its own.
struct EditorHalfEdge {
    int32_t EndVertexIndex = 0;
    EditorEdgeReference OppositeEdge;
    ZQ_FIELDS(EndVertexIndex, OppositeEdge);
};

// Three named members and not a vector, so that each face is a triangle and an edge index always
// has the same meaning.
struct EditorFace {
    EditorHalfEdge Edge0;
    EditorHalfEdge Edge1;
    EditorHalfEdge Edge2;
    ZQ_FIELDS(Edge0, Edge1, Edge2);
};

/// Content may write a vertex as [position, open], a half-edge as [end vertex, twin face, twin edge] and a face as its
/// three half-edges, as the ground generator does.
void ReadField(const Engine::DataNode& node, EditorVertex& value);
// These overloads have to stay in the namespace of their types, where argument-dependent lookup
// finds them from the engine's templates.
void ReadField(const Engine::DataNode& node, EditorHalfEdge& value);
void ReadField(const Engine::DataNode& node, EditorFace& value);

// Combines a placement with a box. Both are kept as authored, and nothing here turns the box by
// the transform.
struct EditorObstacleGroupSpawnData {
    int32_t GroupID = 0;
    EditorTransform Transform;
    EditorFixBox3D Box;
    ZQ_FIELDS(GroupID, Transform, Box);
};

// Each entry places one obstacle, with its own spawn time in frame units, whereas
// EditorObstacleGroupSpawnData describes a group by number and names no obstacle.
struct EditorMapObstacleSpawnData {
    DataReference<ScriptableObstacleData> Obstacle;
    EditorTransform Transform;
    EditorFrameUnit SpawnFrame;
    int32_t GroupID = 0;
    ZQ_FIELDS(Obstacle, Transform, SpawnFrame, GroupID);
};

// Serves both wall lists of the map, so a field added here changes the content of ArtWalls and
// PlannerWalls alike.
struct EditorWall {
    EditorTransform Transform;
    EditorFixBox3D Box;
    ZQ_FIELDS(Transform, Box);
};

// Shared by transfer points and resurrect points, so a change in this record reaches both.
struct EditorInteractPoint {
    EditorFixVec3 Position;
    EditorFix16 Radius;
    EditorFrameUnit InteractFrames;
    ZQ_FIELDS(Position, Radius, InteractFrames);
};

// The way itself is not stored here, only its PathID; the way points are in the EditorTransferPath
// records of the map.
struct EditorTransferPoint {
    EditorInteractPoint ActivationPoint;
    EditorFixVec3 EndPosition;
    EditorFrameUnit RequiredFrames;
    EditorFrameUnit CooldownFrames;
    int32_t PathID = 0;
    bool ReversePath = false;
    ZQ_FIELDS(ActivationPoint, EndPosition, RequiredFrames, CooldownFrames, PathID, ReversePath);
};

struct EditorTransferPath {
    int32_t PathID = 0;
    std::vector<EditorFixVec3> WayPoints;
    // Stored as a value of its own and not derived from WayPoints in this record, so moving a
    // point means updating the length as well.
    EditorFix16 PathLength;
    ZQ_FIELDS(PathID, WayPoints, PathLength);
};

struct EditorResurrectPoint {
    Engine::Vec3 ClockPosition{};
    // Starts as a unit quaternion, because four zeros would not describe a rotation.
    Engine::Quat ClockRotation{1, 0, 0, 0};
    EditorInteractPoint ActivationPoint;
    int32_t UsageLimit = 0;
    EditorFrameUnit CooldownTime;
    std::vector<EditorFixVec3> ResurrectPositions;
    std::vector<EditorFix16> ResurrectRotations;
    ZQ_FIELDS(ClockPosition, ClockRotation, ActivationPoint, UsageLimit, CooldownTime, ResurrectPositions,
              ResurrectRotations);
};

// One map as it is authored, from its scene and areas to the ground mesh, rings, loot and walls.
// Initialize has to run after the fields are read, since it builds the lookup of areas that the
// field list does not cover.
struct EditorMapData {
    std::string SceneName;
    ZQ::MapInitlizeData MiniMapData;
    // Positions and rotations are two separate lists of engine vectors, so an entry added to one
    // does not appear in the other.
    std::vector<Engine::Vec3> WinnerShowPosition;
    std::vector<Engine::Vec3> WinnerShowRotation;
    AssetReferenceSceneObject ResurrectPointReference;
    // The initialiser sets only the first member, AreaID, and the remaining fields take their own
    // defaults.
    MapAreaData DefaultMapAreaData{MapAreaData::DefaultAreaID};
    std::vector<MapAreaData> MapAreaDatas;
    TransferBezierReference TransferBezierData;
    TweenReference EndGameCamera;
    int32_t MapID = 0;
    EditorFixVec3 InitialWaitPosition;
    EditorFix16 InitialWaitRotation;
    std::vector<EditorSpawnPointData> TeamSpawnPoints;
    EditorFixVec3 InitialRingCenter;
    EditorFix16 InitialRingRadius;
    // Centres and ring settings are also kept in two lists and not paired in one record.
    std::vector<EditorFixVec3> RingCenters;
    std::vector<EditorRingData> RingDatas;
    std::vector<EditorFixVec3> LootItemPositions;
    std::vector<EditorLootItemSpawnData> InitialLootItems;
    // Holds loot items without a quantity, unlike InitialLootItems, which pairs each item with a
    // count.
    std::vector<DataReference<ScriptableLootItemData>> RespawnableItemIDs;
    // Damage from the ring is described by an ordinary hit asset, the same kind that hit boxes
    // refer to.
    DataReference<ScriptableHitData> RingHitDataID;
    EditorFrameUnit LootItemRespawnCycle;
    bool TutorialSpawnGroup = false;
    // Vertices and Faces form one mesh that is tied together by position in the lists. Inserting
    // or removing an entry in the middle shifts the indices after it, so the half-edges that name
    // them have to be renumbered.
    std::vector<EditorVertex> Vertices;
    std::vector<EditorFace> Faces;
    EditorFrameUnit ObstacleActivateFrame;
    std::vector<EditorObstacleGroupSpawnData> ObstacleGroupSpawnDatas;
    std::vector<EditorMapObstacleSpawnData> ObstacleSpawnDatas;
    std::vector<EditorWall> ArtWalls;
    std::vector<EditorWall> PlannerWalls;
    std::vector<EditorTransferPoint> TransferPoints;
    std::vector<EditorTransferPath> TransferPaths;
    std::vector<EditorResurrectPoint> ResurrectPoints;
    // Holds the authored members and leaves out the area map, which Initialize derives from them.
    ZQ_FIELD_LIST(SceneName, MiniMapData, WinnerShowPosition, WinnerShowRotation, ResurrectPointReference,
                  DefaultMapAreaData, MapAreaDatas, TransferBezierData, EndGameCamera, MapID, InitialWaitPosition,
                  InitialWaitRotation, TeamSpawnPoints, InitialRingCenter, InitialRingRadius, RingCenters, RingDatas,
                  LootItemPositions, InitialLootItems, RespawnableItemIDs, RingHitDataID, LootItemRespawnCycle,
                  TutorialSpawnGroup, Vertices, Faces, ObstacleActivateFrame, ObstacleGroupSpawnDatas,
                  ObstacleSpawnDatas, ArtWalls, PlannerWalls, TransferPoints, TransferPaths, ResurrectPoints);

    /// The areas by id; the default area is found under `MapAreaData::DefaultAreaID` when its id is -1.
    const std::map<int32_t, MapAreaData>& MapAreaDataDic() const { return _mapAreaDataDic; }

    // Returns a new battle record by value and is const, so the authored record stays as it was
    // read.
    GameCore::MapData Source() const;
    /// Fails with an ArgumentError when two areas share an id.
    void Initialize();

private:
    // Holds copies of the areas and not pointers to them, so a change to MapAreaDatas after
    // Initialize does not show up here. It is empty until then.
    std::map<int32_t, MapAreaData> _mapAreaDataDic;
};

// ---- Actions, hits, moves, cancel lists, projectiles ----

struct EffectEvent {
    // Each named flag has a bit of its own, so they can be combined: stopping with the action and
    // being visible only to oneself is 2 + 8 = 10.
    enum class EffectEventFlags : int32_t {
        None = 0,
        StopOnActionChanged = 2,
        HideOnInvisible = 4,
        OnlySelfVisible = 8,
    };

    // A plain integer, in contrast to the EditorFrameUnit that the battle's fields use for times.
    int32_t Frame = 0;
    AssetReferenceEffectPack Effect;
    EffectEventFlags Flags = EffectEventFlags::None;
    ZQ_FIELDS(Frame, Effect, Flags);

    bool StopOnActionChanged() const { return Has(EffectEventFlags::StopOnActionChanged); }
    bool HideOnInvisible() const { return Has(EffectEventFlags::HideOnInvisible); }
    bool OnlySelfVisible() const { return Has(EffectEventFlags::OnlySelfVisible); }

private:
    // Flags of 6 answer true for 2 and for 4, and false for 8. Asking for None is always false, as
    // nothing remains after masking with 0.
    bool Has(EffectEventFlags flag) const { return (static_cast<int32_t>(Flags) & static_cast<int32_t>(flag)) != 0; }
};
// The macro knows only the names it is given, so a flag added to the enum has to be added here as
// well.
ZQ_ENUM_NAMES(EffectEvent::EffectEventFlags, None, StopOnActionChanged, HideOnInvisible, OnlySelfVisible);

// Carries only numbers; which sound is meant is not part of this record.
struct AudioEvent {
    int32_t Frame = 0;
    float State = 0;
    float StartOffset = 0;
    ZQ_FIELDS(Frame, State, StartOffset);
};

// Each shake has its own frame and noise asset, so one action can list several at different
// moments.
struct ShakeEvent {
    int32_t Frame = 0;
    CameraNoiseReference Shake;
    ZQ_FIELDS(Frame, Shake);
};

// One sphere that is tied to a stretch of the action. An Interval of [10, 5] starts at 10 and
// lasts for 5 frame units; what a contact does is left to the referenced hit asset, which several
// boxes can share.
struct EditorHitBoxData {
    // The empty braces set the enum to zero; without them a record made in code would hold an
    // indeterminate value. This applies to the other enum members written in the same way.
    EditorHitFlags HitFlags{};
    EditorHitDetectFlags Flags{};
    EditorAttackAttributes Attributes{};
    int32_t Group = 0;
    EditorFrameInterval Interval;
    EditorFixSphere Range;
    DataReference<ScriptableHitData> HitDataID;
    ZQ_FIELDS(HitFlags, Flags, Attributes, Group, Interval, Range, HitDataID);
};

// The counterpart of EditorHitBoxData, with the same interval and sphere but two sets of attack
// attributes, one for counters and one for deflections.
struct EditorHurtBoxData {
    EditorHurtFlags HurtFlags{};
    EditorHitDetectFlags Flags{};
    EditorAttackAttributes CounteredByAttributes{};
    EditorAttackAttributes DeflectAttributes{};
    EditorFrameInterval Interval;
    EditorFixSphere Range;
    // The optional kind of reference, so a hurt box can go without an override.
    OptionalDataReference<ScriptableActionData> OverrideHurtActionID;
    ZQ_FIELDS(HurtFlags, Flags, CounteredByAttributes, DeflectAttributes, Interval, Range, OverrideHurtActionID);
};

// Takes a single frame and not an interval, so a movement over time is made of several entries.
struct EditorMotionData {
    EditorFrameUnit Frame;
    EditorMotionType Type{};
    EditorFixVec2 Value;
    ZQ_FIELDS(Frame, Type, Value);
};

// Buffering and execution have separate intervals, each a start and a duration, so they may
// overlap or lie apart. The moves on offer come from a cancel list: the list names moves, and each
// move names its target actions.
struct EditorManualCancel {
    EditorManualCancelCondition Condition{};
    EditorFrameInterval BufferInterval;
    EditorFrameInterval ExecuteInterval;
    DataReference<ScriptableCancelList> CancelListID;
    ZQ_FIELDS(Condition, BufferInterval, ExecuteInterval, CancelListID);
};

// Names one move directly, without a cancel list in between. The button and frame fields are
// present for every condition, whichever one is chosen.
struct EditorAutoCancel {
    EditorFrameInterval Interval;
    DataReference<ScriptableMoveData> TargetMoveID;
    EditorAutoCancelCondition Condition{};
    EditorCompositeButtonCode CompositeButton{};
    EditorFrameUnit RequiredFrames;
    ZQ_FIELDS(Interval, TargetMoveID, Condition, CompositeButton, RequiredFrames);
};

// Leads from an action to a projectile, whose own InitActionID leads on to another action.
// Following these links can therefore pass through several actions.
struct EditorProjectileSpawn {
    EditorFrameUnit Frame;
    DataReference<ScriptableProjectileData> ProjectileID;
    EditorFixVec3 SpawnPosition;
    EditorFix16 RotationY;
    ZQ_FIELDS(Frame, ProjectileID, SpawnPosition, RotationY);
};

// Gives a rate, while EditorAutoSteeringData gives a total for its whole interval, so the two
// numbers cannot be exchanged.
struct EditorManualSteeringData {
    EditorFrameInterval Interval;
    EditorFix16 AngularVelocity;
    ZQ_FIELDS(Interval, AngularVelocity);
};

struct EditorAutoSteeringData {
    EditorFrameInterval Interval;
    EditorFix16 TotalSteeringAngle;
    ZQ_FIELDS(Interval, TotalSteeringAngle);
};

// A record with a single interval and not a bare EditorFrameInterval, so content names the field
// or has to nest the pair.
struct EditorDisableUnitCollisionData {
    EditorFrameInterval Interval;
    ZQ_FIELDS(Interval);
};

struct EditorActionBuffData {
    DataReference<ScriptableBuffData> BuffID;
    // Stays at 0 when content leaves it out; no single stack is assumed here.
    int32_t BuffStack = 0;
    EditorFrameUnit BuffAttachFrame;
    EditorActionBuffFlags Flags{};
    ZQ_FIELDS(BuffID, BuffStack, BuffAttachFrame, Flags);
};

// One action, with what the client plays at the top and the battle's timing, boxes and costs from
// ActionID on. The boxes, motions, cancels and spawns are separate lists, and each entry carries
// its own frame or interval.
struct EditorActionData {
    std::string Comment;
    int32_t Group = 0;
    AnimationClipReference Animation;
    // Starts at 1 and not 0, so an action that says nothing about speed still has a clip that
    // moves.
    float AnimationSpeed = 1;
    std::vector<EffectEvent> Effects;
    std::vector<AudioEvent> Audios;
    // Points back at the character asset, which itself refers to actions; the reference makes the
    // circle possible without either record containing the other.
    DataReference<ScriptableCharacterData> CharacterData;
    bool TriggerGhostEffect = false;
    // A floating-point time, which the frame units used further down do not convert.
    float AutoOffTime = 0;
    bool PauseAudioOnFreeze = false;
    bool ShowChargeBar = false;
    bool ShowStunBar = false;
    std::vector<EditorFrameUnit> ChargePhases;
    std::vector<ShakeEvent> Shakes;
    int32_t ActionID = 0;
    // Counted in sixtieths of a second like the other frame units, so 90 makes an action of one
    // and a half seconds.
    EditorFrameUnit TotalFrame;
    EditorFrameUnit ModuloFrame;
    EditorFrameUnit MovableAfterFrame;
    EditorActionFlags Flags{};
    EditorMotionSource MotionSource{};
    // A single number beside MotionSource, in addition to the Motions list, whose entries carry
    // their own type and a value with two components.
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
    // Bare moments without any content: an entry says when, and nothing in the record says what is
    // sent.
    std::vector<EditorFrameUnit> MessageFrames;
    std::vector<EditorActionBuffData> Buffs;
    EditorFix16 DamageTakenMultiplier;
    EditorFix16 ApRegenMultiplier;
    EditorFix16 APInitialCost;
    EditorFix16 APDrainPerSecond;
    EditorFix16 ENInitialCost;
    // Optional, since an action need not lead to another one in this way.
    OptionalDataReference<ScriptableActionData> ExhaustActionID;
    bool FollowCamera = false;
    bool AcceptDirection = false;
    bool IgnoreLock = false;
    bool IsHomingAction = false;
    // The homing values are read whether or not IsHomingAction is set, so they may hold numbers in
    // an action that does not home.
    EditorFix16 HomingHeight;
    EditorFix16 HomingDistance;
    EditorFix16 HomingAngle;
    int32_t LogType = 0;
    bool IsNeedLogRecord = false;
    ZQ_FIELD_LIST(Comment, Group, Animation, AnimationSpeed, Effects, Audios, CharacterData, TriggerGhostEffect,
                  AutoOffTime, PauseAudioOnFreeze, ShowChargeBar, ShowStunBar, ChargePhases, Shakes, ActionID,
                  TotalFrame, ModuloFrame, MovableAfterFrame, Flags, MotionSource, MotionValue, IsMovingAction,
                  HitBoxes, HurtBoxes, Motions, ManualCancels, AutoCancels, Projectiles, ManualSteerings, AutoSteerings,
                  DisableUnitCollisions, MessageFrames, Buffs, DamageTakenMultiplier, ApRegenMultiplier, APInitialCost,
                  APDrainPerSecond, ENInitialCost, ExhaustActionID, FollowCamera, AcceptDirection, IgnoreLock,
                  IsHomingAction, HomingHeight, HomingDistance, HomingAngle, LogType, IsNeedLogRecord);

    // The result is of the battle's type, and the presentation fields that it has no member for
    // remain reachable only through this record.
    GameCore::ActionData Source() const;
};

// One kind of hit: the effects and shakes of each outcome for the client, then the damage, stops
// and stuns for the battle. Hit boxes, damage over time and the map's ring all refer to it, so
// changing one asset can affect each of them.
struct EditorHitData {
    enum class EffectType : int32_t { HitPosition = 0, Target = 1 };

    std::string Comment;
    EffectType OnHitEffectType = EffectType::HitPosition;
    // The effects come in pairs, a plain one and one with Enemy in its name, for each of hit,
    // guard, guard crush, counter and deflection.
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
    // Starts true, unlike the fields of the same kind on loot items and obstacles, so a hit has to
    // switch the number off explicitly.
    bool ShowFloatDamage = true;
    int32_t FloatDamageLocalizeID = 0;
    Engine::Color FloatDamageColor = Engine::Color::White;
    DataReference<ScriptableCharacterData> CharacterData;
    std::string KillIconSpriteName;
    int32_t HitID = 0;
    // Damage is in whole numbers, while the push strengths below it are fixed-point values.
    int32_t Damage = 0;
    int32_t BackstabDamage = 0;
    int32_t GuardDamage = 0;
    EditorFix16 PushBackStrength;
    EditorFix16 GuardPushBackStrength;
    EditorOnHitActionType OnHitType{};
    // Four outcomes have a stop time and six have a stun time: a plain guard and a backstab have a
    // stun field but no stop field of their own.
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
    // The gains are split by side and by outcome, so attacker and target can receive different
    // amounts from the same contact.
    EditorFix16 SourceENGainOnHit;
    EditorFix16 TargetENGainOnHit;
    EditorFix16 SourceENGainOnGuard;
    EditorFix16 TargetENGainOnGuard;
    // At most one buff can be named here, unlike on an action, which has a list of them.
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
// Stands outside the struct because it names the nested enum by its full path, after the type is
// complete.
ZQ_ENUM_NAMES(EditorHitData::EffectType, HitPosition, Target);

// One possible outcome of a move: the action to go to, the frame in it and the conditions. The
// proximity values are stored even when IsProximityMove is false.
struct EditorMoveToTargetActionData {
    DataReference<ScriptableActionData> TargetActionID;
    EditorFrameUnit TargetFrame;
    int32_t APThreshold = 0;
    int32_t ENThreshold = 0;
    bool IsProximityMove = false;
    EditorFix16 ProximityHeight;
    EditorFix16 ProximityDistance;
    EditorFix16 ProximityAngle;
    // Plain group numbers and not references to buff assets, so they are not links that a missing
    // asset would reveal.
    std::vector<int32_t> BuffGroupMustHave;
    std::vector<int32_t> BuffGroupMustNotHave;
    ZQ_FIELD_LIST(TargetActionID, TargetFrame, APThreshold, ENThreshold, IsProximityMove, ProximityHeight,
                  ProximityDistance, ProximityAngle, BuffGroupMustHave, BuffGroupMustNotHave);
};

// Ties an input to actions: the button, its trigger type and the stick quadrant describe the
// input, and TargetActions holds the candidates with their own conditions.
struct EditorMoveData {
    std::string Comment;
    DataReference<ScriptableCharacterData> CharacterData;
    int32_t MoveID = 0;
    EditorCompositeButtonCode CompositeInput{};
    EditorButtonTriggerType TriggerType{};
    EditorFrameUnit RequiredTriggerFrames;
    EditorJoystickQuadrant MatchQuadrant{};
    // A vector, so the order in content is kept; reordering the entries changes the data even when
    // their fields stay the same.
    std::vector<EditorMoveToTargetActionData> TargetActions;
    ZQ_FIELD_LIST(Comment, CharacterData, MoveID, CompositeInput, TriggerType, RequiredTriggerFrames, MatchQuadrant,
                  TargetActions);

    GameCore::MoveData Source() const;
};

// A named set of moves, which lets many manual cancels share one list instead of repeating the
// moves in each action.
struct EditorCancelList {
    std::string Comment;
    DataReference<ScriptableCharacterData> CharacterData;
    int32_t ListID = 0;
    std::vector<DataReference<ScriptableMoveData>> MoveIDs;
    ZQ_FIELD_LIST(Comment, CharacterData, ListID, MoveIDs);

    GameCore::CancelList Source() const;
};

// A projectile gets its behaviour over time from the action in InitActionID, and adds the limits
// and movement switches that an action does not have.
struct EditorProjectileData {
    AssetReferenceEffectPack ProjectileFXPack;
    AssetReferenceEffectPack EnemyProjectileFXPack;
    AssetReferenceEffectPack DestroyEffect;
    AssetReferenceEffectPack EnemyDestroyEffect;
    DataReference<ScriptableCharacterData> CharacterData;
    // A plain float, whereas the battle's Height and ClimbingHeightLimit are fixed-point values.
    float BoundRadius = 0;
    bool RotateAmongDirection = false;
    int32_t ProjectileID = 0;
    int32_t HitLimit = 0;
    int32_t ClashLevel = 0;
    DataReference<ScriptableActionData> InitActionID;
    EditorReflectedAction ReflectedAction{};
    bool CanPassObstacle = false;
    bool Gravity = false;
    bool Controllable = false;
    bool IsHumanCreateForLogRecord = false;
    // A switch that is separate from the number below it, so a Height of 0 can be told apart from
    // no fixed height.
    bool FixHeight = false;
    EditorFix16 Height;
    EditorFix16 ClimbingHeightLimit;
    ZQ_FIELD_LIST(ProjectileFXPack, EnemyProjectileFXPack, DestroyEffect, EnemyDestroyEffect, CharacterData,
                  BoundRadius, RotateAmongDirection, ProjectileID, HitLimit, ClashLevel, InitActionID, ReflectedAction,
                  CanPassObstacle, Gravity, Controllable, IsHumanCreateForLogRecord, FixHeight, Height,
                  ClimbingHeightLimit);

    GameCore::ProjectileData Source() const;
};

// ---- Characters, settings, presets ----

struct EditorCharacterData {
    // Starts true, so content only has to mention it to close a character.
    bool IsOpen = true;
    std::string ActionBtn3SpriteName;
    std::string CharacterName;
    int32_t CharacterDifficulty = 0;
    std::string CharacterIconName;
    std::string CharacterCardName;
    AssetReferenceSpriteExt SkillListSprite;
    // The camera has three rigs, top, middle and bottom, each with a height, a radius and an
    // offset, and one curvature for the spline. All are client-side floats.
    float CameraSplineCurvature = 0;
    float CameraTopRigHeight = 0;
    float CameraTopRigRadius = 0;
    float CameraTopRigOffset = 0;
    float CameraMiddleRigHeight = 0;
    float CameraMiddleRigRadius = 0;
    float CameraMiddleRigOffset = 0;
    float CameraBottomRigHeight = 0;
    float CameraBottomRigRadius = 0;
    float CameraBottomRigOffset = 0;
    float ItemCustomizeShowcaseOffset = 0;
    OutfitGroupReference OutfitGroup;
    // Two different numbers: CharacterID is the asset's own id, and ExcelDataID is the row in the
    // character table. Code that starts from a table row has to translate it first, as
    // AttrToScriptableDataHelper does.
    int32_t CharacterID = 0;
    int32_t ExcelDataID = 0;
    int32_t MaxHP = 0;
    int32_t MaxAP = 0;
    int32_t MaxEN = 0;
    EditorFix16 MaxGuardValue;
    // Cooldowns are in frame units while the drain and regeneration are rates per second, so a
    // calculation with both has to bring them to one unit: 120 frame units are 2 seconds.
    EditorFrameUnit GuardRegenerateCoolDownFrames;
    EditorFix16 GuardDrainPerSecond;
    EditorFix16 GuardRegeneratePerSecond;
    EditorFix16 GuardRatio;
    EditorFrameUnit DamageSustainCoolDownFrames;
    EditorFix16 DamageSustainCapPercentage;
    // A whole number, unlike the other rates per second in this record, so it cannot express a
    // fraction.
    int32_t DamageSustainDecayPerSecond = 0;
    EditorFix16 LaunchedForce;
    EditorFrameUnit ParryFrame;
    EditorFrameUnit ParryCoolDown;
    EditorFix16 APPerSecond;
    EditorFix16 RunAPCostPerSecond;
    // From here on, each situation the character can be in names its own action. These are
    // references of the plain kind, not the optional one, so a new character has to supply the
    // full set.
    DataReference<ScriptableActionData> IdleActionID;
    DataReference<ScriptableActionData> MoveActionID;
    DataReference<ScriptableActionData> MoveRightActionID;
    DataReference<ScriptableActionData> MoveBackActionID;
    DataReference<ScriptableActionData> MoveLeftActionID;
    DataReference<ScriptableActionData> HurtUpActionID;
    DataReference<ScriptableActionData> HurtDownActionID;
    DataReference<ScriptableActionData> StunActionID;
    DataReference<ScriptableActionData> DeadActionID;
    DataReference<ScriptableActionData> RunActionID;
    DataReference<ScriptableActionData> RunRightActionID;
    DataReference<ScriptableActionData> RunBackActionID;
    DataReference<ScriptableActionData> RunLeftActionID;
    DataReference<ScriptableActionData> StumbleActionID;
    DataReference<ScriptableActionData> LaunchedActionID;
    DataReference<ScriptableActionData> BeRevivedOngoingActionID;
    DataReference<ScriptableActionData> BeRevivedSuccessActionID;
    DataReference<ScriptableActionData> ChargeActionID;
    DataReference<ScriptableActionData> UseItemActionID;
    DataReference<ScriptableActionData> HoldItemActionID;
    DataReference<ScriptableActionData> GuardActionID;
    DataReference<ScriptableActionData> GuardReleaseActionID;
    DataReference<ScriptableActionData> GuardStunActionID;
    DataReference<ScriptableActionData> GuardCrushedActionID;
    DataReference<ScriptableActionData> ParryActionID;
    DataReference<ScriptableActionData> ParriedActionID;
    DataReference<ScriptableActionData> GrindJumpOnActionID;
    DataReference<ScriptableActionData> GrindActionID;
    DataReference<ScriptableActionData> GrindJumpDownActionID;
    // A list, although its name is singular.
    std::vector<DataReference<ScriptableItemData>> DefaultItemID;
    DataReference<ScriptableOutfitData> DefaultOutfitID;
    ZQ_FIELD_LIST(IsOpen, ActionBtn3SpriteName, CharacterName, CharacterDifficulty, CharacterIconName,
                  CharacterCardName, SkillListSprite, CameraSplineCurvature, CameraTopRigHeight, CameraTopRigRadius,
                  CameraTopRigOffset, CameraMiddleRigHeight, CameraMiddleRigRadius, CameraMiddleRigOffset,
                  CameraBottomRigHeight, CameraBottomRigRadius, CameraBottomRigOffset, ItemCustomizeShowcaseOffset,
                  OutfitGroup, CharacterID, ExcelDataID, MaxHP, MaxAP, MaxEN, MaxGuardValue,
                  GuardRegenerateCoolDownFrames, GuardDrainPerSecond, GuardRegeneratePerSecond, GuardRatio,
                  DamageSustainCoolDownFrames, DamageSustainCapPercentage, DamageSustainDecayPerSecond, LaunchedForce,
                  ParryFrame, ParryCoolDown, APPerSecond, RunAPCostPerSecond, IdleActionID, MoveActionID,
                  MoveRightActionID, MoveBackActionID, MoveLeftActionID, HurtUpActionID, HurtDownActionID, StunActionID,
                  DeadActionID, RunActionID, RunRightActionID, RunBackActionID, RunLeftActionID, StumbleActionID,
                  LaunchedActionID, BeRevivedOngoingActionID, BeRevivedSuccessActionID, ChargeActionID, UseItemActionID,
                  HoldItemActionID, GuardActionID, GuardReleaseActionID, GuardStunActionID, GuardCrushedActionID,
                  ParryActionID, ParriedActionID, GrindJumpOnActionID, GrindActionID, GrindJumpDownActionID,
                  DefaultItemID, DefaultOutfitID);

    GameCore::CharacterData Source() const;
};

// Rules that hold for a whole match and not for one character. A preset picks one of these assets
// through its SettingID, so several presets can share the same rules.
struct EditorGameplaySetting {
    AssetReferenceEffectPack PlayerSpawnEffect;
    float DespawnAnimationTime = 0;
    int32_t SettingID = 0;
    int32_t PlayerItemSlotCount = 0;
    // The healing is spread over ticks: 4 ticks of 30 frame units, for example, take 120 units or
    // 2 seconds.
    EditorFrameUnit HealFramesPerTick;
    int32_t HealTicks = 0;
    int32_t HealValue = 0;
    EditorFrameUnit RunChargeFrames;
    EditorFrameUnit RunExhaustFrames;
    // A plain integer next to fields of type EditorFrameUnit, so it has neither Source nor
    // LogicFrame. TransferPrepareFrame below is of the same kind.
    int32_t AssistFrameWindow = 0;
    EditorFix16 BackstabMultiplier;
    EditorFix16 BackstabRange;
    EditorFix16 PlayerRadius;
    EditorFix16 PlayerHeight;
    EditorFix16 BoundEnlargeAmount;
    EditorFix16 SoulRadius;
    EditorFix16 RespawnHpPercentage;
    EditorFrameUnit CurrencyRecoveryFrame;
    EditorFix16 DamageToCurrencyRatio;
    EditorFix16 CurrencyRaidRatio;
    // Currency amounts are whole numbers, while the ratios applied to them are fixed-point values.
    int32_t StartingCurrency = 0;
    int32_t CurrencyByKill = 0;
    int32_t MaximumCurrency = 0;
    EditorFix16 LootShareRange;
    EditorFrameUnit ImmortalFrame;
    EditorFix16 GlobalFriction;
    EditorFix16 GlobalDamping;
    EditorFix16 ImmortalMoveRatio;
    // Holds plain numbers, whereas the buff lists of this record hold references to assets.
    std::vector<int32_t> ShopItems;
    int32_t TransferPrepareFrame = 0;
    EditorFix16 BuffTransferRate;
    std::vector<DataReference<ScriptableBuffData>> KillAdditionalBuffs;
    EditorFrameUnit GameStartOffsetFrame;
    EditorFrameUnit GameEndLingeringFrame;
    std::vector<DataReference<ScriptableBuffData>> OutfitAdditionalBuffs;
    ZQ_FIELD_LIST(PlayerSpawnEffect, DespawnAnimationTime, SettingID, PlayerItemSlotCount, HealFramesPerTick, HealTicks,
                  HealValue, RunChargeFrames, RunExhaustFrames, AssistFrameWindow, BackstabMultiplier, BackstabRange,
                  PlayerRadius, PlayerHeight, BoundEnlargeAmount, SoulRadius, RespawnHpPercentage,
                  CurrencyRecoveryFrame, DamageToCurrencyRatio, CurrencyRaidRatio, StartingCurrency, CurrencyByKill,
                  MaximumCurrency, LootShareRange, ImmortalFrame, GlobalFriction, GlobalDamping, ImmortalMoveRatio,
                  ShopItems, TransferPrepareFrame, BuffTransferRate, KillAdditionalBuffs, GameStartOffsetFrame,
                  GameEndLingeringFrame, OutfitAdditionalBuffs);

    GameCore::GameplaySetting Source() const;
};

// Joins a map, a set of rules and the team sizes into something that can be played. It holds only
// references to the map and the setting, so an edit to either reaches each preset that uses it.
struct EditorGamePreset {
    std::string Comment;
    bool IsOpen = true;
    // A number of its own, so presets can be arranged without changing their ids.
    int32_t Order = 0;
    int32_t PresetID = 0;
    // The row in the stage table from which the texts below come; it is separate from PresetID.
    int32_t ExcelDataID = 0;
    DataReference<ScriptableGameplaySetting> SettingID;
    DataReference<ScriptableMapData> MapID;
    int32_t TeamSize = 0;
    int32_t PlayerCount = 0;
    // Optional, so a preset can do without a bot mode.
    OptionalDataReference<ScriptableAIModeData> AIModeID;
    int32_t AITeamCount = 0;
    bool AITeammate = false;
    // In whole seconds, as the name says, and not in the frame units used by the battle's times.
    int32_t MatchWaitSeconds = 0;
    int32_t WaitingHintTick = 0;
    ZQ_FIELD_LIST(Comment, IsOpen, Order, PresetID, ExcelDataID, SettingID, MapID, TeamSize, PlayerCount, AIModeID,
                  AITeamCount, AITeammate, MatchWaitSeconds, WaitingHintTick);

    GameCore::GamePreset Source() const;

    // The stage texts, from the stage table's row `ExcelDataID`; empty when there is none.
    std::string StageName() const;
    // Like the other stage texts, returned by value, so the caller owns its copy.
    std::string StageTitle() const;
    std::string StageInfo() const;
    std::string Background() const;
    std::string ButtonPicture() const;
};

// ---- Buffs, items, loot, obstacles, triggers, force fields, cosmetics ----

struct EditorBuffPriorityData {
    int32_t Group = 0;
    int32_t Weight = 0;
    ZQ_FIELDS(Group, Weight);
};

// One parameter, with a separate field for each kind of value and ParamType as the tag that tells
// the kind. A field that does not match the tag can still hold a number, so code has to look at
// the tag first.
struct EditorBuffInstructionParamData {
    EditorBuffParamType ParamType{};
    int32_t IntValue = 0;
    EditorFix16 Fix16Value;
    EditorFixVec3 FixVec3Value;
    EditorFrameUnit FrameUnitValue;
    // Typed to the common base of all assets, because the parameter may name a buff or a
    // projectile; the reference type alone does not tell which.
    AnyGameDataReference ObjIDReference;
    ZQ_FIELD_LIST(ParamType, IntValue, Fix16Value, FixVec3Value, FrameUnitValue, ObjIDReference);
};

struct EditorBuffInstructionData {
    int32_t BattleTextID = 0;
    Engine::Color BattleTextColor = Engine::Color::White;
    // A bare integer and not a frame unit, so the type gives no hint of its scale.
    int32_t DelayTime = 0;
    EditorBuffInstructionType InstructionType{};
    // The parameters have no names, so an instruction can tell them apart only by position and
    // type. Inserting one in the middle moves all those after it.
    std::vector<EditorBuffInstructionParamData> Params;
    ZQ_FIELD_LIST(BattleTextID, BattleTextColor, DelayTime, InstructionType, Params);
};

// One buff: how it is shown, how long it lasts and how it stacks, and a list of instructions that
// carry out its effect.
struct EditorBuffData {
    enum class BuffEffectEventFlags : int32_t {
        None = 0,
        // Separate bits for allies and enemies, and for the ordinary and the invisible state. A
        // value of 10 sets AllyNonVisible and AllyNonVisibleWhenInvisible, and leaves both enemy
        // flags clear.
        AllyNonVisible = 2,
        EnemyNonVisible = 4,
        AllyNonVisibleWhenInvisible = 8,
        EnemyNonVisibleWhenInvisible = 16,
    };

    std::string Comment;
    std::string Icon;
    bool ShowIcon = false;
    bool ShowOneStack = false;
    AssetReferenceEffectPack Effect;
    // With None, all four accessors below answer false, so the effect is hidden from nobody by
    // default.
    BuffEffectEventFlags Flags = BuffEffectEventFlags::None;
    bool IncludingLevelCalc = false;
    std::string KillIconSpriteName;
    bool DontShowFullHint = false;
    bool DontReplaceWithFullHint = false;
    int32_t BuffID = 0;
    int32_t AttributeDataID = 0;
    int32_t MaxStack = 0;
    EditorFrameUnit Duration;
    EditorBuffPriorityData Priority;
    // Extra group numbers beside the single Group in Priority, so a buff can belong to several at
    // once.
    std::vector<int32_t> SubGroup;
    EditorBuffDetachCondition DetachCondition{};
    std::vector<EditorBuffInstructionData> Instructions;
    bool KillTransfer = false;
    bool RemainWhenDie = false;
    bool StackAddable = false;
    ZQ_FIELD_LIST(Comment, Icon, ShowIcon, ShowOneStack, Effect, Flags, IncludingLevelCalc, KillIconSpriteName,
                  DontShowFullHint, DontReplaceWithFullHint, BuffID, AttributeDataID, MaxStack, Duration, Priority,
                  SubGroup, DetachCondition, Instructions, KillTransfer, RemainWhenDie, StackAddable);

    bool AllyNonVisible() const { return Has(BuffEffectEventFlags::AllyNonVisible); }
    bool EnemyNonVisible() const { return Has(BuffEffectEventFlags::EnemyNonVisible); }
    bool AllyNonVisibleWhenInvisible() const { return Has(BuffEffectEventFlags::AllyNonVisibleWhenInvisible); }
    bool EnemyNonVisibleWhenInvisible() const { return Has(BuffEffectEventFlags::EnemyNonVisibleWhenInvisible); }

    GameCore::BuffData Source() const;

private:
    bool Has(BuffEffectEventFlags flag) const {
        // Compares with zero instead of using the masked number, since the result is a bit such as
        // 8 and not 1.
        return (static_cast<int32_t>(Flags) & static_cast<int32_t>(flag)) != 0;
    }
};
// The names have to follow the enum when a flag is added, as the macro cannot find new ones on its
// own.
ZQ_ENUM_NAMES(EditorBuffData::BuffEffectEventFlags, None, AllyNonVisible, EnemyNonVisible, AllyNonVisibleWhenInvisible,
              EnemyNonVisibleWhenInvisible);

// Repeats one hit at a steady pace. With 5 ticks at an interval of 30 frame units, the five
// intervals add up to 150 units, or two and a half seconds.
struct EditorDotData {
    int32_t DotID = 0;
    int32_t Ticks = 0;
    EditorFrameUnit TickIntervalFrames;
    DataReference<ScriptableHitData> HitDataID;
    ZQ_FIELD_LIST(DotID, Ticks, TickIntervalFrames, HitDataID);

    GameCore::DotData Source() const;
};

// Pairs a character with the action it plays, so one item can have a different action for each
// character without a separate asset.
struct EditorItemUseAction {
    DataReference<ScriptableCharacterData> CharacterID;
    DataReference<ScriptableActionData> ActionID;
    ZQ_FIELD_LIST(CharacterID, ActionID);
};

// One item, with its texts and icon for the client and its price, limits and effect for the
// battle. The fields for obstacles, throwing and buffs stand side by side, and EffectType is the
// tag that goes with them.
struct EditorItemData {
    bool IsOpen = true;
    // The three texts are stored as numbers and not as strings, so the record itself contains no
    // wording.
    int32_t ItemNameID = 0;
    int32_t ItemEffectID = 0;
    int32_t ItemDescriptionID = 0;
    std::string IconName;
    int32_t ItemID = 0;
    int32_t ParserID = 0;
    bool IsDefaultItem = false;
    int32_t Price = 0;
    int32_t PurchaseLimit = 0;
    int32_t CarryLimit = 0;
    // Two independent times in frame units, the charge before use and the cooldown.
    EditorFrameUnit ChargeFrame;
    EditorFrameUnit Cooldown;
    EditorItemEffectType EffectType{};
    int32_t IntValue = 0;
    OptionalDataReference<ScriptableObstacleData> ObstacleID;
    EditorFixVec3 SpawnObstaclePosition;
    // The throw distances are whole numbers, whereas the spawn position above is in fixed-point
    // values.
    int32_t MinThrowDistance = 0;
    int32_t MaxThrowDistance = 0;
    OptionalDataReference<ScriptableBuffData> BuffID;
    int32_t BuffStack = 0;
    std::vector<EditorItemUseAction> UseItemActions;
    // Uses the same flag type as EditorActionData::Flags, so an item is tied to kinds of action
    // and not to single action assets.
    EditorActionFlags UsableActions{};
    ZQ_FIELD_LIST(IsOpen, ItemNameID, ItemEffectID, ItemDescriptionID, IconName, ItemID, ParserID, IsDefaultItem, Price,
                  PurchaseLimit, CarryLimit, ChargeFrame, Cooldown, EffectType, IntValue, ObstacleID,
                  SpawnObstaclePosition, MinThrowDistance, MaxThrowDistance, BuffID, BuffStack, UseItemActions,
                  UsableActions);

    GameCore::ItemData Source() const;
};

struct EditorLootItemData {
    AssetReferenceEffectPack LootItemFXPack;
    AssetReferenceEffectPack LootItemOnGetFXPack;
    bool ShowFloatDamage = false;
    int32_t FloatDamageLocalizeID = 0;
    Engine::Color FloatDamageColor = Engine::Color::White;
    // A plain float that is separate from the fixed-point Radius below; changing one does not
    // change the other.
    float BoundRadius = 0;
    int32_t LootItemID = 0;
    EditorFix16 Radius;
    // Optional, so the record can describe loot that gives no buff, in which case Stack has
    // nothing to count.
    OptionalDataReference<ScriptableBuffData> BuffID;
    int32_t Stack = 0;
    bool CanShare = false;
    ZQ_FIELD_LIST(LootItemFXPack, LootItemOnGetFXPack, ShowFloatDamage, FloatDamageLocalizeID, FloatDamageColor,
                  BoundRadius, LootItemID, Radius, BuffID, Stack, CanShare);

    GameCore::LootItemData Source() const;
};

// Built like a loot item, with a pair of effects and an optional buff, but with texts and a level
// of its own.
struct EditorTreasureData {
    AssetReferenceEffectPack TreasureFXPack;
    AssetReferenceEffectPack TreasureOnGetFXPack;
    std::string ItemImageName;
    int32_t ItemNameID = 0;
    int32_t ItemMessageID = 0;
    int32_t ItemLevel = 0;
    float EquipTime = 0;
    int32_t TreasureID = 0;
    OptionalDataReference<ScriptableBuffData> BuffID;
    // A float here, while a loot item's Radius is a fixed-point value, so the two records cannot
    // share one reading of the field.
    float Radius = 0;
    ZQ_FIELD_LIST(TreasureFXPack, TreasureOnGetFXPack, ItemImageName, ItemNameID, ItemMessageID, ItemLevel, EquipTime,
                  TreasureID, BuffID, Radius);

    GameCore::TreasureData Source() const;
};

// The numbers are fixed explicitly, so adding a name in between does not shift those already in
// use.
enum class ObstacleModelType : int32_t { None = 0, Durability = 1 };
ZQ_ENUM_NAMES(ObstacleModelType, None, Durability);

// Holds only a list of boxes, and an empty list is its default; an obstacle without collision
// therefore needs no further field.
struct EditorObstacleCollisionData {
    std::vector<EditorFixBox3D> Boxes;
    ZQ_FIELD_LIST(Boxes);
};

// Kept apart from the collision boxes, so the part of an obstacle that can be hurt may differ from
// the part that blocks.
struct EditorObstacleHurtData {
    EditorFrameUnit InvincibleFrame;
    std::vector<EditorFixBox3D> Boxes;
    ZQ_FIELD_LIST(InvincibleFrame, Boxes);
};

// One obstacle, with its models and HUD for the client, then its collision, hurt boxes and
// triggers for the battle. Its triggers are assets of their own and can spawn further obstacles,
// so the references may lead back to this kind.
struct EditorObstacleData {
    std::string Comment;
    AssetReferenceEffectPack ModelFXPack;
    AssetReferenceEffectPack EnemyModelFXPack;
    ObstacleModelType ModelType = ObstacleModelType::None;
    std::vector<MeshReference> Meshes;
    // These two delays are in seconds, while AliveFrame at the end is in frame units: a delay of
    // 1.5 here is as long as 90 there.
    float DelaySpawnSecond = 0;
    float DelayDespawnSecond = 0;
    AssetReferenceEffectPack DestroyEffect;
    AssetReferenceEffectPack EnemyDestroyEffect;
    bool IsShowHUD = false;
    Engine::Vec3 HUD{};
    bool IsShowDamage = false;
    Engine::Vec3 FloatDamageAnchor{};
    ZQ::ZQMarkType MarkType = ZQ::ZQMarkType::None;
    int32_t LandmarkTextID = 0;
    float BoundRadius = 0;
    int32_t ObstacleID = 0;
    // The spelling is part of the content's field name, so it has to stay the same on both sides.
    int32_t Duribility = 0;
    bool IgnoreSameTeam = false;
    bool CanBeHomingTarget = false;
    EditorObstacleFlags Flags{};
    EditorFix16 RotateSpeed;
    EditorObstacleCollisionData CollisionData;
    EditorObstacleHurtData HurtData;
    // Four fixed slots and not a list, each of them optional. A fifth trigger would need a new
    // member, a new entry in the field list and a matching step in the conversion.
    OptionalDataReference<ScriptableObstacleTriggerData> ObstacleTriggerID0;
    OptionalDataReference<ScriptableObstacleTriggerData> ObstacleTriggerID1;
    OptionalDataReference<ScriptableObstacleTriggerData> ObstacleTriggerID2;
    OptionalDataReference<ScriptableObstacleTriggerData> ObstacleTriggerID3;
    EditorFrameUnit AliveFrame;
    ZQ_FIELD_LIST(Comment, ModelFXPack, EnemyModelFXPack, ModelType, Meshes, DelaySpawnSecond, DelayDespawnSecond,
                  DestroyEffect, EnemyDestroyEffect, IsShowHUD, HUD, IsShowDamage, FloatDamageAnchor, MarkType,
                  LandmarkTextID, BoundRadius, ObstacleID, Duribility, IgnoreSameTeam, CanBeHomingTarget, Flags,
                  RotateSpeed, CollisionData, HurtData, ObstacleTriggerID0, ObstacleTriggerID1, ObstacleTriggerID2,
                  ObstacleTriggerID3, AliveFrame);

    GameCore::ObstacleData Source() const;
};

enum class ObstacleTriggerEffectType : int32_t { None = 0, Tween = 1 };
ZQ_ENUM_NAMES(ObstacleTriggerEffectType, None, Tween);

/// What the obstacle's view does when the trigger fires.
struct TriggerEffectData {
    // Starts at None with an empty TweenID, so an entry without fields describes no effect.
    ObstacleTriggerEffectType Type = ObstacleTriggerEffectType::None;
    std::string TweenID;
    ZQ_FIELDS(Type, TweenID);
};

struct EditorLootCrateDropData {
    int32_t Group = 0;
    // Optional, which allows an entry that has a weight but no item.
    OptionalDataReference<ScriptableLootItemData> SpawnLootID;
    int32_t Weighting = 0;
    ZQ_FIELD_LIST(Group, SpawnLootID, Weighting);
};

// The same layout as EditorLootCrateDropData with a treasure in place of loot; the two are
// separate because each reference is typed to its own asset class.
struct EditorTreasureCrateDropData {
    int32_t Group = 0;
    OptionalDataReference<ScriptableTreasureData> SpawnTreasureID;
    int32_t Weighting = 0;
    ZQ_FIELD_LIST(Group, SpawnTreasureID, Weighting);
};

// Simpler than the map's own obstacle entry: it has no spawn frame and no group, and its reference
// is of the optional kind.
struct EditorTriggerObstacleSpawnData {
    OptionalDataReference<ScriptableObstacleData> Obstacle;
    EditorTransform Transform;
    ZQ_FIELD_LIST(Obstacle, Transform);
};

// One trigger, split into when it fires and what it then does. The fields for projectiles, crates,
// buffs, obstacles and force fields are all present in each trigger, so most of them stay at their
// defaults in a typical one.
struct EditorObstacleTriggerData {
    // Written with the namespace for the same reason as the area bounds: member and type share a
    // name. It concerns the view, whereas TriggerEffect below is the battle's choice.
    std::vector<GameData::TriggerEffectData> TriggerEffectData;
    AssetReferenceEffectPack LootSpawnEffect;
    int32_t ObstacleTriggerID = 0;
    EditorTriggerType Type{};
    EditorTriggerCondition TriggerCondition{};
    EditorTriggerEffect TriggerEffect{};
    std::vector<EditorFixBox3D> Boxes;
    // One optional projectile and a list of random ones are separate fields, and
    // SpawnProjectileTransform exists only once for both.
    OptionalDataReference<ScriptableProjectileData> SpawnProjectileID;
    std::vector<DataReference<ScriptableProjectileData>> SpawnRandomProjectileIDs;
    EditorTransform SpawnProjectileTransform;
    // The first delay and the loop time are separate, so a trigger can wait 120 frame units, or 2
    // seconds, before its first run and use a shorter time afterwards.
    EditorFrameUnit FirstTriggerDelayFrame;
    EditorFrameUnit TriggerLoopFrame;
    // The switch stands apart from the number, so a TriggerCounter of 0 is not by itself a sign
    // that counting is off.
    bool IsCounter = false;
    int32_t TriggerCounter = 0;
    std::vector<EditorLootCrateDropData> LootCrateData;
    std::vector<EditorTreasureCrateDropData> TreasureCrateData;
    EditorFix16 LootScatterDistance;
    EditorFix16 LootScatterAngleRange;
    EditorFrameUnit LootSpawnDelay;
    OptionalDataReference<ScriptableBuffData> GiveBuffID;
    int32_t GiveBuffStack = 0;
    bool IsRelative = false;
    std::vector<EditorTriggerObstacleSpawnData> ObstacleSpawnDatas;
    bool SpawnBelongToTriggerer = false;
    // Lets a trigger bring in a force field that is described once as its own asset and shared
    // among triggers.
    OptionalDataReference<ScriptableForceFieldData> ForceFieldID;
    int32_t RingIndex = 0;
    ZQ_FIELD_LIST(TriggerEffectData, LootSpawnEffect, ObstacleTriggerID, Type, TriggerCondition, TriggerEffect, Boxes,
                  SpawnProjectileID, SpawnRandomProjectileIDs, SpawnProjectileTransform, FirstTriggerDelayFrame,
                  TriggerLoopFrame, IsCounter, TriggerCounter, LootCrateData, TreasureCrateData, LootScatterDistance,
                  LootScatterAngleRange, LootSpawnDelay, GiveBuffID, GiveBuffStack, IsRelative, ObstacleSpawnDatas,
                  SpawnBelongToTriggerer, ForceFieldID, RingIndex);

    GameCore::ObstacleTriggerData Source() const;
};

// One region that pushes what is in it. Shape and force each have a type and values next to it,
// and the single ShapeValue serves every shape, so the meaning of its three components depends on
// ShapeType.
struct EditorForceFieldData {
    int32_t ForceFieldID = 0;
    EditorForceFieldShapeType ShapeType{};
    EditorFixVec3 ShapeValue;
    EditorForceFieldType ForceType{};
    EditorTransform Transform;
    // Direction and strength can be given apart, as a vector and a single value, and both are
    // always stored.
    EditorFixVec3 ForceVector;
    EditorFix16 ForceValue;
    EditorFix16 MaxVelocity;
    EditorFrameUnit AliveFrame;
    ZQ_FIELD_LIST(ForceFieldID, ShapeType, ShapeValue, ForceType, Transform, ForceVector, ForceValue, MaxVelocity,
                  AliveFrame);

    GameCore::ForceFieldData Source() const;
};

struct EditorOutfitData {
    // A list, because several skin rows can lead to the same outfit. AttrToScriptableDataHelper
    // finds outfits by these rows, which are different from OutfitID.
    std::vector<int32_t> ExcelDataIDs;
    // One template for each place in which the outfit appears, so a change to the look has to be
    // made in all five.
    AssetReferenceSceneObject AvatarOutfitPrefab;
    AssetReferenceSceneObject ShowcaseOutfitPrefab;
    AssetReferenceSceneObject SalonOutfitPrefab;
    AssetReferenceSceneObject UIOutfitPrefab;
    AssetReferenceSceneObject WinPoseOutfitPrefab;
    // References to dye assets and not colours, so an edit to a dye reaches each outfit that names
    // it.
    std::vector<DataReference<ScriptableDyeData>> DefaultDyeIDs;
    int32_t OutfitID = 0;
    ZQ_FIELD_LIST(ExcelDataIDs, AvatarOutfitPrefab, ShowcaseOutfitPrefab, SalonOutfitPrefab, UIOutfitPrefab,
                  WinPoseOutfitPrefab, DefaultDyeIDs, OutfitID);

    GameCore::OutfitData Source() const;
};

struct EditorDyeData {
    bool IsOpen = true;
    // A number, although the name suggests text.
    int32_t DyeName = 0;
    int32_t Group = 0;
    DyeColorReference ColorData;
    int32_t DyeID = 0;
    int32_t AttributeID = 0;
    ZQ_FIELD_LIST(IsOpen, DyeName, Group, ColorData, DyeID, AttributeID);

    GameCore::DyeData Source() const;
};

struct EditorAccessoryData {
    // Counts from 1, so zero is none of the named types. That is why the member below is set to
    // Head by name and not with empty braces.
    enum class AccessoryType : int32_t { Head = 1, Back = 2, Other = 3 };

    // The five templates are grouped so that the default setting and each special outfit use the
    // same set.
    struct AccessorySetting {
        AssetReferenceSceneObject GamePlayCosmeticsPrefab;
        AssetReferenceSceneObject ShowcaseCosmeticsPrefab;
        AssetReferenceSceneObject SalonCosmeticsPrefab;
        AssetReferenceSceneObject UICosmeticsPrefab;
        AssetReferenceSceneObject WinPoseCosmeticsPrefab;
        ZQ_FIELD_LIST(GamePlayCosmeticsPrefab, ShowcaseCosmeticsPrefab, SalonCosmeticsPrefab, UICosmeticsPrefab,
                      WinPoseCosmeticsPrefab);
    };

    /// The templates to use in place of the default ones with one outfit.
    struct OutfitAccessorySetting {
        // The outfit to which this entry applies; the entry brings a full set of templates and not
        // only those that differ.
        DataReference<ScriptableOutfitData> SpecialOutfit;
        AccessorySetting OutfitPrefabs;
        ZQ_FIELD_LIST(SpecialOutfit, OutfitPrefabs);
    };

    // Several accessory rows may share one asset, just as skin rows do for outfits.
    std::vector<int32_t> ExcelDataIDs;
    AccessoryType Type = AccessoryType::Head;
    int32_t AnchorIndex = 0;
    // Always present, so an outfit that is not listed in SpecialOutfitSetting still has templates
    // to use.
    AccessorySetting DefaultOutfitSetting;
    std::vector<OutfitAccessorySetting> SpecialOutfitSetting;
    int32_t AccessoryID = 0;
    ZQ_FIELD_LIST(ExcelDataIDs, Type, AnchorIndex, DefaultOutfitSetting, SpecialOutfitSetting, AccessoryID);

    GameCore::AccessoryData Source() const;
};
ZQ_ENUM_NAMES(EditorAccessoryData::AccessoryType, Head, Back, Other);

// Nearly all of this record is for display; apart from the two sprite names it has only its id.
struct EditorItemUpgradeMaterialData {
    std::string IconSpriteName;
    std::string TokenSpriteName;
    int32_t MaterialID = 0;
    ZQ_FIELD_LIST(IconSpriteName, TokenSpriteName, MaterialID);

    GameCore::ItemUpgradeMaterialData Source() const;
};

// ---- Bots ----

struct EditorButtonAction {
    std::string Name;
    EditorButtonActionCode ActionCode{};
    int32_t Button = 0;
    // Eight bits hold 0 to 255, so a full turn in degrees would not fit.
    uint8_t JoystickAngle = 0;
    uint8_t JoystickLevel = 0;
    EditorFrameUnit StartFrame;
    EditorFrameUnit EndFrame;
    ZQ_FIELD_LIST(Name, ActionCode, Button, JoystickAngle, JoystickLevel, StartFrame, EndFrame);
};

// A range that content leaves out is [0, 0] and not unlimited, because both ends of
// EditorFloatRange start at 0.
struct EditorAIActionRestriction {
    EditorFloatRange HPThreshold;
    EditorFloatRange APThreshold;
    EditorFloatRange ENThreshold;
    EditorFloatRange CurrencyThreshold;
    EditorFloatRange DistanceThreshold;
    ZQ_FIELD_LIST(HPThreshold, APThreshold, ENThreshold, CurrencyThreshold, DistanceThreshold);
};

// One choice of a bot, made up of a weight, the conditions and the inputs that carry it out.
// Weight starts at 0, so it has to be written for the action to carry any.
struct EditorAIAction {
    int32_t Weight = 0;
    int32_t CoolDown = 0;
    EditorFloatRange RandomRange;
    EditorAIActionRestriction Restriction;
    // Each input has its own start and end, so entries can overlap, such as a stick direction held
    // while a button is pressed.
    std::vector<EditorButtonAction> ButtonActions;
    ZQ_FIELD_LIST(Weight, CoolDown, RandomRange, Restriction, ButtonActions);
};

struct EditorAIActionData {
    int32_t ID = 0;
    std::vector<EditorAIAction> AIActions;
    ZQ_FIELD_LIST(ID, AIActions);

    GameCore::AIActionData Source() const;
};

// The tuning values of a bot's behaviour tree. Intervals and cooldowns are frame units, while
// distances, radii and levels are plain floats.
struct EditorBehaviorTreeBrainSetting {
    float RandomMoveRadius = 0;
    EditorFrameUnit DetectEnemyInterval;
    float DetectEnemyRadius = 0;
    float LockEnemyDistance = 0;
    float RunToEnemySP = 0;
    // Refers to the bot's own action data, a weighted set of inputs, and not to the
    // ScriptableActionData that a character plays.
    DataReference<ScriptableAIActionData> AttackActionID;
    EditorFrameUnit GiveUpEnemyTime;
    EditorFrameUnit DontDetectEnemyTime;
    EditorFrameUnit DetectLootItemInterval;
    float DetectLootItemRadius = 0;
    float RingSafeDistance = 0;
    float RunRingSP = 0;
    float LowHPPercentage = 0;
    // A plain number and not a reference, so it does not follow when the item's id changes, and
    // HealItemPrice beside it is likewise a copy to keep in step.
    int32_t UseItemIDWhenLowHP = 0;
    int32_t HealItemPrice = 0;
    EditorFrameUnit HealItemCooldown;
    EditorFrameUnit RunCD;
    EditorFrameUnit CheckMoveInterval;
    float CheckMoveDis = 0;
    ZQ_FIELD_LIST(RandomMoveRadius, DetectEnemyInterval, DetectEnemyRadius, LockEnemyDistance, RunToEnemySP,
                  AttackActionID, GiveUpEnemyTime, DontDetectEnemyTime, DetectLootItemInterval, DetectLootItemRadius,
                  RingSafeDistance, RunRingSP, LowHPPercentage, UseItemIDWhenLowHP, HealItemPrice, HealItemCooldown,
                  RunCD, CheckMoveInterval, CheckMoveDis);
};

// Joins a behaviour tree with its tuning values, so the same tree can serve several brains that
// differ only in their settings.
struct EditorAIBrainData {
    int32_t ID = 0;
    EditorBrainTypeCode TypeCode{};
    DataReference<ScriptableBehaviorTreeData> BehaviorTreeDataID;
    EditorBehaviorTreeBrainSetting BehaviorTreeBrainSetting;
    ZQ_FIELD_LIST(ID, TypeCode, BehaviorTreeDataID, BehaviorTreeBrainSetting);

    GameCore::AIBrainData Source() const;
};

struct EditorAIBuffData {
    DataReference<ScriptableBuffData> BuffID;
    int32_t Stack = 0;
    ZQ_FIELD_LIST(BuffID, Stack);
};

// Assigns a brain to a character, which lets one mode play each character in its own way.
struct EditorCharacterBrainData {
    DataReference<ScriptableCharacterData> CharacterID;
    DataReference<ScriptableAIBrainData> BrainID;
    ZQ_FIELD_LIST(CharacterID, BrainID);
};

// The entry point for bots: a preset names a mode, the mode names a brain for each character, and
// the brain names its tree and, through its settings, its attack actions.
struct EditorAIModeData {
    int32_t ID = 0;
    std::vector<EditorAIBuffData> Buffs;
    std::vector<EditorCharacterBrainData> BrainDatas;
    ZQ_FIELD_LIST(ID, Buffs, BrainDatas);

    GameCore::AIModeData Source() const;
};

// Holds the tree twice, as a reference for the client and as text in JSON. Nothing in the record
// derives one from the other, so both belong to any change.
struct EditorBehaviorTreeData {
    BehaviorTreeAssetReference Tree;
    int32_t ID = 0;
    std::string Name;
    std::string Description;
    std::string Version;
    // Kept as an unparsed string; reading the record does not check its contents.
    std::string JSON;
    ZQ_FIELD_LIST(Tree, ID, Name, Description, Version, JSON);

    GameCore::BehaviorTreeData Source() const;
};

} // namespace Dravik::Gameplay::ZQ::GameData
