/*
 * Covers what follows a player's death: who picks up the soul, how a carrier revives teammates at
 * a resurrect point, how survival time is counted and how teams are ranked. Fall prepares a dead
 * player, with or without a carrier. In the Shrine fixture player 0 carries the souls of players 1
 * and 2, Interact makes the request and Complete runs the charge to the end. The steps hand over
 * through queues in one game state, so their order within a frame matters.
 */
#include "battle/steps/interact/InteractPointSystem.h"
#include "battle/steps/world/RankSystem.h"
#include "battle/steps/world/ResurrectSystem.h"
#include "tests/battle/steps/world/WorldFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::ElementsAre;

// The arena's resurrect point is used from (-11, 0, -5), after 5 frames of charging, three times, with 40 frames of
// cooldown between, and puts the revived at (-12, 0, -3), (-13, 0, -5) and (-12, 0, -7).
constexpr FixVec3 kShrine = OnFloor(-11_fx, -5_fx);

// A carrier of -1 means that nobody holds the soul. The false flag means that it is not lying in
// the world either, so a test that wants it free to take must overwrite the soul state afterwards.
void Fall(GameState& state, int32_t player, int32_t carrier) {
    state.PlayerCharacterStates[player].LifePhase = LifePhase::Dead;
    state.PlayerCharacterStates[player].HP = 0;
    state.PlayerSoulStates[player] = {false, FixVec3::Zero, carrier};
}

TEST(Soul, IsTakenByTheLowestIndexedLivingTeammateInReach) {
    FixtureData data;
    const auto state = Arena(data, {.Players = 5, .TeamSize = 4});
    // Must come before the next line, since it resets the soul state that the next line fills in.
    Fall(*state, 2, -1);
    state->PlayerSoulStates[2] = {true, OnFloor(3_fx, 3_fx), -1};
    state->PlayerTransforms[4].Position = OnFloor(3_fx, 3_fx); // of the other team
    state->PlayerTransforms[3].Position = OnFloor(3.5_fx, 3_fx);
    // Players 1 and 3 are both 0.5 from the soul, so the index decides between them. Player 0 has
    // a lower index still, but a distance equal to the radius is out of reach.
    state->PlayerTransforms[1].Position = OnFloor(3_fx, 3.5_fx);
    state->PlayerTransforms[0].Position = OnFloor(3_fx, 4_fx); // exactly at the soul radius

    ResurrectSystem::UpdateSoul(9, *state);
    // Taking the soul clears the flag and names the carrier, while the position keeps its old
    // value.
    EXPECT_EQ(state->PlayerSoulStates[2], (PlayerSoulState{false, OnFloor(3_fx, 3_fx), 1}));
    EXPECT_EQ(Drain(state->SoulEventBuffer), (std::vector<SoulEvent>{{9, SoulEventType::Taken, 2, 1}}));
}

class Shrine : public testing::Test {
protected:
    void SetUp() override {
        state = Arena(data, {.Players = 4, .TeamSize = 3, .MapID = Ids::FullArena});
        Fall(*state, 1, 0);
        Fall(*state, 2, 0);
        // Moves the player's bound in the move tree along with his position, which writing the
        // transform alone would not do.
        Stand(*state, 0, kShrine);
    }

    void Interact(int64_t frame) {
        state->InteractRequestCommandBuffer.Enqueue({0});
        // Brings the tree of interact points up to date for this frame before the request is
        // handled.
        InteractPointSystem::UpdateInteractPointAABBTree(frame, *state);
        InteractPointSystem::HandleInteractRequest(frame, *state);
    }

    /// The charge completes, as the interact and resurrect steps carry it out.
    void Complete(int64_t from) {
        // Six updates, both ends included: a charge begun at frame 100 completes at 105. Charging
        // leads to the interact command and that to the resurrect command, so this order carries
        // the revival out within the same frame.
        for (int64_t frame = from; frame <= from + 5; ++frame) {
            InteractPointSystem::UpdatePlayerInteractCharging(frame, *state);
            InteractPointSystem::HandleInteractCommand(frame, *state);
            ResurrectSystem::HandleResurrectCommand(frame, *state);
        }
    }

