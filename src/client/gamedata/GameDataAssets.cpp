/*
 * Turns JSON game data files into typed assets, supplies stage text for presets, and checks assets
 * for broken references and repeated ids. Registration gives the engine the classes and one loader
 * per class, plus one for the base class that picks the asset type from the record it reads. A
 * loader parses the bytes, has the design reader build an authoring record, and moves that record
 * into a new asset. The self-checks run separately, and each returns an empty string or the first
 * problem found. Four classes also keep a static set of ids between checks, so their results
 * depend on the order in which assets are checked.
 */
#include "client/gamedata/GameDataAssets.h"

// This file makes the game data assets, which read every authoring record and each enumeration by its names.
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CosmeticData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "design/gamedata/GameDataSet.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Resources.h"

#include "client/gamedata/MarkTypes.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "engine/assets/TypeRegistry.h"
#include "foundation/common/Errors.h"

#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {

// Always yields non-empty text, which Checker relies on to tell a failure from success. A buff
// with id 12 and the name "Effect" gives "[ScriptableBuffData] ID: 12,  Effect Invalid".
std::string BaseScriptableGameData::DataValidErrorLog(std::string_view dataName) const {
    return fmt::format("[{0}] ID: {1},  {2} Invalid", ClassName(), ID(), dataName);
}

namespace {

template <typename T>
std::shared_ptr<T> MakeAsset(EditorOf<T> record) {
    // The record is taken by value and moved on, so a caller that passes a temporary or a moved
    // record avoids copying its arrays and strings.
    auto asset = std::make_shared<T>();
    asset->EditorData = std::move(record);
    return asset;
}

// Turns the type held at run time into a compile-time class: the fold tests each class in the list
// against the record and builds the asset for the one that matches. The first parameter carries no
// data and exists only so that the class list can be deduced.
template <typename... Classes>
std::shared_ptr<BaseScriptableGameData> MakeAnyAsset(GameDataClassList<Classes...>, AnyGameDataRecord record) {
    // Stays null when the record holds none of the listed types. Moving the value out does not
    // change which alternative the variant holds, so the tests that follow the match still come
    // out false.
    std::shared_ptr<BaseScriptableGameData> asset;
    ((std::holds_alternative<EditorOf<Classes>>(record)
          ? void(asset = MakeAsset<Classes>(std::get<EditorOf<Classes>>(std::move(record))))
          : void()),
     ...);
    return asset;
}

// Handed to the design reader as its test for class names. It asks the whole type registry, so any
// type registered with the engine passes, not only the game data classes.
bool IsRegisteredClass(std::string_view name) {
    return Engine::TypeRegistry::Instance().FindType(name) != nullptr;
}

/// Game data files are read by the design reader, into the asset of the class that they name or that is asked for.
template <typename... Classes>
void AddLoaders(Engine::TypeRegistry& types, GameDataClassList<Classes...>) {
    // Serves requests that know only the base class. The record's type decides the asset's class
    // here, whereas the loaders below fix it in advance.
    types.AddLoader<BaseScriptableGameData>(
        ".json", [](const Engine::AssetFile& file) -> std::shared_ptr<Engine::Asset> {
            // The lambda captures nothing, so the class list is named again through
            // GameDataClasses and the text source is made afresh for each load.
            return MakeAnyAsset(GameDataClasses{}, ReadAnyGameData(RecordNode::Parse(file.Bytes, file.Path),
                                                                   GameDataText(), &IsRegisteredClass));
        });
    (types.AddLoader<Classes>(".json",
                              [](const Engine::AssetFile& file) -> std::shared_ptr<Engine::Asset> {
                                  // MakeAsset takes an EditorOf record and stores it in
                                  // EditorData, so the class list's mapping and the asset's own
                                  // EditorType must agree. A mismatch stops the build here.
                                  static_assert(std::same_as<EditorOf<Classes>, typename Classes::EditorType>);
                                  // The class name goes to the reader along with the record type,
                                  // so the reader knows which class was asked for as well as what
                                  // the file holds.
                                  return MakeAsset<Classes>(ReadRecordOfClass<EditorOf<Classes>>(
                                      RecordNode::Parse(file.Bytes, file.Path), Classes::kClassName, GameDataText(),
                                      &IsRegisteredClass));
                              }),
     ...);
}

} // namespace

