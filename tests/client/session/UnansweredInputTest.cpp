#include "battle/data/CriticalDataHash.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/GameStateHash.h"
#include "battle/state/ArrayHelper.h"
#include "client/gamedata/DataController.h"
#include "client/input/IInputManager.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/RemoteGameSession.h"
#include "client/session/replay/ClientRecorder.h"
#include "client/session/replay/RecordReplay.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppFolders.h"
#include "foundation/messaging/Subscription.h"
#include "foundation/time/ManualClock.h"
#include "foundation/time/TimeX.h"
#include "harness/arena/FixtureData.h"
#include "harness/arena/TestBattle.h"
#include "math/XorshiftRandom.h"
#include "net/codec/Serializer.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"
#include "tests/support/net/RecordingPeer.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace Dravik::ZQ {
namespace {

using GameCore::FrameFraction;
using GameCore::Game;
using GameCore::InputEvent;
using Net::ZQRoomCommand;
namespace Constants = GameCore::GameConstants;

constexpr auto kRoom = Net::SubsystemCategory::ZQRoomSystem;
constexpr int16_t Code(ZQRoomCommand command) {
    return static_cast<int16_t>(command);
}
constexpr int64_t kLocalPlayer = 71;
/// The copies' delays, as the shipped settings have them.
constexpr int32_t kLastDelay = 12;
/// The room plays this many frames behind its clock, as the stand-in does.
constexpr int64_t kGraceFrames = 6;
/// Each way, on a sound line.
constexpr int64_t kOneWayMilliseconds = 50;

/// How the room's line treats the sends of the local input of one frame. Whatever is held up holds up what follows
/// it on the same way.
struct LineFault {
    /// Added to the way of each send to the room, as a stalled uplink brings it.
    int64_t UplinkMilliseconds = 0;
    /// Added to the way of the room's answers to it, as a room that is held up answers late.
    int64_t DownlinkMilliseconds = 0;
    /// No send of it ever reaches the room.
    bool Lost = false;
};

/// Mashes the controls at random, one input a frame, without the items, whose use the replay does not follow.
class Masher final : public IInputManager {
public:
    bool UpdateInput(InputEvent& event) override {
        event = Testing::RandomInput(_random, 0, 0);
        event.Type &= ~(GameCore::InputEventType::UseItem | GameCore::InputEventType::HoldItem);
        return true;
    }
    void SetDirtyType(GameCore::InputEventType) override {}

private:
    XorshiftRandom _random{5};
};

/// The frame whose local input meets the fault: well after the first round trip has been measured.
constexpr int64_t kFaultFrame = 60;

/// An online battle of the local player against another who plays from afar, on a manual clock, recorded as the battle
/// scene records it. The test is the room: it plays the battle itself `kGraceFrames` behind its clock, takes a local
/// input that it reads before playing its frame and answers and relays it, rejects one that comes later, relays the
/// other player's input of each frame it plays next, and echoes the pings; each command spends the line's time on the
/// way, in order. The room's battle is the truth that the game's last copy must follow frame by frame.
class UnansweredInput : public Testing::HostTest {
protected:
    UnansweredInput() {
        Engine::AppFolders::UseRoot(_root.Path());
        recorder.SetRecord(std::make_shared<ClientRecord>());
        Testing::FixtureData().Install();
        Gameplay::ZQ::GameData::DataController::SetDataHash(GameCore::CriticalDataHash::GetCriticalDataHash());
        RoomLink link;
        link.PlayerID = kLocalPlayer;
        link.RoomPeer = [this] { return std::static_pointer_cast<Net::IServicePeer>(peer); };
        RemoteSessionSettings settings{
            .GameCount = 3, .Delays = {0, 4, kLastDelay}, .RollbackInterval = 0, .ConnectWarningDelayFrame = 21};
        session = std::make_unique<RemoteGameSession>(&device, std::move(link), settings, 4);
        session->SetReady();
        Start();
    }

