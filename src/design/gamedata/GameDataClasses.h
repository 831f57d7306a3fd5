#pragma once

#include "design/gamedata/Conversion.h"
#include "design/gamedata/EditorRecords.h"
#include "design/gamedata/RecordReader.h"
#include "foundation/common/Errors.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The classes of game data as design knows them: by the class that names each, its record, its battle record and its
// id; a file of any of them; and the references of a record.
namespace Dravik::Gameplay::ZQ::GameData {

/// Game data that could not be loaded or converted. The message names the files or fields at fault.
struct GameDataError : FormatError {
    using FormatError::FormatError;
};

/// What design knows of a class of game data, by the class that names it: the record that content writes, the battle
/// record that conversion makes of it, and the field that holds its id.
template <typename Class>
struct GameDataClassOf;

#define ZQ_GAME_DATA_CLASS_OF(Name, Editor, Record, IdField)                                                           \
    template <>                                                                                                        \
    struct GameDataClassOf<Name> {                                                                                     \
        using EditorType = Editor;                                                                                     \
        using RecordType = GameCore::Record;                                                                           \
        static constexpr std::string_view kClassName = #Name;                                                          \
        static constexpr auto kIdField = &Editor::IdField;                                                             \
    }

ZQ_GAME_DATA_CLASS_OF(ScriptableAIActionData, EditorAIActionData, AIActionData, ID);
ZQ_GAME_DATA_CLASS_OF(ScriptableAIBrainData, EditorAIBrainData, AIBrainData, ID);
ZQ_GAME_DATA_CLASS_OF(ScriptableAIModeData, EditorAIModeData, AIModeData, ID);
ZQ_GAME_DATA_CLASS_OF(ScriptableAccessoryData, EditorAccessoryData, AccessoryData, AccessoryID);
ZQ_GAME_DATA_CLASS_OF(ScriptableActionData, EditorActionData, ActionData, ActionID);
ZQ_GAME_DATA_CLASS_OF(ScriptableBehaviorTreeData, EditorBehaviorTreeData, BehaviorTreeData, ID);
ZQ_GAME_DATA_CLASS_OF(ScriptableBuffData, EditorBuffData, BuffData, BuffID);
ZQ_GAME_DATA_CLASS_OF(ScriptableCancelList, EditorCancelList, CancelList, ListID);
ZQ_GAME_DATA_CLASS_OF(ScriptableCharacterData, EditorCharacterData, CharacterData, CharacterID);
ZQ_GAME_DATA_CLASS_OF(ScriptableDotData, EditorDotData, DotData, DotID);
ZQ_GAME_DATA_CLASS_OF(ScriptableDyeData, EditorDyeData, DyeData, DyeID);
ZQ_GAME_DATA_CLASS_OF(ScriptableForceFieldData, EditorForceFieldData, ForceFieldData, ForceFieldID);
ZQ_GAME_DATA_CLASS_OF(ScriptableGamePreset, EditorGamePreset, GamePreset, PresetID);
ZQ_GAME_DATA_CLASS_OF(ScriptableGameplaySetting, EditorGameplaySetting, GameplaySetting, SettingID);
ZQ_GAME_DATA_CLASS_OF(ScriptableHitData, EditorHitData, HitData, HitID);
ZQ_GAME_DATA_CLASS_OF(ScriptableItemData, EditorItemData, ItemData, ItemID);
ZQ_GAME_DATA_CLASS_OF(ScriptableItemUpgradeMaterialData, EditorItemUpgradeMaterialData, ItemUpgradeMaterialData,
                      MaterialID);
ZQ_GAME_DATA_CLASS_OF(ScriptableLootItemData, EditorLootItemData, LootItemData, LootItemID);
ZQ_GAME_DATA_CLASS_OF(ScriptableMapData, EditorMapData, MapData, MapID);
ZQ_GAME_DATA_CLASS_OF(ScriptableMoveData, EditorMoveData, MoveData, MoveID);
ZQ_GAME_DATA_CLASS_OF(ScriptableObstacleData, EditorObstacleData, ObstacleData, ObstacleID);
ZQ_GAME_DATA_CLASS_OF(ScriptableObstacleTriggerData, EditorObstacleTriggerData, ObstacleTriggerData, ObstacleTriggerID);
ZQ_GAME_DATA_CLASS_OF(ScriptableOutfitData, EditorOutfitData, OutfitData, OutfitID);
ZQ_GAME_DATA_CLASS_OF(ScriptableProjectileData, EditorProjectileData, ProjectileData, ProjectileID);
ZQ_GAME_DATA_CLASS_OF(ScriptableTreasureData, EditorTreasureData, TreasureData, TreasureID);

#undef ZQ_GAME_DATA_CLASS_OF

template <typename Class>
using EditorOf = typename GameDataClassOf<Class>::EditorType;

template <typename... Classes>
struct GameDataClassList {
    using AnyRecord = std::variant<EditorOf<Classes>...>;
    /// A record of any class held elsewhere, by the same index as AnyRecord.
    using AnyRecordPointer = std::variant<EditorOf<Classes>*...>;

