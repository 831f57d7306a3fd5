/*
 * Declares the authored form of a map: its areas, spawn points, shrinking rings, loot, ground
 * mesh, walls, transfer routes and resurrection points, gathered in one record that converts
 * itself to GameCore::MapData. The small structs are plain values nested in that record, while
 * loot, obstacles and hits are named by reference. Fields are filled first; Initialize() then
 * checks the area ids, and MapAreaDataDic() gives the areas by id. The ground is a half-edge mesh
 * whose vertices, faces and edges refer to one another by index, so reordering a list invalidates
 * the indices that point into it.
 */
#pragma once

#include "design/gamedata/records/EditorRecordBase.h"

namespace Dravik::Gameplay::ZQ::GameData {

// ---- Map ----

struct MapAreaBounds {
    float VisableDistance = 0;
    EditorBounds Bounds;
    ZQ_FIELDS(VisableDistance, Bounds);
};

struct MapAreaData {
    // Set apart from the ordinary AreaID default of 0, so the default area doesn't collide with an
    // area numbered 0.
    static constexpr int32_t DefaultAreaID = -1;

    int32_t AreaID = 0;
    std::string Name;
    // Qualified with GameData:: because the member shares its type's name. An area can have
    // several bounds, each with its own distance.
    std::vector<GameData::MapAreaBounds> MapAreaBounds;
    ShaderProfileReference ShaderProfile;
    ZQ_FIELDS(AreaID, Name, MapAreaBounds, ShaderProfile);
};

/// A curve along which the presentation draws a transfer path.
struct BezierPathData {
    glm::vec3 PathTransformPosition{};
    float GlobalAngle = 0;
    std::vector<glm::vec3> BezierPathPoints;
    ZQ_FIELDS(PathTransformPosition, GlobalAngle, BezierPathPoints);
};

struct EditorSpawnPointData {
    EditorFixVec3 Point;
    EditorFix16 Rotation;
    int32_t Group = 0;
    ZQ_FIELDS(Point, Rotation, Group);
};

// Holds the size, timing and damage of one ring but not its centre; the centres are a separate
// list, RingCenters, in the map record.
struct EditorRingData {
    EditorFix16 Radius;
    EditorFrameUnit Interval;
    EditorFrameUnit FramesToComplete;
    EditorFrameUnit DamageInterval;
    EditorFix16 DamagePercentage;
    EditorFrameUnit AlarmFrames;
    ZQ_FIELDS(Radius, Interval, FramesToComplete, DamageInterval, DamagePercentage, AlarmFrames);
};

struct EditorLootItemSpawnData {
    DataReference<ScriptableLootItemData> LootItemID;
    int32_t Quantity = 0;
    ZQ_FIELDS(LootItemID, Quantity);
};

struct EditorVertex {
    EditorFixVec3 Position;
    bool OpenVertex = false;
    ZQ_FIELDS(Position, OpenVertex);
};

// Names a half-edge by its face and its place in that face. A default one reads 0, 0, the same as
// a reference written that way on purpose.
struct EditorEdgeReference {
    int32_t FaceIndex = 0;
    int32_t EdgeIndex = 0;
    ZQ_FIELDS(FaceIndex, EdgeIndex);
};

// Stores only the end vertex. The start is the end of the preceding half-edge round the face: with
// ends 4, 7 and 9, the edge ending at 7 starts at 4.
struct EditorHalfEdge {
    int32_t EndVertexIndex = 0;
    EditorEdgeReference OppositeEdge;
    ZQ_FIELDS(EndVertexIndex, OppositeEdge);
};

struct EditorFace {
    EditorHalfEdge Edge0;
    EditorHalfEdge Edge1;
    EditorHalfEdge Edge2;
    ZQ_FIELDS(Edge0, Edge1, Edge2);
};

/// Content may write a vertex as [position, open], a half-edge as [end vertex, twin face, twin edge] and a face as its
/// three half-edges, as the ground generator does.
void ReadField(const RecordNode& node, EditorVertex& value);
// Flattens the nested edge reference: [12, 3, 1] gives EndVertexIndex 12 and an OppositeEdge with
// FaceIndex 3 and EdgeIndex 1.
void ReadField(const RecordNode& node, EditorHalfEdge& value);
void ReadField(const RecordNode& node, EditorFace& value);

struct EditorObstacleGroupSpawnData {
    int32_t GroupID = 0;
    EditorTransform Transform;
    EditorFixBox3D Box;
    ZQ_FIELDS(GroupID, Transform, Box);
};

struct EditorMapObstacleSpawnData {
    DataReference<ScriptableObstacleData> Obstacle;
    EditorTransform Transform;
    EditorFrameUnit SpawnFrame;
    int32_t GroupID = 0;
    ZQ_FIELDS(Obstacle, Transform, SpawnFrame, GroupID);
};

struct EditorWall {
    EditorTransform Transform;
    EditorFixBox3D Box;
    ZQ_FIELDS(Transform, Box);
};

struct EditorInteractPoint {
    EditorFixVec3 Position;
    EditorFix16 Radius;
    EditorFrameUnit InteractFrames;
    ZQ_FIELDS(Position, Radius, InteractFrames);
};

struct EditorTransferPoint {
    EditorInteractPoint ActivationPoint;
    EditorFixVec3 EndPosition;
    EditorFrameUnit RequiredFrames;
    EditorFrameUnit CooldownFrames;
    int32_t PathID = 0;
    // Lets two transfer points share one path by its id and travel it in opposite directions.
    bool ReversePath = false;
    ZQ_FIELDS(ActivationPoint, EndPosition, RequiredFrames, CooldownFrames, PathID, ReversePath);
};

struct EditorTransferPath {
    int32_t PathID = 0;
    std::vector<EditorFixVec3> WayPoints;
    EditorFix16 PathLength;
    ZQ_FIELDS(PathID, WayPoints, PathLength);
};

struct EditorResurrectPoint {
    glm::vec3 ClockPosition{};
    // glm's constructor takes w first, so these numbers are the identity rotation, which turns
    // nothing.
    glm::quat ClockRotation{1, 0, 0, 0};
    EditorInteractPoint ActivationPoint;
    int32_t UsageLimit = 0;
    EditorFrameUnit CooldownTime;
    std::vector<EditorFixVec3> ResurrectPositions;
    // A separate list from ResurrectPositions, and the types don't tie their lengths, so edit the
    // two together.
    std::vector<EditorFix16> ResurrectRotations;
    ZQ_FIELDS(ClockPosition, ClockRotation, ActivationPoint, UsageLimit, CooldownTime, ResurrectPositions,
              ResurrectRotations);
};

struct EditorMapData {
    std::string SceneName;
    ZQ::MapInitlizeData MiniMapData;
    std::vector<glm::vec3> WinnerShowPosition;
    std::vector<glm::vec3> WinnerShowRotation;
    AssetReferenceSceneObject ResurrectPointReference;
    // Relies on AreaID being the first member of MapAreaData: the braces set it to -1 and leave
    // the rest at their defaults. Moving another member in front of it would break this.
    MapAreaData DefaultMapAreaData{MapAreaData::DefaultAreaID};
    std::vector<MapAreaData> MapAreaDatas;
    TransferBezierReference TransferBezierData;
    TweenReference EndGameCamera;
    int32_t MapID = 0;
    EditorFixVec3 InitialWaitPosition;
    EditorFix16 InitialWaitRotation;
    std::vector<EditorSpawnPointData> TeamSpawnPoints;
    EditorFixVec3 InitialRingCenter;
    EditorFix16 InitialRingRadius;
    std::vector<EditorFixVec3> RingCenters;
    std::vector<EditorRingData> RingDatas;
    // Positions are listed without items, and the items below without positions, so the record
    // ties no item to a particular place.
    std::vector<EditorFixVec3> LootItemPositions;
    std::vector<EditorLootItemSpawnData> InitialLootItems;
    std::vector<DataReference<ScriptableLootItemData>> RespawnableItemIDs;
    DataReference<ScriptableHitData> RingHitDataID;
    EditorFrameUnit LootItemRespawnCycle;
    bool TutorialSpawnGroup = false;
    std::vector<EditorVertex> Vertices;
    std::vector<EditorFace> Faces;
    EditorFrameUnit ObstacleActivateFrame;
    std::vector<EditorObstacleGroupSpawnData> ObstacleGroupSpawnDatas;
    std::vector<EditorMapObstacleSpawnData> ObstacleSpawnDatas;
    // Both wall lists have the same element type and differ only by the member they sit in.
    std::vector<EditorWall> ArtWalls;
    std::vector<EditorWall> PlannerWalls;
    std::vector<EditorTransferPoint> TransferPoints;
    std::vector<EditorTransferPath> TransferPaths;
    std::vector<EditorResurrectPoint> ResurrectPoints;
    ZQ_FIELD_LIST(SceneName, MiniMapData, WinnerShowPosition, WinnerShowRotation, ResurrectPointReference,
                  DefaultMapAreaData, MapAreaDatas, TransferBezierData, EndGameCamera, MapID, InitialWaitPosition,
                  InitialWaitRotation, TeamSpawnPoints, InitialRingCenter, InitialRingRadius, RingCenters, RingDatas,
                  LootItemPositions, InitialLootItems, RespawnableItemIDs, RingHitDataID, LootItemRespawnCycle,
                  TutorialSpawnGroup, Vertices, Faces, ObstacleActivateFrame, ObstacleGroupSpawnDatas,
                  ObstacleSpawnDatas, ArtWalls, PlannerWalls, TransferPoints, TransferPaths, ResurrectPoints);

    /// The areas by id; the default area is found under `MapAreaData::DefaultAreaID` when its id is -1.
    const std::map<int32_t, MapAreaData>& MapAreaDataDic() const { return _mapAreaDataDic; }

    GameCore::MapData Source() const;
    /// Fails with an ArgumentError when two areas share an id.
    void Initialize();

private:
    // Not in the field list and empty in a new record. It holds copies of the areas, so a later
    // edit to MapAreaDatas doesn't show up here. Two areas both left at the default AreaID of 0
    // count as sharing an id.
    std::map<int32_t, MapAreaData> _mapAreaDataDic;
};

} // namespace Dravik::Gameplay::ZQ::GameData