    // Returns a copy of the first point in the store, so a change to it has no effect until it is
    // written back with UnsafeSetComponentData.
    ResurrectPointEntity Point() {
        return state->ResurrectPointStore.UnsafeGetComponentData(*state->ResurrectPointStore.begin());
    }

    // Makes a request and gives the reason it was refused, or OK if it was not. The queue is
    // drained, so a refusal cannot leak into the next call, but a request that is accepted really
    // does start a charge.
    NotInteractableReason Refusal(int64_t frame) {
        Interact(frame);
        const auto refusals = Drain(state->NotInteractableEventBuffer);
        return refusals.empty() ? NotInteractableReason::OK : refusals.at(0).Reason;
    }

    // Declared before the state so that it is destroyed after it: the state was built on this
    // data.
    FixtureData data;
    std::unique_ptr<GameState> state;
};

TEST_F(Shrine, CarrierRevivesEveryCarriedTeammateOnTheirOwnSpots) {
    Interact(100);
    const auto started = Drain(state->InteractEventBuffer);
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started[0].Type, InteractEventType::Start);
    const auto& targets = started[0].ResurrectingTarget;
    EXPECT_THAT(std::vector<int32_t>(targets.begin(), targets.end()), ElementsAre(1, 2));
    // The fallen wait at the point while the carrier charges.
    EXPECT_EQ(state->PlayerActionStates[1].ActionDataID, Ids::BeingRevived);
    // The second of the three spots, as player 2 is second among the targets. He is put there when
    // the charge starts and is still there once revived.
    EXPECT_EQ(state->PlayerTransforms[2].Position, OnFloor(-13_fx, -5_fx));

    Complete(100);
    for (const int32_t revived : {1, 2}) {
        const CharacterState& character = state->PlayerCharacterStates[revived];
        EXPECT_EQ(character.LifePhase, LifePhase::Alive);
        EXPECT_EQ(character.HP, character.MaxHP);
        EXPECT_EQ(character.AP, character.MaxAP);
        EXPECT_EQ(state->PlayerActionStates[revived].ActionDataID, Ids::Revived);
        EXPECT_EQ(state->PlayerSoulStates[revived].PossessedPlayerID, -1);
    }
    EXPECT_EQ(state->PlayerTransforms[1].Position, OnFloor(-12_fx, -3_fx));
    EXPECT_EQ(state->PlayerTransforms[2].Position, OnFloor(-13_fx, -5_fx));
    // Counted for each teammate revived and not for each charge.
    EXPECT_EQ(state->PlayerBattleScores[0].ResurrectCount, 2);
    EXPECT_EQ(Drain(state->SoulEventBuffer), (std::vector<SoulEvent>{{105, SoulEventType::Resurrected, 1, 0},
                                                                     {105, SoulEventType::Resurrected, 2, 0}}));
    EXPECT_EQ(state->BattleLogEventBuffer.Count(), 2);

    // Each revived player spends a use and starts a cooldown for everyone.
    EXPECT_EQ(Point().UsageRemain, 1);
    EXPECT_TRUE(Point().IsOpen);
    EXPECT_EQ(state->InteractPointCooldownState.Count(), 2);
    // Gives the carrier a soul again and the next line ends his action, so that the cooldown is
    // the reason left for refusing. It began at frame 105 and lasts 40 frames, so it still runs at
    // 106.
    Fall(*state, 1, 0);
    state->PlayerActionStates[0].ActionDataID = Ids::Idle;
    EXPECT_EQ(Refusal(106), NotInteractableReason::Cooling);
}

