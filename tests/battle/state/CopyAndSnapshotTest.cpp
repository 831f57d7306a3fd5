/*
 * Checks comparison, copying and binary snapshots of a whole GameState. BusyState fills a state
 * with values unlike those of a fresh one, so that a member forgotten by CopyTo, WriteBinary or
 * ReadBinary shows up as a difference. Snapshot and Load turn a state into bytes and back, and
 * FindFirstDifference judges the result, while FindFirstEventDifference looks at the output
 * events, which a copy carries and a snapshot leaves out. Further tests cut or overwrite the bytes
 * and expect an error or a completed load, after which the same target must still accept sound
 * bytes.
 */
#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/StateComparison.h"
#include "battle/state/StreamWriterCounter.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::HasSubstr;
using testing::Optional;
using testing::ThrowsMessage;

// A copy target is made from this same setup, since CopyTo refuses a different player count or
// ring sequence length.
constexpr BattleSetup kSetup{.Players = 2, .MapID = Ids::FullArena};

/// Gives every number of a record, and every element of an array, a value of its own.
template <typename T>
void Scribble(T& value, int32_t& next) {
    // Integers and enums stay within 1 to 100: the 99th value is 99 % 100 + 1 = 100 and the 100th
    // is 1 again. So none becomes zero, each fits into a byte, and a bool turns true. Fix16 is no
    // arithmetic type and takes the running number as its raw value. Of a grid just the cell (1,
    // 2) is changed, which needs at least two rows and three columns.
    if constexpr (std::is_same_v<T, Fix16>)
        value = Fix16::FromRaw(++next);
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        value = static_cast<T>(++next % 100 + 1);
    else if constexpr (HasFields<T>)
        ForEachField(value, [&](auto& field) { Scribble(field, next); });
    else if constexpr (requires { value.Rows(); })
        Scribble(value(1, 2), next);
    else if constexpr (requires { value.Enqueue({}); }) {
        // An empty queue has no element to overwrite, so a scribbled one is added and the count
        // changes too.
        typename T::value_type item{};
        Scribble(item, next);
        value.Enqueue(item);
    } else
        for (auto& element : value)
            Scribble(element, next);
}

// Overload resolution prefers this version for stores, as its parameter is the more specialised
// one. AddEntity links the slot in first, and then just the components at that slot are
// overwritten, which leaves the links between slots intact.
template <typename... Components>
void Scribble(DynamicEntityStore<Components...>& store, int32_t& next) {
    const Entity entity = store.AddEntity();
    (Scribble(store.template GetComponentArray<Components>()[entity.Index], next), ...);
}

/// A state in which every member differs from that of a fresh one.
std::unique_ptr<GameState> BusyState() {
    auto state = MakeState(kSetup);
    // Scribble walks over the elements an array already has, so it would leave an empty one
    // unchanged. These arrays get a length first.
    state->PlayerDisplacementConstraints[1].resize(2);
    state->PotentialHits.resize(1);
    state->HitResults.resize(1);
    state->ReuseIndexPairList.resize(1);
    state->ReuseEntityList.resize(1);
    state->ReuseIntList.resize(1);
    state->HitRecords.Add({.Group = 1});
    state->ObstacleHitRecords.Add({.Group = 2});

    // One counter runs through all the groups, so neighbouring members get different numbers and
    // two that were swapped in a copy would be noticed.
    int32_t next = 0;
    const auto scribble = [&](auto&... members) { (Scribble(members, next), ...); };
    scribble(state->FrameTime, state->CurrentFrameFraction, state->Random, state->NonFatalMode, state->TeamSize,
             state->TeamInfos, state->TeamRanks, state->SpawnMapObstacleIndex, state->CurrentRingState,
             state->RingSequence, state->LootItemSpawnPoints);
    // GameState inherits a VisitFields from each of these bases, so the call has to name the base
    // it means.
    state->PlayerArrays::VisitFields(scribble);
    state->PerFrameData::VisitFields(scribble);
    state->CommandQueues::VisitFields(scribble);
    state->EntityStores::VisitFields(scribble);
    // Each tree gets one box from the origin, with a side one longer than in the tree before, so
    // no two trees hold the same box.
    ForEachField<SpatialTrees>(*state, [&](auto& tree) {
        tree.Insert({{FixVec3::Zero, FixVec3::One * Fix16(++next)}}, {});
    });

    // What a snapshot can carry: a buff that exists, and a special command of the one kind that it keeps.
    const auto& might = StaticDataManagerHelper::TryGetBuffData(Ids::Might)->Instructions[0];
    // Scribbling leaves an arbitrary number as the BuffID, and loading refuses an ID that names no
    // buff. The record is therefore replaced as a whole. Its 33 is the LastTickFrame that the copy
    // test compares with 34.
    state->BuffStore.UnsafeSetComponentData(
        {0, 0}, BuffState{.BuffID = Ids::Might,
                          .Stack = 2,
                          .Instructions = std::vector<BuffInstructionState>{{33, might.Params}}});
    state->BuffSpecialCommandBuffer.Clear();
    state->BuffSpecialCommandBuffer.Enqueue({1, 1});
    return state;
}

