#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/Game.h"
#include "battle/state/GameStateUtility.h"
#include "bots/agents/ZQAIManager.h"
#include "bots/tree/BehaviorTree.h"
#include "client/gamedata/DataController.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <ranges>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using namespace ::Dravik::ZQ::GameCore;
namespace AI = ::Dravik::ZQ::AI;

constexpr int32_t kBotSquads = 4;

class ShippedBotsTest : public Testing::HostTest {
protected:
    ShippedBotsTest() { ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow(); }
};

TEST_F(ShippedBotsTest, EveryShippedTreeBuildsAndEveryCharacterHasABrain) {
    const auto trees = StaticDataManager<BehaviorTreeData>::Instance().Datas();
    ASSERT_FALSE(trees.empty());
    for (const BehaviorTreeData& tree : trees) {
        SCOPED_TRACE(tree.Name);
        ::Dravik::AI::BehaviourTree::TreeManager manager;
        ::Dravik::AI::BehaviourTree::BehaviorTree built(manager, AI::ZQAIManagerGenerator::BotTreeTypes());
        EXPECT_NO_THROW(built.SetSource({tree.Name, tree.Description, tree.Version, tree.JSON}));
        EXPECT_NE(built.GetVariable("FinalAction"), nullptr);
    }
    const GamePreset* preset = StaticDataManagerHelper::TryGetGamePreset(kBotSquads);
    ASSERT_NE(preset, nullptr);
    const AIModeData* mode = StaticDataManager<AIModeData>::Instance().TryGetData(preset->AIModeID);
    ASSERT_NE(mode, nullptr);
    for (const int32_t character : {1, 2, 3})
        EXPECT_TRUE(mode->BrainIDByCharacter.contains(character)) << character;
}

/// A match of the preset: its players in teams of its size, the three characters in turn, and a bot of the preset's
/// mode for every player from `firstBot` on.
struct MatchSetup {
    DefaultGameStateCreateParameter Parameter;
    std::vector<AI::ZQAgentParameter> Bots;
};

MatchSetup SetUpMatch(const GamePreset& preset, uint32_t seed, int32_t firstBot) {
    const AIModeData& mode = *StaticDataManager<AIModeData>::Instance().TryGetData(preset.AIModeID);
    MatchSetup setup{
        {.RandomSeed = seed, .SettingID = preset.SettingID, .MapID = preset.MapID, .TeamSize = preset.TeamSize}, {}};
    for (int32_t player = 0; player < preset.PlayerCount; ++player) {
        const int32_t character = 1 + player % 3;
        setup.Parameter.PlayerBattleEntryDatas.push_back(
            {.CharacterID = character, .TeamID = player / preset.TeamSize});
        if (player >= firstBot)
            setup.Bots.push_back({player, mode.BrainIDByCharacter.at(character)});
    }
    return setup;
}

