/*
 * Runs a BattleManager through real frames and direct calls against a session whose state the
 * tests shape by hand, and checks what it calls, announces and answers. The fixture attaches two
 * recording systems named a and b and runs Initialize to its end; Start then hands over a session,
 * which makes the manager reset and start the systems. Session and systems write into one shared
 * log, so the order of its entries is the order of calls across all of them. Training flags, map
 * table, listeners and exchanged data live in static stores that outlast a single battle, so tests
 * that touch them set or clear them explicitly.
 */
#include "client/session/BattleManager.h"
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/battlescreen/HudKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/session/IGameSession.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "harness/arena/FixtureData.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/session/HandSession.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using Testing::FixtureData;
namespace Ids = Testing::Ids;

/// A session over a state that the test shapes by hand; it runs while the test says so.
class HandSession final : public Testing::HandSession {
public:
    using Testing::HandSession::HandSession;

    bool IsRunning() const override { return Running; }
    void Update() override {
        // The entry is written before the stop takes effect, so "update" is logged even in the
        // frame that ends the session.
        Log->push_back("update");
        if (StopInUpdate)
            Running = false;
    }
    void ClearOutputEventBuffer() override { Log->push_back("clear"); }

    // Takes a copy of the character, changes its phase and stores it back. Nothing is announced by
    // this: the tests report a death themselves through CheckAndHandleTeamSurvival, so several
    // players can be dead before the manager looks at the team.
    void Kill(int32_t player) {
        GameCore::CharacterState character = State->PlayerCharacterStates[player];
        character.LifePhase = GameCore::LifePhase::Dead;
        State->PlayerCharacterStates[player] = character;
    }

    bool Running = true;
    // Ends the session from within its own update, between the pre-update and the post-update
    // phase. Clearing Running from the test would end it before the frame began, which is another
    // case.
    bool StopInUpdate = false;
    // Null until Start or the test sets it, and dereferenced unchecked by Update and
    // ClearOutputEventBuffer, so it has to be set before the session gets a frame.
    std::vector<std::string>* Log = nullptr;
};

// Logs its name with a suffix for the phase, such as "a.pre", so one list shows both which system
// was called and when.
class RecordingSystem final : public ClientUpdateSystem {
public:
    void PreUpdateClient() override { Log->push_back(Name + ".pre"); }
    void PostUpdateClient() override { Log->push_back(Name + ".post"); }
    void ResetClient() override { Log->push_back(Name + ".reset"); }

    std::string Name;
    // Filled in, like Name, only after AddComponent has returned. The phase methods dereference
    // it, so none of them may run before that.
    std::vector<std::string>* Log = nullptr;

protected:
    void GameStartInitializeInternal() override { Log->push_back(Name + ".start"); }
};

class BattleManagerTest : public Testing::HostTest {
protected:
    // Installs the fixture data first, then attaches a before b, the order the tests expect in the
    // log, and only then prepares the manager. Tests therefore begin with a prepared manager that
    // has no session.
    BattleManagerTest() {
        FixtureData().Install();
        SceneObject& root = SceneObject::Create("Battle");
        battle = &root.AddComponent<BattleManager>();
        for (const char* name : {"a", "b"}) {
            auto& system = root.AddComponent<RecordingSystem>();
            system.Name = name;
            system.Log = &log;
        }
        // Initialize is a routine spread over frames, so frames are run until its handle reports
        // the end; a routine that never finishes fails the expectation here instead of confusing a
        // later test.
        const Engine::RoutineHandle prepare = battle->StartRoutine(battle->Initialize());
        EXPECT_TRUE(RunUntil([&] { return !prepare.IsRunning(); }));
        // The shipped battle screen needs the UI's types, which these tests do not register: it plays without it.
        for (const std::string& error : TakeErrors())
            EXPECT_NE(error.find("UI_Battle"), std::string::npos) << error;
        // Drops whatever the systems logged during preparation, so the first entries a test sees
        // come from its own steps.
        log.clear();
    }