std::vector<uint8_t> Snapshot(const GameState& state) {
    BinaryWriter writer;
    GameStateExtension::WriteBinary(state, writer);
    return writer.TakeBytes();
}

// The state is overwritten in place. Failures come out as exceptions: EndOfDataError when the
// bytes run out, FormatError when their content does not fit.
void Load(GameState& state, std::span<const uint8_t> bytes) {
    BinaryReader reader(bytes);
    GameStateExtension::ReadBinary(state, reader);
}

class WholeState : public testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test, so the default data is installed again
    // whatever another test had installed.
    WholeState() { FixtureData().Install(); }
};

TEST_F(WholeState, ComparisonNamesTheFirstDifferingMember) {
    // The text gives the path of the member, then the value of the first state and that of the
    // second. A grid cell appears under its flat index: row 1, slot 0 with four slots per player
    // is 1 * 4 + 0 = 4.
    const std::pair<void (*)(GameState&), const char*> cases[] = {
        {[](GameState& s) { s.NonFatalMode = true; }, "NonFatalMode: 0 != 1"},
        {[](GameState& s) { s.PlayerMotions[1].Velocity.Z = 1.5_fx; }, "PlayerMotions[1].Velocity.Z: 0 != 1.5"},
        {[](GameState& s) { s.PlayerItemSlotStates(1, 0).Amount = 9; }, "PlayerItemSlotStates[4].Amount: 2 != 9"},
        {[](GameState& s) { s.HoldItemCommandBuffer.Enqueue({}); }, "HoldItemCommandBuffer.size: 0 != 1"},
        {[](GameState& s) { s.ResurrectPointStore.GetComponentArray()[0].UsageRemain = 1; },
         "ResurrectPointStore[0].UsageRemain: 3 != 1"},
        {[](GameState& s) { s.InteractPointAABBTree.Clear(); }, "InteractPointAABBTree"},
    };
    for (const auto& [change, expected] : cases) {
        const auto changed = MakeState(kSetup);
        change(*changed);
        EXPECT_EQ(FindFirstDifference(*MakeState(kSetup), *changed), expected);
    }
}

