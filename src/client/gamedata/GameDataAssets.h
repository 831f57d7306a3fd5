#pragma once

#include "client/gamedata/RecordFieldReading.h"
#include "client/gamedata/TransferBezierData.h"
#include "design/gamedata/Conversion.h"
#include "design/gamedata/EditorRecords.h"
#include "design/gamedata/GameDataClasses.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Schema.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {

/// The base of every design object's asset. It holds one authoring record, `EditorData`, whose `Source` is the battle's
/// record; the rest of the asset belongs to the client.
class BaseScriptableGameData : public Engine::Asset {
public:
    virtual int32_t ID() const = 0;
    virtual void SetID(int32_t id) = 0;
    /// Empty when valid, otherwise the first problem found. For authoring tools; loading does not call it.
    virtual std::string DataValid() { return {}; }
    std::string DataValidErrorLog(std::string_view dataName) const;
    /// The asset's class name, as the registry's groups and the self-check name it.
    virtual std::string_view ClassName() const = 0;
    /// The authoring record, which the registry's load initialises and links.
    virtual AnyGameDataRecordPointer AuthoringRecord() = 0;

    /// An absent array is invalid. Otherwise the first element for which `isInvalid` holds makes `ret` "[index]".
    template <typename T, typename Predicate>
    static bool DataArrayValid(const std::vector<T>* array, Predicate isInvalid, std::string& ret) {
        ret.clear();
        if (!array)
            return false;
        for (size_t i = 0; i < array->size(); ++i) {
            if (isInvalid((*array)[i])) {
                ret = "[" + std::to_string(i) + "]";
                return false;
            }
        }
        return true;
    }
};

template <typename T>
T* DataReference<T>::Get() const {
    return static_cast<T*>(Target);
}

/// One class of game data asset: its authoring record, the field of that record that holds the id, and the battle
/// record that conversion makes.
template <typename Self, typename Editor, typename Record, auto IdField>
class ScriptableGameData : public BaseScriptableGameData {
public:
    using EditorType = Editor;
    using RecordType = Record;

    Editor EditorData;

    int32_t ID() const override { return EditorData.*IdField; }
    void SetID(int32_t id) override { EditorData.*IdField = id; }
    std::string_view ClassName() const override { return Self::kClassName; }

    /// Content writes the authoring record's fields at the top of the file.
    void Describe(Engine::Schema& schema) override {
        static_assert(
            sizeof(Editor) > 0 && AllNamed(AuthoringEnumerations{}),
            "a file that makes game data assets reads their records: it includes every battle record's header");
        Asset::Describe(schema);
        Engine::DescribeFields(schema, EditorData);
    }

    AnyGameDataRecordPointer AuthoringRecord() override { return &EditorData; }
};

#define ZQ_GAME_DATA_CLASS(Name, Editor, Record, IdField)                                                              \
    class Name final : public ScriptableGameData<Name, Editor, Record, &Editor::IdField> {                             \
    public:                                                                                                            \
        static constexpr std::string_view kClassName = #Name;                                                          \
        std::string DataValid() override;                                                                              \
    }

ZQ_GAME_DATA_CLASS(ScriptableAIActionData, EditorAIActionData, GameCore::AIActionData, ID);
ZQ_GAME_DATA_CLASS(ScriptableAIBrainData, EditorAIBrainData, GameCore::AIBrainData, ID);
ZQ_GAME_DATA_CLASS(ScriptableAIModeData, EditorAIModeData, GameCore::AIModeData, ID);
ZQ_GAME_DATA_CLASS(ScriptableActionData, EditorActionData, GameCore::ActionData, ActionID);
ZQ_GAME_DATA_CLASS(ScriptableBehaviorTreeData, EditorBehaviorTreeData, GameCore::BehaviorTreeData, ID);
ZQ_GAME_DATA_CLASS(ScriptableBuffData, EditorBuffData, GameCore::BuffData, BuffID);
ZQ_GAME_DATA_CLASS(ScriptableCancelList, EditorCancelList, GameCore::CancelList, ListID);
ZQ_GAME_DATA_CLASS(ScriptableDotData, EditorDotData, GameCore::DotData, DotID);
ZQ_GAME_DATA_CLASS(ScriptableDyeData, EditorDyeData, GameCore::DyeData, DyeID);
ZQ_GAME_DATA_CLASS(ScriptableForceFieldData, EditorForceFieldData, GameCore::ForceFieldData, ForceFieldID);
ZQ_GAME_DATA_CLASS(ScriptableGamePreset, EditorGamePreset, GameCore::GamePreset, PresetID);
ZQ_GAME_DATA_CLASS(ScriptableGameplaySetting, EditorGameplaySetting, GameCore::GameplaySetting, SettingID);
ZQ_GAME_DATA_CLASS(ScriptableHitData, EditorHitData, GameCore::HitData, HitID);
ZQ_GAME_DATA_CLASS(ScriptableItemUpgradeMaterialData, EditorItemUpgradeMaterialData, GameCore::ItemUpgradeMaterialData,
                   MaterialID);
