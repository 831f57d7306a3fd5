/*
 * Checks the battle simulation both in process, through RunSimulation and ParseOptions, and as a
 * separate program whose printed output is read back. Equal options must give equal hashes, and
 * copies of the state that are restored or rolled back must agree with the battle itself. Matches
 * between bots on the shipped content are also held to rules of play: how far apart teams start
 * and how long a match lasts. The last test damages such copies on purpose, to show that the
 * comparison reports a difference.
 */
#include "harness/sim/BattleSimulation.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace Dravik::ZQ::Sim {
namespace {

/// What the program prints, standard output only.
std::string RunProgram(const std::string& arguments) {
    // The command goes through the shell. If popen fails, the pointer is null, pclose is not
    // called and the result is an empty string, which then fails the caller's expectations.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((ZQ_SIM_PROGRAM " " + arguments).c_str(), "r"), pclose);
    std::string output;
    std::array<char, 256> buffer{};
    // A line longer than 255 characters arrives in several pieces, which are simply joined.
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        output += buffer.data();
    return output;
}

TEST(BattleSimulation, TheSameSeedGivesTheSameBattle) {
    for (const bool bots : {false, true}) {
        SCOPED_TRACE(bots ? "bots" : "random inputs");
        // The program's command line below repeats these numbers, so the two have to change
        // together.
        const SimOptions options{.Players = 12, .TeamSize = 3, .Seed = 7, .Frames = 400, .Bots = bots};
        const SimResult first = RunSimulation(options);
        const SimResult second = RunSimulation(options);

        // Without a hit the comparisons below would hold for a battle in which nothing happened.
        EXPECT_GT(first.Hits, 0);
        EXPECT_EQ(second.Frames, first.Frames);
        EXPECT_EQ(second.Hash, first.Hash);
        EXPECT_EQ(second.Hits, first.Hits);
        EXPECT_EQ(second.Kills, first.Kills);
        EXPECT_EQ(second.Winner, first.Winner);

        // The program is a separate build of the same rules, and so a check that nothing depends on the process.
        const std::string summary = RunProgram(
            std::string("--test-arena --players 12 --team-size 3 --seed 7 --frames 400") + (bots ? "" : " --random"));
        // The comma closes the number: without it, a hash of 12 would also be found in 123.
        EXPECT_THAT(summary, testing::HasSubstr(fmt::format("\"hash\":{0},", first.Hash)));
        EXPECT_THAT(summary, testing::HasSubstr(fmt::format("\"hits\":{0},", first.Hits)));
    }
}

TEST(BattleSimulation, ItsCopiesStayInStepWithTheBattle) {
    const SimResult result = RunSimulation({.Players = 6, .TeamSize = 2, .Seed = 3, .Frames = 700, .SyncTestDepth = 5});

    // The first difference and the number of differences are separate results, and both must say
    // there was none.
    EXPECT_EQ(result.Mismatch, std::nullopt);
    EXPECT_EQ(result.Mismatches, 0);
}

TEST(BattleSimulation, TakesTheHashOfEveryNthFrame) {
    const SimResult result =
        RunSimulation({.Players = 4, .TeamSize = 2, .Seed = 5, .Frames = 250, .HashInterval = 100});

    // Had the battle ended early, the number of hashes below would say nothing about the interval.
    // 250 frames at every 100th give two, for 100 and 200.
    ASSERT_EQ(result.Frames, 250);
    ASSERT_EQ(result.FrameHashes.size(), 2u);
    EXPECT_EQ(result.FrameHashes[0].first, 100);
    EXPECT_EQ(result.FrameHashes[1].first, 200);
    // Two equal hashes would suggest that the hash does not follow the state.
    EXPECT_NE(result.FrameHashes[0].second, result.FrameHashes[1].second);
    // The last of a battle cut at a multiple is the summary's.
    const SimResult whole = RunSimulation({.Players = 4, .TeamSize = 2, .Seed = 5, .Frames = 200, .HashInterval = 100});
    EXPECT_EQ(whole.FrameHashes, result.FrameHashes);
    EXPECT_EQ(whole.FrameHashes.back().second, whole.Hash);
}

TEST(BattleSimulation, AnswersHelpWithItsUsage) {
    // The last case shows that help wins even after a valid option.
    for (const char* arguments : {"--help", "-h", "--players 4 --help"}) {
        SCOPED_TRACE(arguments);
        const std::string output = RunProgram(arguments);
        EXPECT_THAT(output, testing::StartsWith("usage: zq-sim"));
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("\"frames\""))) << "help plays no battle";
    }
}

