/*
 * Plays an offline match on a clock that moves only when a test advances it, and checks how the
 * session turns time into logic frames, takes inputs, refills energy, pauses and ends. MakeSession
 * builds a session that stays unstarted until SetReady, so handlers for the start must be added in
 * between. Advance moves the clock and updates once, which makes the number of simulated frames
 * exact: 50 ms for each logic frame. The session holds a pointer to the fixture's input, whose
 * counter shows when it was asked.
 */
#include "client/session/LocalGameSession.h"
#include "client/devsettings/DebugSettings.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/input/IInputManager.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "foundation/time/ManualClock.h"
#include "harness/arena/FixtureData.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using Dravik::ManualClock;
using GameCore::InputEvent;
using Testing::FixtureData;
namespace Ids = Testing::Ids;

/// An input that always has something to send, and remembers how often it was asked.
class ButtonMasher final : public IInputManager {
public:
    bool UpdateInput(InputEvent& event) override {
        event = {};
        event.Type = GameCore::InputEventType::JoystickState;
        ++Asked;
        return true;
    }
    void SetDirtyType(GameCore::InputEventType) override {}

    int Asked = 0;
};

class LocalGameSessionTest : public Testing::HostTest {
protected:
    // The setting is copied and added again under ID 0 before Install, so it is in place when a
    // test makes its session.
    LocalGameSessionTest() {
        FixtureData data;
        GameCore::GameplaySetting local = data.Get<GameCore::GameplaySetting>(Ids::Setting);
        local.SettingID = 0;
        data.Add(local);
        data.Install();
    }
    // Resets the static switches here and not in the test bodies, so a test that stops at a failed
    // assertion cannot leave them on for the next one.
    ~LocalGameSessionTest() override {
        TrainingUtility::IsTutorial = false;
        DebugSwitches::EnableAutoBattle = false;
    }

    // Bot i gets team and colour i + 1 and the name "ZQ0" plus i. Two bots thus become players 1
    // and 2, named "ZQ00" and "ZQ01", behind the local player at index 0.
    std::unique_ptr<LocalGameSession> MakeSession(int32_t bots = 1, GameCore::EndGameJudgeFunc judge = nullptr) {
        std::vector<LocalGameSession::GamePlayerData> others;
        for (int32_t i = 0; i < bots; ++i)
            others.push_back({Ids::Fighter, i + 1, i + 1, "ZQ0" + std::to_string(i), std::nullopt});
        return std::make_unique<LocalGameSession>(Ids::EmptyArena, Ids::Fighter, 7, &input, std::move(others),
                                                  std::move(judge));
    }

    void Advance(int64_t milliseconds, LocalGameSession& session) {
        clock.Advance(milliseconds);
        session.Update();
    }

    ManualClock clock;
    ButtonMasher input;
};

