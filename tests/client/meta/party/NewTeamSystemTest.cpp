/*
 * Checks how NewTeamSystem sends party requests and keeps the party the server reports. The
 * fixture chooses a preset, a character and a name in the lobby system, and the requests carry
 * these to the recording global peer. Answers are fed in by hand: a result frees its kind of
 * request and shows a popup on refusal, while a notification replaces the stored party and raises
 * the update event. Party and waiting requests both belong to one login and end with it.
 */
#include "client/meta/party/NewTeamSystem.h"
#include "client/gamedata/DataController.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace Net::TeamSystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr auto kTeam = Net::SubsystemCategory::TeamSubsystem;

class NewTeamSystemTest : public Testing::MetaTest {
protected:
    NewTeamSystemTest() {
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        ZQLobbySystem& lobbySystem = *ZQLobbySystem::Instance();
        lobbySystem.SelectGamePreset(3);
        lobbySystem.SelectCharacter(2);
        lobbySystem.PlayerName = "Ann";
    }
    // The party system goes first, while everything that MetaTest takes down still exists.
    void TearDown() override {
        team.DestroyNow();
        MetaTest::TearDown();
    }

    // A result travels as a bare 32-bit integer. Whether a handler took it is not checked, so
    // commands that nobody handles can be sent too.
    void Answer(int16_t command, TeamResult result) {
        global->Deliver(kTeam, command, ByteArrayExtension::GetBytes(static_cast<int32_t>(result)));
    }

    NewTeamSystem& team = *NewTeamSystem::Instance();
};

// The create request is the preset, then the player as a member: id, custom data, status Idle.
TEST_F(NewTeamSystemTest, CreatesAPartyAsTheChosenCharacterWithItsDefaultItems) {
    team.SendCreate();
    const auto sent = global->Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Command, 31);
    Net::PlayerCustomData expected;
    expected.CharacterID = 2;
    expected.Name = "Ann";
    // Taken from the system's own answer, so the test shows that the items are sent and not empty,
    // not which ones they are.
    expected.ItemIDs = NewTeamSystem::MyCustomData().ItemIDs;
    ASSERT_FALSE(Net::OrEmpty(expected.ItemIDs).empty()) << "the character has default items";
    // Preset 3 takes four bytes and player 42 eight, both little-endian; the last four are the
    // status, with Idle as 0.
    EXPECT_EQ(*sent[0].Bytes, Join({{3, 0, 0, 0, 42, 0, 0, 0, 0, 0, 0, 0},
                                    Net::PlayerCustomDataExtension::GetBytes(expected),
                                    {0, 0, 0, 0}}));

    // No character has the id -5, so the default one has to be used in its place.
    ZQLobbySystem::Instance()->SelectCharacter(-5);
    EXPECT_EQ(NewTeamSystem::MyCustomData().CharacterID, ZQLobbySystem::GetDefaultCharacter());
}

// The three updates wait as one kind; a refusal shows its title and the result's name.
TEST_F(NewTeamSystemTest, DropsARequestWhileItsKindWaitsAndShowsARefusal) {
    // Four calls, two requests: the second status and the preset belong to the kind already
    // waiting and are dropped, while leaving is a kind of its own.
    team.SendUpdateStatus();
    team.SendUpdateStatus();
    team.SendUpdatePreset();
    team.SendLeave();
    const auto sent = global->Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Command, 34);
    EXPECT_EQ(*sent[0].Bytes, (Net::Bytes{0, 0, 0, 0}));
    EXPECT_EQ(sent[1].Command, 36);
    EXPECT_FALSE(sent[1].Bytes);

    Answer(35, TeamResult::Full);
    Answer(37, TeamResult::Full);
    EXPECT_TRUE(popups.empty()) << "joins and kicks are never asked";
    // The refusal frees the update kind as well, which is why the preset goes out below. The
    // successful leave adds no popup.
    Answer(34, TeamResult::Full);
    Answer(36, TeamResult::Success);
    EXPECT_THAT(popups, ElementsAre("[Magic]更新狀態失敗|[Magic]Full"));
    team.SendUpdatePreset();
    EXPECT_EQ(global->Take().at(0).Bytes, (Net::Bytes{3, 0, 0, 0}));
    // Two bytes cannot hold the four-byte result, so decoding throws before the waiting kind is
    // released.
    EXPECT_THROW(global->Deliver(kTeam, 32, Net::Bytes{1, 0}), std::exception) << "a short answer";
    team.SendUpdatePreset();
    EXPECT_TRUE(global->Take().empty()) << "and the kind stays busy";
}

TEST_F(NewTeamSystemTest, KeepsThePartyOfEachNotificationAndForgetsItUnderAnotherLogin) {
    int raised = 0;
    team.OnUpdateTeamEvent.Add([&] { ++raised; });
    // This request gets no answer and is still waiting when the login changes further down.
    team.SendCreate();
    TeamData party{77, 3, std::vector<Member>{{42, {}, Status::Idle}, {9, {}, Status::Ready}}};
    party.Members->at(1).CustomData.CharacterID = 4;
    global->Deliver(kTeam, 38, TeamDataExtension::GetBytes(party));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(team.TeamID(), 77);
    EXPECT_EQ(team.PresetID(), 3);
    ASSERT_EQ(Net::OrEmpty(team.Members()).size(), 2u);
    EXPECT_EQ(team.Members()->at(1).Status, Status::Ready);

    // Keeps hold of the old peer, since global is another one after the new sign-in.
    const auto first = global;
    SignInAgain();
    EXPECT_EQ(team.TeamID(), 0);
    EXPECT_FALSE(team.Members());
    EXPECT_FALSE(first->Handles(kTeam, 38));
    team.SendCreate();
    const auto sent = global->Take();
    ASSERT_EQ(sent.size(), 1u) << "the old login's waiting create does not block the new one";
    // Byte 4 follows the four-byte preset and is the lowest byte of the player id: 43 now, 42
    // before.
    EXPECT_EQ(sent[0].Bytes->at(4), 43) << "as the new login's player";
}

} // namespace
} // namespace Dravik::ZQ