TEST(BattleSimulation, RefusesOptionsItCannotPlay) {
    // Missing or empty values, numbers out of range, trailing letters and words in place of
    // numbers.
    const std::vector<std::vector<std::string_view>> kRefused = {
        {"--players"},       {"--players", "0"}, {"--players", "49"},   {"--players", "12x"},
        {"--seed", "-1"},    {"--frames", "0"},  {"--sync-test", "0"},  {"--team-size", ""},
        {"--speed", "fast"}, {"--content", ""},  {"--hash-every", "0"},
    };
    for (const auto& arguments : kRefused) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(arguments, " ")));
        // ParseOptions returns either the options or a string, and the string means refusal.
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseOptions(arguments)));
    }

    // The seed is the largest that 32 bits hold. Players and content are left out on purpose, to
    // check that their defaults remain.
    const std::vector<std::string_view> accepted = {"--seed", "4294967295", "--random", "--sync-test",
                                                    "20",     "--frames",   "9"};
    // If the options were refused, std::get would throw and so fail the test.
    const auto options = std::get<SimOptions>(ParseOptions(accepted));
    EXPECT_EQ(options.Seed, 4294967295u);
    EXPECT_EQ(options.SyncTestDepth, 20);
    EXPECT_EQ(options.Frames, 9);
    EXPECT_EQ(options.Players, 12);
    EXPECT_FALSE(options.Bots);
    EXPECT_EQ(options.Content, kShippedContent);

    // Without options, the shipped bot match of five minutes at most; the test arena only when asked for.
    const auto shipped = std::get<SimOptions>(ParseOptions({}));
    EXPECT_TRUE(shipped.Bots);
    EXPECT_EQ(shipped.Content, kShippedContent);
    EXPECT_EQ(shipped.Frames, 6000);
    const std::vector<std::string_view> testArena = {"--test-arena", "--bots"};
    const auto test = std::get<SimOptions>(ParseOptions(testArena));
    EXPECT_TRUE(test.Bots);
    // Empty content is what selects the test arena.
    EXPECT_TRUE(test.Content.empty());
}

// Twelve players in teams of three make the four teams that TeamsStartApart expects.
SimOptions ShippedMatch(uint32_t seed, int64_t frames) {
    return {.Players = 12,
            .TeamSize = 3,
            .Seed = seed,
            .Frames = frames,
            .Bots = true,
            .Content = Testing::ContentDir().string()};
}

