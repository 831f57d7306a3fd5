/*
 * Builds the first state of a battle from the parameter and the design data. Create loads the map
 * and the setting, seeds the generator and allocates the arrays before the later steps fill one
 * shared GameState, since some sizes come from the setting. Some steps rely on earlier ones: spawn
 * placement and team membership read the team IDs stored with the players, and the tree of
 * interact points is filled after the transfer and resurrect points have made them. Loot and
 * system buffs are only queued as commands.
 */
#include "battle/game/DefaultGameStateGenerator.h"

#include "battle/data/CharacterData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/ItemData.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/WallFactory.h"
#include "battle/state/ArrayHelper.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/GameStateUtility.h"

#include <fmt/format.h>

namespace Dravik::ZQ::GameCore {

namespace {

constexpr int32_t kInitialQueueCapacity = 32;

/// The battle camera is fixed at this angle.
constexpr Fix16 kCameraYaw = Fix16::PiDiv4;

void LoadDesignRecords(GameState& state, const DefaultGameStateCreateParameter& parameter) {
    const MapData* map = StaticDataManagerHelper::TryGetMapData(parameter.MapID);
    const GameplaySetting* setting = StaticDataManagerHelper::TryGetGameplaySetting(parameter.SettingID);
    if (!map || !setting)
        throw ArgumentError("The battle names a map or a gameplay setting that does not exist.");
    state.Map = *map;
    state.Setting = *setting;
}

void Allocate(GameState& state, int32_t playerCount, int32_t teamSize) {
    using namespace GameStateExtension;
    if (teamSize < 0)
        throw ArgumentError("The team size is negative.");
    // A team size of 0 gives no teams instead of a division by zero. The quotient is rounded down,
    // so 7 players in teams of 3 make 2 teams.
    AllocateTeamState(state, teamSize, teamSize == 0 ? 0 : playerCount / teamSize);
    AllocatePlayerState(state, playerCount, state.Setting->ShopItems.Length(), state.Setting->PlayerItemSlotCount);
    AllocateInternalData(state);
    AllocateInternalCommandBuffer(state, kInitialQueueCapacity);
    AllocateOutputEventBuffer(state, kInitialQueueCapacity);
    AllocateDynamicObjectStore(state);
}

/// The indices below `count`, shuffled unless the map is a tutorial. The state's generator does not advance.
CheckedArray<int32_t> DrawOrder(const GameState& state, size_t count) {
    // The state is const here, and the shuffle leaves its generator where it was. The spawn and
    // loot draws thus start from the same generator state, and their sizes do not influence the
    // ring draws that follow.
    CheckedArray<int32_t> order(count);
    ArrayHelper::FillWithIndex(order);
    if (!state.Map->TutorialSpawnGroup)
        ArrayHelper::Shuffle(order, state.Random);
    return order;
}

CharacterState FreshCharacterState(const CharacterData& character) {
    const Fix16 maxAP(character.MaxAP);
    return {
        .CharacterDataID = character.CharacterID,
        .HP = character.MaxHP,
        .RawMaxHP = character.MaxHP,
        .MaxHP = character.MaxHP,
        .AP = maxAP,
        .RawMaxAP = maxAP,
        .MaxAP = maxAP,
        .MaxEN = Fix16(character.MaxEN),
        .LifePhase = LifePhase::OpeningImmortal,
        .PhysicalPhase = PhysicalPhase::Physical,
        .CanBeTarget = true,
    };
}

void InitializePlayer(GameState& state, int32_t player, PlayerBattleEntryData& entry) {
    state.Players[player].TeamID = entry.TeamID;
    // An unknown character is no error here: the character and action states keep what the
    // allocation gave them. If the entry also lacks an item list, the slot step that follows
    // throws.
    if (const CharacterData* character = StaticDataManagerHelper::TryGetCharacterData(entry.CharacterID)) {
        state.PlayerCharacterStates[player] = FreshCharacterState(*character);
        state.PlayerActionStates[player] = ActionState(0, character->IdleActionID, 0, 0);
        // An empty list is a choice of no items and stays as it is; only an absent one is
        // replaced. The slot step reads the result, so this has to happen before it.
        if (!entry.ItemIDs && !character->DefaultItemID.IsAbsent())
            entry.ItemIDs.emplace(character->DefaultItemID.begin(), character->DefaultItemID.end());
    }

    state.PlayerModifiers[player] = PlayerModifier::Default;
    state.PlayerSteeringTargetPlayers[player] = -1;
    state.PlayerHitBounds[player] = FixBound3D::Empty;
    state.PlayerHurtBounds[player] = FixBound3D::Empty;
    state.PlayerHitBoundNodeIndices[player] = -1;
    state.PlayerHurtBoundNodeIndices[player] = -1;
    state.PlayerMoveBoundNodeIndices[player] = -1;
    state.PlayerItemChargingStates[player] = ItemChargingState::Default;
    state.PlayerInteractChargingStates[player] = InteractChargingState::Default;
    state.PlayerTransferringStates[player] = PlayerTransferringState::Default;
    state.PlayerSoulStates[player] = PlayerSoulState::Default;
    state.PlayerBattleScores[player] = PlayerBattleScore::Default;
}

void InitializePlayerItemSlotAndShop(GameState& state, int32_t player, const PlayerBattleEntryData& entry) {
    if (!entry.ItemIDs)
        throw ArgumentError(fmt::format("Player {} brings no item list, and their character has none.", player));

    // The setting fixes the number of slots, not the list. With 4 slots and the items {7, 9},
    // slots 0 and 1 are looked up and slots 2 and 3 become {-1, 0}. An unknown item ID gives the
    // same empty slot, and items past the last slot are ignored.
    for (int32_t slot = 0; slot < state.Setting->PlayerItemSlotCount; ++slot) {
        const bool carried = slot < std::ssize(*entry.ItemIDs);
        const ItemData* item = carried ? StaticDataManagerHelper::TryGetItemData((*entry.ItemIDs)[slot]) : nullptr;
        state.PlayerItemSlotStates(player, slot) =
            item ? ItemSlotState{item->ItemID, item->CarryLimit} : ItemSlotState{-1, 0};
    }
}

void InitializePlayerCurrency(GameState& state, int32_t player) {
    state.PlayerCurrencies[player] = state.Setting->StartingCurrency;
    state.PlayerCurrencyStates[player].Frame = static_cast<int32_t>(state.Setting->CurrencyRecoveryFrame.LogicFrame());
}

void PlaceOnGround(GameState& state, int32_t player, const SpawnPointData& spawn) {
    // A point off the ground comes back as the middle of the first face, which is as good a place as any.
    const GroundPoint ground = GameStateUtility::TryGetProjectionOnMesh(state, spawn.Point);
    state.PlayerTransforms[player] = {ground.Projection, spawn.Rotation};
    state.PlayerStandTriangleIndices[player] = ground.MeshIndex;
    state.PlayerTransformAugments[player].CameraRotation = kCameraYaw;
    state.PlayerRotationStates[player] = {FixMatrix2(kCameraYaw), FixMatrix2(spawn.Rotation), FixMatrix2::Identity};
}

/// Teams share spawn groups, and players spawn points, when there are too few.
void InitializePlayerTransforms(GameState& state) {
    const auto& groups = state.Map->SpawnPointsByGroup;
    const CheckedArray<int32_t> order = DrawOrder(state, groups.size());
    CheckedArray<int32_t> seated(groups.size());

    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const int32_t team = state.Players[player].TeamID;
        // An empty group list has to be caught before the modulo below, which would divide by
        // zero, and a negative team would give a negative index.
        if (team < 0 || groups.empty())
            throw ArgumentError(fmt::format("The map has no spawn group for team {}.", team));
        // With three groups in the order {2, 0, 1}, team 4 takes 4 % 3 = 1 and so group 0, which
        // team 1 uses too.
        const int32_t group = order[team % order.Length()];
        // The counter is used before it is raised: in a group with 2 points the third player gets
        // 2 % 2 = 0, the first point again.
        PlaceOnGround(state, player, groups[group][seated[group]++ % groups[group].Length()]);
    }
}

void InitializeTeamInfos(GameState& state) {
    for (int32_t team = 0; team < state.TeamInfos.Length(); ++team) {
        state.TeamInfos[team].TeamID = team;
        state.TeamRanks[team] = state.TeamInfos.Length();
    }
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // A team ID outside the table is skipped, so that player appears in no member list. The
        // others are added in ascending player order.
        if (const int32_t team = state.Players[player].TeamID; state.TeamInfos.HasIndex(team))
            state.TeamInfos[team].MemberIDs.push_back(player);
    }
}

