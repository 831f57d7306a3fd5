#include "battle/data/CriticalDataHash.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/GameDispatcher.h"
#include "battle/game/GameStateHash.h"
#include "client/gamedata/DataController.h"
#include "client/session/RemoteGameInputManager.h"
#include "client/session/RemoteGameSession.h"
#include "client/session/replay/ClientRecorder.h"
#include "client/session/replay/RecordReplay.h"
#include "client/session/replay/ReplayGameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppFolders.h"
#include "harness/arena/BotFixture.h"
#include "harness/arena/FixtureData.h"
#include "harness/arena/TestBattle.h"
#include "harness/standin/RoomStandin.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"
#include "tests/support/replay/OnlineClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Dravik::ZQ {
namespace {

using GameCore::GameStateHashCodeGenerator;
using GameCore::InputEvent;
using Standin::RoomStandin;
namespace Ids = Testing::Ids;
using Client = Testing::OnlineClient;

/// A real online battle over a lagging line against the stand-in's room, recorded by the battle scene's recorder,
/// saved when the session is disposed, and replayed from the saved file.
class OnlineRecordTest : public Testing::HostTest {
protected:
    OnlineRecordTest() {
        Engine::AppFolders::UseRoot(_root.Path());
        Testing::FixtureData().Install();
        Testing::InstallBrawler();
        Gameplay::ZQ::GameData::DataController::SetDataHash(GameCore::CriticalDataHash::GetCriticalDataHash());
        recorder.SetRecord(std::make_shared<ClientRecord>());
    }
    ~OnlineRecordTest() override { Engine::AppFolders::UseRoot({}); }

    /// Two humans and two of the room's bots.
    int32_t OpenRoom() {
        Standin::RoomPlan plan;
        plan.Players = {{.PlayerID = 71, .Name = "Ana", .CharacterID = Ids::Fighter},
                        {.PlayerID = 72, .Name = "Bo", .CharacterID = Ids::Fighter}};
        plan.PlayerCount = 4;
        plan.TeamSize = 2;
        plan.SettingID = Ids::Setting;
        plan.MapID = Ids::EmptyArena;
        plan.RandomSeed = 19;
        plan.BotCharacter = [](int32_t) { return Ids::Fighter; };
        plan.BotBrain = [](int32_t) { return std::optional<int32_t>(Testing::kBrawlerBrain); };
        return rooms.OpenRoom(std::move(plan)).RoomID;
    }