    /// By the index of a record of any class.
    static constexpr std::array<std::string_view, sizeof...(Classes)> kNames{GameDataClassOf<Classes>::kClassName...};

    static int32_t IdOf(const AnyRecordPointer& record) {
        int32_t id = 0;
        ((std::holds_alternative<EditorOf<Classes>*>(record)
              ? void(id = std::get<EditorOf<Classes>*>(record)->*GameDataClassOf<Classes>::kIdField)
              : void()),
         ...);
        return id;
    }

    static AnyRecordPointer PointerTo(AnyRecord& record) {
        return std::visit([](auto& editor) { return AnyRecordPointer(&editor); }, record);
    }

    /// Calls `action.template operator()<Class>()` for the class of that name; false for none.
    template <typename Action>
    static bool WithClass(std::string_view name, Action&& action) {
        return ((GameDataClassOf<Classes>::kClassName == name && (action.template operator()<Classes>(), true)) || ...);
    }
};

/// Every class of game data, in the order of a record of any class.
using GameDataClasses =
    GameDataClassList<ScriptableAIActionData, ScriptableAIBrainData, ScriptableAIModeData, ScriptableAccessoryData,
                      ScriptableActionData, ScriptableBehaviorTreeData, ScriptableBuffData, ScriptableCancelList,
                      ScriptableCharacterData, ScriptableDotData, ScriptableDyeData, ScriptableForceFieldData,
                      ScriptableGamePreset, ScriptableGameplaySetting, ScriptableHitData, ScriptableItemData,
                      ScriptableItemUpgradeMaterialData, ScriptableLootItemData, ScriptableMapData, ScriptableMoveData,
                      ScriptableObstacleData, ScriptableObstacleTriggerData, ScriptableOutfitData,
                      ScriptableProjectileData, ScriptableTreasureData>;

/// The record of a game data file of any class.
using AnyGameDataRecord = GameDataClasses::AnyRecord;
using AnyGameDataRecordPointer = GameDataClasses::AnyRecordPointer;

/// Fails with every message, as the first and a count of the others.
[[noreturn]] void ThrowGameDataFailures(const std::vector<std::string>& failures);

/// The module that holds the classes, as the registry's groups and error lines name it.
inline constexpr std::string_view kGameDataModuleName = "Dravik.Gameplay.ZQ.GameData";
/// The class that a registry group names, "Dravik.Gameplay.ZQ.GameData.ScriptableItemData"; empty for none.
std::string_view ClassOfGroup(std::string_view dataTypeName);

/// Reads a game data file of whichever class its "Class", or else its "Type", names. Fails where it names none or one
/// that is not a class of game data.
AnyGameDataRecord ReadAnyGameData(const RecordNode& root, const ContentText& content,
                                  const std::function<bool(std::string_view)>& isClass = {});

/// The record of the file at an address, of any class. Fails where there is no such file.
AnyGameDataRecord ReadAnyGameDataFile(const ContentText& content, std::string_view address);

/// Hands every reference to other game data in a record to `visit(field, reference, accepts, typeName)`, with the
/// field's place in the record: "Hits[2].HitID".
template <typename T, typename Visit>
void VisitDataReferences(T& value, const Visit& visit, const ConversionDetail::Path& path = {nullptr, {}});

template <typename T, typename Visit>
void VisitDataReferences(T& value, const Visit& visit, const ConversionDetail::Path& path) {
    using namespace ConversionDetail;
    if constexpr (kIsReference<T> || kIsOptionalReference<T>) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        if (value.IsNullOrEmpty())
            return;
        if constexpr (std::same_as<Target, BaseScriptableGameData>)
            visit(path.Text(), value, std::string_view(), "game data asset");
        else
            visit(path.Text(), value, GameDataClassOf<Target>::kClassName, GameDataClassOf<Target>::kClassName);
    } else if constexpr (kIsVector<T>) {
        for (size_t i = 0; i < value.size(); ++i)
            VisitDataReferences(value[i], visit, Path{&path, {}, static_cast<int64_t>(i)});
    } else if constexpr (HasFields<T>) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            (VisitDataReferences(FieldAt<I>(value), visit, Path{&path, FieldName<T>(I)}), ...);
        }
        (std::make_index_sequence<FieldCount<T>()>());
    }
}

} // namespace Dravik::Gameplay::ZQ::GameData