void InitializeLootItems(GameState& state) {
    for (const FixVec3& position : state.Map->LootItemPositions)
        state.LootItemSpawnPoints.push_back({.Position = position});

    const CheckedArray<int32_t> order = DrawOrder(state, state.LootItemSpawnPoints.size());
    // One iterator runs through all loot entries, so no spawn point is used twice. With 5 points
    // and quantities of 3 and 4, the first entry fills 3 points, the second fills 2, and the rest
    // is dropped without an error.
    auto next = order.begin();
    for (const LootItemSpawnData& loot : state.Map->InitialLootItems) {
        for (int32_t placed = 0; placed < loot.Quantity && next != order.end(); ++placed, ++next) {
            LootItemSpawnPoint& point = state.LootItemSpawnPoints[*next];
            point.HasLoot = true;
            state.SpawnLootCommandBuffer.Enqueue({state.CurrentFrame(), loot.LootItemID, point.Position, *next});
        }
    }
}

/// One of the map's ring centres within `reach` of the previous one, or the first when none is.
int32_t DrawRingCenter(GameState& state, FixVec3 previous, Fix16 reach) {
    CheckedArray<int32_t> candidates;
    for (int32_t index = 0; index < state.Map->RingCenters.Length(); ++index) {
        if (FixVec3::Distance(state.Map->RingCenters[index], previous) < reach)
            candidates.push_back(index);
    }
    // The generator advances only when there is a candidate, and the draw gives a position in the
    // list of candidates, not a centre's index. A reach of 0 or less admits no centre, because the
    // comparison above is strict, and the result is then index 0.
    return candidates.empty() ? 0 : candidates[state.Random.NextInt(candidates.Length())];
}