    /// The room's start: both the room's battle and the game's copies are made from it, on the same clock.
    void Start() {
        GameCore::DefaultGameStateCreateParameter parameter = Testing::MakeParameter({.Players = 2});
        Net::GameInitParameter start;
        start.DataHash = GameCore::CriticalDataHash::GetCriticalDataHash();
        start.RandomSeed = parameter.RandomSeed;
        start.GameplaySettingID = parameter.SettingID;
        start.MapID = parameter.MapID;
        start.TeamSize = parameter.TeamSize;
        start.Players = std::vector<int64_t>{kLocalPlayer, 72};
        std::vector<int32_t> teams;
        std::vector<Net::PlayerCustomData> customs;
        for (const auto& entry : parameter.PlayerBattleEntryDatas) {
            teams.push_back(entry.TeamID);
            customs.push_back({.CharacterID = entry.CharacterID});
        }
        start.Teams = teams;
        start.CustomDatas = customs;
        start.SystemBuffDatas = std::vector<Net::SystemBuffData>{};

        battle = std::make_unique<Game>(GameCore::DefaultGameStateGenerator().Create(parameter));
        battle->SetInputManager(inputs);
        battle->SetPlayerSystemCommandManager(commands);
        battle->Reset();
        startPosition = battle->GameState().PlayerTransforms[0].Position;
        battle->OnUpdateFrameEnd.Add([this](int64_t frame, const GameCore::GameState& state) {
            roomHashes[frame] = GameCore::GameStateHashCodeGenerator::GetHashCode(state);
        });
        const int64_t offset = battle->GameState().Setting->GameStartOffsetFrame.LogicFrame();
        clock =
            GameCore::FrameCounter::Create({-offset, 0}, Constants::TicksPerFrameUnit, Constants::FrameUnitPerFrame);
        ASSERT_TRUE(
            peer->Deliver(kRoom, Code(ZQRoomCommand::StartSync), Net::StartGameNotifyPayloadHelper::GetBytes(start)));
        ASSERT_TRUE(session->HasStarted());
        session->Dispatcher().LastGame().OnUpdateFrameEnd.Add([this](int64_t frame, const GameCore::GameState& state) {
            lastHashes[frame] = GameCore::GameStateHashCodeGenerator::GetHashCode(state);
        });
    }

    int64_t Now() const { return TimeX::Elapsed().Ticks; }
    static int64_t Ticks(int64_t milliseconds) { return milliseconds * TimeSpan::TicksPerMillisecond; }

    /// One engine frame of a frame unit: the room reads what has reached it and plays its frames, then the game hears
    /// what has reached it and advances.
    void Step() {
        manual.Advance(TimeSpan{Constants::TicksPerFrameUnit});
        for (Testing::RecordingPeer::Sent& sent : peer->Take())
            Carry(sent);
        std::stable_sort(uplink.begin(), uplink.end(),
                         [](const Message& a, const Message& b) { return a.Due < b.Due; });
        while (!uplink.empty() && uplink.front().Due <= Now()) {
            const Message message = std::move(uplink.front());
            uplink.pop_front();
            if (message.Command == Code(ZQRoomCommand::Ping))
                Answer(message.Command, message.Payload, 0, false);
            else
                Read(message.Payload);
        }
        // The other player is near the room: each input reaches it at the start of its frame, and goes on at once.
        for (; otherFrame <= clock.CurrentFrame().Frame(); ++otherFrame) {
            InputEvent other = Testing::RandomInput(otherPlayer, otherFrame, 1);
            other.Type &= ~(GameCore::InputEventType::UseItem | GameCore::InputEventType::HoldItem);
            other.SerialNumber = 0;
            inputs.TryAddInputEvent(1, other);
            Answer(Code(ZQRoomCommand::InputEvent), Net::ZQRoomAgent::WriteInputs(std::span(&other, 1)), 0);
        }
        const FrameFraction target = clock.CurrentFrame() - FrameFraction(kGraceFrames, 0);
        while (battle->LastUpdateFrame < target) {
            const int64_t next = battle->LastUpdateFrame.Frame() + 1;
            battle->Update(std::min(target, FrameFraction(next, 0)));
            battle->ClearOutputEventBuffer();
            inputs.SetLowerBound(battle->LastUpdateFrame.Frame() + 1);
        }
        while (!downlink.empty() && downlink.front().Due <= Now()) {
            const Message message = std::move(downlink.front());
            downlink.pop_front();
            peer->Deliver(kRoom, message.Command, message.Payload);
        }
        session->Update();
        session->ClearOutputEventBuffer();
        const Game& main = session->Dispatcher().MainGame();
        // The first look at each frame, which the replay shows as well.
        shown.emplace(main.GameState().CurrentFrame(),
                      GameCore::GameStateHashCodeGenerator::GetHashCode(main.GameState()));
        const Game& last = session->Dispatcher().LastGame();
        const int64_t lag = main.LastUpdateFrame.FrameUnit() - last.LastUpdateFrame.FrameUnit();
        maxLag = std::max(maxLag, lag);
        if (main.LastUpdateFrame.Frame() > kLastDelay && lag != kLastDelay * Constants::FrameUnitPerFrame)
            ++heldSteps;
    }

