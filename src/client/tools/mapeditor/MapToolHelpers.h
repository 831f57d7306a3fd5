#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Dravik::ZQ::MapEditor {

/// A component of an authoring scene that turns its object into one authoring record.
template <typename TRecord>
class IMapToolHelper {
public:
    virtual ~IMapToolHelper() = default;
    virtual TRecord GenerateData() = 0;
};

/// The authoring pose of an object: its world position in fixed point, and its yaw in radians.
Gameplay::ZQ::GameData::EditorTransform AuthoringPose(const SceneObject& object);

/// Marks a loot position.
class MapToolLootItemDataHelper final : public Component, public IMapToolHelper<EditorFixVec3> {
public:
    EditorFixVec3 GenerateData() override;
    void Describe(Schema& schema) override;
};

/// Marks an obstacle group with its box.
class MapToolObstacleGroupSpawnDataHelper final
    : public Component,
      public IMapToolHelper<Gameplay::ZQ::GameData::EditorObstacleGroupSpawnData> {
public:
    int32_t GroupID = 0;
    Gameplay::ZQ::GameData::EditorFixBox3D Box;

    Gameplay::ZQ::GameData::EditorObstacleGroupSpawnData GenerateData() override;
    void Describe(Schema& schema) override;
};

/// Marks an obstacle, in the group of `GroupData` or in none.
class MapToolObstacleSpawnDataHelper final : public Component,
                                             public IMapToolHelper<Gameplay::ZQ::GameData::EditorMapObstacleSpawnData> {
public:
    Gameplay::ZQ::GameData::DataReference<Gameplay::ZQ::GameData::ScriptableObstacleData> Data;
    /// The raw value of the spawn delay in frame units.
    int64_t SpawnFrame = 1;
    Ref<MapToolObstacleGroupSpawnDataHelper> GroupData;

    /// The group id is -1 without a group.
    Gameplay::ZQ::GameData::EditorMapObstacleSpawnData GenerateData() override;
    void Describe(Schema& schema) override;
};

/// Holds the authored areas of a map.
class MapAreaTool final : public Component {
public:
    Gameplay::ZQ::GameData::MapAreaData OutdoorArea;
    std::vector<Gameplay::ZQ::GameData::MapAreaData> Areas;

    void Describe(Schema& schema) override;
};

/// Marks an object that shapes an area.
class MapAreaModifier final : public Component {
public:
    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ::MapEditor