/// Twelve bots of the three characters, in teams of three, on the arena of the bot match, until one team stands.
void PlayBotMatch(uint32_t seed) {
    const GamePreset& preset = *StaticDataManagerHelper::TryGetGamePreset(kBotSquads);
    auto [parameter, bots] = SetUpMatch(preset, seed, 0);
    const auto judge = LastTeamStanding;
    InputEventManager<InputEvent> inputs(preset.PlayerCount, 16);
    InputEventManager<PlayerSystemCommand> commands(preset.PlayerCount, 16);
    Game game(DefaultGameStateGenerator().Create(parameter), judge);
    game.SetInputManager(inputs);
    game.SetPlayerSystemCommandManager(commands);

    auto manager = AI::ZQAIManagerGenerator::Generate([&] { return &game.GameState(); });
    manager->AddAI(bots, true);
    manager->OnSendInputEvent.Add([&](const InputEvent& event) {
        InputEvent next = event;
        next.Frame = game.LastUpdateFrame.Frame() + 1;
        inputs.TryAddInputEvent(event.PlayerIndex, next);
    });

    int32_t hits = 0;
    int32_t kills = 0;
    int32_t killsByPlayers = 0;
    // A bot is stuck when, alive and with no enemy in shooting range, it stays within half a unit of one spot for 15
    // seconds.
    std::vector<FixVec3> anchors(static_cast<size_t>(preset.PlayerCount));
    std::vector<int32_t> stillFrames(static_cast<size_t>(preset.PlayerCount));
    std::vector<int32_t> longestStill(static_cast<size_t>(preset.PlayerCount));
    int64_t frame = 0;
    for (; frame < 6000 && !game.GameState().PlayerCharacterStates.empty(); ++frame) {
        const GameState& state = game.GameState();
        manager->Update(std::max(game.LastUpdateFrame.Frame(), state.CurrentFrame()) + 1);
        game.Update({frame + 1, 0});
        inputs.SetLowerBound(frame + 2);
        commands.SetLowerBound(frame + 2);
        hits += state.HitEventBuffer.Count();
        for (const KillEvent& kill : state.KillEventBuffer) {
            ++kills;
            killsByPlayers += kill.KillerType == KillSourceType::Player;
        }
        for (int32_t player = 0; player < state.PlayerCount(); ++player) {
            const FixVec3 position = state.PlayerTransforms[player].Position;
            const bool isBusy =
                state.PlayerCharacterStates[player].LifePhase != LifePhase::Alive ||
                std::ranges::any_of(std::views::iota(0, state.PlayerCount()), [&](int32_t other) {
                    return state.Players[other].TeamID != state.Players[player].TeamID &&
                           state.PlayerCharacterStates[other].LifePhase == LifePhase::Alive &&
                           (state.PlayerTransforms[other].Position - position).XZ().SqrMagnitude() < 64_fx;
                });
            if (isBusy || (position - anchors[player]).XZ().SqrMagnitude() > 0.25_fx) {
                anchors[player] = position;
                stillFrames[player] = 0;
            } else {
                longestStill[player] = std::max(longestStill[player], ++stillFrames[player]);
            }
        }
        game.ClearOutputEventBuffer();
        if (judge(state).has_value())
            break;
    }
    ASSERT_GT(hits, 0) << "the bots fought";
    EXPECT_TRUE(judge(game.GameState()).has_value()) << "no team won within " << frame << " frames";
    EXPECT_GT(kills, 0);
    EXPECT_GT(killsByPlayers * 2, kills) << "most falls are by players, not by the ring";
    for (int32_t player = 0; player < preset.PlayerCount; ++player)
        EXPECT_LT(longestStill[player], 300) << "bot " << player << " stood stuck";
}

TEST_F(ShippedBotsTest, TwelveBotsFightOnTheArenaUntilATeamHasWon) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        PlayBotMatch(seed);
    }
}

/// How long each player of a squads match lived, in logic frames, when player 0 is a human: one who fights as a bot
/// would, but whom the match's bots do not count as one of theirs.
struct HumanMatch {
    std::vector<int64_t> Lived;
    /// By team: the frame of the team's first blow on a foe; -1 for none.
    std::vector<int64_t> FirstBlows;
    /// The frames in which a bot of the human's team stood farther than 8 units from the living human, and all frames
    /// counted per bot of that team.
    int64_t FarFrames = 0;
    int64_t TeamFrames = 0;
    int32_t Hits = 0;
};