    void StepUntilFrame(int64_t frame) {
        while (session->CurrentFrame() < frame)
            Step();
    }

    /// What the game sends sets out on the line.
    void Carry(Testing::RecordingPeer::Sent& sent) {
        if (sent.Command == Code(ZQRoomCommand::Ping)) {
            uplink.push_back({Now() + Ticks(kOneWayMilliseconds), sent.Command, std::move(sent.Bytes)});
        } else if (sent.Command == Code(ZQRoomCommand::Sync)) {
            ++syncsAsked;
        } else if (sent.Command == Code(ZQRoomCommand::InputEvent)) {
            std::vector<InputEvent> buffer;
            const auto read = GameCore::ArrayHelper::ReadBinary(Net::Serializer::RequirePayload(sent.Bytes), buffer);
            ASSERT_EQ(read.size(), 1u);
            const InputEvent& input = read.front();
            const LineFault fault = FaultOf(input.Frame);
            if (fault.Lost)
                return;
            lastInputDue = std::max(Now() + Ticks(kOneWayMilliseconds + fault.UplinkMilliseconds), lastInputDue);
            uplink.push_back({lastInputDue, sent.Command, std::move(sent.Bytes)});
        }
    }

    /// The room reads a send of the local input.
    void Read(const Net::Payload& payload) {
        std::vector<InputEvent> buffer;
        const InputEvent input =
            GameCore::ArrayHelper::ReadBinary(Net::Serializer::RequirePayload(payload), buffer).front();
        const int64_t stall = FaultOf(input.Frame).DownlinkMilliseconds;
        if (inputs.TryGetInputEvent(input.Frame, 0)) {
            Answer(Code(ZQRoomCommand::AckInput), ByteArrayExtension::GetBytes(input.SerialNumber), stall);
        } else if (inputs.TryAddInputEvent(0, input) == GameCore::AddInputResult::Successful) {
            taken.insert(input.Frame);
            Answer(Code(ZQRoomCommand::AckInput), ByteArrayExtension::GetBytes(input.SerialNumber), stall);
            Answer(Code(ZQRoomCommand::InputEvent), Net::ZQRoomAgent::WriteInputs(std::span(&input, 1)), stall);
        } else {
            // A resend of what the room took and has played is rejected as well, and changes nothing.
            if (!taken.contains(input.Frame))
                rejected.insert(input.Frame);
            Answer(Code(ZQRoomCommand::DiscardInput),
                   Net::InputDiscardInfoExtension::GetBytes(
                       {input.SerialNumber, input.Frame, battle->LastUpdateFrame.Frame()}),
                   stall);
        }
    }

