/*
 * Tests a single battle: which logic frames an update simulates, how a snapshot restores it, when
 * the judge ends it, and how its state hash and match record are formed. The clock tests share a
 * fixture that logs the number of each frame as it ends, and they compare that log after each
 * update. The record tests write one sample match and then read it back whole, cut short and with
 * false lengths.
 */
#include "battle/game/GameStateHash.h"
#include "battle/game/ServerRecordData.h"
#include "battle/state/GameStateExtension.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

class GameClock : public testing::Test {
protected:
    GameClock() {
        game.OnUpdateFrameEnd.Add([this](int64_t frame, const GameState&) { frames.push_back(frame); });
    }

    /// The logic frames that one update simulates.
    std::vector<int64_t> UpdateTo(FrameFraction target) {
        game.Update(target);
        // Empties the log as well, so the next call returns just its own frames.
        return std::exchange(frames, {});
    }

    TestBattle battle;
    Game& game = battle.Game();
    std::vector<int64_t> frames;
};

TEST_F(GameClock, RunsEachLogicFrameOnceAtItsFirstUnit) {
    game.Reset();
    EXPECT_THAT(UpdateTo({-4, 0}), IsEmpty());
    // A reset battle begins at frame -2. After frame -1 the state already carries 0, the frame
    // that comes next.
    EXPECT_THAT(UpdateTo({-1, 0}), ElementsAre(-2, -1));
    EXPECT_EQ(game.GameState().CurrentFrame(), 0);
    EXPECT_THAT(UpdateTo({1, 1}), ElementsAre(0, 1));
    EXPECT_THAT(UpdateTo({1, 2}), IsEmpty());

    // The delay is taken off the target: 3.0 becomes 1.0, which lies behind the 1.2 already
    // reached and runs nothing, while 4.1 becomes 2.1 and runs frame 2.
    game.DelayFrames = 2;
    EXPECT_THAT(UpdateTo({3, 0}), IsEmpty());
    EXPECT_THAT(UpdateTo({4, 1}), ElementsAre(2));
    EXPECT_EQ(game.LastUpdateFrame, FrameFraction(2, 1));
}

TEST_F(GameClock, GoesOnFromASnapshotButNotFromABrokenOne) {
    game.Update({4, 2});
    BinaryWriter snapshot;
    GameStateExtension::WriteBinary(game.GameState(), snapshot);
    // Moves the battle past the snapshot and drops the frames logged so far.
    UpdateTo({9, 0});

    // A snapshot cut off after 100 bytes throws and leaves the battle at the time it had.
    EXPECT_THROW(game.SyncFrom(std::span(snapshot.Bytes()).first(100)), EndOfDataError);
    EXPECT_EQ(game.LastUpdateFrame, FrameFraction(9, 0));

    game.SyncFrom(snapshot.Bytes());
    EXPECT_THAT(UpdateTo({4, 2}), IsEmpty());
    EXPECT_THAT(UpdateTo({5, 0}), ElementsAre(5));
}

TEST_F(GameClock, CallsTheHooksOfAnEnabledGameAtEveryUnitBeforeTheSteps) {
    struct Hook : ICustomGameSubsystem {
        std::vector<int64_t>* Log;
        // Units are logged as negative numbers to tell them from the frames in the same list.
        void UpdateFrameUnit(FrameFraction unit, const GameState&) override { Log->push_back(-unit.FrameUnit()); }
    };
    const auto hook = std::make_shared<Hook>();
    hook->Log = &frames;
    Game::SetCustomSubsystem({hook});

    EXPECT_THAT(UpdateTo({1, 0}), ElementsAre(1));
    game.EnableCustomSubsystem = true;
    // From 1.0 to 2.1 there are the units 4 to 7. Unit 6 is the first of frame 2, so its hook runs
    // just before that frame is simulated.
    EXPECT_THAT(UpdateTo({2, 1}), ElementsAre(-4, -5, -6, 2, -7));
    // The hooks are static and hold a pointer to this test's log, so they must be gone before the
    // fixture is.
    Game::SetCustomSubsystem({});
}

