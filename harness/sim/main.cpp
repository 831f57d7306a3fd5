/*
 * Runs one simulation from the command line and reports through its output and exit code. The
 * arguments go through ParseOptions and RunSimulation, and the result is printed by ToJson. The
 * exit code is 0 for help or a battle without a mismatch, 1 for a mismatch or an exception, and 2
 * for options that cannot be read.
 */
#include "harness/sim/BattleSimulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

using namespace Dravik::ZQ::Sim;

namespace {

constexpr std::string_view kUsage =
    "usage: zq-sim [--players N] [--team-size N] [--seed N] [--frames N] [--sync-test DEPTH] [--content DIR]\n"
    "              [--test-arena] [--random] [--hash-every N] [--help]\n"
    "Plays a battle of bots on the arena of the bot match with the game data shipped in DIR (by default ./content), "
    "and\n"
    "prints a summary as its last line. With --test-arena the test arena is played instead, and with --random seeded\n"
    "random inputs instead of bots.\n"
    "With --sync-test, a copy is rolled back DEPTH frames in every frame, another first plays those frames on random\n"
    "guesses and is then rolled back over them, and a third is restored from a snapshot into a new state every 100\n"
    "frames; the first difference from the battle is named, and the program fails.\n"
    "With --hash-every, a line \"hash FRAME HASH\" is printed for every N-th frame before the summary.\n";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // Help is looked for before parsing, so it is shown even next to a wrong option.
    if (std::ranges::any_of(arguments,
                            [](std::string_view argument) { return argument == "--help" || argument == "-h"; })) {
        fmt::print("{0}", kUsage);
        return 0;
    }
    const auto parsed = ParseOptions(arguments);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        fmt::print(stderr, "zq-sim: {0}\n{1}", *error, kUsage);
        return 2;
    }

    try {
        const SimResult result = RunSimulation(std::get<SimOptions>(parsed));
        for (const auto& [frame, hash] : result.FrameHashes)
            fmt::print("hash {0} {1}\n", frame, hash);
        // The mismatch goes to the error stream, so the summary remains the last line of standard
        // output. It is printed after a mismatch too, with the counts up to that frame.
        if (result.Mismatch)
            fmt::print(stderr, "zq-sim: out of step at {0}\n", *result.Mismatch);
        fmt::print("{0}\n", ToJson(result));
        return result.Mismatch ? 1 : 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zq-sim: {0}\n", error.what());
        return 1;
    }
}
