#include "battle/game/GameStateHash.h"
#include "client/session/GameStateCheckManager.h"
#include "client/session/PingProbe.h"
#include "client/session/RemoteGameInputManager.h"
#include "client/session/RollbackManager.h"
#include "foundation/time/ManualClock.h"
#include "harness/arena/FixtureData.h"
#include "harness/arena/TestBattle.h"
#include "net/agents/ZQRoomAgent.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/foundation/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using GameCore::InputEvent;
using GameCore::InputEventType;
using Status = RemoteGameInputManager::InputStatusCode;

/// The input bookkeeping of player 0 of two, with what it sends kept.
struct Inputs {
    explicit Inputs(bool localFirst = true) {
        RemoteGameInputManager::LocalInputTriggle(localFirst);
        RemoteGameInputManager::Config config;
        config.LocalPlayerIndex = 0;
        config.PlayerCount = 2;
        config.SendInputEvent = [this](std::span<const InputEvent> inputs) { Sent.push_back(inputs[0]); };
        config.SendPlayerSystemCommand = [](std::span<const GameCore::PlayerSystemCommand>) {};
        Manager.Reset(std::move(config));
    }
    ~Inputs() { RemoteGameInputManager::LocalInputTriggle(true); }

    InputEvent Submit(int64_t frame, InputEventType type = InputEventType::Lock, int32_t slot = 0) {
        InputEvent input{.Frame = frame, .Type = type, .ItemSlotIndex = slot};
        Manager.SubmitLocalInput(input);
        return Sent.empty() ? input : Sent.back();
    }
    std::optional<InputEvent> InWindow(int64_t frame, int32_t player = 0) const {
        return Manager.InputEventManager()->TryGetInputEvent(frame, player);
    }

    RemoteGameInputManager Manager;
    std::vector<InputEvent> Sent;
};

// A held item without a use is placed and sent with slot 0, as every peer reads it; a use keeps its slot.
TEST(RemoteGameInputManager, SendsAHeldItemWithTheSlotEveryPeerReads) {
    Inputs inputs;
    const InputEvent held = inputs.Submit(5, InputEventType::HoldItem, 2);
    EXPECT_EQ(held.ItemSlotIndex, 0);
    EXPECT_EQ(inputs.InWindow(5)->ItemSlotIndex, 0);
    const InputEvent used = inputs.Submit(6, InputEventType::UseItem | InputEventType::HoldItem, 2);
    EXPECT_EQ(used.ItemSlotIndex, 2);
    EXPECT_EQ(inputs.Manager.Status(held.SerialNumber), Status::Pending);
}

// With the switch on an input lands in the window at once and one below the window's bound is dropped unsent; with it
// off an input waits for its acknowledgement.
TEST(RemoteGameInputManager, PlacesLocalInputsAtOnceOrOnAcknowledgement) {
    {
        Inputs inputs;
        inputs.Manager.SetLowerBound(10);
        inputs.Submit(9);
        EXPECT_TRUE(inputs.Sent.empty());
        EXPECT_EQ(inputs.Manager.PendingCount(), 0u);
    }
    Inputs inputs(false);
    const InputEvent sent = inputs.Submit(12);
    EXPECT_FALSE(inputs.InWindow(12));
    inputs.Manager.OnAckInputHandler(sent.SerialNumber);
    EXPECT_EQ(inputs.InWindow(12), sent);
    EXPECT_EQ(inputs.Manager.Status(sent.SerialNumber), Status::Success);
}