// The returned function captures nothing and can outlive this call. It looks in the catalogue and
// the mounted content each time it is called.
ContentText GameDataText() {
    return [](std::string_view address) -> std::optional<std::string> {
        // The catalogue's path is used without an extension, so ".json" is added before the
        // lookup.
        const std::string file = Engine::Catalogue::PathOf(address) + ".json";
        // Tests for existence first, so that the reader gets nullopt for an absent file and can
        // tell it from a file that is there.
        if (!Engine::Resources::FileExists(file))
            return std::nullopt;
        return Engine::Resources::ReadFile(file);
    };
}

void RegisterGameDataTypes() {
    // This list and GameDataClasses are separate. A new game data class has to be in this one to
    // be found by name, and in the other to get a loader.
    Engine::TypeRegistry::Instance()
        .Add<ScriptableAIActionData, ScriptableAIBrainData, ScriptableAIModeData, ScriptableAccessoryData,
             ScriptableActionData, ScriptableBehaviorTreeData, ScriptableBuffData, ScriptableCancelList,
             ScriptableCharacterData, ScriptableDotData, ScriptableDyeData, ScriptableForceFieldData,
             ScriptableGamePreset, ScriptableGameplaySetting, ScriptableHitData, ScriptableItemData,
             ScriptableItemUpgradeMaterialData, ScriptableLootItemData, ScriptableMapData, ScriptableMoveData,
             ScriptableObstacleData, ScriptableObstacleTriggerData, ScriptableOutfitData, ScriptableProjectileData,
             ScriptableTreasureData, MarkConfigTable, TransferBezierData>();
    // The loaders consult the registry only when a file is read, so the classes must have been
    // added by the time the first game data file loads.
    AddLoaders(Engine::TypeRegistry::Instance(), GameDataClasses{});
}

// ---- What the client adds to the records ----

namespace {

/// A column of the stage table's row for the preset, looked up on every read.
std::string StageText(int32_t excelDataID, std::string AttributeData::ZQ_StageAttrData::*column) {
    using AttributeData::ZQ_StageSoParser;
    // Points into the table once TryGetData succeeds; the text is then copied out, so callers
    // never hold a pointer to the row.
    const AttributeData::ZQ_StageAttrData* row = nullptr;
    // The order matters: the parser's instance is used only after IsLoaded has answered true. Both
    // an unloaded table and an unknown id give an empty string, which a caller can't tell from an
    // empty column.
    if (!ZQ_StageSoParser::IsLoaded() || !ZQ_StageSoParser::Instance()->TryGetData(excelDataID, row))
        return {};
    return row->*column;
}

} // namespace

// ExcelDataID is the row key for this and the other stage getters. Nothing is cached, so a read
// made before the table loads gives an empty string and a later one can give the text.
std::string EditorGamePreset::StageName() const {
    return StageText(ExcelDataID, &AttributeData::ZQ_StageAttrData::Name);
}

std::string EditorGamePreset::StageTitle() const {
    return StageText(ExcelDataID, &AttributeData::ZQ_StageAttrData::Title);
}

std::string EditorGamePreset::StageInfo() const {
    return StageText(ExcelDataID, &AttributeData::ZQ_StageAttrData::Info);
}

// Returns the column's text as it stands; no picture is resolved or loaded here.
std::string EditorGamePreset::Background() const {
    return StageText(ExcelDataID, &AttributeData::ZQ_StageAttrData::Background);
}

std::string EditorGamePreset::ButtonPicture() const {
    return StageText(ExcelDataID, &AttributeData::ZQ_StageAttrData::ButtonPicture);
}

// ---- Self-checks ----

