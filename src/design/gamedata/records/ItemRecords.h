/*
 * Declares the authored records for buffs, damage ticks, items, loot, treasure, obstacles,
 * triggers, force fields and cosmetics. Helper structs nest inside the main records, and a main
 * record converts itself to its GameCore type through a const Source(). The records form a graph
 * of typed references: an item can name an obstacle or a buff, an obstacle names triggers, and a
 * trigger can name projectiles, loot, treasure, a buff, a force field or further obstacles. That
 * graph can loop, since an obstacle's trigger may spawn the same obstacle, so code that follows
 * references can't treat it as a tree.
 */
#pragma once

#include "design/gamedata/records/CharacterRecords.h"

namespace Dravik::Gameplay::ZQ::GameData {

// ---- Buffs, items, loot, obstacles, triggers, force fields, cosmetics ----

struct EditorBuffPriorityData {
    int32_t Group = 0;
    int32_t Weight = 0;
    ZQ_FIELDS(Group, Weight);
};

// One parameter with a slot for each kind of value. The five slots exist side by side rather than
// as a union, so ParamType has to agree with the slot that was filled, and the slots left alone
// keep their defaults.
struct EditorBuffInstructionParamData {
    EditorBuffParamType ParamType{};
    /// A modifier's value in ten-thousandths, a percent too (-2000 is -20 %, a constant of 2000000 is 200).
    int32_t IntValue = 0;
    EditorFix16 Fix16Value;
    EditorFixVec3 FixVec3Value;     ///< In metres.
    EditorFrameUnit FrameUnitValue; ///< In frame units, 60 a second.
    AnyGameDataReference ObjIDReference;
    ZQ_FIELD_LIST(ParamType, IntValue, Fix16Value, FixVec3Value, FrameUnitValue, ObjIDReference);
};

struct EditorBuffInstructionData {
    int32_t BattleTextID = 0;
    EditorColor BattleTextColor = EditorColor::White;
    // A plain integer, unlike the durations typed EditorFrameUnit in the neighbouring records.
    int32_t DelayTime = 0;
    EditorBuffInstructionType InstructionType{}; ///< None does nothing, and the content check names it.
    // A parameter carries no name, so an instruction can tell its parameters apart only by
    // position and ParamType. Reordering the list can therefore change what the instruction does.
    std::vector<EditorBuffInstructionParamData> Params;
    ZQ_FIELD_LIST(BattleTextID, BattleTextColor, DelayTime, InstructionType, Params);
};

struct EditorBuffData {
    // Bit values that can be combined in one integer. For example 18 is 16 + 2, which sets
    // EnemyNonVisibleWhenInvisible and AllyNonVisible. The value 1 has no name here, and a new
    // flag needs an unused power of two.
    enum class BuffEffectEventFlags : int32_t {
        None = 0,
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
    BuffEffectEventFlags Flags = BuffEffectEventFlags::None;
    bool IncludingLevelCalc = false;
    std::string KillIconSpriteName;
    bool DontShowFullHint = false;
    bool DontReplaceWithFullHint = false;
    int32_t BuffID = 0;
    int32_t AttributeDataID = 0;
    // Starts at 0, as do the ids, so a record that leaves it out carries a stack limit of 0 into
    // Source().
    int32_t MaxStack = 0;
    /// In frame units, 60 a second (361 is six seconds), read when DetachCondition holds Duration.
    EditorFrameUnit Duration;
    EditorBuffPriorityData Priority;
    // A list, so a buff can belong to several subgroups or to none, whereas Priority holds exactly
    // one group with its weight.
    std::vector<int32_t> SubGroup;
    EditorBuffDetachCondition DetachCondition{};
    std::vector<EditorBuffInstructionData> Instructions;
    bool KillTransfer = false;
    bool RemainWhenDie = false;
    bool StackAddable = false;
    ZQ_FIELD_LIST(Comment, Icon, ShowIcon, ShowOneStack, Effect, Flags, IncludingLevelCalc, KillIconSpriteName,
                  DontShowFullHint, DontReplaceWithFullHint, BuffID, AttributeDataID, MaxStack, Duration, Priority,
                  SubGroup, DetachCondition, Instructions, KillTransfer, RemainWhenDie, StackAddable);