TEST_F(GameClock, AsksTheJudgeUntilATeamHasWon) {
    // One answer per frame from frame 1 on: the draw falls on frame 2 and the win on frame 4. A
    // fifth question would throw from at(), so the test also shows that the judge is not asked
    // after a win.
    const std::vector<std::optional<int32_t>> answers{std::nullopt, -1, std::nullopt, 1};
    size_t asked = 0;
    Game judged(MakeState({}), [&](const GameState&) { return answers.at(asked++); });
    judged.SetInputManager(*game.GameState().SharedInputEventManager);
    judged.SetPlayerSystemCommandManager(*game.GameState().SharedPlayerSystemCommandManager);

    judged.Update({3, 0});
    EXPECT_FALSE(judged.WinnerDecided);
    EXPECT_EQ(judged.EndFrame, 2 + 60) << "a draw stands until the judge decides again";

    judged.Update({10, 0});
    EXPECT_TRUE(judged.WinnerDecided && judged.GameState().NonFatalMode);
    EXPECT_EQ(judged.WinnerTeam, 1);
    EXPECT_EQ(judged.WinningFrame, 4);
    EXPECT_EQ(judged.EndFrame, 4 + 60);
}

// Everybody fell in one frame: the draw is called once, and the battle ends its lingering frames after it.
TEST_F(GameClock, ADrawThatStandsEndsTheBattleAfterTheFramesOfItsFirstCall) {
    size_t asked = 0;
    // The first two questions stay open and the third, at frame 3, gives the draw. Later draws
    // leave the winning and end frames as they are.
    Game judged(MakeState({}), [&](const GameState&) { return ++asked < 3 ? std::nullopt : std::optional(-1); });
    judged.SetInputManager(*game.GameState().SharedInputEventManager);
    judged.SetPlayerSystemCommandManager(*game.GameState().SharedPlayerSystemCommandManager);

    judged.Update({40, 0});
    EXPECT_GT(asked, 30u) << "a draw is asked about again";
    EXPECT_TRUE(judged.WinnerDecided && judged.GameState().NonFatalMode);
    EXPECT_EQ(judged.WinnerTeam, -1);
    EXPECT_EQ(judged.WinningFrame, 3);
    EXPECT_EQ(judged.EndFrame, 3 + 60);
}

TEST(StateHash, FollowsTheServersFormula) {
    GameState state;
    // One player and nothing else, so the arrays in the hash hold a single element.
    GameStateExtension::AllocatePlayerState(state, 1, 0, 0);
    state.CurrentFrameFraction = {300, 2};
    state.PlayerModifiers[0].BuffAddStack = {3, 10000};
    state.PlayerActionStates[0].FreezeFrames = 2;
    state.PlayerCharacterStates[0].CanBeTarget = true;
    state.PlayerTransforms[0] = {{1_fx, 0_fx, 2_fx}, 3_fx};

    // Unsigned, so that it wraps.
    const uint32_t sumOfPowers =
        0U - 990395047 - 1045347151 - 123757495 + 388289057 + 844987449 - 2087829359 - 1521134295 + 1;
    // The sum above consists of the powers seven to zero of -1521134295 in 32 bits. BuffAddStack
    // closes the chain: its 3 takes one more factor and its 10000 none.
    const uint32_t modifiers = 2014364407U * sumOfPowers + 10000 - 3U * 1521134295 - 1959084545;
    const uint32_t action = 2U * 397 * 397;
    const uint32_t character = 397;
    // Fixed-point numbers hash as their raw value, 1024 to the unit: x is 1024, z is 2048 and the
    // angle 3072.
    const uint32_t transform = (2048U - 1024U * 2087829359 + 70778232) * 397 ^ 3072;
    const auto arrayOf = [](uint32_t element) { return 17U * 31 + element; };
    // The factors are the fourth to the first power of -1521134295, so the order of the parts
    // matters. The frame enters as 300, and its two extra units do not enter.
    const uint32_t expected = 300U * 388289057 + arrayOf(modifiers) * 844987449 - arrayOf(action) * 2087829359 -
                              arrayOf(character) * 1521134295 + arrayOf(transform) - 2070560455;
    EXPECT_EQ(GameStateHashCodeGenerator::GetHashCode(state), static_cast<int32_t>(expected));

    GameStateHashCodeRecorder recorder;
    // Three of these six are kept, which fits the multiples of 100: -100, 0 and 100. They come out
    // oldest first.
    for (const int64_t frame : {-100, -1, 0, 99, 100, 150})
        recorder.Record(frame, state);
    EXPECT_EQ(recorder.Count(), 3);
    EXPECT_EQ(recorder.Dequeue(), (GameStateHashCodeData{-100, static_cast<int32_t>(expected)}));
}