// The room's relay of the own input: after the acknowledgement it is taken as it stands, unless a whole state has
// replaced the window since, when it is placed back; before it, it is placed again (the identical event counts as
// placed), and either way its status is forgotten, so a later acknowledgement is not found. Relayed inputs lower the
// receive frame; one outside the players is refused.
TEST(RemoteGameInputManager, TakesTheRelayOfTheOwnInput) {
    Testing::LogCapture log;
    Inputs inputs;
    const InputEvent acked = inputs.Submit(20);
    inputs.Manager.OnAckInputHandler(acked.SerialNumber);
    EXPECT_TRUE(inputs.Manager.TryAddInput(acked));
    EXPECT_EQ(inputs.Manager.MinReceiveInputFrame, std::numeric_limits<int64_t>::max()) << "not placed again";
    EXPECT_FALSE(inputs.Manager.Status(acked.SerialNumber));

    const InputEvent synced = inputs.Submit(22);
    inputs.Manager.OnAckInputHandler(synced.SerialNumber);
    inputs.Manager.InputEventManager()->Remove(0, 22);
    EXPECT_TRUE(inputs.Manager.TryAddInput(synced));
    EXPECT_EQ(inputs.InWindow(22), synced) << "placed back after a whole state";
    EXPECT_EQ(inputs.Manager.MinReceiveInputFrame, 22);
    inputs.Manager.MinReceiveInputFrame = std::numeric_limits<int64_t>::max();

    const InputEvent early = inputs.Submit(21);
    EXPECT_TRUE(inputs.Manager.TryAddInput(early));
    EXPECT_EQ(inputs.Manager.MinReceiveInputFrame, 21);
    inputs.Manager.OnAckInputHandler(early.SerialNumber);
    EXPECT_TRUE(log.Contains("can't find input, serialNumber: " + std::to_string(early.SerialNumber)));

    InputEvent other{.Frame = 15, .PlayerIndex = 1, .SerialNumber = 900, .Type = InputEventType::Lock};
    EXPECT_TRUE(inputs.Manager.TryAddInput(other));
    EXPECT_EQ(inputs.Manager.MinReceiveInputFrame, 15);
    other.PlayerIndex = 2;
    EXPECT_FALSE(inputs.Manager.TryAddInput(other));
    other.PlayerIndex = 1;
    other.IsLock = true;
    EXPECT_FALSE(inputs.Manager.TryAddInput(other)) << "another input for a taken slot";
}

// Resends take new numbers and leave the old entries; an input is given up when its allowance is spent or its frame
// lies more than 5 frames behind. An input that the room never took leaves the window, and the copies roll back from
// its frame: given up, or rejected whether acknowledged before or still pending, as is a first send that the room never
// answered when a resend is rejected. A rejected resend of a first send that the
// room took leaves the input in place, and an acknowledged input that has left the window asks for the whole state.
TEST(RemoteGameInputManager, ResendsAndTakesRejections) {
    Testing::LogCapture log;
    Dravik::ManualClock clock;
    Inputs inputs;
    const InputEvent first = inputs.Submit(30);
    clock.Advance(100);
    inputs.Manager.ResendPendingInput(30, 50);
    ASSERT_EQ(inputs.Sent.size(), 2u);
    EXPECT_NE(inputs.Sent[1].SerialNumber, first.SerialNumber);
    EXPECT_EQ(inputs.Manager.Status(first.SerialNumber), Status::Pending) << "the old number stays";
    for (int resend = 0; resend < 3; ++resend) {
        clock.Advance(100);
        inputs.Manager.ResendPendingInput(30, 50);
    }
    EXPECT_EQ(inputs.Sent.size(), 4u) << "three resends, then given up";
    EXPECT_TRUE(log.Contains("Failed to resend input due to timeout"));
    EXPECT_FALSE(inputs.InWindow(30)) << "no send of it reached the room";
    EXPECT_EQ(inputs.Manager.MinDiscardInputFrame, 30);
    inputs.Manager.MinDiscardInputFrame = std::numeric_limits<int64_t>::max();

    const InputEvent rejected = inputs.Submit(35);
    clock.Advance(100);
    inputs.Manager.ResendPendingInput(35, 50);
    EXPECT_TRUE(inputs.Manager.TryDiscardInput(35, inputs.Sent.back().SerialNumber));
    EXPECT_FALSE(inputs.InWindow(35)) << "a pending input leaves the window as well";
    EXPECT_EQ(inputs.Manager.MinDiscardInputFrame, 35);
    EXPECT_TRUE(inputs.Manager.TryDiscardInput(35, rejected.SerialNumber)) << "already out";
    inputs.Manager.MinDiscardInputFrame = std::numeric_limits<int64_t>::max();

    const InputEvent placed = inputs.Submit(40);
    inputs.Manager.OnAckInputHandler(placed.SerialNumber);
    EXPECT_TRUE(inputs.Manager.TryDiscardInput(40, placed.SerialNumber));
    EXPECT_FALSE(inputs.InWindow(40));
    EXPECT_EQ(inputs.Manager.MinDiscardInputFrame, 40);

    const InputEvent gone = inputs.Submit(50);
    inputs.Manager.OnAckInputHandler(gone.SerialNumber);
    inputs.Manager.InputEventManager()->Remove(0, 50);
    EXPECT_FALSE(inputs.Manager.TryDiscardInput(50, gone.SerialNumber));
    EXPECT_TRUE(inputs.Manager.TryDiscardInput(50, 123456)) << "an unknown number is only logged";

    const InputEvent taken = inputs.Submit(70);
    clock.Advance(100);
    inputs.Manager.ResendPendingInput(70, 50);
    inputs.Manager.OnAckInputHandler(taken.SerialNumber);
    EXPECT_TRUE(inputs.Manager.TryDiscardInput(70, inputs.Sent.back().SerialNumber));
    EXPECT_EQ(inputs.InWindow(70), taken) << "the room took the first send";
}