    // Tests a single bit. With Flags at 6 (2 + 4) this and EnemyNonVisible() are both true, and
    // the two WhenInvisible tests are false.
    bool AllyNonVisible() const { return Has(BuffEffectEventFlags::AllyNonVisible); }
    bool EnemyNonVisible() const { return Has(BuffEffectEventFlags::EnemyNonVisible); }
    // Independent of AllyNonVisible(): with Flags at 8 this returns true and AllyNonVisible()
    // returns false. A caller that wants both cases has to ask both.
    bool AllyNonVisibleWhenInvisible() const { return Has(BuffEffectEventFlags::AllyNonVisibleWhenInvisible); }
    bool EnemyNonVisibleWhenInvisible() const { return Has(BuffEffectEventFlags::EnemyNonVisibleWhenInvisible); }

    GameCore::BuffData Source() const;

private:
    bool Has(BuffEffectEventFlags flag) const {
        // A scoped enum has no built-in & operator, so both sides are cast to the underlying
        // integer first. Passing None gives false whatever Flags holds, because anything masked
        // with 0 is 0.
        return (static_cast<int32_t>(Flags) & static_cast<int32_t>(flag)) != 0;
    }
};
// Stands after the struct because the nested enum must be declared before it can be named from
// outside. Only single flags are listed, so a combination such as 6 has no name of its own.
ZQ_ENUM_NAMES(EditorBuffData::BuffEffectEventFlags, None, AllyNonVisible, EnemyNonVisible, AllyNonVisibleWhenInvisible,
              EnemyNonVisibleWhenInvisible);

// Describes a repeated hit by a count and an interval. The record holds no damage figure itself;
// the hit it refers to is the only link to one.
struct EditorDotData {
    int32_t DotID = 0;
    int32_t Ticks = 0;
    EditorFrameUnit TickIntervalFrames;
    DataReference<ScriptableHitData> HitDataID;
    ZQ_FIELD_LIST(DotID, Ticks, TickIntervalFrames, HitDataID);

    GameCore::DotData Source() const;
};

// Pairs one character with one action, which lets the same item use a different action for each
// character. The list that holds these pairs doesn't stop a character from appearing twice.
struct EditorItemUseAction {
    DataReference<ScriptableCharacterData> CharacterID;
    DataReference<ScriptableActionData> ActionID;
    ZQ_FIELD_LIST(CharacterID, ActionID);
};

struct EditorItemData {
    bool IsOpen = true;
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
    EditorFrameUnit ChargeFrame; ///< In frame units, 60 a second, from the request to the use.
    EditorFrameUnit Cooldown;    ///< In frame units, 60 a second.
    EditorItemEffectType EffectType{};
    /// The hit points that HealSelf adds, in the units of a character's HP; the other effects read none.
    int32_t IntValue = 0;
    OptionalDataReference<ScriptableObstacleData> ObstacleID;
    EditorFixVec3 SpawnObstaclePosition; ///< In metres, from the player.
    // Whole metres only, unlike the EditorFixVec3 position above: 2.5 metres can't be entered as a
    // throw distance. Nothing in the struct keeps the minimum at or below the maximum.
    int32_t MinThrowDistance = 0;        ///< In whole metres.
    int32_t MaxThrowDistance = 0;        ///< In whole metres.
    OptionalDataReference<ScriptableBuffData> BuffID;
    // Starts at 0 and is separate from BuffID, so naming a buff doesn't by itself give it a stack.
    int32_t BuffStack = 0;
    std::vector<EditorItemUseAction> UseItemActions;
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
    EditorColor FloatDamageColor = EditorColor::White;
    // A float kept apart from the EditorFix16 Radius below. The two are set independently, so
    // changing one leaves the other as it was.
    float BoundRadius = 0;
    int32_t LootItemID = 0;
    EditorFix16 Radius;
    OptionalDataReference<ScriptableBuffData> BuffID;
    int32_t Stack = 0;
    bool CanShare = false;
    ZQ_FIELD_LIST(LootItemFXPack, LootItemOnGetFXPack, ShowFloatDamage, FloatDamageLocalizeID, FloatDamageColor,
                  BoundRadius, LootItemID, Radius, BuffID, Stack, CanShare);

    GameCore::LootItemData Source() const;
};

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
    // A float, where the loot item's Radius is an EditorFix16. EquipTime is likewise a float and
    // not an EditorFrameUnit.
    float Radius = 0;
    ZQ_FIELD_LIST(TreasureFXPack, TreasureOnGetFXPack, ItemImageName, ItemNameID, ItemMessageID, ItemLevel, EquipTime,
                  TreasureID, BuffID, Radius);