TEST_F(WholeState, ACopyIsEqualIndependentAndReusesTheTarget) {
    const auto source = BusyState();
    source->KillEventBuffer.Enqueue({.AssistPlayerIndex = std::vector{1}});
    const auto target = MakeState(kSetup);
    // The target starts with an event that the source lacks and with a buff store of another
    // capacity. The copy has to remove the first and cope with the second.
    target->HealEventBuffer.Enqueue({});
    target->BuffStore.SetCapacity(128);
    const Transform* storage = target->PlayerTransforms.data();
    const GameplaySetting* setting = &*target->Setting;
    const MapData* map = &*target->Map;
    // Without this check the comparison after the copy could pass because the events had been
    // equal from the start.
    ASSERT_THAT(FindFirstEventDifference(*source, *target), Optional(HasSubstr("HealEventBuffer")));

    GameStateExtension::CopyTo(*source, *target);

    EXPECT_EQ(FindFirstDifference(*source, *target), std::nullopt);
    EXPECT_EQ(FindFirstEventDifference(*source, *target), std::nullopt);
    EXPECT_EQ(target->PlayerTransforms.data(), storage);
    // The setting and the map are copied into the target's own records, not shared with the source's.
    EXPECT_EQ(&*target->Setting, setting);
    EXPECT_EQ(&*target->Map, map);
    // If the two states shared the record, this write would raise both values and they would still
    // be equal.
    target->Setting->PlayerRadius = source->Setting->PlayerRadius + 1_fx;
    target->Map->InitialRingRadius = source->Map->InitialRingRadius + 1_fx;
    EXPECT_NE(source->Setting->PlayerRadius, target->Setting->PlayerRadius);
    EXPECT_NE(source->Map->InitialRingRadius, target->Map->InitialRingRadius);
    // The instructions sit in an array of their own inside the buff, so they need a separate
    // check: 33 in the source must survive the 34 written here.
    target->BuffStore.UnsafeGetComponentData({0, 0}).SetLastTickFrame(34);
    EXPECT_EQ(FindFirstDifference(*source, *target), "BuffStore[0].Instructions[0].LastTickFrame: 33 != 34");
}

TEST_F(WholeState, ACopyBetweenDifferentBattlesIsRefused) {
    const auto source = MakeState(kSetup);
    // ThrowsMessage needs something to call, so the copy is wrapped and runs when the matcher
    // invokes it. The setup is captured by value, the source by reference.
    const auto copyInto = [&](const BattleSetup& setup) {
        return [&source, setup] { GameStateExtension::CopyTo(*source, *MakeState(setup)); };
    };
    EXPECT_THAT(copyInto({.Players = 4}), ThrowsMessage<ArgumentError>("Mismatch player count"));
    EXPECT_THAT(copyInto({.MapID = Ids::EmptyArena}), ThrowsMessage<ArgumentError>("Mismatch ring sequence length"));
}

TEST_F(WholeState, ASnapshotRestoresEverythingButTheOutputEvents) {
    const auto source = BusyState();
    const auto bytes = Snapshot(*source);
    // The bytes hold two players. A target allocated for five has to shrink to them, or it would
    // differ from the source.
    for (const int32_t allocatedPlayers : {2, 5}) {
        const auto target = MakeState({.Players = allocatedPlayers, .MapID = Ids::FullArena});
        target->HealEventBuffer.Enqueue({});

        Load(*target, bytes);

        EXPECT_EQ(FindFirstDifference(*source, *target), std::nullopt);
        // Writing the loaded state again must give the same bytes, which also covers anything the
        // comparison might pass over.
        EXPECT_EQ(Snapshot(*target), bytes);
        EXPECT_EQ(target->BuffStore.UnsafeGetComponentData({0, 0}).Instructions[0].Parameters[0].IntValue, 5000);
        EXPECT_EQ(target->HealEventBuffer.Count(), 1);
    }
}