// While the room's line is down every input runs out of time, twenty a second. The first of such a run is logged in
// full and the rest are counted: told every five seconds while the run goes on, and once the room answers again, after
// which the next input given up is logged in full.
TEST(RemoteGameInputManager, CountsTheInputsGivenUpInARunInsteadOfLoggingEach) {
    Testing::LogCapture log;
    Dravik::ManualClock clock;
    Inputs inputs;
    const auto giveUp = [&](int64_t firstFrame, int count) {
        for (int64_t frame = firstFrame; frame < firstFrame + count; ++frame)
            inputs.Submit(frame);
        clock.Advance(100);
        inputs.Manager.ResendPendingInput(firstFrame + count + 10, 50);
    };
    giveUp(30, 20);
    EXPECT_EQ(log.Count("Limit: "), 1u);
    EXPECT_EQ(log.Count("Failed to resend input due to timeout"), 1u);
    giveUp(50, 20);
    EXPECT_EQ(log.Count("Limit: "), 1u) << "the same run, within five seconds";
    EXPECT_EQ(log.Count("more inputs failed to resend"), 0u);

    clock.Advance(5000);
    giveUp(70, 1);
    EXPECT_TRUE(log.Contains("40 more inputs failed to resend due to timeout, the last of frame 70"));

    giveUp(80, 5);
    inputs.Manager.OnAckInputHandler(inputs.Submit(90).SerialNumber);
    EXPECT_TRUE(log.Contains("5 more inputs failed to resend due to timeout, the last of frame 84"));
    EXPECT_TRUE(log.Contains("[RemoteGameInputManager.ResendPendingInput] Limit: "));
    giveUp(100, 1);
    EXPECT_EQ(log.Count("Limit: "), 2u) << "a new run";
    EXPECT_LE(log.Warnings().size(), 4u);
}

// Every local input sent waits for the room's word on it, under any of its numbers: an acknowledgement, a rejection or
// the relay, also once its resends have run out and it has left the window; one that the room took after all goes back
// in. Before the last copy plays a frame, the input of it that the room has left unanswered for longer than the wait
// leaves the window; a younger one and one of a later frame still wait, and the frames that the last copy has played
// wait no more. The rejection that comes later finds it gone, and so does the
// relay of a room that took it after all, which cannot be placed behind the last copy and asks for the whole state.
TEST(RemoteGameInputManager, WaitsForTheRoomsWordOnEachInputBeforeTheLastCopyPlaysIt) {
    Testing::LogCapture log;
    Dravik::ManualClock clock;
    Inputs inputs;
    inputs.Manager.OnAckInputHandler(inputs.Submit(10).SerialNumber);
    const InputEvent rejected = inputs.Submit(11);
    const InputEvent relayed = inputs.Submit(12);
    const InputEvent takenLate = inputs.Submit(13);
    EXPECT_EQ(inputs.Manager.EarliestUnansweredFrame(), 11) << "the acknowledged input waits no more";
    EXPECT_TRUE(inputs.Manager.TryDiscardInput(11, rejected.SerialNumber));
    EXPECT_TRUE(inputs.Manager.TryAddInput(relayed));
    EXPECT_EQ(inputs.Manager.EarliestUnansweredFrame(), 13);

    clock.Advance(100);
    inputs.Manager.ResendPendingInput(13, 50);
    const InputEvent resent = inputs.Sent.back();
    ASSERT_EQ(resent.Frame, 13);
    clock.Advance(100);
    inputs.Manager.ResendPendingInput(30, 50);
    EXPECT_TRUE(log.Contains("Failed to resend input due to timeout"));
    EXPECT_FALSE(inputs.InWindow(13)) << "given up on in the window";
    EXPECT_EQ(inputs.Manager.EarliestUnansweredFrame(), 13) << "but not by the last copy";
    inputs.Manager.ResetInputFrameFlag();
    inputs.Manager.OnAckInputHandler(resent.SerialNumber);
    EXPECT_EQ(inputs.Manager.Status(resent.SerialNumber), Status::Success);
    EXPECT_EQ(inputs.InWindow(13), takenLate) << "back in";
    EXPECT_EQ(inputs.Manager.MinReceiveInputFrame, 13);
    EXPECT_FALSE(inputs.Manager.EarliestUnansweredFrame());
    inputs.Manager.ResetInputFrameFlag();

    const InputEvent unanswered = inputs.Submit(14);
    const InputEvent relayedLate = inputs.Submit(15);
    const InputEvent later = inputs.Submit(18);
    clock.Advance(1900);
    const InputEvent young = inputs.Submit(16);
    inputs.Manager.GiveUpUnanswered(16, 2000);
    EXPECT_EQ(inputs.Manager.EarliestUnansweredFrame(), 14) << "not yet waited for long enough";
    clock.Advance(200);
    inputs.Manager.GiveUpUnanswered(16, 2000);
    EXPECT_FALSE(inputs.InWindow(14));
    EXPECT_FALSE(inputs.InWindow(15));
    EXPECT_EQ(inputs.InWindow(16), young);
    EXPECT_EQ(inputs.InWindow(18), later);
    EXPECT_EQ(inputs.Manager.MinDiscardInputFrame, 14);
    EXPECT_EQ(inputs.Manager.EarliestUnansweredFrame(), 16);
    EXPECT_TRUE(log.Contains("No answer from the room to the input of frame 14 within 2000 ms"));
    EXPECT_EQ(log.Count("No answer from the room"), 1u) << "one warning for a run";

    inputs.Manager.SetLowerBound(17);
    EXPECT_EQ(inputs.Manager.EarliestUnansweredFrame(), 18);
    EXPECT_TRUE(inputs.Manager.TryDiscardInput(14, unanswered.SerialNumber));
    EXPECT_FALSE(inputs.Manager.TryAddInput(relayedLate));
    EXPECT_TRUE(log.Errors().empty());
}