namespace {

// Joins the array's name to the index of the first bad element: if the third entry of "Buffs" is
// bad, the message names "Buffs[2]". The message is written only on failure.
template <typename Asset, typename T, typename Predicate>
bool CheckArray(const Asset& asset, const std::vector<T>& array, std::string_view name, Predicate isInvalid,
                std::string& message) {
    std::string ret;
    // The pointer is never null here, so a false result always comes with an index in ret. An
    // empty array passes.
    if (BaseScriptableGameData::DataArrayValid(&array, isInvalid, ret))
        return true;
    message = asset.DataValidErrorLog(std::string(name) + ret);
    return false;
}

// For references that need only be filled in. It doesn't test the GUID, so a filled reference with
// an invalid GUID passes.
bool Missing(const auto& reference) {
    return reference.IsNullOrEmpty();
}

// The stricter test, for assets that must be both set and have a valid GUID. Where a check below
// calls IsGUIDInvalid alone, emptiness is not tested separately.
bool AbsentOrEmpty(const auto& reference) {
    return reference.IsNullOrEmpty() || reference.IsGUIDInvalid();
}

/// Runs the checks in order; the first that fails gives the message.
class Checker {
public:
    // Keeps a reference, not a copy, so the asset must outlive the checker. Each self-check meets
    // this by using its checker only within its own call.
    explicit Checker(const BaseScriptableGameData& asset) : _asset(asset) {}

    // Only the message is guarded by the earlier result. The condition is an argument, so it is
    // evaluated even when a previous check has already failed, and must be valid to evaluate on
    // its own.
    Checker& Fails(bool isInvalid, std::string_view name) {
        if (_message.empty() && isInvalid)
            _message = _asset.DataValidErrorLog(name);
        return *this;
    }

    template <typename T, typename Predicate>
    Checker& Array(const std::vector<T>& array, std::string_view name, Predicate isInvalid) {
        // Unlike Fails, this skips the work itself after a failure: the predicate isn't run on any
        // element once there is a message.
        if (_message.empty())
            CheckArray(_asset, array, name, isInvalid, _message);
        return *this;
    }

    bool Failed() const { return !_message.empty(); }
    // Returns a copy, because most self-checks chain on a temporary Checker that is gone at the
    // end of the statement.
    std::string Result() const { return _message; }

private:
    const BaseScriptableGameData& _asset;
    std::string _message;
};

// Works on any type that has these five prefab fields, and reports into the caller's checker, so
// an earlier failure still wins. With the prefix "SpecialOutfitSetting[1]", a bad UI prefab is
// named "SpecialOutfitSetting[1].UICosmeticsPrefab".
template <typename Setting>
void CheckPrefabs(Checker& check, const Setting& setting, const std::string& prefix) {
    check.Fails(AbsentOrEmpty(setting.GamePlayCosmeticsPrefab), prefix + ".GamePlayCosmeticsPrefab")
        .Fails(AbsentOrEmpty(setting.ShowcaseCosmeticsPrefab), prefix + ".ShowcaseCosmeticsPrefab")
        .Fails(AbsentOrEmpty(setting.SalonCosmeticsPrefab), prefix + ".SalonCosmeticsPrefab")
        .Fails(AbsentOrEmpty(setting.UICosmeticsPrefab), prefix + ".UICosmeticsPrefab")
        .Fails(AbsentOrEmpty(setting.WinPoseCosmeticsPrefab), prefix + ".WinPoseCosmeticsPrefab");
}

/// Adds the ids above 0 to the set; a repeated one is the problem.
std::string CheckExcelIDs(const BaseScriptableGameData& asset, const std::vector<int32_t>& ids,
                          std::set<int32_t>& known) {
    // With 5 already known and ids 0, 7, 5, the 0 is skipped, 7 is added and 5 is reported. The 7
    // stays in the set after the failure. An id repeated within one asset is caught in the same
    // way.
    for (const int32_t id : ids) {
        if (id <= 0)
            continue;
        if (!known.insert(id).second)
            return asset.DataValidErrorLog("ExcelDataID Duplicate");
    }
    return {};
}

} // namespace

// Checks nothing, so every asset of this class counts as valid. The body is still needed, because
// the class macro declares this override for each class it makes.
std::string ScriptableAIActionData::DataValid() {
    return {};
}

