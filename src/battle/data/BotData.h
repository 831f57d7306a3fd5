#pragma once

#include "battle/data/FrameUnit.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Dravik::ZQ::GameCore {

// The bots' design records. They are no part of the fingerprint, so they have neither equality nor hash.

enum class ButtonActionCode : int32_t {
    Button = 0,
    Joystick = 1,
    Item = 2,
};
ZQ_ENUM_NAMES(ButtonActionCode, Button, Joystick, Item);

enum class BrainTypeCode : int32_t {
    BehaviorTree = 0,
};
ZQ_ENUM_NAMES(BrainTypeCode, BehaviorTree);

/// One input of a bot action, held from its start to its end.
struct ButtonAction {
    std::string Name{};
    ButtonActionCode ActionCode{};
    int32_t Button{}; ///< The button, or the item.
    uint8_t JoystickAngle{};
    uint8_t JoystickLevel{};
    FrameUnit StartFrame{};
    FrameUnit EndFrame{};
    ZQ_FIELD_LIST(Name, ActionCode, Button, JoystickAngle, JoystickLevel, StartFrame, EndFrame);
};

/// The ranges that a bot's gauges and its distance to the enemy must lie in.
struct AIActionRestriction {
    FloatRange HPThreshold{};
    FloatRange APThreshold{};
    FloatRange ENThreshold{};
    FloatRange CurrencyThreshold{};
    FloatRange DistanceThreshold{};
    ZQ_FIELD_LIST(HPThreshold, APThreshold, ENThreshold, CurrencyThreshold, DistanceThreshold);
};

/// A sequence of inputs that a bot may choose.
struct AIAction {
    int32_t ID{}; ///< Derived: its index in its list.
    int32_t Weight{};
    int32_t CoolDown{};
    FloatRange RandomRange{};
    AIActionRestriction Restriction{};
    ReadOnlyArray<ButtonAction> ButtonActions{};
    ZQ_FIELD_LIST(ID, Weight, CoolDown, RandomRange, Restriction, ButtonActions);
};

/// A weighted choice of actions.
struct AIActionData {
    static constexpr std::string_view TableName = "AIActionData";

    int32_t ID{};
    ReadOnlyArray<AIAction> AIActions{};
    ZQ_FIELD_LIST(ID, AIActions);

    void Initialize();
};

/// The tuning of a brain. Distances are in world units; "SP" is stamina.
struct BehaviorTreeBrainSetting {
    float RandomMoveRadius{};
    FrameUnit DetectEnemyInterval{};
    float DetectEnemyRadius{};
    float LockEnemyDistance{};
    float RunToEnemySP{};
    int32_t AttackActionID{}; ///< An `AIActionData`.
    FrameUnit GiveUpEnemyTime{};
    FrameUnit DontDetectEnemyTime{}; ///< After giving up.
    FrameUnit DetectLootItemInterval{};
    float DetectLootItemRadius{};
    float RingSafeDistance{};
    float RunRingSP{};
    float LowHPPercentage{};
    int32_t UseItemIDWhenLowHP{};
    int32_t HealItemPrice{};
    FrameUnit HealItemCooldown{};
    FrameUnit RunCD{};
    FrameUnit CheckMoveInterval{};
    float CheckMoveDis{}; ///< A bot that moves less between two checks is stuck.

    ZQ_FIELD_LIST(RandomMoveRadius, DetectEnemyInterval, DetectEnemyRadius, LockEnemyDistance, RunToEnemySP,
                  AttackActionID, GiveUpEnemyTime, DontDetectEnemyTime, DetectLootItemInterval, DetectLootItemRadius,
                  RingSafeDistance, RunRingSP, LowHPPercentage, UseItemIDWhenLowHP, HealItemPrice, HealItemCooldown,
                  RunCD, CheckMoveInterval, CheckMoveDis);
};

struct AIBrainData {
    static constexpr std::string_view TableName = "AIBrainData";

    int32_t ID{};
    BrainTypeCode TypeCode{};
    int32_t BehaviorTreeDataID{};
    GameCore::BehaviorTreeBrainSetting BehaviorTreeBrainSetting{};
    ZQ_FIELD_LIST(ID, TypeCode, BehaviorTreeDataID, BehaviorTreeBrainSetting);
};

struct BehaviorTreeData {
    static constexpr std::string_view TableName = "BehaviorTreeData";

    int32_t ID{};
    std::string Name{};
    std::string Description{};
    std::string Version{};
    std::string JSON{}; ///< The serialised tree.
    ZQ_FIELD_LIST(ID, Name, Description, Version, JSON);
};

struct AIBuffData {
    int32_t BuffID{};
    int32_t Stack{};
    ZQ_FIELD_LIST(BuffID, Stack);
};

struct CharacterBrainData {
    int32_t CharacterID{};
    int32_t BrainID{};
    ZQ_FIELD_LIST(CharacterID, BrainID);
};

/// The bots of one game mode: the buffs that they all get and the brain of each character.
struct AIModeData {
    static constexpr std::string_view TableName = "AIModeData";

    int32_t ID{};
    ReadOnlyArray<AIBuffData> Buffs{};
    ReadOnlyArray<CharacterBrainData> BrainDatas{};
    ZQ_FIELD_LIST(ID, Buffs, BrainDatas);

    /// Derived from `BrainDatas`.
    std::unordered_map<int32_t, int32_t> BrainIDByCharacter{};

    /// Fails with `ArgumentError` when a character is listed twice.
    void Initialize();
};

} // namespace Dravik::ZQ::GameCore