// A relayed system command of a player outside the count is refused like any the window refuses, and ends the list.
TEST(RemoteGameInputManager, RefusesSystemCommandsOutsideThePlayers) {
    Testing::LogCapture log;
    Inputs inputs;
    const GameCore::PlayerSystemCommand commands[] = {{.Frame = 5, .PlayerIndex = 7}, {.Frame = 5, .PlayerIndex = 1}};
    inputs.Manager.OnReceivePlayerSystemCommandHandler(commands);
    EXPECT_TRUE(log.Contains("Invalid player system command from remote host, player index: 7"));
    EXPECT_FALSE(inputs.Manager.PlayerSystemCommandManager()->TryGetInputEvent(5, 1));
}

/// Three copies delayed 0, 4 and 12 on the fixture's arena, with their hash checks.
struct Copies {
    Copies() : inputs(2, 3000), commands(2, 3000), dispatcher(0), agent(std::make_shared<Net::VirtualServicePeer>()) {
        Testing::FixtureData().Install();
        std::vector<std::unique_ptr<GameCore::Game>> games;
        for (const int32_t delay : {0, 4, 12}) {
            auto game = std::make_unique<GameCore::Game>(Testing::MakeState({}));
            game->DelayFrames = delay;
            game->SetInputManager(inputs);
            game->SetPlayerSystemCommandManager(commands);
            game->Reset();
            games.push_back(std::move(game));
        }
        dispatcher.SetGame(std::move(games));
        checks = std::make_unique<GameStateCheckManager>(agent, dispatcher);
    }

    GameCore::InputEventManager<InputEvent> inputs;
    GameCore::InputEventManager<GameCore::PlayerSystemCommand> commands;
    GameCore::GameDispatcher dispatcher;
    Net::ZQRoomAgent agent;
    std::unique_ptr<GameStateCheckManager> checks;
};

