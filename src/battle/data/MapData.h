#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/LootData.h"
#include "battle/data/MapFeatures.h"
#include "battle/data/PartialFields.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Fields.h"
#include "math/AABBTree.h"
#include "math/Fix16.h"
#include "math/FixAABB3D.h"
#include "math/FixVec3.h"
#include "math/Hash.h"
#include "math/ReadOnlyHalfEdgeMesh.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Dravik::ZQ::GameCore {

using TriangleTree = AABBTree<FixAABB3D, IndexNodeData>;

/// Everything that a battle needs to know about its arena. Copies share the arrays, the mesh and the tree.
struct MapData {
    static constexpr std::string_view TableName = "MapData";

    int32_t MapID{};
    FixVec3 InitialWaitPosition{};
    Fix16 InitialWaitRotation{};
    ReadOnlyArray<SpawnPointData> TeamSpawnPoints{};

    FixVec3 InitialRingCenter{};
    Fix16 InitialRingRadius{};
    ReadOnlyArray<FixVec3> RingCenters{}; ///< Candidates; each phase takes one that lies within the ring before it.
    ReadOnlyArray<RingData> RingDatas{};

    ReadOnlyArray<FixVec3> LootItemPositions{};
    ReadOnlyArray<LootItemSpawnData> InitialLootItems{};
    ReadOnlyArray<int32_t> RespawnableItemIDs{};
    int32_t RingHitDataID{};
    FrameUnit LootItemRespawnCycle{};
    bool TutorialSpawnGroup{}; ///< Nothing is drawn at random and the ring waits for the tutorial.

    ReadOnlyArray<Vertex> Vertices{};
    ReadOnlyArray<Face> Faces{};

    FrameUnit ObstacleActivateFrame{};
    ReadOnlyArray<ObstacleGroupSpawnData> ObstacleGroupSpawnDatas{};
    ReadOnlyArray<MapObstacleSpawnData> ObstacleSpawnDatas{}; ///< `Initialize` sorts them by spawn time.
    ReadOnlyArray<Wall> ArtWalls{};
    ReadOnlyArray<Wall> PlannerWalls{};
    ReadOnlyArray<TransferPoint> TransferPoints{};
    ReadOnlyArray<TransferPath> TransferPaths{};
    ReadOnlyArray<ResurrectPoint> ResurrectPoints{};

    ZQ_FIELD_LIST(MapID, InitialWaitPosition, InitialWaitRotation, TeamSpawnPoints, InitialRingCenter,
                  InitialRingRadius, RingCenters, RingDatas, LootItemPositions, InitialLootItems, RespawnableItemIDs,
                  RingHitDataID, LootItemRespawnCycle, TutorialSpawnGroup, Vertices, Faces, ObstacleActivateFrame,
                  ObstacleGroupSpawnDatas, ObstacleSpawnDatas, ArtWalls, PlannerWalls, TransferPoints, TransferPaths,
                  ResurrectPoints);

    /// Derived: the ground.
    ReadOnlyHalfEdgeMesh MeshData{};
    /// Derived: one leaf per face of the ground.
    std::shared_ptr<const TriangleTree> TriangleAABBTree{};
    /// Derived: the spawn points of each group, in the order in which the groups first occur.
    ReadOnlyArray<ReadOnlyArray<SpawnPointData>> SpawnPointsByGroup{};

    /// Fails with `FormatError` when the mesh, the spawn points or the placed obstacles are absent (empty will do).
    void Initialize();

    bool operator==(const MapData& other) const { return FieldsEqualExcept(*this, other, TutorialSpawnGroup); }
    int32_t GetHashCode() const { return HashFields397Except(*this, TutorialSpawnGroup); }
    int32_t ID() const { return MapID; }
};

} // namespace Dravik::ZQ::GameCore