std::string ScriptableAIBrainData::DataValid() {
    return Checker(*this)
        .Fails(Missing(EditorData.BehaviorTreeDataID), "BehaviorTreeDataID")
        .Fails(Missing(EditorData.BehaviorTreeBrainSetting.AttackActionID), "BehaviorTreeBrainSetting.AttackActionID")
        .Result();
}

std::string ScriptableAIModeData::DataValid() {
    // A brain entry needs both its character and its brain. The message gives only the index, such
    // as "BrainDatas[1]", so either reference may be the missing one.
    return Checker(*this)
        .Array(EditorData.Buffs, "Buffs", [](const auto& buff) { return Missing(buff.BuffID); })
        .Array(EditorData.BrainDatas, "BrainDatas",
               [](const auto& brain) { return Missing(brain.CharacterID) || Missing(brain.BrainID); })
        .Result();
}

std::string ScriptableAccessoryData::DataValid() {
    // The asset with id 0 has to be checked first in a pass: ids gathered before it are forgotten
    // here. Checking another asset twice without this reset makes its own ids count as duplicates.
    if (EditorData.AccessoryID == 0)
        _parserIDs.clear();
    Checker check(*this);
    CheckPrefabs(check, EditorData.DefaultOutfitSetting, "DefaultOutfitSetting");
    for (size_t i = 0; i < EditorData.SpecialOutfitSetting.size(); ++i)
        CheckPrefabs(check, EditorData.SpecialOutfitSetting[i].OutfitPrefabs,
                     fmt::format("SpecialOutfitSetting[{0}]", i));
    // Prefab problems come first. An asset that stops here adds none of its ids to the set, so a
    // clash with it shows up only once its prefabs are valid.
    if (check.Failed())
        return check.Result();
    return CheckExcelIDs(*this, EditorData.ExcelDataIDs, _parserIDs);
}

std::string ScriptableActionData::DataValid() {
    // The chain's order decides which problem is reported when there are several. Effects must
    // also have a valid GUID, while the other references need only be filled in.
    const EditorActionData& data = EditorData;
    return Checker(*this)
        .Fails(Missing(data.CharacterData), "CharacterData")
        .Array(data.Shakes, "Shakes", [](const auto& shake) { return Missing(shake.Shake); })
        .Array(data.HitBoxes, "HitBoxes", [](const auto& box) { return Missing(box.HitDataID); })
        .Array(data.ManualCancels, "ManualCancels", [](const auto& cancel) { return Missing(cancel.CancelListID); })
        .Array(data.AutoCancels, "AutoCancels", [](const auto& cancel) { return Missing(cancel.TargetMoveID); })
        .Array(data.Projectiles, "Projectiles", [](const auto& spawn) { return Missing(spawn.ProjectileID); })
        .Array(data.Buffs, "Buffs", [](const auto& buff) { return Missing(buff.BuffID); })
        .Array(data.Effects, "Effects", [](const auto& effect) { return AbsentOrEmpty(effect.Effect); })
        .Result();
}

std::string ScriptableBehaviorTreeData::DataValid() {
    return Checker(*this).Fails(Missing(EditorData.Tree), "Tree").Result();
}

std::string ScriptableBuffData::DataValid() {
    // Tests only the effect's GUID; whether the effect is empty is not a check of its own.
    return Checker(*this).Fails(EditorData.Effect.IsGUIDInvalid(), "Effect").Result();
}

std::string ScriptableCancelList::DataValid() {
    return Checker(*this)
        .Fails(Missing(EditorData.CharacterData), "CharacterData")
        .Array(EditorData.MoveIDs, "MoveIDs", [](const auto& move) { return Missing(move); })
        .Result();
}