void InitializeRingStatus(GameState& state) {
    const MapData& map = state.Map;
    if (map.RingDatas.IsAbsent())
        throw ArgumentError("The map has no list of ring stages.");

    // An empty stage list leaves the ring waiting for kNeverFrames; otherwise the first stage's
    // interval sets the wait. A tutorial map starts with the ring paused.
    state.CurrentRingState = {
        .Center = map.InitialRingCenter,
        .Radius = map.InitialRingRadius,
        .PhaseFramesRemain =
            map.RingDatas.empty() ? kNeverFrames : static_cast<int32_t>(map.RingDatas[0].Interval.LogicFrame()),
        .Phase = RingPhase::Wait,
        .Pause = map.TutorialSpawnGroup,
        .IndexLock = -1,
    };

    FixVec3 center = map.InitialRingCenter;
    Fix16 radius = map.InitialRingRadius;
    for (const RingData& stage : map.RingDatas) {
        // A tutorial takes its centres in list order, as the length before the push is the stage's
        // own number. Otherwise the reach is the difference of the radii: from 100 to 60 a
        // candidate must lie less than 40 from the old centre, which keeps the new ring inside the
        // old.
        const int32_t choice =
            map.TutorialSpawnGroup ? state.RingSequence.Length() : DrawRingCenter(state, center, radius - stage.Radius);
        state.RingSequence.push_back(choice);
        center = map.RingCenters[choice];
        radius = stage.Radius;
    }
}

void InitializeWalls(GameState& state) {
    std::vector<Wall> walls(state.Map->ArtWalls.begin(), state.Map->ArtWalls.end());
    walls.insert(walls.end(), state.Map->PlannerWalls.begin(), state.Map->PlannerWalls.end());
    state.WallEntities = WallFactory::CreateWalls(walls);
    // The tree builder gets nothing but the state, so the walls must be stored there first.
    WallFactory::CreateWallTree(state);
}