    GameCore::TreasureData Source() const;
};

enum class ObstacleModelType : int32_t { None = 0, Durability = 1 };
// Repeats the enumerators by hand, so a value added to the enum has to be added here as well.
ZQ_ENUM_NAMES(ObstacleModelType, None, Durability);

struct EditorObstacleCollisionData {
    std::vector<EditorFixBox3D> Boxes;
    ZQ_FIELD_LIST(Boxes);
};

struct EditorObstacleHurtData {
    EditorFrameUnit InvincibleFrame;
    std::vector<EditorFixBox3D> Boxes;
    ZQ_FIELD_LIST(InvincibleFrame, Boxes);
};

struct EditorObstacleData {
    std::string Comment;
    AssetReferenceEffectPack ModelFXPack;
    AssetReferenceEffectPack EnemyModelFXPack;
    ObstacleModelType ModelType = ObstacleModelType::None;
    std::vector<MeshReference> Meshes;
    // The two delays are in seconds as floats, while AliveFrame at the end of the struct is an
    // EditorFrameUnit. They need converting before they can be added or compared.
    float DelaySpawnSecond = 0;
    float DelayDespawnSecond = 0;
    AssetReferenceEffectPack DestroyEffect;
    AssetReferenceEffectPack EnemyDestroyEffect;
    bool IsShowHUD = false;
    // The braces matter: by default glm leaves a vector's components unset without them, and with
    // them the vector starts at zero. FloatDamageAnchor follows the same rule.
    glm::vec3 HUD{};
    bool IsShowDamage = false;
    glm::vec3 FloatDamageAnchor{};
    ZQ::ZQMarkType MarkType = ZQ::ZQMarkType::None;
    int32_t LandmarkTextID = 0;
    float BoundRadius = 0;
    int32_t ObstacleID = 0;
    int32_t Duribility = 0;
    bool IgnoreSameTeam = false;
    bool CanBeHomingTarget = false;
    EditorObstacleFlags Flags{};
    EditorFix16 RotateSpeed;
    EditorObstacleCollisionData CollisionData;
    EditorObstacleHurtData HurtData;
    // Four fixed slots instead of a list, so an obstacle can name four triggers at most. Each slot
    // is optional by itself, so a gap is possible, such as slots 0 and 2 set with 1 empty. A fifth
    // trigger would need a new member and a new entry in the field list.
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
    ObstacleTriggerEffectType Type = ObstacleTriggerEffectType::None;
    std::string TweenID;
    ZQ_FIELDS(Type, TweenID);
};

// One candidate in a trigger's loot list. Weighting is a bare integer with no total fixed here, so
// it shouldn't be read as a percentage.
struct EditorLootCrateDropData {
    int32_t Group = 0;
    OptionalDataReference<ScriptableLootItemData> SpawnLootID;
    int32_t Weighting = 0;
    ZQ_FIELD_LIST(Group, SpawnLootID, Weighting);
};

// Has the same shape as the loot entry but refers to a different asset class, so the compiler
// keeps treasure and loot lists from being mixed.
struct EditorTreasureCrateDropData {
    int32_t Group = 0;
    OptionalDataReference<ScriptableTreasureData> SpawnTreasureID;
    int32_t Weighting = 0;
    ZQ_FIELD_LIST(Group, SpawnTreasureID, Weighting);
};

struct EditorTriggerObstacleSpawnData {
    OptionalDataReference<ScriptableObstacleData> Obstacle;
    EditorTransform Transform;
    ZQ_FIELD_LIST(Obstacle, Transform);
};

struct EditorObstacleTriggerData {
    // The type is qualified with GameData:: because the member has the same name. Without it, the
    // name would mean the type and then the member within one class, which C++ doesn't allow.
    std::vector<GameData::TriggerEffectData> TriggerEffectData;
    AssetReferenceEffectPack LootSpawnEffect;
    int32_t ObstacleTriggerID = 0;
    EditorTriggerType Type{};
    EditorTriggerCondition TriggerCondition{};
    EditorTriggerEffect TriggerEffect{};
    std::vector<EditorFixBox3D> Boxes;
    // The single projectile and the random list below are separate members. Filling one doesn't
    // clear the other, so a record can hold both.
    OptionalDataReference<ScriptableProjectileData> SpawnProjectileID;
    std::vector<DataReference<ScriptableProjectileData>> SpawnRandomProjectileIDs;
    EditorTransform SpawnProjectileTransform;
    EditorFrameUnit FirstTriggerDelayFrame;
    EditorFrameUnit TriggerLoopFrame;
    // A flag apart from the count, so a TriggerCounter of 0 can be told from a trigger that
    // doesn't count.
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
    // Lets a trigger place obstacles, which have triggers of their own. This is the link that can
    // close a loop in the references.
    std::vector<EditorTriggerObstacleSpawnData> ObstacleSpawnDatas;
    bool SpawnBelongToTriggerer = false;
    OptionalDataReference<ScriptableForceFieldData> ForceFieldID;
    int32_t RingIndex = 0;
    ZQ_FIELD_LIST(TriggerEffectData, LootSpawnEffect, ObstacleTriggerID, Type, TriggerCondition, TriggerEffect, Boxes,
                  SpawnProjectileID, SpawnRandomProjectileIDs, SpawnProjectileTransform, FirstTriggerDelayFrame,
                  TriggerLoopFrame, IsCounter, TriggerCounter, LootCrateData, TreasureCrateData, LootScatterDistance,
                  LootScatterAngleRange, LootSpawnDelay, GiveBuffID, GiveBuffStack, IsRelative, ObstacleSpawnDatas,
                  SpawnBelongToTriggerer, ForceFieldID, RingIndex);