TEST_F(LocalGameSessionTest, StartsInsideSetReadyWithTheLocalPlayerFirst) {
    // A room number is put in first, so that the "N/A" at the end can only come from starting the
    // offline session.
    ZQDebugInfo::Instance()->SetBattleRoomID(int64_t{45});
    auto session = MakeSession(2);
    EXPECT_EQ(session->CurrentFrame(), -1);
    EXPECT_EQ(session->LocalPlayerIndex(), -1);

    int started = 0;
    // The handler runs inside SetReady, and the local index and the running state must already be
    // valid there, although the index was -1 a moment before.
    session->OnStartGame.Add([&] {
        ++started;
        EXPECT_EQ(session->LocalPlayerIndex(), 0);
        EXPECT_TRUE(session->IsRunning());
    });
    session->SetReady();
    ASSERT_EQ(started, 1);
    EXPECT_TRUE(session->GameState().NonFatalMode);
    ASSERT_EQ(session->PlayerCustomDatas().size(), 3u);
    EXPECT_EQ(*session->PlayerCustomDatas()[2].Name, "ZQ01");
    // The bots were given no outfit, so the session fills in its own: 0 in the first slot and -1
    // in the others.
    EXPECT_EQ(*session->PlayerCustomDatas()[1].OutfitIDs, (std::vector<int32_t>{0, -1, -1, -1}));
    EXPECT_EQ(*session->PlayerCustomDatas()[1].DyeID, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(session->GameState().Players[2].TeamID, 2);
    EXPECT_EQ(session->HostRTT(), 0);
    EXPECT_EQ(ZQDebugInfo::Existing()->BattleRoomID(), "N/A") << "no room plays an offline battle";
}

TEST_F(LocalGameSessionTest, FollowsTheClockAndCatchesUpThirtyFramesAtATime) {
    auto session = MakeSession();
    session->SetReady();
    Advance(1000, *session);
    EXPECT_EQ(session->GameInstance()->LastUpdateFrame.Frame(), 20);

    // 10 s more ask for 200 further frames, up to 220, but the update stops at 20 + 30 = 50.
    Advance(10'000, *session);
    EXPECT_EQ(session->GameInstance()->LastUpdateFrame.Frame(), 50) << "one update simulates 30 logic frames at most";
    int updates = 0;
    session->OnUpdateGame.Add([&] { ++updates; });
    while (session->GameInstance()->LastUpdateFrame.Frame() < 220)
        Advance(0, *session);
    // 170 frames are left at 30 for each update: five updates reach 200 and the sixth does the
    // last 20. The clock stands still meanwhile, so this is pure catching up.
    EXPECT_EQ(updates, 6);
}

TEST_F(LocalGameSessionTest, AnUpdateWithinAFrameUnitStillMovesTheWindowAndReportsItself) {
    auto session = MakeSession();
    session->SetReady();
    Advance(1000, *session);
    const int asked = input.Asked;
    int updates = 0;
    session->OnUpdateGame.Add([&] { ++updates; });
    Advance(0, *session);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(input.Asked, asked) << "no new logic frame, so no input is asked for";

    InputEvent late{};
    late.PlayerIndex = 1;
    // The game is already at frame 20, so an input for frame 5 comes too late to be played.
    late.Frame = 5;
    session->SubmitInput(late);
    EXPECT_EQ(TakeErrors().size(), 0u) << "a late input is only a warning";
}

TEST_F(LocalGameSessionTest, StampsTheLocalInputAndDropsItWhileABotPlaysForThePlayer) {
    auto session = MakeSession();
    session->SetReady();
    Advance(500, *session);
    const int64_t next = session->GameInstance()->LastUpdateFrame.Frame() + 1;
    Testing::LogCapture log;

    // A second, different input of player 0 for the same frame is refused only if the first one went in there.
    InputEvent own{};
    own.Type = GameCore::InputEventType::JoystickState;
    // Deliberately a wrong player: the session must overwrite it with the local index 0 and stamp
    // the next frame, or the duplicate below would not be reported for player 0.
    own.PlayerIndex = 5;
    session->SubmitLocalInput(own);
    InputEvent other{};
    other.PlayerIndex = 0;
    other.Frame = next;
    session->SubmitInput(other);
    EXPECT_EQ(log.Count("TryAddInputEvent Fail. DuplicateInput, 0, " + std::to_string(next)), 1u);

    Advance(100, *session);
    DebugSwitches::EnableAutoBattle = true;
    // Cleared after the clock has moved, so that only the two inputs submitted below can put a
    // warning in the log.
    log.Clear();
    session->SubmitLocalInput(own);
    InputEvent bot{};
    bot.PlayerIndex = 0;
    bot.Frame = session->GameInstance()->LastUpdateFrame.Frame() + 1;
    session->SubmitInput(bot);
    EXPECT_TRUE(log.Warnings().empty()) << "the player's own input never reached the window, a bot's does";
}

TEST_F(LocalGameSessionTest, RefillsEnergyOncePerSteppingUpdateButNotInTheTutorial) {
    auto session = MakeSession();
    session->SetReady();
    auto& characters = session->GameInstance()->GameState().PlayerCharacterStates;
    const Fix16 max = characters[0].MaxEN;
    ASSERT_GT(max, Fix16::Zero);
    characters[0].EN = Fix16::Zero;
    // Just under the maximum, so that a full refill of a sixtieth would overshoot and has to be
    // cut off.
    characters[1].EN = max - Fix16::Epsilon;

    Advance(50, *session);
    EXPECT_EQ(characters[0].EN, max / Fix16(60));
    EXPECT_EQ(characters[1].EN, max) << "a refill stops at the maximum";

    TrainingUtility::IsTutorial = true;
    characters[0].EN = Fix16::Zero;
    Advance(50, *session);
    EXPECT_EQ(characters[0].EN, Fix16::Zero);
}

TEST_F(LocalGameSessionTest, APauseHoldsTheGameAndTheClockCatchesUpAfterIt) {
    auto session = MakeSession();
    session->SetReady();
    session->PauseGame();
    session->UnPauseGame();
    // Unpausing does not set a session running that has yet to simulate its first frame; the
    // update below has to come first.
    EXPECT_FALSE(session->IsRunning()) << "nothing has been simulated yet";

    session->UnPauseGame();
    Advance(0, *session);
    session->PauseGame();
    Advance(1000, *session);
    EXPECT_EQ(session->GameInstance()->LastUpdateFrame.Frame(), 0);
}

TEST_F(LocalGameSessionTest, EndsOnceAtTheEndFrameOfAJudgedBattle) {
    // The judge names team 1 whenever it is asked, so the result is settled early and the test is
    // about when the end is reported.
    auto session = MakeSession(1, [](const GameCore::GameState&) { return std::optional<int32_t>(1); });
    int ended = 0;
    session->OnEndGame.Add([&] {
        EXPECT_FALSE(session->IsRunning());
        ++ended;
    });
    session->SetReady();
    // The limit of 200 keeps the test from hanging if the battle never ends. The extra advance
    // after the loop would raise the count to 2 if the end were reported again.
    for (int i = 0; i < 200 && session->IsRunning(); ++i)
        Advance(1000, *session);
    Advance(1000, *session);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(session->WinningTeam(), 1);
    EXPECT_GE(session->CurrentFrame(), session->GameInstance()->EndFrame);
}

} // namespace
} // namespace Dravik::ZQ
