#include "client/hud/MapUpdateSystem.h"

#include "battle/state/GameState.h"
#include "tests/support/battle/TestBattle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Dravik::ZQ {
namespace {

using GameCore::LifePhase;
using Gameplay::ZQ::ZQMarkColorCategory;
using Gameplay::ZQ::ZQMarkType;

struct MemberCase {
    LifePhase Life;
    bool SoulAvailable;
    int32_t Carrier;
    ZQMarkType Expected;
};

// A team mark shows the member as a player only while the member lives; once down it is the soul, carried or not,
// also in the frames before the soul appears.
TEST(MapUpdateSystem, ATeamMarkIsAPlayerOnlyWhileTheMemberLives) {
    const MemberCase cases[] = {
        {LifePhase::Alive, false, -1, ZQMarkType::Player},
        {LifePhase::Dead, false, -1, ZQMarkType::SoulNotPossessed},
        {LifePhase::Dead, true, -1, ZQMarkType::SoulNotPossessed},
        {LifePhase::Dead, true, 4, ZQMarkType::SoulPossessed},
        {LifePhase::OpeningImmortal, false, -1, ZQMarkType::SoulNotPossessed},
    };
    constexpr int32_t kTeamSize = static_cast<int32_t>(std::size(cases));
    Testing::TestBattle battle({.Players = 2 * kTeamSize, .TeamSize = kTeamSize});
    GameCore::GameState& state = battle.State();
    for (int32_t member = 0; member < kTeamSize; ++member) {
        state.PlayerCharacterStates[member].LifePhase = cases[member].Life;
        state.PlayerSoulStates[member].Available = cases[member].SoulAvailable;
        state.PlayerSoulStates[member].PossessedPlayerID = cases[member].Carrier;
    }

    const std::vector<MarkRegisterData> marks = MapUpdateSystem::TeamMarks(state, state.Players[0].TeamID);
    ASSERT_EQ(marks.size(), std::size(cases));
    for (int32_t member = 0; member < kTeamSize; ++member) {
        EXPECT_EQ(marks[member].Index, member);
        EXPECT_EQ(marks[member].MarkType, cases[member].Expected) << "member " << member;
        EXPECT_EQ(static_cast<int32_t>(marks[member].MarkColorCategory),
                  static_cast<int32_t>(ZQMarkColorCategory::FirstMate) + member);
    }
}

// The mates' colours go by the team's own order of its members, which need not be that of the player indices.
TEST(MapUpdateSystem, TeamMarksTakeTheTeamsOrderOfMembers) {
    Testing::TestBattle battle({.Players = 6, .TeamSize = 3});
    GameCore::GameState& state = battle.State();
    const int32_t team = state.Players[3].TeamID;
    auto& members =
        std::ranges::find_if(state.TeamInfos, [team](const auto& info) { return info.TeamID == team; })->MemberIDs;
    ASSERT_EQ(members.Length(), 3);
    const int32_t order[] = {members[2], members[0], members[1]};
    for (int32_t position = 0; position < 3; ++position)
        members[position] = order[position];

    const std::vector<MarkRegisterData> marks = MapUpdateSystem::TeamMarks(state, team);
    ASSERT_EQ(marks.size(), 3u);
    for (int32_t position = 0; position < 3; ++position) {
        EXPECT_EQ(marks[position].Index, order[position]);
        EXPECT_EQ(static_cast<int32_t>(marks[position].MarkColorCategory),
                  static_cast<int32_t>(ZQMarkColorCategory::FirstMate) + position);
    }
}

} // namespace
} // namespace Dravik::ZQ
