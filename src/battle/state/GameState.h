#pragma once

#include "battle/data/FrameFraction.h"
#include "battle/data/RecordDeclarations.h"
#include "battle/state/GameStateParts.h"
#include "battle/state/RecordCopy.h"
#include "battle/state/input/InputEvent.h"
#include "battle/state/input/InputEventManager.h"
#include "battle/state/input/PlayerSystemCommand.h"
#include "math/XorshiftRandom.h"

namespace Dravik::ZQ::GameCore {

/// Everything that changes in one copy of a battle, as plain arrays that the steps read and write directly.
///
/// `DefaultGameStateGenerator` makes one, a `Game` steps it, and `GameStateExtension` copies it and turns it into a
/// snapshot. One thread at a time works on a state.
struct GameState : PlayerArrays, PerFrameData, SpatialTrees, CommandQueues, EntityStores, OutputEventQueues {
    /// Design records; their arrays are shared with the tables. A file that reads them includes their headers.
    RecordCopy<GameplaySetting> Setting;
    RecordCopy<MapData> Map;

    /// The length of a logic frame in seconds.
    Fix16 FrameTime;
    FrameFraction CurrentFrameFraction{};
    XorshiftRandom Random;
    /// While set, damage lowers nobody's hit points.
    bool NonFatalMode = false;

    int32_t TeamSize = 0;
    CheckedArray<TeamInfo> TeamInfos;
    CheckedArray<int32_t> TeamRanks;

    SmallSet<HitRecord> HitRecords;
    SmallSet<ObstacleHitRecord> ObstacleHitRecords;

    /// The next of the map's obstacles to be placed.
    int32_t SpawnMapObstacleIndex = 0;
    RingState CurrentRingState{};
    /// For each ring stage, an index into the map's ring centres.
    CheckedArray<int32_t> RingSequence;
    CheckedArray<LootItemSpawnPoint> LootItemSpawnPoints;

    /// Built once from the map; neither copies nor snapshots carry them.
    CheckedArray<WallEntity> WallEntities;
    IndexTree WallAABBTree{kInitialLeaves};

    /// The session's input windows, shared by all copies of the battle. Null until the game sets them.
    InputEventManager<InputEvent>* SharedInputEventManager = nullptr;
    InputEventManager<PlayerSystemCommand>* SharedPlayerSystemCommandManager = nullptr;

    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    /// The logic frame being simulated, but 0 during the start-up frames before the battle.
    int64_t CurrentFrame() const {
        return CurrentFrameFraction < FrameFraction::Zero ? 0 : CurrentFrameFraction.Frame();
    }
    int32_t PlayerCount() const { return Players.Length(); }

    /// A hit is remembered for exactly as long as the action that dealt it.
    bool ExpiredHitRecordPredicate(const HitRecord& record) const;
    bool ExpiredObstacleHitRecordPredicate(const ObstacleHitRecord& record) const;

    /// Scratch space of the calling thread, for walks over trees and the ground. Clear it before use.
    static std::vector<int32_t>& TreeOperateStack();
    static std::vector<IndexPair>& TreePairOperateStack();
    static std::vector<HalfEdgeTraverseData>& HalfEdgeOperateStack();
    static SmallSet<int32_t>& IndexSet();

    ZQ_FIELD_LIST(FrameTime, CurrentFrameFraction, Random, NonFatalMode, TeamSize, TeamInfos, TeamRanks, HitRecords,
                  ObstacleHitRecords, SpawnMapObstacleIndex, CurrentRingState, RingSequence, LootItemSpawnPoints);
};

} // namespace Dravik::ZQ::GameCore