TEST_F(WholeState, ASnapshotHasTheServersLayout) {
    const auto state = MakeState(kSetup);
    state->PlayerItemCoolDowns[4] = 77;
    std::vector<std::string> report;
    // Out is static and the lambda refers to the local report, so it is reset right after the
    // snapshot, before the report goes out of scope.
    StreamWriterCounter::Out = [&](std::string_view line) { report.emplace_back(line); };
    const auto bytes = Snapshot(*state);
    StreamWriterCounter::Out = nullptr;

    // The head takes 41 bytes and its last four hold 2, matching the two players. One block
    // follows per player, 619 + 16 + 48 = 683 bytes long, with that player's share of the arrays.
    // Cooldown 4 is player 1, slot 0, so it sits in the second block at 256 + 16 + 32 + 13 + 4 =
    // 321, that is at byte 41 + 683 + 321 = 1045.
    constexpr size_t kHead = 41;
    constexpr size_t kPlayerBlock = 619 + 4 * 4 + 12 * 4;
    constexpr size_t kCoolDownsInBlock = 256 + 4 * 4 + 4 * 8 + 13 + 4;
    const auto int32At = [&](size_t offset) { return Binary::FromBytes<int32_t>(std::span(bytes).subspan(offset)); };
    EXPECT_EQ(int32At(4), Ids::FullArena);
    EXPECT_EQ(int32At(kHead - 4), 2);
    EXPECT_EQ(int32At(kHead + kPlayerBlock + kCoolDownsInBlock), 77);

    // That makes 24 lines, so index 22 is the last one before the total.
    ASSERT_EQ(report.size(), 2U + 9 + 12 + 1);
    EXPECT_EQ(report.front(), "Players : " + std::to_string(2 * kPlayerBlock) + " bytes");
    EXPECT_EQ(report[22], "ShadowCloneStore : 400 bytes");
    EXPECT_EQ(report.back(), "Total size : " + std::to_string(bytes.size()));
}

TEST_F(WholeState, ASnapshotThatCannotBeContinuedIsRefused) {
    const std::pair<const char*, void (*)(GameState&)> cases[] = {
        {"unknown setting", [](GameState& s) { s.Setting->SettingID = 99; }},
        {"unknown map", [](GameState& s) { s.Map->MapID = 99; }},
        {"unknown buff", [](GameState& s) { s.BuffStore.AddEntity({.BuffID = 99}); }},
        {"short array", [](GameState& s) { s.PlayerNeutralAction.pop_back(); }},
    };
    const LogCapture quiet;
    for (const auto& [why, spoil] : cases) {
        const auto source = MakeState(kSetup);
        spoil(*source);
        // Snapshot runs inside the checked expression as well, so a FormatError from writing would
        // count just like one from loading.
        EXPECT_THROW(Load(*MakeState(kSetup), Snapshot(*source)), FormatError) << why;
    }
}

TEST_F(WholeState, ATruncatedSnapshotIsRefused) {
    const auto bytes = Snapshot(*BusyState());
    const auto target = MakeState(kSetup);
    // The cut grows by 7 bytes, an odd number, so it falls at changing places inside four-byte and
    // eight-byte values. The target is reused, so each load starts from what the failed one before
    // it left behind.
    for (size_t missing = 1; missing <= bytes.size(); missing += 7)
        ASSERT_THROW(Load(*target, std::span(bytes).first(bytes.size() - missing)), EndOfDataError) << missing;
}

TEST_F(WholeState, ACorruptedSnapshotLoadsOrFailsAndASoundOneStillLoads) {
    const auto source = BusyState();
    const auto sound = Snapshot(*source);
    const auto target = MakeState(kSetup);
    const LogCapture quiet;

    int refused = 0;
    for (size_t offset = 0; offset + sizeof(int32_t) <= sound.size(); offset += 5) {
        // Offsets 0, 5 and 10 leave the remainders 0, 2 and 1, so they write INT32_MAX, 1 and -2.
        // The step of 5 also shifts the position within a four-byte value each time.
        const int32_t value = std::array{INT32_MAX, -2, 1}[offset % 3];
        auto bytes = sound;
        std::memcpy(&bytes[offset], &value, sizeof(value));
        try {
            // A changed number may still load, for instance where any value is allowed. An
            // exception that is not an Error escapes the catch and fails the test.
            Load(*target, bytes);
        } catch (const Error&) {
            ++refused;
        }
    }

    EXPECT_GT(refused, 100);
    // The target has been through every broken load by now, and sound bytes must still bring it
    // fully back.
    Load(*target, sound);
    EXPECT_EQ(FindFirstDifference(*source, *target), std::nullopt);
}

} // namespace
} // namespace Dravik::ZQ::GameCore
