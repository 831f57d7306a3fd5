/*
 * Plays a recorded battle back and compares its state hashes, frame by frame, with those taken
 * while it ran live. The fixture fights one battle and saves it, and the tests load that file into
 * fresh replays. They cover straight play, jumps by way of save points, a server record built from
 * the client's received inputs, and records or inputs that must be refused. The last tests drive
 * the replay through a game session paced by engine time. The live battle stays in memory
 * throughout, as its hashes are the reference.
 */
#include "battle/game/GameStateHash.h"
#include "client/session/replay/ClientRecorder.h"
#include "client/session/replay/RecordReplay.h"
#include "client/session/replay/ReplayGameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppFolders.h"
#include "harness/arena/BotFixture.h"
#include "harness/arena/TestBattle.h"
#include "harness/record/RecordedBattle.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Dravik::ZQ {
namespace {

using GameCore::FrameFraction;
using GameCore::GameStateHashCodeGenerator;
using GameCore::InputEvent;
using Testing::RecordedBattle;

// States are compared by this hash alone, so a mismatch tells at which frame two runs parted but
// not which value differs.
int32_t Hash(const GameCore::GameState& state) {
    return GameStateHashCodeGenerator::GetHashCode(state);
}

/// Six fighters in three teams on the full test arena: five bots and a player who mashes the controls, over an online
/// line whose late inputs roll the copies back in most frames, with one full-state load at frame 150. The record is
/// saved as a file and read back from it.
class ClientReplayTest : public Testing::HostTest {
protected:
    // Frames 0 to 419 are recorded, which puts the load at 150 between two save points and leaves
    // a short last stretch after the one at 400.
    static constexpr int64_t kFrames = 420;

    // The order is fixed: the root, the fixture data and the brawler come before the battle that
    // uses them, and the path is read after the save that writes the file.
    ClientReplayTest() {
        Engine::AppFolders::UseRoot(_root.Path());
        Testing::FixtureData().Install();
        Testing::InstallBrawler();
        RecordedBattle::Options options;
        options.Frames = kFrames;
        options.SyncFrames = {150};
        // Players 1 to 5 get a bot. Player 0 is left out, being the one who mashes the controls.
        for (int32_t player = 1; player < 6; ++player)
            options.Bots.push_back({player, Testing::kBrawlerBrain});
        ClientRecorder& recorder = Engine::SceneObject::Create("Recorder").AddComponent<ClientRecorder>();
        recorder.SetRecord(std::make_shared<ClientRecord>());
        live = std::make_unique<RecordedBattle>(
            Testing::MakeParameter({.Players = 6, .TeamSize = 2, .MapID = Testing::Ids::FullArena}), options, recorder);
        live->Run();
        recorder.Save();
        // A recorder that is still on saves again when its object is destroyed, so it is switched
        // off once the file is written.
        recorder.IsEnable = false;
        file = recorder.Record()->FilePath();
    }
    ~ClientReplayTest() override { Engine::AppFolders::UseRoot({}); }

    // Each call reads the file into a new record, so replays share no state and a test may move or
    // upset its own freely.
    std::unique_ptr<ClientReplay> MakeReplay() const {
        auto replay = std::make_unique<ClientReplay>();
        replay->Record = std::make_shared<ClientRecord>();
        replay->Record->SourceFile = file;
        replay->Initialize();
        return replay;
    }

    /// Where the live battle's shown copy was when it stood at `frame`.
    int32_t Live(int64_t frame) const { return live->MainHashes().at(frame); }