    // Sets the log before StartGame, and returns the session so that the test can go on editing
    // the state that the manager reads. With a team size of 1 each player is a team alone.
    std::shared_ptr<HandSession> Start(int32_t players, int32_t teamSize = 1) {
        auto session = std::make_shared<HandSession>(players, teamSize);
        session->Log = &log;
        battle->StartGame(session);
        return session;
    }

    BattleManager* battle = nullptr;
    std::vector<std::string> log;
};

TEST_F(BattleManagerTest, RunsTheFramePhasesInAttachmentOrderOnlyWithASession) {
    RunFrames(2);
    EXPECT_TRUE(log.empty()) << "no session, no phase";

    auto session = Start(2);
    // Each system is reset and started before the next one is touched: b is not yet reset when a
    // starts, so a start must not count on the systems attached after it.
    EXPECT_EQ(log, (std::vector<std::string>{"a.reset", "a.start", "b.reset", "b.start"}));
    log.clear();
    RunFrames();
    EXPECT_EQ(log, (std::vector<std::string>{"a.pre", "b.pre", "update", "a.post", "b.post", "clear"}));

    log.clear();
    session->StopInUpdate = true;
    RunFrames();
    EXPECT_EQ(log, (std::vector<std::string>{"a.pre", "b.pre", "update", "clear"}))
        << "a session that stops in its update gets no post-update, but its events are still cleared";
}

// A replay starts as a prepared session: the battle screen hears when the map's obstacles wake and how long the
// ring's phase lasts before any system starts on the battle.
TEST_F(BattleManagerTest, APreparedStartSendsTheObstacleAndTheRingHints) {
    using Gameplay::ZQ::GameData::InternalTable;
    using Gameplay::ZQ::GameData::ScriptableMapData;
    // The map has to be in the table before StartGame, because the obstacle hint is taken from it
    // while the session is being started.
    auto map = std::make_shared<ScriptableMapData>();
    map->EditorData.MapID = Ids::EmptyArena;
    map->EditorData.ObstacleActivateFrame = int64_t{420};
    InternalTable<ScriptableMapData>::Instance().Add(map);
    // Both listeners write into the same log as the systems, which is what lets one comparison
    // prove that the hints come before the first reset.
    const auto obstacle = MessageManager::AddListener(
        HudKeys::ObstacleInfoKey, [&](const int32_t& frame) { log.push_back("obstacle " + std::to_string(frame)); });
    const auto ring = MessageManager::AddListener(
        HudKeys::RingStateInfoKey, [&](const GameCore::RingEvent::RingState& state, const int32_t& frames) {
            log.push_back((state == GameCore::RingEvent::RingState::End ? "ring end " : "ring ") +
                          std::to_string(frames));
        });

    auto session = std::make_shared<HandSession>(2);
    session->Log = &log;
    GameCore::RingState current = session->State->CurrentRingState;
    // Only the remaining frames are changed. The ring state keeps its initial value, which the
    // listener reports as End, hence "ring end 900" in the expected log.
    current.PhaseFramesRemain = 900;
    session->State->CurrentRingState = current;
    battle->StartGame(session);
    // The message carries logic frames, so the expected number is converted from the map's value
    // and not written as 420.
    const std::string obstacleFrame = std::to_string(map->EditorData.ObstacleActivateFrame.LogicFrame());
    EXPECT_EQ(log, (std::vector<std::string>{"obstacle " + obstacleFrame, "ring end 900", "a.reset", "a.start",
                                             "b.reset", "b.start"}));

    // The listeners capture this test's log, and the map table is a shared instance, so both are
    // cleaned up before the test ends; otherwise a later battle would reach them.
    MessageManager::TryRemoveListener(HudKeys::ObstacleInfoKey, obstacle);
    MessageManager::TryRemoveListener(HudKeys::RingStateInfoKey, ring);
    InternalTable<ScriptableMapData>::Instance().Clear();
}