    /// Runs both games as the engine would a frame. Only the first records: the recorder is the scene's one, and each
    /// game reports to it while it runs.
    bool Play(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            recorder.IsEnable = false;
            other->Pump();
            recorder.IsEnable = true;
            recording->Pump();
            if (recording->Session->HasStarted()) {
                const auto& main = recording->Session->Dispatcher().MainGame();
                // The first look at each frame: a later rollback at the same frame shows in the replay only after it.
                seen.emplace(main.GameState().CurrentFrame(),
                             GameStateHashCodeGenerator::GetHashCode(main.GameState()));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }

    /// Ends both games, the recording one last: its disposal saves the record.
    void EndBoth() {
        recorder.IsEnable = false;
        other.reset();
        recorder.IsEnable = true;
        recording.reset();
    }

    /// The record that the recording game saved, to be read from its file.
    std::shared_ptr<ClientRecord> SavedRecord() {
        auto record = std::make_shared<ClientRecord>();
        record->SourceFile = recorder.Record()->FilePath();
        return record;
    }

    std::unique_ptr<Client> recording;
    std::unique_ptr<Client> other;
    RoomStandin rooms{{.ReadySeconds = 1,
                       .FillWaitSeconds = 1,
                       .GraceFrames = 6,
                       .SignalFrames = 10,
                       .TimeLimitFrames = 300,
                       .Developer = true}};
    ClientRecorder& recorder = Engine::SceneObject::Create("Recorder").AddComponent<ClientRecorder>();
    std::map<int64_t, int32_t> seen;

private:
    Testing::TempDir _root;
};

TEST_F(OnlineRecordTest, TheRecordAClientSavedReplaysToTheHashesItShowedLive) {
    rooms.SetLatency({.DelayMilliseconds = 75, .JitterMilliseconds = 25});
    const int32_t roomID = OpenRoom();
    recording = std::make_unique<Client>(rooms, roomID, 71, 3);
    other = std::make_unique<Client>(rooms, roomID, 72, 4);
    recording->Start();
    other->Start();
    ASSERT_TRUE(Play([&] { return recording->Session->HasStarted() && recording->Session->CurrentFrame() > 240; }));
    ASSERT_GT(recording->Rollbacks, 0) << "late inputs rolled the copies back";
    ASSERT_GT(recording->Hits + other->Hits, 0) << "a fight took place";
    EndBoth();
    ASSERT_FALSE(recorder.Record()->FilePath().empty());
    EXPECT_FALSE(recorder.IsEnable);

    ClientReplay replay;
    replay.Record = std::make_shared<ClientRecord>();
    replay.Record->SourceFile = recorder.Record()->FilePath();
    replay.Initialize();
    int rollbacks = 0;
    replay.OnRollback().Add([&](int64_t) { ++rollbacks; });
    size_t compared = 0;
    for (const auto& [frame, hash] : seen) {
        // The record ends at the frame the player saw last, in the state seen last there, which a rollback at that
        // frame may have changed after its first look.
        if (frame <= 0 || frame >= replay.MaxFrame())
            continue;
        replay.UpdateTo({frame, 0});
        ASSERT_EQ(GameStateHashCodeGenerator::GetHashCode(replay.MainGameState()), hash) << "frame " << frame;
        ++compared;
    }
    EXPECT_GT(compared, 100u);
    EXPECT_GT(rollbacks, 0) << "the recorded rollbacks were repeated";
}

// A match recorded to its end, with a developers' command relayed halfway: the replay's most delayed copy meets every
// hash of the room, the buff included, and the replay names the room's winner and stops where the live battle
// stopped, in the state the player saw last, however far on it is asked to go.
TEST_F(OnlineRecordTest, TheReplayTakesTheRelayedCommandAndEndsAsTheLiveBattleDid) {
    rooms.SetLatency({.DelayMilliseconds = 75, .JitterMilliseconds = 25});
    const int32_t roomID = OpenRoom();
    recording = std::make_unique<Client>(rooms, roomID, 71, 5);
    other = std::make_unique<Client>(rooms, roomID, 72, 6);
    std::optional<std::pair<int64_t, int32_t>> shownLast;
    recording->Session->OnEndGame.Add([&] {
        const GameCore::Game& main = recording->Session->Dispatcher().MainGame();
        shownLast.emplace(main.LastUpdateFrame.Frame(), GameStateHashCodeGenerator::GetHashCode(main.GameState()));
    });
    recording->Start();
    other->Start();
    ASSERT_TRUE(Play([&] { return recording->Session->HasStarted() && recording->Session->CurrentFrame() > 40; }));
    recording->Session->SubmitPlayerSystemCommand(
        {recording->Session->CurrentFrame(), 0, GameCore::PlayerSystemCommandType::GiveBuff, {Ids::Might, 2, -1, -1}});
    ASSERT_TRUE(Play([&] { return recording->Ended > 0 && other->Ended > 0; }));
    ASSERT_GT(recording->Hits + other->Hits, 0) << "a fight took place";
    ASSERT_TRUE(shownLast.has_value());
    const int32_t winner = rooms.WinnerTeam(roomID);
    ASSERT_GE(winner, 0);
    const auto roomHashes = rooms.StateHashes(roomID);
    EndBoth();
    const std::shared_ptr<ClientRecord> saved = SavedRecord();
    saved->Import();
    EXPECT_EQ(saved->ClientRecordData().Version, "v2.2") << "a record with a developers' command is extended";

    ReplayGameSession session(SavedRecord());
    auto& replay = dynamic_cast<ClientReplay&>(session.Replayer());
    EXPECT_EQ(session.MaxFrame(), shownLast->first) << "the record runs to the end";
    const int64_t behind = replay.Session().Games().back()->DelayFrames;
    int compared = 0;
    bool buffed = false;
    for (int64_t frame = 0; frame <= session.MaxFrame(); ++frame) {
        replay.UpdateTo({frame, 0});
        const GameCore::GameState& last = replay.LastGameState();
        for (const GameCore::Entity entity : last.BuffStore)
            if (const auto buff = last.BuffStore.TryGetComponentData(entity); buff && buff->BuffID == Ids::Might)
                buffed = true;
        const auto room = roomHashes.find(frame - behind);
        if (room == roomHashes.end())
            continue;
        EXPECT_EQ(GameStateHashCodeGenerator::GetHashCode(last), room->second) << "room frame " << room->first;
        ++compared;
    }
    EXPECT_GE(compared, 3);
    EXPECT_TRUE(buffed) << "the relayed command took effect";

    int winners = 0;
    int ends = 0;
    session.OnWinnerAnnounce.Add([&] { ++winners; });
    session.OnEndGame.Add([&] { ++ends; });
    session.JumpTo(shownLast->first + 400);
    EXPECT_EQ(session.CurrentFrame(), shownLast->first);
    EXPECT_EQ(GameStateHashCodeGenerator::GetHashCode(session.GameState()), shownLast->second);
    EXPECT_EQ(session.WinnerTeam(), winner);
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(ends, 1);
    session.SetIsPlaying(true);
    for (int step = 0; step < 30; ++step) {
        RunFrames();
        session.Update();
    }
    EXPECT_EQ(session.CurrentFrame(), shownLast->first) << "playing on stays at the end";
    EXPECT_EQ(ends, 1);
}

// A match without a developers' command is saved as other readers know a record: v2.1, without the room's winner and
// end, here a player's early leave. Its replay ends at its last entry, as its own battle stood there, and names no
// winner where no team is left standing alone.
TEST_F(OnlineRecordTest, ARecordWithoutCommandsIsWrittenAsV21AndItsReplayEndsAtItsLastEntry) {
    const int32_t roomID = OpenRoom();
    recording = std::make_unique<Client>(rooms, roomID, 71, 7);
    other = std::make_unique<Client>(rooms, roomID, 72, 8);
    recording->Start();
    other->Start();
    ASSERT_TRUE(Play([&] { return recording->Session->HasStarted() && recording->Session->CurrentFrame() > 120; }));
    const GameCore::Game& main = recording->Session->Dispatcher().MainGame();
    const int64_t leftAt = main.LastUpdateFrame.Frame();
    recording->LeaveRoomHook();
    ASSERT_TRUE(Play([&] { return main.LastUpdateFrame.Frame() > leftAt + 40; }))
        << "the copies run on after the leave";
    EXPECT_EQ(recording->Ended, 0) << "the room ended nothing";
    EndBoth();

    const std::shared_ptr<ClientRecord> saved = SavedRecord();
    saved->Import();
    EXPECT_EQ(saved->ClientRecordData().Version, "v2.1");
    const auto& entries = saved->ClientRecordData().ClientEventRecord.List;
    for (const ClientEvent& event : entries)
        ASSERT_LE(event.Code(), ClientEventCode::MainGameError);
    const int64_t lastEntry = std::ranges::max(entries, {}, &ClientEvent::Frame).Frame;

    ReplayGameSession session(SavedRecord());
    EXPECT_EQ(session.MaxFrame(), lastEntry);
    // The last entry is the last input that reached the window before the leave; the room's inputs of the frames just
    // before it may still have been on their way, on a busy machine up to a second's worth.
    EXPECT_GE(lastEntry, leftAt - 20);
    int ends = 0;
    session.OnEndGame.Add([&] { ++ends; });
    session.JumpTo(lastEntry + 400);
    EXPECT_EQ(session.CurrentFrame(), lastEntry);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(session.WinnerTeam(), -1);
}

// A busy client may make its first advance only once the clock is past frame 0: its input for frame 0 is placed while
// the shown copy still stands at the count-down's first frame, before 0, and the replay must have it in frame 0 too.
TEST_F(OnlineRecordTest, AnInputPlacedBeforeTheFirstAdvanceIsReplayedInItsFrame) {
    GameCore::DefaultGameStateCreateParameter parameter = Testing::MakeParameter({});
    RemoteGameInputManager inputs;
    GameCore::GameDispatcher dispatcher(0);
    RemoteGameInputManager::Config config;
    config.LocalPlayerIndex = 0;
    config.PlayerCount = 2;
    config.SendInputEvent = [](std::span<const InputEvent>) {};
    config.GameStateGetter = [&]() -> const GameCore::Game* { return &dispatcher.MainGame(); };
    inputs.Reset(std::move(config));
    std::vector<std::unique_ptr<GameCore::Game>> games;
    for (const int32_t delay : {0, 4, 12}) {
        GameCore::DefaultGameStateCreateParameter copy = parameter;
        auto game = std::make_unique<GameCore::Game>(GameCore::DefaultGameStateGenerator().Create(copy));
        game->DelayFrames = delay;
        game->SetInputManager(*inputs.InputEventManager());
        game->SetPlayerSystemCommandManager(*inputs.PlayerSystemCommandManager());
        game->Reset();
        games.push_back(std::move(game));
    }
    dispatcher.SetGame(std::move(games));
    ASSERT_LT(dispatcher.MainGame().LastUpdateFrame.Frame(), -1) << "the battle opens with a count-down";

    recorder.IsEnable = true;
    recorder.SetDelays({0, 4, 12});
    recorder.SetGameStateCreateParameter(parameter);
    recorder.SetDataHash(GameCore::CriticalDataHash::GetCriticalDataHash());
    recorder.SetNames({"Ana", "Bo"});
    InputEvent input{};
    input.Type = GameCore::InputEventType::JoystickState;
    input.JoystickState.DirectionIndex = 64;
    input.JoystickState.Level = 100;
    input.Frame = 0;
    inputs.SubmitLocalInput(input);
    dispatcher.Update({8, 0});
    const int32_t live = GameStateHashCodeGenerator::GetHashCode(dispatcher.MainGame().GameState());
    dispatcher.Dispose();
    recorder.Save();

    ClientReplay replay;
    replay.Record = std::make_shared<ClientRecord>();
    replay.Record->SourceFile = recorder.Record()->FilePath();
    replay.Initialize();
    replay.UpdateTo({8, 0});
    EXPECT_EQ(GameStateHashCodeGenerator::GetHashCode(replay.MainGameState()), live);
}

} // namespace
} // namespace Dravik::ZQ