    // Kept after the run because the tests read its hashes and its counts of hits, rollbacks and
    // loads.
    std::unique_ptr<RecordedBattle> live;
    std::filesystem::path file;

private:
    Testing::TempDir _root;
};

TEST_F(ClientReplayTest, PlaysTheRecordToTheHashesSeenLive) {
    // These guard the test itself: without hits, many rollbacks and the one load, matching hashes
    // would prove little about the replay.
    ASSERT_GT(live->Hits(), 0) << "a fight took place";
    ASSERT_GT(live->Rollbacks(), 50);
    ASSERT_EQ(live->Syncs(), 1);

    auto replay = MakeReplay();
    int rollbacks = 0;
    int syncs = 0;
    // The handlers are added before the first step so that the totals can be compared with those
    // of the whole live battle.
    replay->OnRollback().Add([&](int64_t) { ++rollbacks; });
    replay->OnSync().Add([&](const GameCore::GameState& state) {
        ++syncs;
        EXPECT_EQ(state.CurrentFrame(), 150) << "a load brings the main copy back to where it stood";
    });
    EXPECT_EQ(replay->MaxFrame(), kFrames - 1);
    // The first step only brings the copy to frame 0, which is why the loop starts at 1. It ends
    // at 420, one past the highest recorded frame of 419, since that is where the copy stands once
    // frame 419 has been played.
    replay->NextFrame();
    EXPECT_EQ(replay->MainGameState().CurrentFrame(), 0);
    for (int64_t frame = 1; frame <= kFrames; ++frame) {
        replay->NextFrame();
        ASSERT_EQ(replay->MainGameState().CurrentFrame(), frame);
        ASSERT_EQ(Hash(replay->MainGameState()), Live(frame)) << "frame " << frame;
    }
    EXPECT_EQ(rollbacks, live->Rollbacks());
    EXPECT_EQ(syncs, 1);
    // There is a save point at every hundredth frame, so 420 frames give 0, 100, 200, 300 and 400.
    // The count of five rules out extra ones.
    for (const int64_t frame : {0, 100, 200, 300, 400})
        EXPECT_TRUE(replay->HasSavePoint(frame)) << frame;
    EXPECT_EQ(replay->SavePointCount(), 5u);
}

TEST_F(ClientReplayTest, SeekingBackAndForthAcrossRollbacksAndTheLoadEqualsStraightPlay) {
    auto replay = MakeReplay();
    // Playing to the end first creates all the save points, so the jumps below can be made in
    // either direction.
    replay->UpdateTo({kFrames, 0});
    // Back over the load, forward again, onto save points exactly, into the last stretch, and back to the start.
    for (const int64_t target : {250, 120, 399, 200, 100, 151, 419, 1, 37}) {
        // The targets are out of order so that each jump leaves from a different state. Going from
        // 250 to 120, for example, crosses the load at 150 backwards and lands 20 frames after a
        // save point.
        replay->JumpTo({target, 0});
        ASSERT_EQ(replay->MainGameState().CurrentFrame(), target);
        ASSERT_EQ(Hash(replay->MainGameState()), Live(target)) << "after a jump to " << target;
    }
    // Rollbacks that come just after a save point's frame are repeated from each copy's own state.
    replay->JumpTo({200, 0});
    for (int64_t frame = 201; frame <= 260; ++frame) {
        replay->NextFrame();
        ASSERT_EQ(Hash(replay->MainGameState()), Live(frame)) << "playing on from 200, frame " << frame;
    }
}

TEST_F(ClientReplayTest, AJumpPastTheSavedFramesSimulatesOnFromWhereItStands) {
    auto replay = MakeReplay();
    // At frame 180 only the save points at 0 and 100 exist, so the stretch up to 250 has not been
    // simulated yet.
    replay->UpdateTo({180, 0});
    ASSERT_FALSE(replay->HasSavePoint(200));
    FrameFraction position = replay->Position();
    // A failed try must leave the position it was given untouched: it goes in as 180 and is still
    // 180 afterwards.
    EXPECT_FALSE(replay->TryJump({250, 0}, position));
    EXPECT_EQ(position, (FrameFraction{180, 0}));
    // Unlike the try, this call falls back on simulating from 180. It passes 200 on the way and
    // leaves the save point there.
    replay->JumpTo({250, 0});
    EXPECT_EQ(Hash(replay->MainGameState()), Live(250));
    EXPECT_TRUE(replay->HasSavePoint(200));
}

TEST_F(ClientReplayTest, AServerRecordOfTheSameInputsReplaysTheBattleAsItReallyWent) {
    // The server's log holds each input once; the live copy that ran furthest behind never guessed.
    auto server = std::make_shared<ServerRecord>();
    // This replay has to outlive the loop below, because `client` refers into its record.
    const auto clientReplay = MakeReplay();
    const ClientRecordData& client = clientReplay->Record->ClientRecordData();
    // Assigning through the base type copies just the part that both kinds of record share. The
    // client's event list is not carried over; the inputs are added one by one below.
    static_cast<GameCore::GameRecordData&>(server->ServerRecordData()) = client;
    for (const ClientEvent& event : client.ClientEventRecord.List)
        if (const auto* received = std::get_if<ReceiveInputEvent>(&event.Data))
            server->ServerRecordData().InputEventRecord.Add(received->Input);
    BinaryWriter writer;
    server->ServerRecordData().WriteBinary(writer);
    server->SourceFile = file.parent_path() / "server.bytes";
    // The stream is a temporary, so it is closed and the file complete before the replay below
    // opens it.
    std::ofstream(server->SourceFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(writer.Bytes().data()), static_cast<std::streamsize>(writer.Position()));

    ServerReplay replay;
    replay.Record = std::make_shared<ServerRecord>();
    replay.Record->SourceFile = server->SourceFile;
    replay.Initialize();
    // The end frame is the highest one hashed for this copy, not the battle's frame count, because
    // that copy runs behind the others.
    const int64_t last = live->LastHashes().rbegin()->first;
    for (int64_t frame = 1; frame <= last; ++frame) {
        replay.UpdateTo({frame, 0});
        ASSERT_EQ(Hash(replay.GameState()), live->LastHashes().at(frame)) << "frame " << frame;
    }
    for (const int64_t target : {250, 120, 300, 1, 201}) {
        replay.JumpTo({target, 0});
        // The reference is the copy that ran furthest behind, not the shown one, whose hashes may
        // include guesses that were later rolled back.
        ASSERT_EQ(Hash(replay.GameState()), live->LastHashes().at(target)) << "after a jump to " << target;
    }
}

TEST_F(ClientReplayTest, ARecordThatCannotSeatItsPlayersIsRefusedAndBadEntriesAreSkipped) {
    struct Case {
        const char* Name;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own way to spoil the data.
        void (*Spoil)(ClientRecordData&);
    };
    const Case cases[] = {
        {"fewer names than players", [](ClientRecordData& data) { data.Names->pop_back(); }},
        {"no delays", [](ClientRecordData& data) { data.Delays->clear(); }},
        {"no entries", [](ClientRecordData& data) { data.ClientEventRecord.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClientRecord record;
        record.SourceFile = file;
        record.Import();
        // Only one thing is spoiled per case; dropping one name, for instance, leaves five for six
        // players. The record is imported again each time, so no fault carries over into the next
        // case.
        c.Spoil(record.ClientRecordData());
        record.Export(50);
        ClientReplay replay;
        replay.Record = std::make_shared<ClientRecord>();
        replay.Record->SourceFile = record.FilePath();
        EXPECT_THROW(replay.Initialize(), FormatError);
    }

    // The capture starts after the first initialisation. The four errors counted below are the
    // repeated initialisation and the three refused entries.
    auto replay = MakeReplay();
    Testing::LogCapture log;
    replay->Initialize();
    EXPECT_TRUE(log.Contains("Cant Initialize"));
    InputEvent stranger{};
    stranger.Frame = 5;
    // The six players have the indexes 0 to 5, so 6 is the first value that belongs to nobody.
    stranger.PlayerIndex = 6;
    replay->Handle({4, stranger});
    replay->Handle({4, ReceiveInputEvent{4, stranger}});
    replay->Handle({4, DiscardInputEvent{4, stranger}});
    EXPECT_EQ(log.Errors().size(), 4u) << "each is logged, and nothing throws";
    EXPECT_TRUE(log.Contains("[RecordGameSession.TrySubmitInput] TrySubmitInput faild, inputFrame: 5, PlayerIndex: 6 "
                             "is not a player of"));

    // A command keeps its own window and its own words.
    ClientGameSession& session = replay->Session();
    GameCore::PlayerSystemCommand command{};
    // One frame below the lower bound is the nearest value that is already too old, which tests
    // the exact edge of the window.
    command.Frame = session.InputEventManager().LowerBound() - 1;
    EXPECT_FALSE(session.TrySubmitCommand(command));
    EXPECT_TRUE(log.Contains(fmt::format("[RecordGameSession.TrySubmitCommand] TrySubmitCommand faild, frame: {0}, "
                                         "LowerBound: ",
                                         command.Frame)));

    // A refused input does not keep the ones after it out.
    InputEvent first{};
    // Ten frames above the lower bound keeps these two inputs inside the window, so the unknown
    // player is the reason that the batch fails.
    first.Frame = session.InputEventManager().LowerBound() + 10;
    first.PlayerIndex = 0;
    first.SerialNumber = 1;
    InputEvent third = first;
    third.PlayerIndex = 1;
    third.SerialNumber = 3;
    const InputEvent inputs[] = {first, stranger, third};
    // The result is false as soon as one input is refused, yet the others are still stored.
    // Callers must not read false as nothing taken. An empty batch counts as success.
    EXPECT_FALSE(session.TrySubmitInputs(inputs));
    EXPECT_EQ(session.InputEventManager().TryGetInputEvent(first.Frame, 0), first);
    EXPECT_EQ(session.InputEventManager().TryGetInputEvent(third.Frame, 1), third);
    EXPECT_TRUE(session.TrySubmitInputs(std::span<const InputEvent>()));
    TakeErrors();
}

TEST_F(ClientReplayTest, TheSessionPlaysInScaledEngineTimeAndShowsAJumpAsOneResync) {
    auto record = std::make_shared<ClientRecord>();
    record->SourceFile = file;
    ReplayGameSession session(record);
    int syncs = 0;
    session.OnSync.Add([&](const GameCore::GameState&) { ++syncs; });
    EXPECT_EQ(session.MaxFrame(), kFrames - 1);
    EXPECT_EQ(session.HostRTT(), 0);
    EXPECT_EQ(session.HostDevRTT(), 0);
    // Each pass runs the engine and then updates the session, at 60 engine frames a second.
    // Rounding matters for short spans: 4.0 / 60 * 60 could fall just under 4, and plain
    // truncation would then lose a frame.
    const auto play = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
            RunFrames();
            session.Update();
        }
    };

    play(1);
    EXPECT_EQ(session.CurrentFrame(), 0) << "paused until told to play";
    session.SetIsPlaying(true);
    play(3);
    // The battle runs at 20 frames a second, so three seconds give 60. One more second at double
    // speed adds 40, hence 100 below; the tolerance of one allows for rounding.
    EXPECT_NEAR(static_cast<double>(session.CurrentFrame()), 60, 1);
    Engine::Time::SetScale(2);
    play(1);
    // The scale belongs to the engine, not to the session, so it is put back before the later
    // timing checks.
    Engine::Time::SetScale(1);
    EXPECT_NEAR(static_cast<double>(session.CurrentFrame()), 100, 1);

    // The jump leads from about frame 100 across the load at 150. At 20 frames a second, frame 250
    // is 12.5 seconds of play time.
    session.JumpTo(250);
    EXPECT_EQ(session.CurrentFrame(), 250);
    EXPECT_FLOAT_EQ(session.PlayTime(), 12.5F);
    EXPECT_EQ(syncs, 2) << "the recorded resync at frame 150 on the way, then the jump's own";
    EXPECT_EQ(Hash(session.GameState()), Live(250));
    session.JumpTo(250);
    EXPECT_EQ(syncs, 2) << "a jump to where it stands does nothing";
    play(4.0 / 60); // a frame's three units, and one for the rounding of the float seconds
    EXPECT_EQ(session.CurrentFrame(), 251);
    EXPECT_EQ(Hash(session.GameState()), Live(251));

    // What the presentation submits is never played.
    InputEvent input{};
    // Frame 260 lies between 251, where the session stands, and 270, so an accepted attack would
    // be played on the way and could change the hash.
    input.Frame = 260;
    input.Type = GameCore::InputEventType::ButtonInput;
    input.Buttons = GameCore::CompositeButtonCode::Attack;
    session.SubmitLocalInput(input);
    session.SubmitInput(input);
    session.JumpTo(270);
    EXPECT_EQ(Hash(session.GameState()), Live(270));
}

TEST_F(ClientReplayTest, ASessionTakesOnlyClientAndServerRecords) {
    // The import does nothing, so the exception must come from the type of the record and not from
    // a file that could not be read.
    struct OtherRecord final : RecordBase {
        GameCore::GameRecordData Data;
        GameCore::GameRecordData& RecordData() override { return Data; }
        void Import() override {}
    };
    EXPECT_THROW(ReplayGameSession(std::make_shared<OtherRecord>()), ArgumentError);
}

} // namespace
} // namespace Dravik::ZQ