    /// Ordered commands keep their order on the way, whatever holds one of them up; a ping's echo overtakes them.
    void Answer(int16_t command, Net::Payload payload, int64_t stallMilliseconds, bool ordered = true) {
        const int64_t due = Now() + Ticks(kOneWayMilliseconds + stallMilliseconds);
        const Message message{ordered ? std::max(due, lastOrderedDue) : due, command, std::move(payload)};
        if (ordered)
            lastOrderedDue = message.Due;
        downlink.insert(std::upper_bound(downlink.begin(), downlink.end(), message,
                                         [](const Message& a, const Message& b) { return a.Due < b.Due; }),
                        message);
    }

    LineFault FaultOf(int64_t frame) const {
        const auto found = faults.find(frame);
        return found == faults.end() ? LineFault{} : found->second;
    }

    /// Every frame that both the room and the game's last copy have played, with the first that differs.
    void ExpectTheLastCopyPlayedTheRoomsBattle() {
        size_t compared = 0;
        for (const auto& [frame, hash] : lastHashes) {
            const auto room = roomHashes.find(frame);
            if (room == roomHashes.end())
                continue;
            ++compared;
            if (room->second != hash) {
                ADD_FAILURE() << "the last copy differs from the room's battle from frame " << frame;
                break;
            }
        }
        EXPECT_GT(compared, 150u);
        EXPECT_EQ(syncsAsked, 0);
    }

    /// Ends the battle, which saves its record, and replays that record frame by frame.
    void ExpectTheRecordReplaysToWhatWasShown() {
        session.reset();
        const std::string file = recorder.Record()->FilePath();
        ASSERT_FALSE(file.empty());
        ClientReplay replay;
        replay.Record = std::make_shared<ClientRecord>();
        replay.Record->SourceFile = file;
        replay.Initialize();
        int rollbacks = 0;
        replay.OnRollback().Add([&](int64_t) { ++rollbacks; });
        size_t compared = 0;
        for (const auto& [frame, hash] : shown) {
            if (frame <= 0 || frame >= replay.MaxFrame())
                continue;
            replay.UpdateTo({frame, 0});
            ASSERT_EQ(GameCore::GameStateHashCodeGenerator::GetHashCode(replay.MainGameState()), hash)
                << "frame " << frame;
            ++compared;
        }
        EXPECT_GT(compared, 120u);
        EXPECT_GT(rollbacks, 0);
    }

    struct Message {
        int64_t Due;
        int16_t Command;
        Net::Payload Payload;
    };

    ~UnansweredInput() override {
        session.reset();
        Engine::AppFolders::UseRoot({});
    }

    Testing::TempDir _root;
    ClientRecorder& recorder = Engine::SceneObject::Create("Recorder").AddComponent<ClientRecorder>();
    Testing::LogCapture log;
    Dravik::ManualClock manual;
    std::shared_ptr<Testing::RecordingPeer> peer = std::make_shared<Testing::RecordingPeer>();
    Masher device;
    /// Strikes of the unstable line's warning, three of which end the battle.
    int warnings = 0;
    Subscription warned{OnlineBattleKeys::ConnectWarningOneShot, [this] { ++warnings; }};
    std::unique_ptr<RemoteGameSession> session;

    GameCore::InputEventManager<InputEvent> inputs{2, 3000};
    GameCore::InputEventManager<GameCore::PlayerSystemCommand> commands{2, 3000};
    std::unique_ptr<Game> battle;
    GameCore::FrameCounter clock = GameCore::FrameCounter::Default();
    std::map<int64_t, LineFault> faults;
    /// Pings overtake the inputs on both ways.
    std::deque<Message> uplink;
    int64_t lastInputDue = 0;
    /// By when they are due.
    std::deque<Message> downlink;
    int64_t lastOrderedDue = 0;
    /// The frames of the local inputs that the room took, and of those it rejected and never took.
    std::set<int64_t> taken;
    std::set<int64_t> rejected;
    int syncsAsked = 0;

