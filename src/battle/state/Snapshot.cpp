/*
 * Turns a battle state into the shared byte layout and back. The `Transfer` functions spell out a
 * stretch of the layout once and run in either direction, depending on whether they get a reading
 * or a writing function; the larger groups follow their field lists. The setting and map ids come
 * first because later parts depend on them: the item data has no counts of its own and takes its
 * lengths from the setting. Writing leaves the state alone, while reading overwrites it piece by
 * piece.
 */
#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/StreamWriterCounter.h"

#include <fmt/format.h>

namespace Dravik::ZQ::GameCore {

// This layout is shared with the game servers and with record files: every item, width and order is binding.

namespace {

// Handed to `ReadCount` along with the player count, so it has to be looked at again when an item
// is added to or removed from `TransferPlayer`.
constexpr size_t kMinPlayerBlockSize = 619;
constexpr size_t kMinTeamBlockSize = 12;

/// Reads or writes its arguments in order, so that a layout is spelled out once for both directions.
auto Reading(BinaryReader& reader) {
    // The fold over the comma runs strictly from left to right, which is what keeps the items in
    // layout order. The returned function refers to the reader, which must outlive it.
    return [&reader](auto&... items) { (Binary::Read(reader, items), ...); };
}

auto Writing(BinaryWriter& writer) {
    return [&writer](const auto&... items) { (Binary::Write(writer, items), ...); };
}

// `state` is deduced as const when writing and as mutable when reading, so one body serves both.
void TransferClock(auto& state, const auto& transfer) {
    transfer(state.CurrentFrameFraction, state.NonFatalMode, state.SpawnMapObstacleIndex, state.FrameTime,
             state.Random);
}

// Neither the number of shop entries nor that of slots is in the bytes. Both sides take them from
// the setting, which must be in place, with the containers sized to match, before this runs.
void TransferPlayerItems(auto& state, int32_t player, const auto& transfer) {
    const int32_t slotCount = state.Setting->PlayerItemSlotCount;
    for (int32_t entry = 0; entry < state.Setting->ShopItems.Length(); ++entry)
        transfer(state.PlayerItemPurchaseCount(player, entry));
    for (int32_t slot = 0; slot < slotCount; ++slot)
        transfer(state.PlayerItemSlotStates(player, slot));
    transfer(state.PlayerItemChargingStates[player], state.PlayerCurrencyStates[player]);
    // The cool-downs lie in one flat array: with 4 slots per player, slot 1 of player 2 is element
    // 2 * 4 + 1 = 9.
    for (int32_t slot = 0; slot < slotCount; ++slot)
        transfer(state.PlayerItemCoolDowns[player * slotCount + slot]);
}

void TransferPlayer(auto& state, int32_t player, const auto& transfer) {
    // Picks this player's element out of each array, so the layout holds one whole player after
    // another rather than one whole array after another.
    const auto elementOf = [&](auto&... arrays) { transfer(arrays[player]...); };
    // The order here is the layout and differs from that of the field list in `PlayerArrays`.
    // Tidying one to match the other would break existing snapshots.
    elementOf(state.Players, state.PlayerModifiers, state.PlayerJoystickStates, state.PlayerActionStates,
              state.PlayerCharacterStates, state.PlayerTransforms, state.PlayerTransformAugments, state.PlayerMotions,
              state.PlayerCompositeMotions, state.PlayerHitBoundNodeIndices, state.PlayerHurtBoundNodeIndices,
              state.PlayerMoveBoundNodeIndices, state.PlayerExhaustFrame, state.PlayerCurrencies,
              state.PlayerStandTriangleIndices);
    TransferPlayerItems(state, player, transfer);
    // The item data sits in the middle of the player block, which is why the arrays are named in
    // two calls.
    elementOf(state.PlayerHealFrameCounter, state.PlayerSteeringTargetPlayers, state.PlayerSteeringTargetObstacles,
              state.PlayerInteractChargingStates, state.PlayerTransferringStates, state.PlayerSoulStates,
              state.PlayerBattleScores, state.PlayerButtonState, state.PlayerLastFrameButtonState,
              state.PlayerManualCancelBufferStates, state.PlayerActionHitStates, state.PlayerGuardStates,
              state.PlayerDamageSustainStates, state.PlayerTransformDirtyStates, state.PlayerRotationStates,
              state.PlayerHitBounds, state.PlayerHurtBounds);
}

// Info and rank alternate team by team, and the loop runs over the infos, so there must be as many
// ranks.
void TransferTeams(auto& state, const auto& transfer) {
    for (int32_t team = 0; team < state.TeamInfos.Length(); ++team)
        transfer(state.TeamInfos[team], state.TeamRanks[team]);
}

void WritePlayers(const GameState& state, BinaryWriter& writer) {
    writer.Write(state.PlayerCount());
    const StreamWriterCounter counter("Players", writer);
    for (int32_t player = 0; player < state.PlayerCount(); ++player)
        TransferPlayer(state, player, Writing(writer));
}

void WriteTeams(const GameState& state, BinaryWriter& writer) {
    // The number of teams is the count that `ReadTeams` uses for both of its arrays.
    Writing(writer)(state.TeamSize, state.TeamInfos.Length());
    const StreamWriterCounter counter("TeamInfos", writer);
    TransferTeams(state, Writing(writer));
}

template <typename Group>
void WriteCountingEach(const Group& group, BinaryWriter& writer) {
    // Advances in step with `ForEachField`, so that each member is counted under its own name. The
    // counting adds nothing to the layout, and `ReadFields` reads the group back without it.
    size_t index = 0;
    ForEachField(group, [&](const auto& member) {
        const StreamWriterCounter counter(FieldName<Group>(index++), writer);
        Binary::Write(writer, member);
    });
}

void ReadDesignRecords(GameState& state, BinaryReader& reader) {
    const GameplaySetting* setting = StaticDataManagerHelper::TryGetGameplaySetting(reader.ReadInt32());
    const MapData* map = StaticDataManagerHelper::TryGetMapData(reader.ReadInt32());
    // Both lookups are checked before either record is replaced, so an unknown id leaves the
    // setting and the map of the state as they were.
    if (!setting || !map)
        throw FormatError("The snapshot names a gameplay setting or a map that does not exist.");
    state.Setting = *setting;
    state.Map = *map;
}

void ReadPlayers(GameState& state, BinaryReader& reader) {
    const auto count = static_cast<int32_t>(reader.ReadCount(kMinPlayerBlockSize));
    // With an unchanged player count the arrays are reused and overwritten in place. Otherwise
    // they are made anew from the sizes in the setting, which `ReadDesignRecords` has already put
    // in place.
    if (count != state.PlayerCount())
        GameStateExtension::AllocatePlayerState(state, count, state.Setting->ShopItems.Length(),
                                                state.Setting->PlayerItemSlotCount);
    for (int32_t player = 0; player < count; ++player)
        TransferPlayer(state, player, Reading(reader));
}

void ReadTeams(GameState& state, BinaryReader& reader) {
    state.TeamSize = reader.ReadInt32();
    state.TeamInfos.resize(reader.ReadCount(kMinTeamBlockSize));
    // The bytes hold one count for both arrays, so the ranks take their length from the infos.
    state.TeamRanks.resize(state.TeamInfos.size());
    TransferTeams(state, Reading(reader));
}

/// Unlike an array, a list takes a negative count for none.
template <typename T>
void ReadList(CheckedArray<T>& list, BinaryReader& reader) {
    // Elements are appended below, so what the list held before has to go first.
    list.clear();
    for (int32_t remaining = reader.ReadInt32(); remaining > 0; --remaining)
        list.push_back(Binary::Read<T>(reader));
}

// The counterpart of writing `PerFrameData` by its field list, and bound to the same order. It is
// written out because some members are lists, whose counts may be negative, and others are arrays.
void ReadRefreshPerFrame(PerFrameData& data, BinaryReader& reader) {
    const auto read = Reading(reader);
    read(data.ShouldRecalculateTeamRank, data.PlayerButtonTriggerState, data.RescueCounter, data.PlayerNeutralAction,
         data.PlayerDisplacementRanges);
    // An empty inner list still takes up its own four-byte count, so that is the least size of an
    // element here.
    data.PlayerDisplacementConstraints.resize(reader.ReadCount(sizeof(int32_t)));
    for (auto& constraints : data.PlayerDisplacementConstraints)
        ReadList(constraints, reader);
    ReadList(data.PotentialHits, reader);
    ReadList(data.HitResults, reader);
    read(data.PlayerPerFrameOnHitStates);
    ReadList(data.ReuseIndexPairList, reader);
    ReadList(data.ReuseEntityList, reader);
    ReadList(data.ReuseIntList, reader);
    read(data.ReuseBoolean);
}

// These arrays bring their own lengths, which broken bytes could set below the player count, and
// they are meant to be indexed by player. With 8 players, an array of 7 fails, while one of 9 is
// accepted.
void CheckPerFrameArrays(const GameState& state) {
    const size_t shortest =
        std::min({state.PlayerButtonTriggerState.size(), state.RescueCounter.size(), state.PlayerNeutralAction.size(),
                  state.PlayerDisplacementRanges.size(), state.PlayerDisplacementConstraints.size(),
                  state.PlayerPerFrameOnHitStates.size()});
    if (shortest < state.Players.size())
        throw FormatError("A per-player array of the snapshot is shorter than its player count.");
}

} // namespace

void GameStateExtension::WriteBinary(const GameState& source, BinaryWriter& writer) {
    // The writer may already hold other data, so the total is measured from here rather than from
    // its beginning.
    const size_t start = writer.Position();
    const auto write = Writing(writer);

    write(source.Setting->SettingID, source.Map->MapID);
    TransferClock(source, write);
    WritePlayers(source, writer);
    WriteTeams(source, writer);
    write(source.HitRecords, source.ObstacleHitRecords);
    // Naming the group selects that base of the state, so the walk covers its members and no
    // others.
    WriteCountingEach<SpatialTrees>(source, writer);
    Binary::WriteFields<CommandQueues>(writer, source);
    WriteCountingEach<EntityStores>(source, writer);
    Binary::WriteFields<PerFrameData>(writer, source);
    write(source.CurrentRingState, source.RingSequence, source.LootItemSpawnPoints);

    // Without a sink for the report, the text is not even formatted.
    if (StreamWriterCounter::Out)
        StreamWriterCounter::Out(fmt::format("Total size : {0}", writer.Position() - start));
}

// The steps mirror `WriteBinary` one for one. The records come first, since allocation and item
// loops use the setting.
void GameStateExtension::ReadBinary(GameState& target, BinaryReader& reader) {
    const auto read = Reading(reader);

    ReadDesignRecords(target, reader);
    TransferClock(target, read);
    ReadPlayers(target, reader);
    ReadTeams(target, reader);
    read(target.HitRecords, target.ObstacleHitRecords);
    Binary::ReadFields<SpatialTrees>(reader, target);
    Binary::ReadFields<CommandQueues>(reader, target);
    Binary::ReadFields<EntityStores>(reader, target);
    ReadRefreshPerFrame(target, reader);
    // Has to wait until both the players and the per-frame data are read. By then the state has
    // been overwritten, so a failure here does not bring the old one back.
    CheckPerFrameArrays(target);
    read(target.CurrentRingState, target.RingSequence, target.LootItemSpawnPoints);
}

} // namespace Dravik::ZQ::GameCore