    GameCore::ObstacleTriggerData Source() const;
};

struct EditorForceFieldData {
    int32_t ForceFieldID = 0;
    EditorForceFieldShapeType ShapeType{};
    EditorFixVec3 ShapeValue;
    EditorForceFieldType ForceType{};
    EditorTransform Transform;
    // The vector and the scalar below are both stored whatever ForceType is, so switching the type
    // keeps the values already entered.
    EditorFixVec3 ForceVector;
    EditorFix16 ForceValue;
    EditorFix16 MaxVelocity;
    EditorFrameUnit AliveFrame;
    ZQ_FIELD_LIST(ForceFieldID, ShapeType, ShapeValue, ForceType, Transform, ForceVector, ForceValue, MaxVelocity,
                  AliveFrame);

    GameCore::ForceFieldData Source() const;
};

struct EditorOutfitData {
    std::vector<int32_t> ExcelDataIDs;
    // One scene object for each place the outfit is shown. AccessorySetting below has a matching
    // set of five, so a new place needs a member in both structs.
    AssetReferenceSceneObject AvatarOutfitPrefab;
    AssetReferenceSceneObject ShowcaseOutfitPrefab;
    AssetReferenceSceneObject SalonOutfitPrefab;
    AssetReferenceSceneObject UIOutfitPrefab;
    AssetReferenceSceneObject WinPoseOutfitPrefab;
    std::vector<DataReference<ScriptableDyeData>> DefaultDyeIDs;
    int32_t OutfitID = 0;
    ZQ_FIELD_LIST(ExcelDataIDs, AvatarOutfitPrefab, ShowcaseOutfitPrefab, SalonOutfitPrefab, UIOutfitPrefab,
                  WinPoseOutfitPrefab, DefaultDyeIDs, OutfitID);

    GameCore::OutfitData Source() const;
};

struct EditorDyeData {
    bool IsOpen = true;
    int32_t DyeName = 0;
    int32_t Group = 0;
    DyeColorReference ColorData;
    int32_t DyeID = 0;
    int32_t AttributeID = 0;
    ZQ_FIELD_LIST(IsOpen, DyeName, Group, ColorData, DyeID, AttributeID);

    GameCore::DyeData Source() const;
};

struct EditorAccessoryData {
    // Numbering starts at 1, so an empty-brace default would give 0, which names no type. That is
    // why the Type member starts at Head explicitly.
    enum class AccessoryType : int32_t { Head = 1, Back = 2, Other = 3 };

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
        DataReference<ScriptableOutfitData> SpecialOutfit;
        // A complete set of five references, not a list of changes. The struct has no marker for
        // taking a single one from DefaultOutfitSetting.
        AccessorySetting OutfitPrefabs;
        ZQ_FIELD_LIST(SpecialOutfit, OutfitPrefabs);
    };

    std::vector<int32_t> ExcelDataIDs;
    AccessoryType Type = AccessoryType::Head;
    int32_t AnchorIndex = 0;
    AccessorySetting DefaultOutfitSetting;
    std::vector<OutfitAccessorySetting> SpecialOutfitSetting;
    int32_t AccessoryID = 0;
    ZQ_FIELD_LIST(ExcelDataIDs, Type, AnchorIndex, DefaultOutfitSetting, SpecialOutfitSetting, AccessoryID);

    GameCore::AccessoryData Source() const;
};
ZQ_ENUM_NAMES(EditorAccessoryData::AccessoryType, Head, Back, Other);

struct EditorItemUpgradeMaterialData {
    std::string IconSpriteName;
    std::string TokenSpriteName;
    int32_t MaterialID = 0;
    ZQ_FIELD_LIST(IconSpriteName, TokenSpriteName, MaterialID);

    GameCore::ItemUpgradeMaterialData Source() const;
};

} // namespace Dravik::Gameplay::ZQ::GameData