    XorshiftRandom otherPlayer{9};
    int64_t otherFrame = 1;
    std::map<int64_t, int32_t> roomHashes;
    std::map<int64_t, int32_t> shown;
    std::map<int64_t, int32_t> lastHashes;
    FixVec3 startPosition{};
    int64_t maxLag = 0;
    int heldSteps = 0;
};

// On a sound line every answer comes well within the last copy's delay: it keeps exactly that far behind the shown
// copy in every engine frame, never held, and plays the room's battle.
TEST_F(UnansweredInput, ASoundLineNeverHoldsTheLastCopy) {
    StepUntilFrame(200);
    EXPECT_GT(taken.size(), 150u) << "the player played";
    EXPECT_NE(battle->GameState().PlayerTransforms[0].Position, startPosition) << "and moved";
    EXPECT_TRUE(rejected.empty());
    EXPECT_GT(session->HostRTT(), 0);
    EXPECT_EQ(heldSteps, 0);
    EXPECT_EQ(maxLag, kLastDelay * Constants::FrameUnitPerFrame);
    ExpectTheLastCopyPlayedTheRoomsBattle();
    ExpectTheRecordReplaysToWhatWasShown();
}

struct LateWordCase {
    const char* Name;
    LineFault Fault;
    bool Taken;
};

class LateWord : public UnansweredInput, public ::testing::WithParamInterface<LateWordCase> {};

// The room's word on a local input comes only after the last copy's delay: the room took it but answers a second late,
// it read it too late and rejects it a second after the send, or no send of it ever reaches the room. The last copy
// waits for the word, no longer than the bound, and plays each frame as the room did: it never differs from the room's
// battle and nobody needs the whole state. Once the word is in, it is back at its delay.
TEST_P(LateWord, TheLastCopyPlaysNoLocalInputBeforeTheRoomsWordOnIt) {
    faults[kFaultFrame] = GetParam().Fault;
    StepUntilFrame(200);
    EXPECT_GT(taken.size(), 150u) << "the player played";
    EXPECT_NE(battle->GameState().PlayerTransforms[0].Position, startPosition) << "and moved";
    EXPECT_EQ(taken.contains(kFaultFrame), GetParam().Taken);
    EXPECT_GT(heldSteps, 0) << "held for the word";
    // Held from the frame's start, that is a delay after the send, until the wait is over.
    const auto bound =
        static_cast<int64_t>(RemoteGameSession::AnswerWaitMilliseconds) * Constants::FrameUnitsPerSecond / 1000;
    EXPECT_LE(maxLag, bound + Constants::FrameUnitPerFrame);
    const Game& main = session->Dispatcher().MainGame();
    const Game& last = session->Dispatcher().LastGame();
    EXPECT_EQ(main.LastUpdateFrame.FrameUnit() - last.LastUpdateFrame.FrameUnit(),
              kLastDelay * Constants::FrameUnitPerFrame)
        << "back at its delay";
    ExpectTheLastCopyPlayedTheRoomsBattle();
    EXPECT_EQ(log.Contains("No answer from the room to the input of frame " + std::to_string(kFaultFrame)),
              GetParam().Fault.Lost);
    // A strike against the line counts how far back the shown copy changed, not how far back the waiting last copy
    // stands: only an input that it had given up on and the room took after all, a second later, changes it that far.
    EXPECT_EQ(warnings > 0, GetParam().Taken) << warnings;
    EXPECT_LT(warnings, 3) << "the third ends the battle";
}

// The record of a battle whose last copy waited for the room's word replays to what the player saw: the replay's last
// copy waits as long, until what reached the window meanwhile is in, and repeats every rollback from it.
TEST_P(LateWord, TheRecordReplaysToWhatWasShown) {
    faults[kFaultFrame] = GetParam().Fault;
    StepUntilFrame(160);
    ASSERT_GT(heldSteps, 0);
    ExpectTheRecordReplaysToWhatWasShown();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LateWord,
    ::testing::Values(LateWordCase{"TakenAnsweredLate", {.DownlinkMilliseconds = 1000}, true},
                      LateWordCase{"RejectedLate", {.UplinkMilliseconds = 700, .DownlinkMilliseconds = 300}, false},
                      LateWordCase{"NeverAnswered", {.Lost = true}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Dravik::ZQ