TEST_F(BattleManagerTest, AnswersOutfitsAndDyesWithDefaultsBeyondThePlayers) {
    auto session = Start(2);
    session->CustomDatas[1].OutfitIDs = std::vector<int32_t>{7, 1, 2, 3};
    std::vector<int32_t> outfits;
    std::vector<int32_t> dyes;
    // The question is a broadcast whose last argument is a callback, and the answer arrives before
    // Broadcast returns, so the vectors can be compared right after it.
    MessageManager::Broadcast(BattleScreenKeys::GetPlayerOutfitIDs, 1,
                              [&](std::vector<int32_t> ids) { outfits = ids; });
    MessageManager::Broadcast(BattleScreenKeys::GetPlayerDyeIDs, 9, [&](std::vector<int32_t> ids) { dyes = ids; });
    EXPECT_EQ(outfits, (std::vector<int32_t>{7, 1, 2, 3}));
    // Index 9 lies beyond the two players and yields a full set of -1 entries, three for dyes and
    // four for outfits, so callers can read each slot without checking the length.
    EXPECT_EQ(dyes, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(battle->GetOutfitIDs(5), (std::vector<int32_t>{-1, -1, -1, -1}));
}

TEST_F(BattleManagerTest, NamesBotsByTheirReadableNamesAndKeepsOthers) {
    auto session = Start(3);
    session->CustomDatas[0].Name = "Mira";
    session->CustomDatas[1].Name = "ZQ57";
    EXPECT_EQ(battle->GetPlayerName(0), "Mira");
    EXPECT_EQ(battle->GetPlayerName(1), "ZQ57") << "without texts, a placeholder stays as it is";
    EXPECT_EQ(battle->GetPlayerName(2), "");
    EXPECT_EQ(battle->GetPlayerName(7), "");
}

TEST_F(BattleManagerTest, AfterAWipeFollowsTheKillerAndCyclesThroughTheLiving) {
    auto session = Start(5);
    session->Kill(0);
    session->Kill(3);
    // The arguments are the fallen player and the killer. Players 0 and 3 are dead by now, which
    // leaves 1, 2 and 4 alive for the cases below.
    battle->CheckAndHandleTeamSurvival(0, 2);
    ASSERT_EQ(battle->Range(), SpectatingRange::All) << "alone in its team, the local player's death wipes it";
    EXPECT_EQ(battle->SpectatingPlayerIndex(), 2) << "the living killer is watched";

    struct Case {
        const char* Why;
        int32_t From;
        int32_t Killer;
        int32_t Shift;
        int32_t Expected;
    };
    // A killer of -1 stands for none. With 1, 2 and 4 alive, a shift of 1 from 1 gives 2 and from
    // 4 wraps to 1, while a shift of -1 from 1 wraps to 4.
    const Case cases[] = {
        {"a living killer wins over the shift", 1, 4, 1, 4},
        {"the next living index", 1, -1, 1, 2},
        {"past the highest wraps to the lowest", 4, -1, 1, 1},
        {"before the lowest wraps to the highest", 1, -1, -1, 4},
        {"a dead killer leaves the view on the living watched player", 4, 3, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        // The search starts from the watched player, so every case sets its own starting point
        // first and does not depend on the one before.
        battle->SwitchSpectatingPlayer(c.From);
        EXPECT_EQ(battle->FindNextSpectatingIndex(c.Killer, c.Shift), c.Expected);
    }
    session->Kill(4);
    battle->SwitchSpectatingPlayer(4);
    EXPECT_EQ(battle->FindNextSpectatingIndex(3, 0), 1)
        << "a dead watched player, nobody higher alive and a dead killer: the lowest living player";

    // The view still rests on the dead player 4, so the switch first falls back to 1, the lowest
    // of the living 1 and 2, and then moves one on to 2.
    battle->ManualSwitchSpectatingPlayer(1);
    EXPECT_EQ(battle->SpectatingPlayerIndex(), 2) << "one past the lowest living player, 1";
}

// A teammate who quits the match leaves their character standing. It fights for nobody, so the fallen local player
// watches the whole battle instead of waiting on it; but it keeps the team in the battle until it falls, as the room
// counts it, so that the team is out here when the room places it.
TEST_F(BattleManagerTest, ABodyLeftStandingKeepsTheTeamInUntilItFalls) {
    // Counts over both matches of this test, so the second half expects 1 until its own wipe
    // raises it to 2.
    int wiped = 0;
    const auto onWiped = [&] { ++wiped; };
    MessageManager::AddListener(BattleScreenKeys::MsgKeyMyTeamWiped, onWiped);

    // Teams of two put players 0 and 1 on the local side and 2 and 3 on the other.
    auto session = Start(4, 2);
    session->Kill(0);
    battle->CheckAndHandleTeamSurvival(0, 2);
    ASSERT_EQ(battle->Range(), SpectatingRange::Teammate);
    ASSERT_EQ(battle->SpectatingPlayerIndex(), 1);
    battle->OnRemotePlayerLeft(1);
    EXPECT_EQ(battle->Range(), SpectatingRange::All) << "nobody is left to help";
    EXPECT_EQ(battle->SpectatingPlayerIndex(), 2) << "the view goes to the lowest one fighting";
    EXPECT_EQ(wiped, 0) << "the body still stands";
    session->Kill(1);
    battle->CheckAndHandleTeamSurvival(1, 3);
    EXPECT_EQ(wiped, 1) << "the body's fall puts the team out";
    EXPECT_EQ(battle->SpectatingPlayerIndex(), 2);

    // A new session on the same manager begins with the view back on the local player. This half
    // reverses the order: the teammate leaves first and the local player falls afterwards.
    auto next = Start(4, 2);
    battle->OnRemotePlayerLeft(1);
    EXPECT_EQ(battle->Range(), SpectatingRange::LocalPlayer) << "the local player still stands";
    next->Kill(0);
    battle->CheckAndHandleTeamSurvival(0, 3);
    EXPECT_EQ(wiped, 1);
    EXPECT_EQ(battle->Range(), SpectatingRange::All) << "no wait for help from one who left";
    EXPECT_EQ(battle->SpectatingPlayerIndex(), 3) << "the living killer is watched";
    next->Kill(1);
    battle->CheckAndHandleTeamSurvival(1, 3);
    EXPECT_EQ(wiped, 2);
    MessageManager::TryRemoveListener(BattleScreenKeys::MsgKeyMyTeamWiped, onWiped);
}

TEST_F(BattleManagerTest, AManualSwitchDoesNothingWhileTheLocalPlayerLives) {
    Start(3);
    battle->ManualSwitchSpectatingPlayer(1);
    EXPECT_EQ(battle->SpectatingPlayerIndex(), 0);
}

TEST_F(BattleManagerTest, SumsTheStacksOfOneBuffFromOneSource) {
    auto session = Start(2);
    auto& store = session->State->BuffStore;
    const auto add = [&](int32_t source, int32_t buff, int32_t stack, int64_t end) {
        GameCore::BuffState state{};
        state.BuffID = buff;
        state.Source = source;
        state.Target = 1;
        state.Stack = stack;
        state.EndFrame = end;
        store.AddEntity(state);
    };
    // Two entries of buff 5 from source 0 have different end frames but share a key, so they merge
    // to 2 + 3 = 5. The same buff from source 1 stays apart with its stack of 1.
    add(0, 5, 2, 10);
    add(0, 5, 3, 20);
    add(1, 5, 1, 30);
    add(1, 6, 4, 40);
    std::map<std::pair<int32_t, int32_t>, int32_t> stacks;
    for (const auto& [key, state] : battle->GetBuffStates(1))
        stacks[{key.SourceID, key.BuffID}] = state.Stack;
    EXPECT_EQ(stacks, (std::map<std::pair<int32_t, int32_t>, int32_t>{{{0, 5}, 5}, {{1, 5}, 1}, {{1, 6}, 4}}));
}

TEST_F(BattleManagerTest, AStartWhosePresetIsUnknownStartsNothingAtAll) {
    battle->StartTraining({{Ids::Fighter, 1, 1, "ZQ00", std::nullopt}});
    // Both sessions must stay null, so a refused start leaves no half-made battle behind, and
    // exactly one error names the missing preset.
    EXPECT_EQ(battle->ActiveGameSession(), nullptr);
    EXPECT_EQ(battle->LocalSession(), nullptr);
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can't get GamePreset. ID : 0"), std::string::npos) << errors[0];
}

// Whether the local team won is what was announced, never what its rank in the battle's own state suggests: a room's
// decision may differ from a copy that ran on guesses, and a battle that ended unannounced was won by nobody.
TEST_F(BattleManagerTest, TheEndScreenCallsAWinOnlyWhenTheAnnouncedWinnerIsTheLocalTeam) {
    const auto session = Start(2);
    const int32_t team = battle->GetTargetPlayerTeamID(0);
    // Ranks are stored by position in TeamInfos and not by team ID, so the team at each position
    // is looked up. The local team ranks first in every case, which leaves the announcement as the
    // only difference.
    for (int32_t position = 0; position < session->State->TeamInfos.Length(); ++position)
        session->State->TeamRanks[position] = session->State->TeamInfos[position].TeamID == team ? 1 : 2;
    const struct {
        const char* why;
        std::optional<int32_t> announced;
        bool win;
    } cases[] = {
        {"nobody announced", std::nullopt, false},
        {"the local team", team, true},
        {"another team, though the local one ranks first here", team + 1, false},
    };
    for (const auto& [why, announced, win] : cases) {
        SCOPED_TRACE(why);
        // The exchanged value outlives a call, so the winner of the case before has to go first,
        // or "nobody announced" could find one.
        DataExchangeCenter::RemoveData(BattleManager::WinTeamIDKey);
        if (announced)
            DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, *announced);
        const EndGameInfo info = battle->MakeEndGameInfo();
        EXPECT_EQ(info.IsWin, win);
        EXPECT_EQ(info.TeamRank, 1);
    }
}

// The battle starts with a countdown before its first frame, in which everyone stands: a player who stood through a
// battle of 132.3 s after a countdown of 3 s survived 02 : 12, as the clock read at the end, not 02 : 15.
TEST_F(BattleManagerTest, TheEndScreensSurvivalTimeStartsWhenTheFightDoesNotWithTheCountdown) {
    const auto session = Start(2);
    // 181 frame units make 60 logic frames, as three units form one and the remainder is dropped.
    // At 20 logic frames a second that is the countdown of 3 s.
    session->State->Setting->GameStartOffsetFrame = GameCore::FrameUnit{181};
    const int64_t countdown = session->State->Setting->GameStartOffsetFrame.LogicFrame();
    ASSERT_EQ(countdown, 60);
    // The stored score counts from the battle's first frame, countdown included: 60 + 2646 = 2706.
    // Taking off the 60 leaves 2646 frames, and 2646 / 20 is 132.3 s.
    session->State->PlayerBattleScores[0].SurviveFrame = countdown + 2646;
    const EndGameInfo info = battle->MakeEndGameInfo();
    ASSERT_FALSE(info.PersonalScores.empty());
    EXPECT_EQ(info.PersonalScores.front().SurvivalFrame, 2646);
}

TEST_F(BattleManagerTest, LeavingTheSceneEndsTheTrainingAndTheTutorial) {
    TrainingUtility::IsTraining = true;
    TrainingUtility::IsTutorial = true;
    // Destroys the object that carries the manager at once, so the battle pointer must not be used
    // after this line.
    battle->Owner().DestroyNow();
    EXPECT_FALSE(TrainingUtility::IsTraining) << "else every later match would start as a training";
    EXPECT_FALSE(TrainingUtility::IsTutorial);
}

} // namespace
} // namespace Dravik::ZQ