TEST_F(Shrine, RefusesThoseWithoutASoulAndClosesWithItsLastUse) {
    // One soul is held by player 3 and the other by nobody, so player 0 stands at the point with
    // nothing to revive.
    state->PlayerSoulStates[1].PossessedPlayerID = 3;
    state->PlayerSoulStates[2].PossessedPlayerID = -1;
    EXPECT_EQ(Refusal(99), NotInteractableReason::DoesNotHaveSoul);
    Fall(*state, 1, 0);
    Fall(*state, 2, 0);

    ResurrectPointEntity point = Point();
    // Just enough for the two carried teammates, so the second revival takes the last use and
    // closes the point.
    point.UsageRemain = 2;
    state->ResurrectPointStore.UnsafeSetComponentData(point.EntityIndex, point);
    Interact(100);
    Complete(100);
    EXPECT_EQ(Point().UsageRemain, 0);
    EXPECT_FALSE(Point().IsOpen);
    EXPECT_EQ(state->InteractPointCooldownState.Count(), 1) << "only the first of the two revivals cools it down";

    Fall(*state, 1, 0);
    state->PlayerActionStates[0].ActionDataID = Ids::Idle;
    // The cooldown of the first revival is still running at this frame, so being closed takes
    // precedence over cooling.
    EXPECT_EQ(Refusal(106), NotInteractableReason::Closed);
}

TEST(Soul, SurviveTimeCountsEveryFrameNotSpentDead) {
    FixtureData data;
    const auto state = Arena(data);
    for (int64_t frame = 0; frame < 200; ++frame) {
        // Dead for frames 100 to 149, which is 50 of the 200, and alive again afterwards, so
        // counting must resume to reach 150.
        state->PlayerCharacterStates[1].LifePhase = frame >= 100 && frame < 150 ? LifePhase::Dead : LifePhase::Alive;
        ResurrectSystem::UpdateSurviveTime(frame, *state);
    }
    EXPECT_EQ(state->PlayerBattleScores[0].SurviveFrame, 200);
    EXPECT_EQ(state->PlayerBattleScores[1].SurviveFrame, 150);
}

TEST(Rank, WipedOutTeamsKeepTheRankTheyHadAndTheLastTeamEndsTheFatalPart) {
    FixtureData data;
    const auto state = Arena(data, {.Players = 4});
    // Kills the given teams, requests a recalculation and returns the ranks. Each team here has
    // one player, so a team's index serves as its player's index. The step must also clear the
    // request.
    const auto wipeOut = [&](std::initializer_list<int32_t> teams) {
        for (const int32_t team : teams)
            state->PlayerCharacterStates[team].LifePhase = LifePhase::Dead;
        state->ShouldRecalculateTeamRank = true;
        RankSystem::UpdateTeamRank(0, *state);
        EXPECT_FALSE(state->ShouldRecalculateTeamRank);
        return std::vector<int32_t>(state->TeamRanks.begin(), state->TeamRanks.end());
    };

    EXPECT_THAT(state->TeamRanks, ElementsAre(4, 4, 4, 4));
    // The death alone changes no rank, because the step does its work only when the flag asks for
    // it.
    state->PlayerCharacterStates[3].LifePhase = LifePhase::Dead;
    RankSystem::UpdateTeamRank(0, *state);
    EXPECT_THAT(state->TeamRanks, ElementsAre(4, 4, 4, 4)) << "nothing to recalculate";

    // Living teams share a rank equal to their number, here 3, while team 3 keeps the 4 it had
    // when it fell.
    EXPECT_THAT(wipeOut({3}), ElementsAre(3, 3, 3, 4));
    EXPECT_FALSE(state->NonFatalMode);
    // Only team 1 is left and gets rank 1. Teams 0 and 2 keep the 3 they held before this frame,
    // and the battle becomes non-fatal.
    EXPECT_THAT(wipeOut({0, 2}), ElementsAre(3, 1, 3, 4)) << "two teams in one frame share a rank";
    EXPECT_TRUE(state->NonFatalMode);
    // With nobody left alive the winner also keeps its rank, so a later death cannot cost it first
    // place.
    EXPECT_THAT(wipeOut({1}), ElementsAre(3, 1, 3, 4));
}

} // namespace
} // namespace Dravik::ZQ::GameCore