// A late input for a frame the main copy has not reached changes nothing; with an interval the rollback waits until
// the clock is that far past the frame, and then rebuilds the copies from their neighbours. Only a rollback that
// simulates more frames than the warning delay flashes the warning.
TEST(RollbackManager, RollsBackWhenDueFromTheMoreDelayedCopies) {
    Copies copies;
    int64_t clock = 0;
    std::vector<int64_t> rolledBack;
    RollbackManager manager({&copies.dispatcher, [&] { return clock; }, copies.checks.get(), 5, 8});
    manager.OnRollBack.Add([&](int64_t frame) { rolledBack.push_back(frame); });

    clock = 40;
    copies.dispatcher.Update({clock, 0});
    manager.SetRollbackFrame(41);
    EXPECT_FALSE(manager.TryRollback());
    EXPECT_EQ(manager.RollbackFrame(), std::numeric_limits<int64_t>::max()) << "dropped";

    manager.SetRollbackFrame(38);
    EXPECT_FALSE(manager.TryRollback()) << "the clock is only 2 frames past";
    manager.SetRollbackFrame(39);
    manager.SetRollbackFrame(37);
    clock = 41;
    EXPECT_FALSE(manager.TryRollback());
    EXPECT_EQ(manager.RollbackFrame(), 37) << "kept, and moved earlier";
    EXPECT_TRUE(rolledBack.empty());
    clock = 42;
    EXPECT_TRUE(manager.TryRollback());
    ASSERT_EQ(rolledBack.size(), 1u);
    EXPECT_LT(rolledBack[0], 37) << "simulated again from before the late frame";
    EXPECT_EQ(copies.dispatcher.MainGame().LastUpdateFrame.Frame(), 40) << "and back up to where it was";
}

// Main-copy mismatches in three checks in a row do nothing; the fourth rolls every copy back from the last one. A
// check that finds nothing to compare resets the count.
TEST(GameStateCheckManager, CountsMismatchesInARowAndRollsBackOnTheFourth) {
    Testing::LogCapture log;
    Copies copies;
    std::vector<int32_t> counts;
    copies.checks->AddOnErrorListener(GameStateCheckManager::CheckerCode::MainGame,
                                      [&](int64_t, int32_t count) { counts.push_back(count); });
    RollbackManager manager({&copies.dispatcher, [] { return int64_t{0}; }, copies.checks.get(), 0, 8});
    copies.checks->Enable(true);
    const auto mismatchAt = [&](int64_t frame) {
        copies.dispatcher.Update({frame + 12, 0});
        copies.agent.OnCheckStateEvent(frame, 12345);
        copies.checks->CheckState();
    };
    mismatchAt(100);
    copies.checks->CheckState();
    EXPECT_EQ(counts, std::vector<int32_t>{1}) << "then reset by a check with nothing to compare";
    for (const int64_t frame : {200, 300, 400})
        mismatchAt(frame);
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 2, 3}));
    EXPECT_EQ(manager.RollbackFrame(), std::numeric_limits<int64_t>::max());
    mismatchAt(500);
    EXPECT_EQ(manager.RollbackFrame(), copies.dispatcher.LastGame().LastUpdateFrame.Frame() + 1);
    EXPECT_TRUE(log.Contains("detected main error but not rollback"));
}