ZQ_GAME_DATA_CLASS(ScriptableLootItemData, EditorLootItemData, GameCore::LootItemData, LootItemID);
ZQ_GAME_DATA_CLASS(ScriptableMoveData, EditorMoveData, GameCore::MoveData, MoveID);
ZQ_GAME_DATA_CLASS(ScriptableObstacleData, EditorObstacleData, GameCore::ObstacleData, ObstacleID);
ZQ_GAME_DATA_CLASS(ScriptableObstacleTriggerData, EditorObstacleTriggerData, GameCore::ObstacleTriggerData,
                   ObstacleTriggerID);
ZQ_GAME_DATA_CLASS(ScriptableProjectileData, EditorProjectileData, GameCore::ProjectileData, ProjectileID);
ZQ_GAME_DATA_CLASS(ScriptableTreasureData, EditorTreasureData, GameCore::TreasureData, TreasureID);

#undef ZQ_GAME_DATA_CLASS

/// The classes whose self-check finds repeated attribute ids across all assets of the class keep those ids here; the
/// asset whose id is 0 starts a pass by emptying the set.
class ScriptableAccessoryData final
    : public ScriptableGameData<ScriptableAccessoryData, EditorAccessoryData, GameCore::AccessoryData,
                                &EditorAccessoryData::AccessoryID> {
public:
    static constexpr std::string_view kClassName = "ScriptableAccessoryData";
    std::string DataValid() override;
    static inline std::set<int32_t> _parserIDs;
};

class ScriptableCharacterData final
    : public ScriptableGameData<ScriptableCharacterData, EditorCharacterData, GameCore::CharacterData,
                                &EditorCharacterData::CharacterID> {
public:
    static constexpr std::string_view kClassName = "ScriptableCharacterData";
    std::string DataValid() override;
    static inline std::set<int32_t> _parserIDs;
};

class ScriptableItemData final
    : public ScriptableGameData<ScriptableItemData, EditorItemData, GameCore::ItemData, &EditorItemData::ItemID> {
public:
    static constexpr std::string_view kClassName = "ScriptableItemData";
    std::string DataValid() override;
    static inline std::set<int32_t> _parserIDs;
};

class ScriptableOutfitData final : public ScriptableGameData<ScriptableOutfitData, EditorOutfitData,
                                                             GameCore::OutfitData, &EditorOutfitData::OutfitID> {
public:
    static constexpr std::string_view kClassName = "ScriptableOutfitData";
    std::string DataValid() override;
    static inline std::set<int32_t> _parserIDs;
};

/// The map's record builds its area lookup when the registry adds it.
class ScriptableMapData final
    : public ScriptableGameData<ScriptableMapData, EditorMapData, GameCore::MapData, &EditorMapData::MapID> {
public:
    static constexpr std::string_view kClassName = "ScriptableMapData";
    std::string DataValid() override;
};

/// The text of game data files from the engine's mounted content, for the design reader.
ContentText GameDataText();

/// Registers every game data class with the engine under its class name. An explicit list, since a static library
/// drops objects that only register themselves.
void RegisterGameDataTypes();

} // namespace Dravik::Gameplay::ZQ::GameData
