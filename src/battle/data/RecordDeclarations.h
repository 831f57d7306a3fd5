#pragma once

#include <cstdint>

// The battle's design records and their enumerations, declared only. A header that names a record or holds one of
// its enumerations without reading it includes this rather than the record's own header, so that a change of a record
// rebuilds the files that read it and no others. A file that reads a record's fields, compares with an enumeration's
// value or reads one by its name includes the record's header (`battle/data/ItemData.h` for `ItemData` and
// `ItemEffectType`); the declarations here must stay as the headers define them.
namespace Dravik::ZQ::GameCore {

// ActionData.h
enum class ActionFlags : int32_t;
enum class MotionSource : int32_t;
enum class MotionType : int32_t;
enum class ManualCancelCondition : int32_t;
enum class AutoCancelCondition : int32_t;
enum class ActionBuffFlags : uint8_t;
struct ActionData;

// BotData.h
enum class ButtonActionCode : int32_t;
enum class BrainTypeCode : int32_t;
struct AIActionData;
struct AIBrainData;
struct AIModeData;
struct BehaviorTreeData;

// BuffData.h, BuffInstructionParam.h and BuffInstructionType.h
enum class BuffDetachCondition : int32_t;
enum class BuffParamType : int32_t;
enum class BuffInstructionType : int32_t;
struct BuffInstructionData;
struct BuffPriorityData;
struct BuffData;
struct DotData;

// CharacterData.h
struct CharacterData;

// CosmeticData.h
struct OutfitData;
struct DyeData;
struct AccessoryData;

// ForceFieldData.h
enum class ForceFieldShapeType : int32_t;
enum class ForceFieldType : int32_t;
struct ForceFieldData;

// GameplaySetting.h
struct GameplaySetting;
struct GamePreset;

// HitData.h, HitBoxData.h and OnHitActionType.h
enum class HitFlags : int32_t;
enum class HurtFlags : int32_t;
enum class HitDetectFlags : uint8_t;
enum class AttackAttributes : uint8_t;
enum class OnHitActionType : int32_t;
struct HitBoxData;
struct HurtBoxData;
struct HitData;

// InputCodes.h
enum class CompositeButtonCode : uint8_t;
enum class ButtonTriggerType : int32_t;
enum class JoystickQuadrant : uint8_t;

// ItemData.h
enum class ItemEffectType : int32_t;
struct ItemData;
struct ItemUpgradeMaterialData;

// LootData.h
enum class DropItemType : int32_t;
struct LootItemData;
struct TreasureData;

// MapData.h
struct MapData;

// MoveData.h
struct MoveData;
struct CancelList;

// ObstacleData.h
enum class ObstacleFlags : int32_t;
enum class TriggerType : int32_t;
enum class TriggerCondition : int32_t;
enum class TriggerEffect : int32_t;
struct ObstacleData;
struct ObstacleTriggerData;

// ProjectileData.h
enum class ReflectedAction : int32_t;
struct ProjectileData;

} // namespace Dravik::ZQ::GameCore