/// A human who fights is played by a bot of their own game, as the game plays for a player who lets it.
HumanMatch PlayWithAHuman(uint32_t seed, bool humanFights) {
    constexpr int32_t kSquads = 1;
    const GamePreset& preset = *StaticDataManagerHelper::TryGetGamePreset(kSquads);
    const AIModeData& mode = *StaticDataManager<AIModeData>::Instance().TryGetData(preset.AIModeID);
    auto [parameter, bots] = SetUpMatch(preset, seed, 1);
    InputEventManager<InputEvent> inputs(preset.PlayerCount, 16);
    InputEventManager<PlayerSystemCommand> commands(preset.PlayerCount, 16);
    Game game(DefaultGameStateGenerator().Create(parameter), LastTeamStanding);
    game.SetInputManager(inputs);
    game.SetPlayerSystemCommandManager(commands);
    const auto send = [&](const InputEvent& event) {
        InputEvent next = event;
        next.Frame = game.LastUpdateFrame.Frame() + 1;
        inputs.TryAddInputEvent(event.PlayerIndex, next);
    };
    auto human = AI::ZQAIManagerGenerator::Generate([&] { return &game.GameState(); });
    if (humanFights)
        human->AddAI({0, mode.BrainIDByCharacter.at(1), /*PlaysForHuman=*/true}, true);
    human->OnSendInputEvent.Add(send);
    auto manager = AI::ZQAIManagerGenerator::Generate([&] { return &game.GameState(); });
    manager->AddAI(bots, true);
    manager->OnSendInputEvent.Add(send);

    HumanMatch match;
    match.Lived.assign(static_cast<size_t>(preset.PlayerCount), -1);
    match.FirstBlows.assign(static_cast<size_t>(preset.PlayerCount / preset.TeamSize), -1);
    const GameState& state = game.GameState();
    int64_t frame = 0;
    for (; frame < 6000 && frame <= game.EndFrame && !game.WinnerDecided; ++frame) {
        const int64_t next = std::max(game.LastUpdateFrame.Frame(), state.CurrentFrame()) + 1;
        human->Update(next);
        manager->Update(next);
        game.Update({frame + 1, 0});
        inputs.SetLowerBound(frame + 2);
        commands.SetLowerBound(frame + 2);
        match.Hits += state.HitEventBuffer.Count();
        for (const HitEvent& hit : state.HitEventBuffer) {
            if (!state.Players.HasIndex(hit.SourcePlayerIndex) || !state.Players.HasIndex(hit.TargetPlayerIndex))
                continue;
            const auto team = static_cast<size_t>(state.Players[hit.SourcePlayerIndex].TeamID);
            if (team != static_cast<size_t>(state.Players[hit.TargetPlayerIndex].TeamID) &&
                team < match.FirstBlows.size() && match.FirstBlows[team] < 0)
                match.FirstBlows[team] = hit.Frame;
        }
        game.ClearOutputEventBuffer();
        for (int32_t player = 0; player < state.PlayerCount(); ++player) {
            if (match.Lived[player] < 0 && state.PlayerCharacterStates[player].LifePhase == LifePhase::Dead)
                match.Lived[player] = state.CurrentFrame();
        }
        if (state.CurrentFrame() <= 0 || state.PlayerCharacterStates[0].LifePhase == LifePhase::Dead)
            continue;
        for (int32_t bot = 1; bot < preset.TeamSize; ++bot) {
            if (state.PlayerCharacterStates[bot].LifePhase == LifePhase::Dead)
                continue;
            ++match.TeamFrames;
            match.FarFrames +=
                (state.PlayerTransforms[bot].Position - state.PlayerTransforms[0].Position).XZ().SqrMagnitude() > 64_fx;
        }
    }
    for (int64_t& lived : match.Lived)
        lived = lived < 0 ? state.CurrentFrame() : lived;
    return match;
}

