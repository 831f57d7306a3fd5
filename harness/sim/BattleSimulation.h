#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Dravik::ZQ::Sim {

/// What `zq-sim` is asked to play.
struct SimOptions {
    int32_t Players = 12;
    int32_t TeamSize = 3;
    uint32_t Seed = 7;
    /// The battle stops earlier once it has been decided and its lingering frames are over.
    int64_t Frames = 2400;
    /// 0 for none; otherwise the depth of the rollback that the copy check repeats in every frame.
    int32_t SyncTestDepth = 0;
};

/// The options, or the reason why they cannot be played.
std::variant<SimOptions, std::string> ParseOptions(std::span<const std::string_view> arguments);

struct SimResult {
    int64_t Frames = 0;
    /// -1 for none.
    int32_t Winner = -1;
    int64_t Hits = 0;
    int64_t Kills = 0;
    /// The state hash after the last frame.
    int32_t Hash = 0;
    int64_t Mismatches = 0;
    /// The time the battle itself took, without the copies of the check.
    double MicrosecondsPerFrame = 0;
    /// The first difference that the copy check found: frame, copy and member.
    std::optional<std::string> Mismatch;
};

/// Plays a battle on the test arena with seeded random inputs. The same options give the same result but the time.
SimResult RunSimulation(const SimOptions& options);

/// One line: `{"frames":…,"winner":…,"hits":…,"kills":…,"hash":…,"mismatches":…,"us_per_frame":…}`.
std::string ToJson(const SimResult& result);

} // namespace Dravik::ZQ::Sim