Entity AddInteractPoint(GameState& state, const InteractPoint& data, InteractTargetType type, Entity target,
                        int32_t mapIndex) {
    const Entity entity = state.InteractPointStore.AddEntity();
    InteractPointEntity point{};
    point.SetData(entity, data, type, target, mapIndex);
    state.InteractPointStore.TrySetComponentData(entity, point);
    return entity;
}

void InitializeTransferPoints(GameState& state) {
    for (int32_t index = 0; index < state.Map->TransferPoints.Length(); ++index) {
        const TransferPoint& data = state.Map->TransferPoints[index];
        // The entity is reserved before its data is built, since the interact point needs it as
        // its target. The two then refer to each other.
        const Entity entity = state.TransferPointStore.AddEntity();
        const TransferPointEntity point{
            .EntityIndex = entity,
            .MapTransferDataIndex = index,
            .IsOpen = true,
            .ExpireTimer = -1,
            .ActivatePointEntityIndex =
                AddInteractPoint(state, data.ActivationPoint, InteractTargetType::TransferPoint, entity, index),
        };
        state.TransferPointStore.TrySetComponentData(entity, point);
    }
}

void InitializeResurrectPoints(GameState& state) {
    for (int32_t index = 0; index < state.Map->ResurrectPoints.Length(); ++index) {
        const ResurrectPoint& data = state.Map->ResurrectPoints[index];
        const Entity entity = state.ResurrectPointStore.AddEntity();
        const ResurrectPointEntity point{
            .EntityIndex = entity,
            .MapResurrectPointDataIndex = index,
            .IsOpen = true,
            .ActivatePointEntityIndex =
                AddInteractPoint(state, data.ActivationPoint, InteractTargetType::ResurrectPoint, entity, index),
            .UsageRemain = data.UsageLimit,
        };
        state.ResurrectPointStore.TrySetComponentData(entity, point);
    }
}

void InitializeInteractPointAABBTree(GameState& state) {
    for (const Entity entity : state.InteractPointStore) {
        const InteractPointEntity point = state.InteractPointStore.UnsafeGetComponentData(entity);
        // The box is the point itself grown by its radius. Points added after this loop would be
        // missing from the tree.
        state.InteractPointAABBTree.Insert({FixBound3D{point.Position, point.Position}.Enlarge(point.Radius)},
                                           {entity});
    }
}

void AddSystemBuff(GameState& state, const BuffAttachCommand& buff) {
    state.BuffAttachCommandBuffer.Enqueue({buff.BuffID, buff.Stack, buff.Source, buff.Target, -1, Entity::Null});
}

} // namespace

std::unique_ptr<GameState> DefaultGameStateGenerator::Create(DefaultGameStateCreateParameter& parameter) const {
    // If a step throws, the unfinished state is freed, but item lists already filled into the
    // parameter stay there.
    auto created = std::make_unique<GameState>();
    GameState& state = *created;
    auto& entries = parameter.PlayerBattleEntryDatas;

    LoadDesignRecords(state, parameter);
    state.Random = XorshiftRandom(parameter.RandomSeed);
    Allocate(state, static_cast<int32_t>(entries.size()), parameter.TeamSize);

    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        InitializePlayer(state, player, entries[player]);
        InitializePlayerItemSlotAndShop(state, player, entries[player]);
        InitializePlayerCurrency(state, player);
    }
    InitializePlayerTransforms(state);
    InitializeTeamInfos(state);
    InitializeLootItems(state);
    InitializeRingStatus(state);
    InitializeWalls(state);
    InitializeTransferPoints(state);
    InitializeResurrectPoints(state);
    InitializeInteractPointAABBTree(state);
    for (const BuffAttachCommand& buff : parameter.SystemBuffDatas)
        AddSystemBuff(state, buff);
    return created;
}

} // namespace Dravik::ZQ::GameCore