TEST_F(ShippedBotsTest, TheBotsOfAHumansTeamKeepNearTheHumanAndLiveAsLongAsTheOtherBots) {
    // A newcomer who stands about, and a human who fights: either way the two bots of the team stay by them, rather
    // than run off to the ring's middle and fall there, two against three, long before the other bots do.
    for (const bool humanFights : {false, true}) {
        SCOPED_TRACE(humanFights ? "a human who fights" : "a human who stands about");
        int64_t teammates = 0;
        int64_t others = 0;
        int64_t far = 0;
        int64_t together = 0;
        constexpr uint32_t kSeeds = 12;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            const HumanMatch match = PlayWithAHuman(seed, humanFights);
            ASSERT_GT(match.Hits, 0) << "seed " << seed << ": a fight took place";
            teammates += match.Lived[1] + match.Lived[2];
            others += std::accumulate(match.Lived.begin() + 3, match.Lived.end(), int64_t{0});
            far += match.FarFrames;
            together += match.TeamFrames;
        }
        const double teammateLife = static_cast<double>(teammates) / 2.0;
        const double otherLife = static_cast<double>(others) / 9.0;
        EXPECT_GE(teammateLife, 0.8 * otherLife) << "the human's bots fell early";
        EXPECT_LT(static_cast<double>(far), 0.25 * static_cast<double>(together)) << "the human's bots left them";
    }
}

TEST_F(ShippedBotsTest, ATeamWhoseHumanTheGameFightsForSeeksAFightLikeTheOtherTeams) {
    // The human's bot cannot tell the team's other bots from humans, nor they it from one: were it to keep near them
    // as they keep near it, the whole team would stand at its spawn until the ring or a foe came, and strike its first
    // blow some two minutes in, about three times as late as the slowest team of bots alone. Walking in from its side
    // of the arena with its bots about it, the team strikes about when the other teams do.
    int64_t team = 0;
    int64_t slowestOther = 0;
    constexpr uint32_t kSeeds = 6;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const HumanMatch match = PlayWithAHuman(seed, true);
        ASSERT_GT(match.Hits, 0) << "seed " << seed << ": a fight took place";
        ASSERT_GE(match.FirstBlows[0], 0) << "seed " << seed << ": the human's team never struck";
        team += match.FirstBlows[0];
        slowestOther += *std::max_element(match.FirstBlows.begin() + 1, match.FirstBlows.end());
    }
    ASSERT_GT(slowestOther, 0) << "another team struck";
    EXPECT_LT(team, 2 * slowestOther) << "the human's team struck first at frame " << team / kSeeds
                                      << " on average, the slowest other team at " << slowestOther / kSeeds;
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

/// Two bots of the bot match, far apart, stepped frame by frame; a test sets the scene first.
class TwoBots : public Testing::HostTest {
protected:
    TwoBots() {
        ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        const GamePreset& preset = *StaticDataManagerHelper::TryGetGamePreset(kBotSquads);
        const AIModeData& mode = *StaticDataManager<AIModeData>::Instance().TryGetData(preset.AIModeID);
        DefaultGameStateCreateParameter parameter{
            .RandomSeed = 3, .SettingID = preset.SettingID, .MapID = preset.MapID, .TeamSize = 1};
        parameter.PlayerBattleEntryDatas = {{.CharacterID = 1, .TeamID = 0}, {.CharacterID = 3, .TeamID = 1}};
        _game = std::make_unique<Game>(DefaultGameStateGenerator().Create(parameter));
        _game->SetInputManager(_inputs);
        _game->SetPlayerSystemCommandManager(_commands);
        _bots = AI::ZQAIManagerGenerator::Generate([this] { return &_game->GameState(); });
        _bots->AddAI({{0, mode.BrainIDByCharacter.at(1)}, {1, mode.BrainIDByCharacter.at(3)}}, true);
        _bots->OnSendInputEvent.Add([this](const InputEvent& event) {
            InputEvent next = event;
            next.Frame = _game->LastUpdateFrame.Frame() + 1;
            _inputs.TryAddInputEvent(event.PlayerIndex, next);
        });
        // Past the opening, each alone at an end of the arena.
        Step(20);
        Place(0, {Fix16(-22.0f), Fix16::Zero, Fix16(-22.0f)});
        Place(1, {Fix16(22.0f), Fix16::Zero, Fix16(22.0f)});
    }

    GameState& State() { return _game->GameState(); }

