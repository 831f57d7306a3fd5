/*
 * Declares the authored form of a character, of the match-wide gameplay settings and of a game
 * preset, and converts each one to its GameCore counterpart through a const Source(). Values are
 * public members with defaults, and a macro list under them repeats their names for the field
 * code. The records point at other assets through typed references: a character names its actions,
 * items and outfit, and a preset names one settings record and one map. Camera figures are floats,
 * whereas fractional gameplay figures use EditorFix16 and most durations use EditorFrameUnit, so a
 * new member should follow the group it joins.
 */
#pragma once

#include "design/gamedata/records/ActionRecords.h"

namespace Dravik::Gameplay::ZQ::GameData {

// ---- Characters, settings, presets ----

struct EditorCharacterData {
    // Starts true, so a record stays open unless something sets this to false.
    bool IsOpen = true;
    std::string ActionBtn3SpriteName;
    std::string CharacterName;
    int32_t CharacterDifficulty = 0;
    std::string CharacterIconName;
    std::string CharacterCardName;
    AssetReferenceSpriteExt SkillListSprite;
    // The camera values are plain floats: one curvature, then a height, a radius and an offset for
    // each of the top, middle and bottom rigs. A change to the shape of one rig has to be made in
    // all three groups and in the field list.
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
    // CharacterID and ExcelDataID are separate keys, both 0 until set. Nothing in the record
    // derives one from the other, so neither can stand in for the other.
    int32_t CharacterID = 0;
    int32_t ExcelDataID = 0;
    int32_t MaxHP = 0;
    int32_t MaxAP = 0;
    int32_t MaxEN = 0;
    EditorFix16 MaxGuardValue;
    EditorFrameUnit GuardRegenerateCoolDownFrames;
    EditorFix16 GuardDrainPerSecond;
    EditorFix16 GuardRegeneratePerSecond;
    EditorFix16 GuardRatio;
    EditorFrameUnit DamageSustainCoolDownFrames;
    EditorFix16 DamageSustainCapPercentage;
    // A whole number, unlike the EditorFix16 rates around it. A decay of 2.5 a second can't be
    // stored here, only 2 or 3.
    int32_t DamageSustainDecayPerSecond = 0;
    EditorFix16 LaunchedForce;
    EditorFrameUnit ParryFrame;
    EditorFrameUnit ParryCoolDown;
    EditorFix16 APPerSecond;
    EditorFix16 RunAPCostPerSecond;
    // The actions are held as references and not as data, so the character doesn't own them and
    // several characters can name the same action.
    DataReference<ScriptableActionData> IdleActionID;
    DataReference<ScriptableActionData> MoveActionID;
    DataReference<ScriptableActionData> MoveRightActionID;
    DataReference<ScriptableActionData> MoveBackActionID;
    DataReference<ScriptableActionData> MoveLeftActionID;
    DataReference<ScriptableActionData> HurtUpActionID;
    DataReference<ScriptableActionData> HurtDownActionID;
    DataReference<ScriptableActionData> StunActionID;
    DataReference<ScriptableActionData> DeadActionID;
    // The run set mirrors the move set above: one entry with no direction in its name, then right,
    // back and left. A direction added to one set needs its partner in the other.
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
    // A list in spite of its singular name. It starts empty, keeps the authored order and allows
    // duplicates, and its length isn't tied here to EditorGameplaySetting::PlayerItemSlotCount.
    std::vector<DataReference<ScriptableItemData>> DefaultItemID;
    DataReference<ScriptableOutfitData> DefaultOutfitID;
    // Repeats the members in declaration order. A member that is added, removed or renamed above
    // must be changed here too, because code that walks this list can't see a member that isn't in
    // it.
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

    // Returns a new value and, being const, leaves the record's own members as they are, so an
    // edit made to the record afterwards doesn't reach a result already returned.
    GameCore::CharacterData Source() const;
};

struct EditorGameplaySetting {
    AssetReferenceEffectPack PlayerSpawnEffect;
    float DespawnAnimationTime = 0;
    int32_t SettingID = 0;
    int32_t PlayerItemSlotCount = 0;
    EditorFrameUnit HealFramesPerTick;
    int32_t HealTicks = 0;
    int32_t HealValue = 0;
    EditorFrameUnit RunChargeFrames;
    EditorFrameUnit RunExhaustFrames;
    // A plain integer, not an EditorFrameUnit like most durations in this struct, so whatever
    // reading rule that type applies doesn't apply here. TransferPrepareFrame below is the same.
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
    int32_t StartingCurrency = 0;
    int32_t CurrencyByKill = 0;
    int32_t MaximumCurrency = 0;
    EditorFix16 LootShareRange;
    EditorFrameUnit ImmortalFrame;
    EditorFix16 GlobalFriction;
    EditorFix16 GlobalDamping;
    EditorFix16 ImmortalMoveRatio;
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

struct EditorGamePreset {
    std::string Comment;
    bool IsOpen = true;
    int32_t Order = 0;
    int32_t PresetID = 0;
    // Selects the stage row for the five text methods at the end of the struct. Presets that share
    // this value give the same texts, and changing it changes the result of later calls.
    int32_t ExcelDataID = 0;
    DataReference<ScriptableGameplaySetting> SettingID;
    DataReference<ScriptableMapData> MapID;
    int32_t TeamSize = 0;
    int32_t PlayerCount = 0;
    // The one reference in this struct of the optional kind; SettingID and MapID use the plain
    // DataReference.
    OptionalDataReference<ScriptableAIModeData> AIModeID;
    int32_t AITeamCount = 0;
    bool AITeammate = false;
    // Counted in seconds by its name, while WaitingHintTick counts ticks. Both are bare integers,
    // so the compiler won't catch a mix-up of the two.
    int32_t MatchWaitSeconds = 0;
    int32_t WaitingHintTick = 0;
    ZQ_FIELD_LIST(Comment, IsOpen, Order, PresetID, ExcelDataID, SettingID, MapID, TeamSize, PlayerCount, AIModeID,
                  AITeamCount, AITeammate, MatchWaitSeconds, WaitingHintTick);

    GameCore::GamePreset Source() const;

    // The stage texts, from the client's stage table's row `ExcelDataID`; empty when there is none.
    std::string StageName() const;
    // The text methods return strings by value, so the caller owns the result. They aren't in the
    // field list, as the texts belong to the stage table and not to the preset.
    std::string StageTitle() const;
    std::string StageInfo() const;
    std::string Background() const;
    std::string ButtonPicture() const;
};

} // namespace Dravik::Gameplay::ZQ::GameData