std::string ScriptableCharacterData::DataValid() {
    const EditorCharacterData& data = EditorData;
    // Same rule as for accessories: the character with id 0 must come first, so that the ids of an
    // earlier pass don't count against this one.
    if (data.CharacterID == 0)
        _parserIDs.clear();
    Checker check(*this);
    check.Fails(AbsentOrEmpty(data.SkillListSprite), "SkillListSprite");
    // Pairs each required action with the name to report, in the order of reporting. The pointers
    // lead into this asset's record and the names are literals, so both stay valid for the loop. A
    // new required action needs a line here to be checked.
    const std::pair<const DataReference<ScriptableActionData>*, std::string_view> actions[] = {
        {&data.IdleActionID, "IdleActionID"},
        {&data.MoveActionID, "MoveActionID"},
        {&data.MoveRightActionID, "MoveRightActionID"},
        {&data.MoveBackActionID, "MoveBackActionID"},
        {&data.MoveLeftActionID, "MoveLeftActionID"},
        {&data.HurtUpActionID, "HurtUpActionID"},
        {&data.HurtDownActionID, "HurtDownActionID"},
        {&data.StunActionID, "StunActionID"},
        {&data.DeadActionID, "DeadActionID"},
        {&data.RunActionID, "RunActionID"},
        {&data.RunRightActionID, "RunRightActionID"},
        {&data.RunBackActionID, "RunBackActionID"},
        {&data.RunLeftActionID, "RunLeftActionID"},
        {&data.StumbleActionID, "StumbleActionID"},
        {&data.LaunchedActionID, "LaunchedActionID"},
        {&data.BeRevivedOngoingActionID, "BeRevivedOngoingActionID"},
        {&data.BeRevivedSuccessActionID, "BeRevivedSuccessActionID"},
        {&data.ChargeActionID, "ChargeActionID"},
        {&data.UseItemActionID, "UseItemActionID"},
        {&data.HoldItemActionID, "HoldItemActionID"},
        {&data.GuardActionID, "GuardActionID"},
        {&data.GuardReleaseActionID, "GuardReleaseActionID"},
        {&data.GuardStunActionID, "GuardStunActionID"},
        {&data.GuardCrushedActionID, "GuardCrushedActionID"},
        {&data.ParryActionID, "ParryActionID"},
        {&data.ParriedActionID, "ParriedActionID"},
        {&data.GrindJumpOnActionID, "GrindJumpOnActionID"},
        {&data.GrindActionID, "GrindActionID"},
        {&data.GrindJumpDownActionID, "GrindJumpDownActionID"},
    };
    // The loop runs to its end even after a failure, but the checker keeps the first message, so a
    // missing idle action hides a missing move action until it is set.
    for (const auto& [action, name] : actions)
        check.Fails(Missing(*action), name);
    check.Array(data.DefaultItemID, "DefaultItemID", [](const auto& item) { return Missing(item); })
        .Fails(Missing(data.DefaultOutfitID), "DefaultOutfitID")
        .Fails(Missing(data.OutfitGroup), "OutfitGroup");
    if (check.Failed())
        return check.Result();
    // The range test comes first, so ids below 1 never enter the set: two characters with 0 both
    // pass, while the second of two with 7 is reported.
    if (data.ExcelDataID >= 1 && !_parserIDs.insert(data.ExcelDataID).second)
        return DataValidErrorLog("ExcelDataID Duplicate");
    return {};
}

std::string ScriptableDotData::DataValid() {
    return Checker(*this).Fails(Missing(EditorData.HitDataID), "HitDataID").Result();
}

std::string ScriptableDyeData::DataValid() {
    return Checker(*this).Fails(Missing(EditorData.ColorData), "ColorData").Result();
}

std::string ScriptableForceFieldData::DataValid() {
    return {};
}

std::string ScriptableGamePreset::DataValid() {
    // Covers the two references only. ExcelDataID isn't checked against the stage table, so a
    // preset without a row passes and its stage getters return empty strings.
    return Checker(*this)
        .Fails(Missing(EditorData.SettingID), "SettingID")
        .Fails(Missing(EditorData.MapID), "MapID")
        .Result();
}

std::string ScriptableGameplaySetting::DataValid() {
    return Checker(*this)
        .Fails(EditorData.PlayerSpawnEffect.IsGUIDInvalid(), "PlayerSpawnEffect")
        .Array(EditorData.KillAdditionalBuffs, "KillAdditionalBuffs", [](const auto& buff) { return Missing(buff); })
        .Result();
}