    void Place(int32_t player, FixVec3 position) {
        const auto ground = GameStateUtility::TryGetClosestPointOnMesh(State(), position);
        State().PlayerTransforms[player].Position = ground.Projection;
        State().PlayerStandTriangleIndices[player] = ground.MeshIndex;
    }

    /// Steps, and counts what the frames report.
    void Step(int64_t frames) {
        for (; frames > 0; --frames) {
            const int64_t frame = _game->LastUpdateFrame.Frame() + 1;
            _bots->Update(std::max(_game->LastUpdateFrame.Frame(), State().CurrentFrame()) + 1);
            _game->Update({frame, 0});
            _inputs.SetLowerBound(frame + 1);
            _commands.SetLowerBound(frame + 1);
            for (const UseItemEvent& used : State().UseItemEventBuffer)
                ItemsUsed += used.PlayerIndex == 0 && used.UseResult == UseItemEvent::Result::Success;
            _game->ClearOutputEventBuffer();
        }
    }

    int32_t ItemsUsed = 0;

private:
    InputEventManager<InputEvent> _inputs{2, 16};
    InputEventManager<PlayerSystemCommand> _commands{2, 16};
    std::unique_ptr<Game> _game;
    std::unique_ptr<AI::ZQAIManager> _bots;
};

TEST_F(TwoBots, ABotOutsideTheShrunkenRingRunsBackIntoIt) {
    RingState& ring = State().CurrentRingState;
    ring.Center = {};
    ring.Radius = Fix16(12.0f);
    ring.Pause = true;
    const Fix16 before = State().PlayerTransforms[0].Position.XZ().Magnitude();
    Step(200);
    const Fix16 after = State().PlayerTransforms[0].Position.XZ().Magnitude();
    EXPECT_GT(before, Fix16(25.0f));
    EXPECT_LT(after, Fix16(12.0f)) << "from " << static_cast<float>(before) << " to " << static_cast<float>(after);
}

TEST_F(TwoBots, BotsOnEitherSideOfAWallGoRoundItAtOnce) {
    // The toy block east of the middle, six units wide and three deep, stands between them, and the ground has a gap
    // where it stands. Round its near end they meet within a second; walking straight at each other, they would press
    // against it and slide along it for four.
    const MapData& map =
        *StaticDataManagerHelper::TryGetMapData(StaticDataManagerHelper::TryGetGamePreset(kBotSquads)->MapID);
    const FixVec3 between{Fix16(20.0f), Fix16::Zero, Fix16(-7.5f)};
    ASSERT_TRUE(std::ranges::any_of(map.ArtWalls, [&](const Wall& wall) {
        const FixVec3 centre = wall.Transform.Position + wall.Box.Center;
        return Fix16::Abs(between.X - centre.X) < wall.Box.Extend.X &&
               Fix16::Abs(between.Z - centre.Z) < wall.Box.Extend.Z;
    })) << "the block is where the plan puts it";
    Place(0, between - FixVec3{Fix16::Zero, Fix16::Zero, Fix16(3.0f)});
    Place(1, between + FixVec3{Fix16::Zero, Fix16::Zero, Fix16(3.0f)});

    int32_t frames = 0;
    for (; frames < 40; ++frames) {
        Step(1);
        if ((State().PlayerTransforms[0].Position - State().PlayerTransforms[1].Position).XZ().SqrMagnitude() < 4_fx)
            break;
    }
    EXPECT_LT(frames, 40) << "they were held up by the wall";
}

TEST_F(TwoBots, AHurtBotDrinksItsPotion) {
    CharacterState& self = State().PlayerCharacterStates[0];
    self.HP = self.MaxHP / 5;
    Step(60);
    EXPECT_EQ(ItemsUsed, 1) << "once, and not again while the item cools down";
    EXPECT_GT(State().PlayerCharacterStates[0].HP, self.MaxHP / 5);
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
