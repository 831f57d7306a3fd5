/*
 * Drives the team service directly, without a network: the fixture passes requests to its handler
 * as player 7 and records everything it sends. Command 38 carries the whole party and the other
 * commands carry results, so the two helpers split the record by that number. The test makes,
 * changes and leaves one party, then compares all the results at once.
 */
#include "harness/standin/NewTeamStandin.h"
#include "net/codec/SingleValuePayload.h"

#include <gtest/gtest.h>

namespace Dravik::Standin {
namespace {

using namespace Net::TeamSystem;

struct Sent {
    int64_t Player;
    int16_t Command;
    Net::Payload Payload;
};

class NewTeamService : public testing::Test {
protected:
    void Ask(int16_t command, Net::Payload payload = std::nullopt) { team.Handle(7, command, payload); }
    /// The results answered, in order; they are taken.
    std::vector<std::pair<int16_t, TeamResult>> Results() {
        std::vector<std::pair<int16_t, TeamResult>> results;
        // Party updates stay in the record, so taking the results does not disturb LastParty.
        std::erase_if(sent, [&](const Sent& entry) {
            if (entry.Command == 38)
                return false;
            results.emplace_back(entry.Command, static_cast<TeamResult>(ByteArrayExtension::GetInt(entry.Payload)));
            return true;
        });
        return results;
    }
    // Searches from the newest entry back and removes nothing. If no party was sent, it records a
    // failure and returns an empty one, as ADD_FAILURE does not end the test.
    TeamData LastParty() {
        for (auto entry = sent.rbegin(); entry != sent.rend(); ++entry) {
            if (entry->Command == 38)
                return TeamDataExtension::GetTeamData(entry->Payload);
        }
        ADD_FAILURE() << "no party was sent";
        return {};
    }

    // Must stay above team, whose callback writes to it: members are built in this order and
    // destroyed in reverse.
    std::vector<Sent> sent;
    NewTeamStandin team{[this](int64_t player, Net::SubsystemCategory, int16_t command, const Net::Payload& payload) {
        sent.push_back({player, command, payload});
    }};
};

// Each request is answered with its result, and every change sends the whole party; the player is who the link says.
TEST_F(NewTeamService, AnswersEachRequestAndSendsThePartyAfterEveryChange) {
    // Player 7 has no party yet, so getting ready gives NotExist and leaving gives NotTeammate.
    Ask(34, ByteArrayExtension::GetBytes(int32_t{1}));
    Ask(36);
    // The id 99 and the Battle status are false claims: the party must show 7 and Idle, and take
    // only the character from this record.
    Member claimed{99, {}, Status::Battle};
    claimed.CustomData.CharacterID = 2;
    Ask(31, UpdateTeamCommandExtension::GetBytes(UpdateTeamCommand{4, claimed}));
    // The same request again is refused with AlreadyInTeam and must not add a second member.
    Ask(31, UpdateTeamCommandExtension::GetBytes(UpdateTeamCommand{4, claimed}));
    const TeamData made = LastParty();
    ASSERT_EQ(Net::OrEmpty(made.Members).size(), 1u);
    EXPECT_EQ(made.Members->at(0).PlayerID, 7);
    EXPECT_EQ(made.Members->at(0).Status, Status::Idle);
    EXPECT_EQ(made.Members->at(0).CustomData.CharacterID, 2);
    EXPECT_EQ(made.PresetID, 4);

    Ask(32, ByteArrayExtension::GetBytes(int32_t{6}));
    Ask(34, ByteArrayExtension::GetBytes(int32_t{1}));
    EXPECT_EQ(LastParty().PresetID, 6);
    EXPECT_EQ(LastParty().Members->at(0).Status, Status::Ready);
    Ask(36);
    EXPECT_EQ(team.TeamOf(7), nullptr);
    // Seven requests give seven results, in the order asked, refusals included.
    EXPECT_EQ(Results(), (std::vector<std::pair<int16_t, TeamResult>>{{34, TeamResult::NotExist},
                                                                      {36, TeamResult::NotTeammate},
                                                                      {31, TeamResult::Success},
                                                                      {31, TeamResult::AlreadyInTeam},
                                                                      {32, TeamResult::Success},
                                                                      {34, TeamResult::Success},
                                                                      {36, TeamResult::Success}}));
}

} // namespace
} // namespace Dravik::Standin