std::string ScriptableHitData::DataValid() {
    const EditorHitData& data = EditorData;
    // The effects are tested by GUID alone, while each listed shake and the character reference
    // must be filled in.
    return Checker(*this)
        .Fails(data.OnHitEffect.IsGUIDInvalid(), "OnHitEffect")
        .Fails(data.OnEnemyHitEffect.IsGUIDInvalid(), "OnEnemyHitEffect")
        .Fails(data.OnGuardEffect.IsGUIDInvalid(), "OnGuardEffect")
        .Fails(data.OnEnemyGuardEffect.IsGUIDInvalid(), "OnEnemyGuardEffect")
        .Fails(data.OnGuardCrushEffect.IsGUIDInvalid(), "OnGuardCrushEffect")
        .Fails(data.OnEnemyGuardCrushEffect.IsGUIDInvalid(), "OnEnemyGuardCrushEffect")
        .Fails(data.OnCounterEffect.IsGUIDInvalid(), "OnCounterEffect")
        .Fails(data.OnEnemyCounterEffect.IsGUIDInvalid(), "OnEnemyCounterEffect")
        .Fails(data.OnDeflectEffect.IsGUIDInvalid(), "OnDeflectEffect")
        .Fails(data.OnEnemyDeflectEffect.IsGUIDInvalid(), "OnEnemyDeflectEffect")
        .Array(data.ShakeOnAttacks, "ShakeOnAttacks", [](const auto& shake) { return Missing(shake); })
        .Array(data.ShakeOnHits, "ShakeOnHits", [](const auto& shake) { return Missing(shake); })
        .Fails(Missing(data.CharacterData), "CharacterData")
        .Result();
}

std::string ScriptableItemData::DataValid() {
    // Empties the set at the start of a pass, so the item with id 0 has to be checked before the
    // others.
    if (EditorData.ItemID == 0)
        _parserIDs.clear();
    Checker check(*this);
    check.Array(EditorData.UseItemActions, "UseItemActions",
                [](const auto& use) { return Missing(use.ActionID) || Missing(use.CharacterID); });
    if (check.Failed())
        return check.Result();
    // No range test here, unlike the other three classes with a set: a ParserID of 0 is recorded
    // too, and a second item with 0 is reported. Items that failed above never reach this line.
    if (!_parserIDs.insert(EditorData.ParserID).second)
        return DataValidErrorLog("ParserID Duplicate");
    return {};
}

std::string ScriptableItemUpgradeMaterialData::DataValid() {
    return {};
}

std::string ScriptableLootItemData::DataValid() {
    return Checker(*this)
        .Fails(AbsentOrEmpty(EditorData.LootItemFXPack), "LootItemFXPack")
        .Fails(AbsentOrEmpty(EditorData.LootItemOnGetFXPack), "LootItemOnGetFXPack")
        .Fails(Missing(EditorData.BuffID), "BuffID")
        .Result();
}

std::string ScriptableMapData::DataValid() {
    const EditorMapData& data = EditorData;
    // Empty loot, respawn and obstacle lists pass, since only the entries present are tested, but
    // the ring's hit data is always required.
    return Checker(*this)
        .Fails(data.ResurrectPointReference.IsGUIDInvalid(), "ResurrectPointReference")
        .Array(data.InitialLootItems, "InitialLootItems", [](const auto& loot) { return Missing(loot.LootItemID); })
        .Array(data.RespawnableItemIDs, "RespawnableItemIDs", [](const auto& loot) { return Missing(loot); })
        .Fails(Missing(data.RingHitDataID), "RingHitDataID")
        .Array(data.ObstacleSpawnDatas, "ObstacleSpawnDatas", [](const auto& spawn) { return Missing(spawn.Obstacle); })
        .Result();
}

std::string ScriptableMoveData::DataValid() {
    return Checker(*this)
        .Fails(Missing(EditorData.CharacterData), "CharacterData")
        .Array(EditorData.TargetActions, "TargetActions",
               [](const auto& target) { return Missing(target.TargetActionID); })
        .Result();
}