/// A team that meets an enemy where it stands at the start never gets to look round: in the first five seconds no
/// player of another team comes within 15 m of where a team started.
TEST(ShippedBotMatch, TeamsStartApart) {
    constexpr int64_t kFirstFiveSeconds = 5 * GameCore::GameConstants::FramesPerSecond;
    constexpr double kApart = 15;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        std::map<int32_t, glm::dvec2> starts;
        // Larger than any distance on the map, so the first one measured replaces it. If the
        // callback never ran, the check on the number of teams would fail before this value could
        // pass as a result.
        double closest = 1e9;
        RunSimulation(ShippedMatch(seed, kFirstFiveSeconds), [&](const GameCore::GameState& state) {
            const auto where = [&](int32_t player) {
                const auto& position = state.PlayerTransforms[player].Position;
                // Only the ground plane counts; a difference in height does not set teams apart.
                return glm::dvec2(static_cast<double>(position.X), static_cast<double>(position.Z));
            };
            // The first state seen fixes the starts for the whole run. A team's start is the mean
            // of its members' positions: summed here, then divided by their number.
            if (starts.empty()) {
                std::map<int32_t, int32_t> members;
                for (int32_t player = 0; player < state.PlayerCount(); ++player) {
                    const int32_t team = state.Players[player].TeamID;
                    starts[team] += where(player);
                    ++members[team];
                }
                for (auto& [team, start] : starts)
                    start /= members[team];
            }
            // Runs for the first state too, so teams placed too close together fail even if nobody
            // moves.
            for (int32_t player = 0; player < state.PlayerCount(); ++player) {
                for (const auto& [team, start] : starts) {
                    if (team != state.Players[player].TeamID)
                        closest = std::min(closest, glm::distance(where(player), start));
                }
            }
        });
        ASSERT_EQ(starts.size(), 4u);
        EXPECT_GE(closest, kApart);
    }
}

/// Twelve bots fight a match that builds up rather than one decided in the first minute.
TEST(ShippedBotMatch, LastsMoreThanAMinute) {
    constexpr int64_t kAMinute = 60 * GameCore::GameConstants::FramesPerSecond;
    for (const uint32_t seed : {2u, 11u, 13u}) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // 6000 frames is the limit of the run, and a winner has to be found within it.
        const SimResult result = RunSimulation(ShippedMatch(seed, 6000));
        EXPECT_GT(result.PlayerKills, 0) << "the bots fought";
        EXPECT_GE(result.Winner, 0);
        EXPECT_GE(result.Frames, kAMinute);
    }
}

/// A check that cannot see a difference would let every battle pass.
TEST(SyncCheck, NamesTheFrameTheCopyAndTheMemberThatDiffer) {
    using namespace GameCore;
    Testing::FixtureData().Install();
    const Testing::BattleSetup setup{.Players = 4, .TeamSize = 2, .MapID = Testing::Ids::FullArena};
    // The battle and its copies read the same inputs and commands, so a difference can only come
    // from their states.
    InputEventManager<InputEvent> inputs(setup.Players, 64);
    InputEventManager<PlayerSystemCommand> commands(setup.Players, 64);
    Game main(Testing::MakeState(setup));
    main.SetInputManager(inputs);
    main.SetPlayerSystemCommandManager(commands);
    main.Reset();
    SyncCheck check(4, setup, inputs, commands);
    // The battle moves first, then the check compares its copies with it at the same frame.
    const auto step = [&](int64_t frame) {
        main.Update({frame, 0});
        return check.Step(frame, main);
    };
    // Ten frames in agreement first, so that the reports below can only come from the changes made
    // by hand.
    for (int64_t frame = 1; frame <= 10; ++frame)
        ASSERT_EQ(step(frame), std::nullopt) << frame;

    // Changed between two frames and reported at the next. The message gives the copy's value
    // first: 999 against the battle's 1000.
    check.Restored().GameState().PlayerCharacterStates[1].HP -= 1;
    EXPECT_THAT(step(11), testing::Optional(testing::AllOf(
                              testing::StartsWith("frame 11: the copy restored from a snapshot differs in"),
                              testing::HasSubstr("PlayerCharacterStates[1].HP: 999 != 1000"))));

    // With a depth of 4, the copy compared at frame 12 was rolled back from frame 8.
    check.Delayed().GameState().PlayerCurrencies[2] = 7;
    EXPECT_THAT(step(12), testing::Optional(testing::AllOf(
                              testing::StartsWith("frame 12: the copy rolled back from frame 8 differs in"),
                              testing::HasSubstr("PlayerCurrencies[2]"))));
}

} // namespace
} // namespace Dravik::ZQ::Sim