std::vector<uint8_t> RecordedMatch() {
    ServerRecordData record;
    record.RoomID = 12345;
    record.DataHash = {{1, 0xFFFFFFFF}};
    record.Names = {{"Ann", "小明"}};
    record.Parameter = MakeParameter({});
    // Player 0 keeps an absent list, so the sample covers both forms.
    record.Parameter.PlayerBattleEntryDatas[1].ItemIDs = {{3, 4}};
    record.InputEventRecord.Add({.Frame = 8, .Type = InputEventType::Lock, .IsLock = true});
    return Binary::ToBytes(record);
}

TEST(MatchRecord, ReadsBackWhatWasWritten) {
    const auto bytes = RecordedMatch();
    // The version text comes first with its length in one byte, then the room, whose 12345 is
    // 0x3039 with the low byte leading.
    EXPECT_THAT(std::vector(bytes.begin(), bytes.begin() + 7), ElementsAre(4, 'v', '2', '.', '1', 0x39, 0x30));

    ServerRecordData record;
    // An event left over from before: the final comparison of bytes fails if reading adds to the
    // list instead of replacing it.
    record.InputEventRecord.Add({});
    EXPECT_FALSE(record.IsVaild());
    BinaryReader reader(bytes);
    record.ReadBinary(reader);

    EXPECT_TRUE(record.IsVaild());
    EXPECT_THAT(*record.Names, ElementsAre("Ann", "小明"));
    EXPECT_THAT(record.Parameter.PlayerBattleEntryDatas[0].ItemIDs, testing::Optional(IsEmpty()))
        << "absent is written as empty";
    EXPECT_EQ(Binary::ToBytes(record), bytes);

    record.Clear();
    EXPECT_FALSE(record.IsVaild());
    EXPECT_THAT(record.InputEventRecord.List, IsEmpty());
}

TEST(MatchRecord, RefusesTruncatedBytesAndFalseLengths) {
    const auto sound = RecordedMatch();
    // No proper prefix is accepted, so the format has no optional tail.
    for (size_t length = 0; length < sound.size(); ++length)
        EXPECT_THROW(Binary::FromBytes<ServerRecordData>(std::span(sound).first(length)), EndOfDataError) << length;

    // The offsets follow from the sample: 5 bytes of version and 8 of room put the hash count at
    // 13; its 4 bytes and two hashes put the name count at 25 and the first name at 29; names of 1
    // + 3 and 1 + 6 bytes put the player count at 40. These lengths give a FormatError, unlike
    // data that merely ends too soon.
    const std::tuple<const char*, ptrdiff_t, std::vector<uint8_t>> cases[] = {
        {"endless string length", 0, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"negative hash count", 13, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"huge name count", 25, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"huge name", 29, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {"huge player count", 40, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [why, offset, patch] : cases) {
        // Each patch overwrites bytes in a fresh copy, so the cases do not affect each other and
        // the offsets stay valid.
        auto bytes = sound;
        std::ranges::copy(patch, bytes.begin() + offset);
        EXPECT_THROW(Binary::FromBytes<ServerRecordData>(bytes), FormatError) << why;
    }
}

} // namespace
} // namespace Dravik::ZQ::GameCore