std::string ScriptableObstacleData::DataValid() {
    const EditorObstacleData& data = EditorData;
    // The main model must be set and valid. The enemy model and both destroy effects are tested by
    // GUID alone.
    return Checker(*this)
        .Fails(AbsentOrEmpty(data.ModelFXPack), "ModelFXPack")
        .Fails(data.EnemyModelFXPack.IsGUIDInvalid(), "EnemyModelFXPack")
        .Array(data.Meshes, "Meshes", [](const auto& mesh) { return Missing(mesh); })
        .Fails(data.DestroyEffect.IsGUIDInvalid(), "DestroyEffect")
        .Fails(data.EnemyDestroyEffect.IsGUIDInvalid(), "EnemyDestroyEffect")
        .Result();
}

std::string ScriptableObstacleTriggerData::DataValid() {
    const EditorObstacleTriggerData& data = EditorData;
    // All three lists may be empty; a trigger that spawns nothing is valid.
    return Checker(*this)
        .Array(data.SpawnRandomProjectileIDs, "SpawnRandomProjectileIDs",
               [](const auto& projectile) { return Missing(projectile); })
        .Array(data.TreasureCrateData, "TreasureCrateData",
               [](const auto& drop) { return Missing(drop.SpawnTreasureID); })
        .Array(data.ObstacleSpawnDatas, "ObstacleSpawnDatas", [](const auto& spawn) { return Missing(spawn.Obstacle); })
        .Result();
}

std::string ScriptableOutfitData::DataValid() {
    const EditorOutfitData& data = EditorData;
    // The outfit with id 0 starts the pass. Outfits have a set of their own, so an id shared with
    // an accessory or a character is not a duplicate.
    if (data.OutfitID == 0)
        _parserIDs.clear();
    Checker check(*this);
    check.Fails(AbsentOrEmpty(data.AvatarOutfitPrefab), "AvatarOutfitPrefab")
        .Fails(AbsentOrEmpty(data.ShowcaseOutfitPrefab), "ShowcaseOutfitPrefab")
        .Fails(AbsentOrEmpty(data.SalonOutfitPrefab), "SalonOutfitPrefab")
        .Fails(AbsentOrEmpty(data.UIOutfitPrefab), "UIOutfitPrefab")
        .Fails(AbsentOrEmpty(data.WinPoseOutfitPrefab), "WinPoseOutfitPrefab")
        .Array(data.DefaultDyeIDs, "DefaultDyeIDs", [](const auto& dye) { return Missing(dye); });
    // Returns before the ids are recorded, so the set holds ids only from outfits whose references
    // passed.
    if (check.Failed())
        return check.Result();
    return CheckExcelIDs(*this, data.ExcelDataIDs, _parserIDs);
}

std::string ScriptableProjectileData::DataValid() {
    const EditorProjectileData& data = EditorData;
    // Needs its main effect pack, character and first action. The enemy pack and the destroy
    // effects are tested by GUID alone.
    return Checker(*this)
        .Fails(AbsentOrEmpty(data.ProjectileFXPack), "ProjectileFXPack")
        .Fails(data.EnemyProjectileFXPack.IsGUIDInvalid(), "EnemyProjectileFXPack")
        .Fails(data.DestroyEffect.IsGUIDInvalid(), "DestroyEffect")
        .Fails(data.EnemyDestroyEffect.IsGUIDInvalid(), "EnemyDestroyEffect")
        .Fails(Missing(data.CharacterData), "CharacterData")
        .Fails(Missing(data.InitActionID), "InitActionID")
        .Result();
}

std::string ScriptableTreasureData::DataValid() {
    // The pack shown on pickup is held to a looser test than for loot items, which require theirs
    // to be set as well.
    return Checker(*this)
        .Fails(AbsentOrEmpty(EditorData.TreasureFXPack), "TreasureFXPack")
        .Fails(EditorData.TreasureOnGetFXPack.IsGUIDInvalid(), "TreasureOnGetFXPack")
        .Fails(Missing(EditorData.BuffID), "BuffID")
        .Result();
}

} // namespace Dravik::Gameplay::ZQ::GameData
