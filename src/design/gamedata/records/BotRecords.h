/*
 * Describes computer-controlled players, from a whole mode down to single button presses. A mode
 * pairs characters with brains; a brain names a behaviour tree and carries its settings, and those
 * settings name the attack action data, whose entries hold timed button input. The links between
 * these levels are references except inside one record, so a brain can serve several characters.
 * Records with a Source method give the matching GameCore value.
 */
#pragma once

#include "design/gamedata/records/ItemRecords.h"

namespace Dravik::Gameplay::ZQ::GameData {

// ---- Bots ----

struct EditorButtonAction {
    std::string Name;
    EditorButtonActionCode ActionCode{};
    int32_t Button = 0;
    // Angle and level are limited to 0 to 255 by their type, so an angle of 270 in plain degrees
    // would not fit.
    uint8_t JoystickAngle = 0;
    uint8_t JoystickLevel = 0;
    EditorFrameUnit StartFrame;
    EditorFrameUnit EndFrame;
    ZQ_FIELD_LIST(Name, ActionCode, Button, JoystickAngle, JoystickLevel, StartFrame, EndFrame);
};

// Each condition is a range with its own limits and not a single cut-off, despite the names.
struct EditorAIActionRestriction {
    EditorFloatRange HPThreshold;
    EditorFloatRange APThreshold;
    EditorFloatRange ENThreshold;
    EditorFloatRange CurrencyThreshold;
    EditorFloatRange DistanceThreshold;
    ZQ_FIELD_LIST(HPThreshold, APThreshold, ENThreshold, CurrencyThreshold, DistanceThreshold);
};

struct EditorAIAction {
    // Starts at 0, as CoolDown does, so an entry that should carry weight has to set it.
    int32_t Weight = 0;
    int32_t CoolDown = 0;
    EditorFloatRange RandomRange;
    EditorAIActionRestriction Restriction;
    std::vector<EditorButtonAction> ButtonActions;
    ZQ_FIELD_LIST(Weight, CoolDown, RandomRange, Restriction, ButtonActions);
};

struct EditorAIActionData {
    int32_t ID = 0;
    std::vector<EditorAIAction> AIActions;
    ZQ_FIELD_LIST(ID, AIActions);

    GameCore::AIActionData Source() const;
};

// Durations and intervals use EditorFrameUnit, while distances, radii and percentages are plain
// floats; keep to that when adding a setting.
struct EditorBehaviorTreeBrainSetting {
    float RandomMoveRadius = 0;
    EditorFrameUnit DetectEnemyInterval;
    float DetectEnemyRadius = 0;
    float LockEnemyDistance = 0;
    float RunToEnemySP = 0;
    // Refers to a whole EditorAIActionData, which is a list of weighted choices, and not to a
    // single action.
    DataReference<ScriptableAIActionData> AttackActionID;
    EditorFrameUnit GiveUpEnemyTime;
    EditorFrameUnit DontDetectEnemyTime;
    EditorFrameUnit DetectLootItemInterval;
    float DetectLootItemRadius = 0;
    float RingSafeDistance = 0;
    float RunRingSP = 0;
    float LowHPPercentage = 0;
    // A bare number and not a DataReference, so its type does not tie it to an item record.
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

struct EditorAIBrainData {
    int32_t ID = 0;
    EditorBrainTypeCode TypeCode{};
    DataReference<ScriptableBehaviorTreeData> BehaviorTreeDataID;
    // Stored inside the brain, unlike the tree above it, so two brains can share a tree and still
    // have different settings.
    EditorBehaviorTreeBrainSetting BehaviorTreeBrainSetting;
    ZQ_FIELD_LIST(ID, TypeCode, BehaviorTreeDataID, BehaviorTreeBrainSetting);

    GameCore::AIBrainData Source() const;
};

// Has no attach frame or flags, unlike the buff entry of an action.
struct EditorAIBuffData {
    DataReference<ScriptableBuffData> BuffID;
    int32_t Stack = 0;
    ZQ_FIELD_LIST(BuffID, Stack);
};

// Joins two references and has no number of its own; it exists as an entry in a mode's BrainDatas.
struct EditorCharacterBrainData {
    DataReference<ScriptableCharacterData> CharacterID;
    DataReference<ScriptableAIBrainData> BrainID;
    ZQ_FIELD_LIST(CharacterID, BrainID);
};

struct EditorAIModeData {
    int32_t ID = 0;
    // These belong to the mode as a whole and are not tied to a character here, whereas the brains
    // below are given per character.
    std::vector<EditorAIBuffData> Buffs;
    std::vector<EditorCharacterBrainData> BrainDatas;
    ZQ_FIELD_LIST(ID, Buffs, BrainDatas);

    GameCore::AIModeData Source() const;
};

struct EditorBehaviorTreeData {
    BehaviorTreeAssetReference Tree;
    int32_t ID = 0;
    std::string Name;
    std::string Description;
    std::string Version;
    std::string JSON;
    ZQ_FIELD_LIST(Tree, ID, Name, Description, Version, JSON);

    /// As it stands: a record without `JSON` keeps its tree in the file that `Tree` names, which `ConvertForBattle`
    /// (GameDataSet.h) reads from the content it is given.
    GameCore::BehaviorTreeData Source() const;
};

} // namespace Dravik::Gameplay::ZQ::GameData