// The main copy first simulates a frame on a guess of the others' inputs, and late inputs roll it back: once by
// simulating the frame again, once by taking over the state of a copy that had already simulated it with the input.
// Its check waits until the last copy has passed the frame, when no rollback can reach back there, so a room's hash
// that comes early meets the mended frame, never the guess: nothing drifted, and neither check reports anything. A
// drift, as a room's false hash shows it, is reported by both.
TEST(GameStateCheckManager, ComparesTheMainCopysHashOfAFrameAsTheRollbacksLeftIt) {
    Testing::LogCapture log;
    Copies copies;
    int64_t clock = 0;
    RollbackManager manager({&copies.dispatcher, [&] { return clock; }, copies.checks.get(), 0, 100});
    std::vector<std::string> reported;
    for (const auto code : {GameStateCheckManager::CheckerCode::MainGame, GameStateCheckManager::CheckerCode::LastGame})
        copies.checks->AddOnErrorListener(code, [&, code](int64_t frame, int32_t count) {
            reported.push_back(fmt::format("copy {} frame {} count {}", static_cast<int>(code), frame, count));
        });
    std::vector<std::pair<int32_t, int32_t>> mainHashes;
    copies.checks->AddOnCheckListener(
        GameStateCheckManager::CheckerCode::MainGame,
        [&](int64_t, int32_t client, int32_t server) { mainHashes.emplace_back(client, server); });
    const auto lateInput = [](int64_t frame, int64_t serial, uint8_t direction) {
        InputEvent input{
            .Frame = frame, .PlayerIndex = 1, .SerialNumber = serial, .Type = InputEventType::JoystickState};
        input.JoystickState.DirectionIndex = direction;
        input.JoystickState.Level = 100;
        return input;
    };
    const InputEvent inputs[] = {lateInput(95, 1, 64), lateInput(99, 2, 192)};

    // The room's battle, which had both inputs in time.
    int32_t room = 0;
    {
        GameCore::InputEventManager<InputEvent> window(2, 3000);
        GameCore::InputEventManager<GameCore::PlayerSystemCommand> commands(2, 3000);
        for (const InputEvent& input : inputs)
            ASSERT_EQ(window.TryAddInputEvent(1, input), GameCore::AddInputResult::Successful);
        GameCore::Game battle(Testing::MakeState({}));
        battle.SetInputManager(window);
        battle.SetPlayerSystemCommandManager(commands);
        battle.Reset();
        battle.OnUpdateFrameEnd.Add([&](int64_t frame, const GameCore::GameState& state) {
            if (frame == 100)
                room = GameStateHashCodeGenerator::GetHashCode(state);
        });
        battle.Update({100, 0});
    }
    int32_t guessed = 0;
    copies.dispatcher.MainGame().OnUpdateFrameEnd.Add([&](int64_t frame, const GameCore::GameState& state) {
        if (frame == 100 && guessed == 0)
            guessed = GameStateHashCodeGenerator::GetHashCode(state);
    });
    copies.checks->Enable(true);
    const auto advanceTo = [&](int64_t frame) {
        clock = frame;
        copies.dispatcher.Update({frame, 0});
        copies.checks->CheckState();
    };
    const auto arrives = [&](const InputEvent& input) {
        ASSERT_EQ(copies.inputs.TryAddInputEvent(1, input), GameCore::AddInputResult::Successful);
        manager.SetRollbackFrame(input.Frame);
        ASSERT_TRUE(manager.TryRollback());
        copies.checks->CheckState();
    };

    // The room runs a few frames behind its clock, well ahead of the last copy: its hash comes before the inputs.
    advanceTo(102);
    ASSERT_NE(guessed, room) << "the guess differs from what the inputs made of frame 100";
    copies.agent.OnCheckStateEvent(100, room);
    ASSERT_NO_FATAL_FAILURE(arrives(inputs[0]));
    advanceTo(104);
    ASSERT_GE(copies.dispatcher.Games()[1]->LastUpdateFrame.Frame(), 100) << "the middle copy has passed frame 100";
    ASSERT_NO_FATAL_FAILURE(arrives(inputs[1]));
    EXPECT_TRUE(mainHashes.empty()) << "the last copy has not reached frame 100 yet";

    advanceTo(112);
    EXPECT_EQ(mainHashes, (std::vector<std::pair<int32_t, int32_t>>{{room, room}}));
    EXPECT_TRUE(reported.empty()) << reported.front();
    EXPECT_FALSE(log.Contains("Check Frame"));
    EXPECT_FALSE(log.Contains("Remove Client: 100"));

    advanceTo(212);
    copies.agent.OnCheckStateEvent(200, 12345);
    copies.checks->CheckState();
    EXPECT_EQ(reported, (std::vector<std::string>{"copy 0 frame 200 count 1", "copy 1 frame 200 count 1"}));
}

// The first matching echo sets the round trip and a deviation of 0; later ones are blended in; an echo of an older
// probe is ignored.
TEST(PingProbe, BlendsMatchingEchoes) {
    Testing::LogCapture log;
    Dravik::ManualClock clock;
    Net::ZQRoomAgent agent(std::make_shared<Net::VirtualServicePeer>());
    PingProbe probe(agent);
    float rtt = 0;
    float dev = 0;
    probe.GetConnectionQuatility(rtt, dev);
    EXPECT_LT(rtt, 0);
    probe.Enable = true;
    clock.Advance(1100);
    probe.Update();
    probe.OnPing(1, TimeSpan::FromMilliseconds(80));
    probe.GetConnectionQuatility(rtt, dev);
    EXPECT_FLOAT_EQ(rtt, 80);
    EXPECT_FLOAT_EQ(dev, 0);
    probe.OnPing(1, TimeSpan::FromMilliseconds(160));
    probe.GetConnectionQuatility(rtt, dev);
    EXPECT_FLOAT_EQ(rtt, 90);
    EXPECT_FLOAT_EQ(dev, 17.5f);
    probe.OnPing(0, TimeSpan::FromMilliseconds(900));
    probe.GetConnectionQuatility(rtt, dev);
    EXPECT_FLOAT_EQ(rtt, 90);
    EXPECT_TRUE(log.Contains("Mismatch ping number"));
}

} // namespace
} // namespace Dravik::ZQ
